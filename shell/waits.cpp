// Waits and modal boxes: each a loop of frame steps that ends on its own
// condition or on a pending stop, running at least one step first.
#include "shell/Unit1.h"

#include "platform/ticks.h"
#include "shell/clickevents.h"
#include "shell/dialogs.h"
#include "shell/scoresheet.h"
#include "shell/options.h"
#include "shell/settingspages.h"

int QuestionAnswer = AnswerPending;
int TurnDelay = 100;
int BidDelay = 100;
int PhaseDelay = 100;
int MessageBoxNoWait = 0;
bool ContinueClicked = false;
int SuggestedAnswer = 0;
int HintedCard = 0;
int SelfPlayGames = 10000;

namespace {
constexpr int kTurnDelays[5] = {500, 300, 200, 100, 0};
constexpr int kBidDelays[5] = {1500, 800, 500, 150, 0};
constexpr int kPhaseDelays[5] = {300, 200, 150, 100, 0};

// List values count from 1: a CardShowTime of 2 gives 300 ms. A value outside 1..5 leaves the
// delay as it was.
void FromList(int listValue, const int (&table)[5], int& delay) {
  if (listValue >= 1 && listValue <= 5) delay = table[listValue - 1];
}

// The comparison is strict, so the wait lasts until more than the delay has passed: started at
// tick 1000 with 100, it ends at 1101 at the earliest. A delay of 0 still runs a frame and goes on
// until the tick count has moved.
void TimedWait(std::uint64_t delay) {
  std::uint64_t start = GetTickCount64();
  do {
    MainLoopStep();
  } while (!(start + delay < GetTickCount64()) && !StopRequested());
}

// The step comes before the test, so even an automatic answer in statistics mode is taken only
// after one step.
void ModalLoop() {
  do {
    ModalStep();
  } while (!QuestionAnswered() && !StopRequested());
}

// Reading the answer also resets it, so that the next question cannot see this one. After a stop
// without an answer the result is AnswerPending.
int TakeAnswer() {
  int result = QuestionAnswer;
  QuestionAnswer = AnswerPending;
  return result;
}

// The box's height and top grow by 20 and move up by 10 per 30 characters.
void SizeBox(int dialogid, const std::string& text, std::initializer_list<int> buttons) {
  // Whole division on the length in bytes: 65 characters give n = 2, a height of 180, a top of 210
  // and buttons at 135. The middle of the box stays at 300, and the buttons keep their distance of
  // 45 from its height.
  int n = static_cast<int>(text.size()) / 30;
  TPLXDialog& d = glApp->Dialog(dialogid);
  d.Height = 140 + 20 * n;
  d.Y = 230 - 10 * n;
  for (int e : buttons) glApp->Element(dialogid, e).Y = 95 + 20 * n;
}

int TakeAnswer(int dialogid) {
  int result = TakeAnswer();
  glApp->HideDialog(dialogid);
  return result;
}
}  // namespace

// Each wait that uses these delays calls this first, so a changed option takes effect with the
// next wait. A wait already running keeps the delay it was started with.
void SetDelayTimes() {
  if (StatisticsMode) {
    TurnDelay = BidDelay = PhaseDelay = 0;
    return;
  }
  FromList(DisplayOptions.CardShowTime, kTurnDelays, TurnDelay);
  FromList(DisplayOptions.BidSpeed, kBidDelays, BidDelay);
  FromList(DisplayOptions.AnimationSpeed, kPhaseDelays, PhaseDelay);
}

void WaitTurnDelay() {
  if (StatisticsMode) return;
  SetDelayTimes();
  TimedWait(static_cast<std::uint64_t>(TurnDelay));
}

void WaitPhaseDelay() {
  if (StatisticsMode) return;
  SetDelayTimes();
  TimedWait(static_cast<std::uint64_t>(PhaseDelay));
}

// The one timed wait that still does something in statistics mode: it handles pending messages
// once, without a frame or a delay.
void WaitBidDelay() {
  if (StatisticsMode) {
    Application::ProcessMessages();
    return;
  }
  SetDelayTimes();
  TimedWait(static_cast<std::uint64_t>(BidDelay));
}

void WaitOneSecond() {
  if (StatisticsMode) return;
  TimedWait(1000);
}

void WaitForContinue() {
  // Cleared first, so that an earlier click does not end this wait.
  ContinueClicked = false;
  do {
    MainLoopStep();
  } while (!ContinueClicked && !StopRequested());
}

// In the menu state only the menu frame is drawn, and only if its call is installed; in the other
// states a full main loop step runs beneath the box.
void ModalStep() {
  Application::ProcessMessages();
  if (GameState == gsMenu) {
    if (ShellCalls.RenderMenuFrame) ShellCalls.RenderMenuFrame();
  } else {
    MainLoopStep();
  }
}

// For a dialog the caller has opened itself: unlike the boxes below, it neither shows nor hides
// one.
int ModalWait() {
  QuestionAnswer = AnswerPending;
  ModalLoop();
  return TakeAnswer();
}

