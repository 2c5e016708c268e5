/*
 * Runs the shell's blocking waits and modal boxes against a virtual clock, with the frame callback
 * playing the part of the player. While a wait blocks, control comes back to the test through
 * ShellCalls.DrawFrame, or RenderMenuFrame when GameState is gsMenu. The callback counts the step
 * and then moves the clock, sets QuestionAnswer or ContinueClicked, or posts a close message,
 * which is what lets the wait return. It therefore has to be installed before the call that
 * blocks. The frame count read afterwards tells in which step the wait ended.
 */
#include "shell_fixture.h"

#include "engine/unitgame.h"

namespace {
// Each frame moves the virtual clock on by 10 ms.
struct FrameCounter {
  int frames = 0;
  // The callback keeps a pointer to this object, so the counter must stay alive and in place while
  // waits can draw.
  void Install() {
    ShellCalls.DrawFrame = [this] {
      ++frames;
      AdvanceVirtualClock(10);
    };
  }
};
}  // namespace

using Waits = ShellTest;

TEST_F(Waits, TimedWaitsLastTheirTableDelayAndDrawAtLeastOneFrame) {
  GameState = gsTrickPlay;
  FrameCounter fc;
  fc.Install();
  struct Case { int listValue; int turn, bid, phase; };
  const Case cases[] = {{1, 500, 1500, 300}, {2, 300, 800, 200}, {3, 200, 500, 150},
                        {4, 100, 150, 100},  {5, 0, 0, 0}};
  for (const Case& c : cases) {
    DisplayOptions.CardShowTime = DisplayOptions.BidSpeed = DisplayOptions.AnimationSpeed =
        c.listValue;
    // The wait leaves after the first step that finds more than the delay
    // gone: delay / 10 + 1 frames of 10 ms.
    fc.frames = 0;
    // For 300 ms, frame 30 brings the elapsed time to exactly 300, which is not more than the
    // delay, so frame 31 ends the wait.
    WaitTurnDelay();
    EXPECT_EQ(fc.frames, c.turn / 10 + 1) << "turn, list value " << c.listValue;
    fc.frames = 0;
    WaitBidDelay();
    EXPECT_EQ(fc.frames, c.bid / 10 + 1) << "bid, list value " << c.listValue;
    fc.frames = 0;
    WaitPhaseDelay();
    EXPECT_EQ(fc.frames, c.phase / 10 + 1) << "phase, list value " << c.listValue;
    // SetDelayTimes is not called in this loop, so the waits themselves must take the delays over
    // from the display options.
    EXPECT_EQ(TurnDelay, c.turn);
    EXPECT_EQ(BidDelay, c.bid);
    EXPECT_EQ(PhaseDelay, c.phase);
  }
  fc.frames = 0;
  WaitOneSecond();
  EXPECT_EQ(fc.frames, 101);

  // A list value outside 1..5 keeps the delay it had.
  DisplayOptions.CardShowTime = 2;
  SetDelayTimes();
  DisplayOptions.CardShowTime = 9;
  SetDelayTimes();
  EXPECT_EQ(TurnDelay, 300);
}

TEST_F(Waits, ZeroDelayStillWaitsForTheClockToMovePastTheStart) {
  GameState = gsTrickPlay;
  DisplayOptions.CardShowTime = 5;
  int frames = 0;
  // The clock stands still for two frames, then moves on by 1 ms.
  ShellCalls.DrawFrame = [&] {
    // After frames 1 and 2 the elapsed time is 0, which is not more than a delay of 0; frame 3
    // makes it 1 and ends the wait.
    if (++frames >= 3) AdvanceVirtualClock(1);
  };
  WaitTurnDelay();
  EXPECT_EQ(frames, 3);
}

TEST_F(Waits, EngineWaitsAreTheShellsAndStatisticsModeSkipsThem) {
  GameState = gsTrickPlay;
  FrameCounter fc;
  fc.Install();
  DisplayOptions.CardShowTime = 4;
  hook::WaitTurnDelay();
  EXPECT_EQ(fc.frames, 11);
  StatisticsMode = true;
  fc.frames = 0;
  hook::WaitTurnDelay();
  hook::WaitPhaseDelay();
  hook::WaitBidDelay();
  hook::WaitOneSecond();
  EXPECT_EQ(fc.frames, 0);
  SetDelayTimes();
  EXPECT_EQ(TurnDelay + BidDelay + PhaseDelay, 0);
}

