#include "engine/hooks.h"

#include "engine/cardlist.h"
#include "engine/rules.h"
#include "engine/scoresheet.h"
#include "engine/unitgame.h"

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
bool AskBid(int seat, int bid, bool aiOnly) {
  return Hooks.AskBid ? Hooks.AskBid(seat, bid, aiOnly) : false;
}
bool AskTakeSkat(int seat, bool aiOnly) {
  return Hooks.AskTakeSkat ? Hooks.AskTakeSkat(seat, aiOnly) : false;
}
bool AskGrandHand(int seat, bool aiOnly) {
  return Hooks.AskGrandHand ? Hooks.AskGrandHand(seat, aiOnly) : false;
}
bool AskJungfrau(int seat, bool aiOnly) {
  return Hooks.AskJungfrau ? Hooks.AskJungfrau(seat, aiOnly) : false;
}
bool AskSpitze(int seat, bool aiOnly) {
  return Hooks.AskSpitze ? Hooks.AskSpitze(seat, aiOnly) : false;
}
bool AskMitRum(int seat, bool aiOnly) {
  return Hooks.AskMitRum ? Hooks.AskMitRum(seat, aiOnly) : false;
}
bool AskDoubling(int seat, bool aiOnly) {
  return Hooks.AskDoubling ? Hooks.AskDoubling(seat, aiOnly) : false;
}
TCardList ChooseDiscard(int seat, bool hintOnly) {
  if (Hooks.ChooseDiscard) return Hooks.ChooseDiscard(seat, hintOnly);
  // Lay back the two cards last taken up.
  TCardList result;
  const TSpieler& s = Players[seat];
  for (int i = s.Count - 1; i <= s.Count; ++i)
    if (i >= 1) AddCard(result, s.Cards[i]);
  return result;
}
bool AskQuestionBar(const std::string& text, bool suggestYes) {
  return Hooks.AskQuestionBar ? Hooks.AskQuestionBar(text, suggestYes) : false;
}
bool AskYesNo(const std::string& text, bool suggestYes) {
  return Hooks.AskYesNo ? Hooks.AskYesNo(text, suggestYes) : false;
}
int GameChoice(const std::string& label, bool nullEnabled, int focusElement) {
  return Hooks.GameChoice ? Hooks.GameChoice(label, nullEnabled, focusElement) : 0;
}
int Announce(const std::array<bool, 4>& enabled, int focusElement) {
  return Hooks.Announce ? Hooks.Announce(enabled, focusElement) : 0;
}
void OpenDiscardBar() { if (Hooks.OpenDiscardBar) Hooks.OpenDiscardBar(); }
int WaitDiscardPick(bool confirmEnabled, int hintSlot, bool focusConfirm) {
  return Hooks.WaitDiscardPick ? Hooks.WaitDiscardPick(confirmEnabled, hintSlot, focusConfirm) : 0;
}
void CloseDiscardBar() { if (Hooks.CloseDiscardBar) Hooks.CloseDiscardBar(); }
void SetHeadRest(int head, int baseX, int baseY) {
  if (Hooks.SetHeadRest) Hooks.SetHeadRest(head, baseX, baseY);
}
void SendDecision(int viewSeat, int number, bool flag, const std::string& label) {
  if (Hooks.SendDecision) Hooks.SendDecision(viewSeat, number, flag, label);
}
TRemoteDecision WaitRemoteDecision(const std::string& label) {
  return Hooks.WaitRemoteDecision ? Hooks.WaitRemoteDecision(label) : TRemoteDecision{};
}
void EvaluateHand(TSpieler& seat) { if (Hooks.EvaluateHand) Hooks.EvaluateHand(seat); }
void ResetRuleTables() { if (Hooks.ResetRuleTables) Hooks.ResetRuleTables(); }
TCard ChooseCard(const TSpieler& player, int cardsToCome, bool hintOnly) {
  if (Hooks.ChooseCard) return Hooks.ChooseCard(player, cardsToCome, hintOnly);
  TCardList legal;
  SeatPlayableCards(player.SeatNo, legal);
  return legal.Count > 0 ? legal.Cards[1] : TCard{};
}
bool MainLoopStep() {
  if (!Hooks.MainLoopStep) return false;
  Hooks.MainLoopStep();
  return true;
}
void ShowHandSlots(bool visible) { if (Hooks.ShowHandSlots) Hooks.ShowHandSlots(visible); }
void ShowCardHint(int slot) { if (Hooks.ShowCardHint) Hooks.ShowCardHint(slot); }
void SayRemark(int seat, int category) { if (Hooks.SayRemark) Hooks.SayRemark(seat, category); }
void ShowOkBox(const std::string& caption, const std::string& text) {
  if (Hooks.ShowOkBox) Hooks.ShowOkBox(caption, text);
}
void WaitForContinue() { if (Hooks.WaitForContinue) Hooks.WaitForContinue(); }
void ShowScoreSheetDialog(const std::string& resultText, const std::string& valueText) {
  if (Hooks.ShowScoreSheetDialog) Hooks.ShowScoreSheetDialog(resultText, valueText);
}
// Without a recorder installed, the engine's own triggers run.
void CheckBockRamschTriggers() {
  if (Hooks.CheckBockRamschTriggers)
    Hooks.CheckBockRamschTriggers();
  else
    ::CheckBockRamschTriggers();
}
void ShowScoreSheet() { if (Hooks.ShowScoreSheet) Hooks.ShowScoreSheet(); }
void SelectMusic(bool force, int kind) { if (Hooks.SelectMusic) Hooks.SelectMusic(force, kind); }
void ScoreSheetContinue() { if (Hooks.ScoreSheetContinue) Hooks.ScoreSheetContinue(); }
bool NetIsHost() { return Hooks.NetIsHost ? Hooks.NetIsHost() : false; }
TStapel* NetDeck() { return Hooks.NetDeck ? Hooks.NetDeck() : nullptr; }
void SendNetMessage(const std::string& payload) {
  if (Hooks.SendNetMessage) Hooks.SendNetMessage(payload);
}
}  // namespace hook