// More than a test: in statistics mode it writes AnswerYes itself, over whatever was there, as
// long as PlayerStats[5].Games is below SelfPlayGames. Once that number is reached, questions wait
// for a real answer again.
bool QuestionAnswered() {
  bool automatic = StatisticsMode && PlayerStats[5].Games < SelfPlayGames;
  if (automatic) QuestionAnswer = AnswerYes;
  NoteAutomaticAnswer(automatic);
  return QuestionAnswer != AnswerPending;
}

bool GameMenuDone() { return !GameMenuOpen || StopRequested(); }

int ShowMessageBox(const std::string& caption, const std::string& text,
                   const std::string& button) {
  SizeBox(DlgMessage, text, {3});
  glApp->SetCaption(DlgMessage, 1, caption.empty() ? std::string("Nachricht") : caption);
  glApp->SetCaption(DlgMessage, 2, text);
  glApp->SetCaption(DlgMessage, 3, button);
  glApp->CallDialog(DlgMessage);
  QuestionAnswer = AnswerPending;
  // With MessageBoxNoWait set the loop is skipped, so the box is hidden again at once and the
  // result is AnswerPending.
  if (MessageBoxNoWait == 0) ModalLoop();
  return TakeAnswer(DlgMessage);
}

int ShowOkBox(const std::string& caption, const std::string& text) {
  return ShowMessageBox(caption, text, "Ok");
}

int AskQuestion(const std::string& caption, const std::string& text) {
  SizeBox(DlgYesNo, text, {3, 4});
  glApp->SetCaption(DlgYesNo, 1, caption.empty() ? std::string("Frage") : caption);
  glApp->SetCaption(DlgYesNo, 2, text);
  glApp->CallDialog(DlgYesNo);
  // SuggestedAnswer is the number of the element to focus. It is cleared once used, so that it
  // does not mark a button in a later question.
  if (GameOptions.HintsOn && GameOptions.SuggestGame && SuggestedAnswer != 0) {
    FocusHint(DlgYesNo, SuggestedAnswer);
    SuggestedAnswer = 0;
  }
  QuestionAnswer = AnswerPending;
  ModalLoop();
  return TakeAnswer(DlgYesNo);
}

void ShowCardHint(int slot) {
  glApp->active = DlgHandSlots;
  glApp->kcDIndex = DlgHandSlots;
  // The hand's elements are offset by two, so slot 1 is element 3.
  glApp->kcEIndex = slot + 2;
  glApp->kcon = true;
  glApp->kcblock = false;
  HintedCard = slot;
}

void FocusHint(int dialogid, int elementid) {
  if (!(GameOptions.HintsOn && GameOptions.SuggestGame)) return;
  glApp->kcon = true;
  glApp->kcion = true;
  glApp->kcblock = false;
  glApp->active = dialogid;
  glApp->kcDIndex = dialogid;
  glApp->kcEIndex = elementid;
}

void FocusNextElement() {
  HoveredCard = 0;
  glApp->kbcActivateNext(glApp->kcl);
}

void InstallEngineHooks() {
  Hooks.WaitTurnDelay = WaitTurnDelay;
  Hooks.WaitPhaseDelay = WaitPhaseDelay;
  Hooks.WaitBidDelay = WaitBidDelay;
  Hooks.WaitOneSecond = WaitOneSecond;
  Hooks.AskQuestionBar = AskQuestionBar;
  Hooks.AskYesNo = AskYesNo;
  Hooks.GameChoice = AskGameChoice;
  Hooks.Announce = AskAnnouncement;
  Hooks.OpenDiscardBar = OpenDiscardBar;
  Hooks.WaitDiscardPick = WaitDiscardPick;
  Hooks.CloseDiscardBar = CloseDiscardBar;
  // A series without Bock/Ramsch runs without their options, even though
  // the pages keep them ticked for the next series.
  Hooks.ApplySettings = [](bool onlySeats) {
    ApplySettings(onlySeats);
    if (!onlySeats) ResetBockRamschOptions();
  };
  Hooks.WriteOptions = [] { WriteOptions(); };
  Hooks.MainLoopStep = [] { MainLoopStep(); };
  Hooks.ShowCardHint = ShowCardHint;
  // Keyboard play: the hand slots are hit-tested and navigable while the
  // human chooses a card, without becoming the active dialog.
  Hooks.ShowHandSlots = [](bool visible) { glApp->Dialog(DlgHandSlots).Visible = visible; };
  Hooks.ShowOkBox = [](const std::string& caption, const std::string& text) {
    ShowOkBox(caption, text);
  };
  Hooks.WaitForContinue = WaitForContinue;
  // The shell's call is looked up each time the hook runs, so it may be installed after the hooks.
  Hooks.SelectMusic = [](bool force, int kind) {
    if (ShellCalls.SelectMusic) ShellCalls.SelectMusic(force, kind);
  };
  InstallScoreSheetHooks();
  InstallEventHooks();
}
