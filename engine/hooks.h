// Entry points through which the engine calls up into the computer players,
// the table view, the shell and the network. Each defaults to something
// harmless (do nothing, return at once, answer no), so the engine runs and
// tests headless; the program installs the real ones at start and tests
// install scripted ones.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "engine/typen.h"

// Card places named in card moves (the view draws them).
inline constexpr int cpLeftHand = 1;    // Players[1], by hand slot
inline constexpr int cpRightHand = 2;   // Players[2], by hand slot
inline constexpr int cpOwnHand = 3;     // Players[3]; 11, 12 the picked-up skat
inline constexpr int cpSkat = 5;        // Skat 1..2
inline constexpr int cpTrick = 6;       // TrickCards, by seat
inline constexpr int cpTrickPile = 7;   // a seat's pile (move target only)
inline constexpr int cpDeck = 17;       // Deck 1..32
inline constexpr int cpSkatHidden = 50; // Skat, face down
inline constexpr int cpMarked = -33;    // tutorial card with the highlight

// A decision received from a remote seat's machine.
struct TRemoteDecision {
  bool Flag = false;
  int Number = 0;
};

struct TEngineHooks {
  // Timed waits of the shell; each pumps frames until done or a stop.
  std::function<void()> WaitTurnDelay;
  std::function<void()> WaitPhaseDelay;
  std::function<void()> WaitBidDelay;
  std::function<void()> WaitOneSecond;
  // The seat-info boxes at the table.
  std::function<void()> UpdateSeatInfoBoxes;

  // Settings: the pages into GameOptions/DisplayOptions, options.dat, and
  // the snapshot of the series' rules into the save-game record.
  std::function<void(bool onlySeats)> ApplySettings;
  std::function<void()> WriteOptions;
  std::function<void()> SnapshotSeriesRules;

  // Card-move animation.
  std::function<void()> ClearCardMoves;
  std::function<void(int fromPlace, int fromIndex, int toPlace, int toIndex,
                     bool concealed, bool noSpin)>
      QueueCardMove;
  std::function<void()> PlayCardMoves;

  // Speech. SaySpeech tells whether a voice sample was found.
  std::function<bool(int seat, const std::string& bubbleText,
                     const std::string& voiceText, bool noWait)>
      SaySpeech;
  std::function<void(int seat, const std::string& bubbleText,
                     const std::string& voiceText)>
      SaySecondLine;
  // Clears SecondBubblePass and RemarkSeat at the start of a deal.
  std::function<void()> ResetSpeechState;

  // Decision points and the hand evaluation of the computer players. Each
  // asks the seat Players[seat] by its kind; an empty one answers no.
  std::function<bool(int seat, int bid, bool aiOnly)> AskBid;
  std::function<bool(int seat, bool aiOnly)> AskTakeSkat;
  std::function<bool(int seat, bool aiOnly)> AskGrandHand;
  std::function<bool(int seat, bool aiOnly)> AskJungfrau;
  std::function<bool(int seat, bool aiOnly)> AskSpitze;
  std::function<bool(int seat, bool aiOnly)> AskMitRum;
  std::function<bool(int seat, bool aiOnly)> AskDoubling;
  // The two cards the seat lays away (hand and skat as they were on entry
  // apart from the order of the hand). Empty: the two cards last picked up.
  std::function<TCardList(int seat, bool hintOnly)> ChooseDiscard;
  std::function<void(TSpieler& seat)> EvaluateHand;
  // Marks the computer players' rule-file tables not loaded and empty.
  std::function<void()> ResetRuleTables;