TEST_F(Waits, CloseRequestEndsEveryWaitAtOnce) {
  GameState = gsTrickPlay;
  ShowWithoutStartUp();
  int frames = 0;
  ShellCalls.DrawFrame = [&] {
    // The message is posted during frame 3 and no frame 4 follows, so the wait has to handle
    // messages before it draws again.
    if (++frames == 3) Application::PostMessage(Close());
  };
  WaitOneSecond();  // the clock stands still: only the stop can end it
  EXPECT_EQ(frames, 3);
  EXPECT_EQ(GameState, gsQuitRequested);
  EXPECT_TRUE(Application::Terminated());

  // Once stopped, every wait runs one step and returns.
  for (auto wait : {WaitTurnDelay, WaitPhaseDelay, WaitBidDelay, WaitOneSecond, WaitForContinue}) {
    // The callback still installed neither moves the clock nor sets ContinueClicked, so a wait
    // that missed the stop would never return.
    wait();
  }
  GameMenuOpen = true;
  EXPECT_TRUE(GameMenuDone());
}

TEST_F(Waits, WaitForContinueEndsOnAClick) {
  GameState = gsTrickPlay;
  int frames = 0;
  ShellCalls.DrawFrame = [&] {
    if (++frames == 4) ContinueClicked = true;
  };
  ContinueClicked = true;  // a click before the wait does not count
  WaitForContinue();
  EXPECT_EQ(frames, 4);
}

using Boxes = ShellTest;

TEST_F(Boxes, MessageBoxGrowsPerThirtyCharactersAndAnswersOnTheClick) {
  BuildBoxes();
  GameState = gsTrickPlay;
  int frames = 0;
  ShellCalls.DrawFrame = [&] {
    if (++frames == 2) QuestionAnswer = AnswerYes;  // the click on " Ok"
  };
  // Each full 30 characters add 20 to the height of 140, the top keeps the box centred on y 300,
  // and the button sits 45 above the lower edge. So 95 characters give 3 steps: height 140 + 60 =
  // 200, top 300 - 100 = 200 and button 200 - 45 = 155.
  struct Case { int length; int height, top, button; };
  for (Case c : {Case{29, 140, 230, 95}, {30, 160, 220, 115}, {95, 200, 200, 155}}) {
    // The callback answers when the count is exactly 2, so without this reset the next box would
    // wait forever.
    frames = 0;
    EXPECT_EQ(ShowOkBox("", std::string(static_cast<std::size_t>(c.length), 'x')), AnswerYes);
    const TPLXDialog& d = glApp->Dialog(DlgMessage);
    EXPECT_EQ(d.Height, c.height) << c.length;
    EXPECT_EQ(d.Y, c.top) << c.length;
    EXPECT_EQ(glApp->Element(DlgMessage, 3).Y, c.button) << c.length;
    EXPECT_EQ(d.X, 200);
    EXPECT_EQ(d.Width, 400);
    EXPECT_FALSE(d.Visible);
    // The global answer is already reset when the box returns, so a caller has to use the return
    // value.
    EXPECT_EQ(QuestionAnswer, AnswerPending);
  }
  EXPECT_EQ(glApp->ReadCaption(DlgMessage, 1), "Nachricht");
  EXPECT_EQ(glApp->ReadCaption(DlgMessage, 3), "Ok");
  frames = 0;
  ShowMessageBox("Netzwerk", "Warte", "Weiter");
  EXPECT_EQ(glApp->ReadCaption(DlgMessage, 1), "Netzwerk");
  EXPECT_EQ(glApp->ReadCaption(DlgMessage, 2), "Warte");
  EXPECT_EQ(glApp->ReadCaption(DlgMessage, 3), "Weiter");
}

TEST_F(Boxes, NoWaitBoxReturnsPendingAtOnceAndIsHiddenAgain) {
  BuildBoxes();
  GameState = gsTrickPlay;
  int frames = 0;
  ShellCalls.DrawFrame = [&] { ++frames; };
  MessageBoxNoWait = 1;
  EXPECT_EQ(ShowOkBox("", "Verbinde..."), AnswerPending);
  EXPECT_EQ(frames, 0);
  EXPECT_FALSE(glApp->Dialog(DlgMessage).Visible);
}

