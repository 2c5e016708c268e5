#include "engine/hooks.h"

TEngineHooks Hooks;

void ResetEngineHooks() { Hooks = TEngineHooks{}; }

namespace hook {
void WaitTurnDelay() { if (Hooks.WaitTurnDelay) Hooks.WaitTurnDelay(); }
void WaitPhaseDelay() { if (Hooks.WaitPhaseDelay) Hooks.WaitPhaseDelay(); }
void WaitBidDelay() { if (Hooks.WaitBidDelay) Hooks.WaitBidDelay(); }
void WaitOneSecond() { if (Hooks.WaitOneSecond) Hooks.WaitOneSecond(); }
void UpdateSeatInfoBoxes() { if (Hooks.UpdateSeatInfoBoxes) Hooks.UpdateSeatInfoBoxes(); }
void ApplySettings(bool onlySeats) { if (Hooks.ApplySettings) Hooks.ApplySettings(onlySeats); }
void WriteOptions() { if (Hooks.WriteOptions) Hooks.WriteOptions(); }
void SnapshotSeriesRules() { if (Hooks.SnapshotSeriesRules) Hooks.SnapshotSeriesRules(); }
void ClearCardMoves() { if (Hooks.ClearCardMoves) Hooks.ClearCardMoves(); }
void QueueCardMove(int fromPlace, int fromIndex, int toPlace, int toIndex,
                   bool concealed, bool noSpin) {
  if (Hooks.QueueCardMove)
    Hooks.QueueCardMove(fromPlace, fromIndex, toPlace, toIndex, concealed, noSpin);
}
void PlayCardMoves() { if (Hooks.PlayCardMoves) Hooks.PlayCardMoves(); }
bool SaySpeech(int seat, const std::string& bubbleText,
               const std::string& voiceText, bool noWait) {
  return Hooks.SaySpeech ? Hooks.SaySpeech(seat, bubbleText, voiceText, noWait) : false;
}
void SaySecondLine(int seat, const std::string& bubbleText,
                   const std::string& voiceText) {
  if (Hooks.SaySecondLine) Hooks.SaySecondLine(seat, bubbleText, voiceText);
}
void ResetSpeechState() { if (Hooks.ResetSpeechState) Hooks.ResetSpeechState(); }
bool AskGrandHand(int seat, bool aiOnly) {
  return Hooks.AskGrandHand ? Hooks.AskGrandHand(seat, aiOnly) : false;
}
void EvaluateHand(TSpieler& seat) { if (Hooks.EvaluateHand) Hooks.EvaluateHand(seat); }
void ResetRuleTables() { if (Hooks.ResetRuleTables) Hooks.ResetRuleTables(); }
bool NetIsHost() { return Hooks.NetIsHost ? Hooks.NetIsHost() : false; }
TStapel* NetDeck() { return Hooks.NetDeck ? Hooks.NetDeck() : nullptr; }
void SendNetMessage(const std::string& payload) {
  if (Hooks.SendNetMessage) Hooks.SendNetMessage(payload);
}
}  // namespace hook