  // The human's questions (the shell's modal boxes). The yes/no questions
  // answer true only for a click on yes; a stop answers no. suggestYes
  // names the answer the keyboard focus goes to when hints are on.
  std::function<bool(const std::string& text, bool suggestYes)> AskQuestionBar;
  std::function<bool(const std::string& text, bool suggestYes)> AskYesNo;
  // The game choice and the announcement dialogs: the id of the button that
  // was clicked, 0 when the wait ended without a click. Only a real click
  // may give an id; a stop or the self-play automatic "yes" gives 0, never
  // the yes code, which is also the id of a game button. focusElement 0
  // puts no focus.
  std::function<int(const std::string& label, bool nullEnabled, int focusElement)> GameChoice;
  std::function<int(const std::array<bool, 4>& enabled, int focusElement)> Announce;
  // The human's discard: the bar "Fertig mit Drücken ?" is opened once (with
  // the answer set pending), then each pass of the pick wait enables "Ja" or
  // not, marks the hinted hand slot (0 none) or focuses "Ja", lets cards be
  // picked (AwaitingPick, the hand-slot dialog) and waits for a pick, the
  // answer or a stop. It returns the pick (hand slot 1..12, skat place 13 or
  // 14) and clears it, or 0 when "Ja" was clicked or a stop ended the wait;
  // the answer is set pending again. The caller checks every pick.
  std::function<void()> OpenDiscardBar;
  std::function<int(bool confirmEnabled, int hintSlot, bool focusConfirm)> WaitDiscardPick;
  std::function<void()> CloseDiscardBar;
  // The two opponents' heads at rest: turn (BaseX) and nod (BaseY) in
  // degrees; head 1 the left, 2 the right opponent.
  std::function<void(int head, int baseX, int baseY)> SetHeadRest;

  // Decisions exchanged in a network game. SendDecision sends nothing
  // outside one nor for a remote seat; WaitRemoteDecision waits for the
  // remote seat's next decision (empty: flag false, number 0).
  std::function<void(int viewSeat, int number, bool flag, const std::string& label)> SendDecision;
  std::function<TRemoteDecision(const std::string& label)> WaitRemoteDecision;

  // Trick play and card choice. ChooseCard is the computer players' card
  // decision point (without it: the seat's first legal card). MainLoopStep
  // is one frame of the shell, pumped while the human is to pick a card.
  std::function<TCard(const TSpieler& player, int cardsToCome, bool hintOnly)> ChooseCard;
  std::function<void()> MainLoopStep;
  std::function<void(bool visible)> ShowHandSlots;
  std::function<void(int slot)> ShowCardHint;
  std::function<void(int seat, int category)> SayRemark;
  // The shell's message box with an "Ok" button; an empty caption is the
  // default one.
  std::function<void(const std::string& caption, const std::string& text)> ShowOkBox;
  // A click on the table (developer option "click to continue").
  std::function<void()> WaitForContinue;

  // Evaluation: the score sheet's two text lines and showing it, the
  // Bock/Ramsch triggers, filling the sheet, the won/lost tune, and the
  // sheet's "Weiter" (self-play continues at once).
  std::function<void(const std::string& resultText, const std::string& valueText)>
      ShowScoreSheetDialog;
  // Empty: the engine's own Bock/Ramsch triggers.
  std::function<void()> CheckBockRamschTriggers;
  std::function<void()> ShowScoreSheet;
  std::function<void(bool force, int kind)> SelectMusic;
  std::function<void()> ScoreSheetContinue;

  // Network: the host flag, the network deck, and sending a message payload.
  std::function<bool()> NetIsHost;
  std::function<TStapel*()> NetDeck;
  std::function<void(const std::string& payload)> SendNetMessage;
};

// The installed entry points. Empty members behave as their defaults.
extern TEngineHooks Hooks;

// Restores every entry point to its harmless default.
void ResetEngineHooks();