TEST_F(Boxes, QuestionInTheMenuDrawsMenuFramesAndAStopAnswersPending) {
  BuildBoxes();
  ShowWithoutStartUp();
  GameState = gsMenu;
  int menuFrames = 0, tableFrames = 0;
  ShellCalls.DrawFrame = [&] { ++tableFrames; };
  ShellCalls.RenderMenuFrame = [&] {
    if (++menuFrames == 2) QuestionAnswer = AnswerNo;
  };
  EXPECT_EQ(AskQuestion("", "Spiel speichern?"), AnswerNo);
  EXPECT_EQ(menuFrames, 2);
  EXPECT_EQ(tableFrames, 0);
  EXPECT_EQ(glApp->ReadCaption(DlgYesNo, 1), "Frage");

  ShellCalls.RenderMenuFrame = [&] { Application::PostMessage(Close()); };
  // The callback posts a close and gives no answer, so the caller gets AnswerPending, which is
  // neither yes nor no.
  EXPECT_EQ(AskQuestion("Kontra", "Kontra geben?"), AnswerPending);
  EXPECT_EQ(QuestionAnswer, AnswerPending);
  EXPECT_FALSE(glApp->Dialog(DlgYesNo).Visible);
}

TEST_F(Boxes, SuggestedAnswerIsFocusedOnlyWithHintsOn) {
  BuildBoxes();
  GameState = gsTrickPlay;
  ShellCalls.DrawFrame = [&] { QuestionAnswer = AnswerYes; };
  SuggestedAnswer = 4;
  GameOptions.HintsOn = false;
  GameOptions.SuggestGame = true;
  AskQuestion("", "Grand Hand?");
  EXPECT_EQ(SuggestedAnswer, 4);
  EXPECT_FALSE(glApp->kcon);

  GameOptions.HintsOn = true;
  ShellCalls.DrawFrame = [&] {
    // While the box waits, the suggestion holds the keyboard focus.
    EXPECT_TRUE(glApp->kcon);
    EXPECT_EQ(glApp->kcDIndex, DlgYesNo);
    EXPECT_EQ(glApp->kcEIndex, 4);
    QuestionAnswer = AnswerNo;
  };
  EXPECT_EQ(AskQuestion("", "Grand Hand?"), AnswerNo);
  EXPECT_EQ(SuggestedAnswer, 0);
}

TEST_F(Boxes, SelfPlayAnswersYesUntilEnoughGamesAreCounted) {
  BuildBoxes();
  GameState = gsTrickPlay;
  StatisticsMode = true;
  SelfPlayGames = 2;
  PlayerStats[5].Games = 1;
  int frames = 0;
  ShellCalls.DrawFrame = [&] { ++frames; };
  EXPECT_EQ(AskQuestion("", "Kontra?"), AnswerYes);
  EXPECT_EQ(frames, 1);
  // One game counted of the two wanted gave a yes after a single frame; at two of two the box
  // waits for a real answer again.
  PlayerStats[5].Games = 2;
  ShellCalls.DrawFrame = [&] {
    if (++frames == 5) QuestionAnswer = AnswerNo;
  };
  EXPECT_EQ(AskQuestion("", "Kontra?"), AnswerNo);
  PlayerStats[5].Games = 0;
}

TEST_F(Boxes, CardHintPutsTheKeyboardFocusOnTheHandSlot) {
  BuildBoxes();
  ShowCardHint(5);
  EXPECT_EQ(glApp->active, DlgHandSlots);
  EXPECT_EQ(glApp->kcDIndex, DlgHandSlots);
  // Card 5 is element 7 of the dialog, so a card number is not an element id; HintedCard keeps the
  // card number.
  EXPECT_EQ(glApp->kcEIndex, 7);
  EXPECT_TRUE(glApp->kcon);
  EXPECT_FALSE(glApp->kcblock);
  EXPECT_EQ(HintedCard, 5);
}

TEST_F(Boxes, ModalWaitReturnsTheClickedElementsIdAndResetsTheAnswer) {
  GameState = gsDeclaration;
  int frames = 0;
  ShellCalls.DrawFrame = [&] {
    if (++frames == 3) QuestionAnswer = 8;  // "Grand" in the game choice
  };
  QuestionAnswer = 4;  // an answer left from before does not count
  EXPECT_EQ(ModalWait(), 8);
  EXPECT_EQ(frames, 3);
  EXPECT_EQ(QuestionAnswer, AnswerPending);
}