// Callers: these wrap the hooks and apply the defaults of empty members.
// Inline, so that an empty hook costs a test and no call: the engine asks
// several of them for every card played, and most are empty in self-play.
namespace hook {
inline void WaitTurnDelay() { if (Hooks.WaitTurnDelay) Hooks.WaitTurnDelay(); }
inline void WaitPhaseDelay() { if (Hooks.WaitPhaseDelay) Hooks.WaitPhaseDelay(); }
inline void WaitBidDelay() { if (Hooks.WaitBidDelay) Hooks.WaitBidDelay(); }
inline void WaitOneSecond() { if (Hooks.WaitOneSecond) Hooks.WaitOneSecond(); }
inline void UpdateSeatInfoBoxes() { if (Hooks.UpdateSeatInfoBoxes) Hooks.UpdateSeatInfoBoxes(); }
inline void ApplySettings(bool onlySeats) {
  if (Hooks.ApplySettings) Hooks.ApplySettings(onlySeats);
}
inline void WriteOptions() { if (Hooks.WriteOptions) Hooks.WriteOptions(); }
inline void SnapshotSeriesRules() { if (Hooks.SnapshotSeriesRules) Hooks.SnapshotSeriesRules(); }
inline void ClearCardMoves() { if (Hooks.ClearCardMoves) Hooks.ClearCardMoves(); }
inline void QueueCardMove(int fromPlace, int fromIndex, int toPlace, int toIndex,
                          bool concealed, bool noSpin) {
  if (Hooks.QueueCardMove)
    Hooks.QueueCardMove(fromPlace, fromIndex, toPlace, toIndex, concealed, noSpin);
}
inline void PlayCardMoves() { if (Hooks.PlayCardMoves) Hooks.PlayCardMoves(); }
// Whether card moves are shown at all: without, nobody sees the order of a
// hand while its card leaves it.
inline bool ShowsCardMoves() {
  return static_cast<bool>(Hooks.QueueCardMove) || static_cast<bool>(Hooks.PlayCardMoves);
}
inline bool SaySpeech(int seat, const std::string& bubbleText,
                      const std::string& voiceText, bool noWait) {
  return Hooks.SaySpeech ? Hooks.SaySpeech(seat, bubbleText, voiceText, noWait) : false;
}
// The same for fixed texts: the strings are made only for an installed hook.
inline bool SaySpeech(int seat, const char* bubbleText, const char* voiceText, bool noWait) {
  return Hooks.SaySpeech ? Hooks.SaySpeech(seat, bubbleText, voiceText, noWait) : false;
}
// Whether anything shows or speaks what a seat says: a text made only for
// the speech need not be made without it.
inline bool HasSpeech() { return static_cast<bool>(Hooks.SaySpeech); }
inline void SaySecondLine(int seat, const std::string& bubbleText,
                          const std::string& voiceText) {
  if (Hooks.SaySecondLine) Hooks.SaySecondLine(seat, bubbleText, voiceText);
}
inline void SaySecondLine(int seat, const char* bubbleText, const char* voiceText) {
  if (Hooks.SaySecondLine) Hooks.SaySecondLine(seat, bubbleText, voiceText);
}
inline void ResetSpeechState() { if (Hooks.ResetSpeechState) Hooks.ResetSpeechState(); }
inline bool AskBid(int seat, int bid, bool aiOnly) {
  return Hooks.AskBid ? Hooks.AskBid(seat, bid, aiOnly) : false;
}
inline bool AskTakeSkat(int seat, bool aiOnly) {
  return Hooks.AskTakeSkat ? Hooks.AskTakeSkat(seat, aiOnly) : false;
}
inline bool AskGrandHand(int seat, bool aiOnly) {
  return Hooks.AskGrandHand ? Hooks.AskGrandHand(seat, aiOnly) : false;
}
inline bool AskJungfrau(int seat, bool aiOnly) {
  return Hooks.AskJungfrau ? Hooks.AskJungfrau(seat, aiOnly) : false;
}
inline bool AskSpitze(int seat, bool aiOnly) {
  return Hooks.AskSpitze ? Hooks.AskSpitze(seat, aiOnly) : false;
}
inline bool AskMitRum(int seat, bool aiOnly) {
  return Hooks.AskMitRum ? Hooks.AskMitRum(seat, aiOnly) : false;
}
inline bool AskDoubling(int seat, bool aiOnly) {
  return Hooks.AskDoubling ? Hooks.AskDoubling(seat, aiOnly) : false;
}
TCardList ChooseDiscard(int seat, bool hintOnly);
inline bool AskQuestionBar(const std::string& text, bool suggestYes) {
  return Hooks.AskQuestionBar ? Hooks.AskQuestionBar(text, suggestYes) : false;
}
inline bool AskYesNo(const std::string& text, bool suggestYes) {
  return Hooks.AskYesNo ? Hooks.AskYesNo(text, suggestYes) : false;
}
inline int GameChoice(const std::string& label, bool nullEnabled, int focusElement) {
  return Hooks.GameChoice ? Hooks.GameChoice(label, nullEnabled, focusElement) : 0;
}
inline int Announce(const std::array<bool, 4>& enabled, int focusElement) {
  return Hooks.Announce ? Hooks.Announce(enabled, focusElement) : 0;
}
inline void OpenDiscardBar() { if (Hooks.OpenDiscardBar) Hooks.OpenDiscardBar(); }
inline int WaitDiscardPick(bool confirmEnabled, int hintSlot, bool focusConfirm) {
  return Hooks.WaitDiscardPick ? Hooks.WaitDiscardPick(confirmEnabled, hintSlot, focusConfirm)
                               : 0;
}
inline void CloseDiscardBar() { if (Hooks.CloseDiscardBar) Hooks.CloseDiscardBar(); }
inline void SetHeadRest(int head, int baseX, int baseY) {
  if (Hooks.SetHeadRest) Hooks.SetHeadRest(head, baseX, baseY);
}
inline void SendDecision(int viewSeat, int number, bool flag, const std::string& label) {
  if (Hooks.SendDecision) Hooks.SendDecision(viewSeat, number, flag, label);
}
// A fixed label: the string is made only for an installed hook.
inline void SendDecision(int viewSeat, int number, bool flag, const char* label) {
  if (Hooks.SendDecision) Hooks.SendDecision(viewSeat, number, flag, label);
}
inline TRemoteDecision WaitRemoteDecision(const std::string& label) {
  return Hooks.WaitRemoteDecision ? Hooks.WaitRemoteDecision(label) : TRemoteDecision{};
}
inline void EvaluateHand(TSpieler& seat) { if (Hooks.EvaluateHand) Hooks.EvaluateHand(seat); }
inline void ResetRuleTables() { if (Hooks.ResetRuleTables) Hooks.ResetRuleTables(); }
// Without a hook: the seat's first legal card.
TCard FirstLegalCard(const TSpieler& player);
inline TCard ChooseCard(const TSpieler& player, int cardsToCome, bool hintOnly) {
  return Hooks.ChooseCard ? Hooks.ChooseCard(player, cardsToCome, hintOnly)
                          : FirstLegalCard(player);
}
// False when no frame step is installed: a wait must not spin forever.
inline bool MainLoopStep() {
  if (!Hooks.MainLoopStep) return false;
  Hooks.MainLoopStep();
  return true;
}
inline void ShowHandSlots(bool visible) { if (Hooks.ShowHandSlots) Hooks.ShowHandSlots(visible); }
inline void ShowCardHint(int slot) { if (Hooks.ShowCardHint) Hooks.ShowCardHint(slot); }
inline void SayRemark(int seat, int category) {
  if (Hooks.SayRemark) Hooks.SayRemark(seat, category);
}
inline void ShowOkBox(const std::string& caption, const std::string& text) {
  if (Hooks.ShowOkBox) Hooks.ShowOkBox(caption, text);
}
inline void WaitForContinue() { if (Hooks.WaitForContinue) Hooks.WaitForContinue(); }
inline void ShowScoreSheetDialog(const std::string& resultText, const std::string& valueText) {
  if (Hooks.ShowScoreSheetDialog) Hooks.ShowScoreSheetDialog(resultText, valueText);
}
// Without a recorder installed, the engine's own triggers run.
void CheckBockRamschTriggers();
inline void ShowScoreSheet() { if (Hooks.ShowScoreSheet) Hooks.ShowScoreSheet(); }
inline void SelectMusic(bool force, int kind) {
  if (Hooks.SelectMusic) Hooks.SelectMusic(force, kind);
}
inline void ScoreSheetContinue() { if (Hooks.ScoreSheetContinue) Hooks.ScoreSheetContinue(); }
inline bool NetIsHost() { return Hooks.NetIsHost ? Hooks.NetIsHost() : false; }
inline TStapel* NetDeck() { return Hooks.NetDeck ? Hooks.NetDeck() : nullptr; }
inline void SendNetMessage(const std::string& payload) {
  if (Hooks.SendNetMessage) Hooks.SendNetMessage(payload);
}
}  // namespace hook
