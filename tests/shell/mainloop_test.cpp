/*
 * Runs the main loop one step at a time and as a whole, with its calls to the shell replaced by
 * lambdas that count or steer. MainLoopStep is checked for the pointer, the hovered card and the
 * drawing, FrameHousekeeping for music and frame rate, and the full loop for the remark bubble and
 * self-play. Timed cases advance a virtual clock by hand, so their limits are exact to the
 * millisecond.
 */
#include "shell_fixture.h"
#include "shell/settingspages.h"

#include "engine/unitgame.h"

using FrameStep = ShellTest;

TEST_F(FrameStep, HoverSoundPlaysWhenANewCardComesUnderThePointer) {
  GameState = gsTrickPlay;
  AwaitingPick = true;
  const int picks[] = {0, 3, 3, 0, 3, 5, 5, 0};
  int frame = 0, sounds = 0;
  // Captures the loop counter by reference, so each step sees the entry of its own frame.
  ShellCalls.PickCard = [&] { return picks[frame]; };
  ShellCalls.PlayUiSound = [&](const std::string& name) {
    EXPECT_EQ(name, "over");
    ++sounds;
  };
  for (frame = 0; frame < 8; ++frame) {
    MainLoopStep();
    EXPECT_EQ(HoveredCard, picks[frame]);
    EXPECT_EQ(LastHoveredCard, picks[frame]);
  }
  EXPECT_EQ(sounds, 3);  // onto 3, back onto 3, onto 5

  // No card choice awaited: nothing is hovered.
  AwaitingPick = false;
  MainLoopStep();
  EXPECT_EQ(HoveredCard, 0);
}

TEST_F(FrameStep, OpenGameMenuKeepsTheHoveredCardAndPicksNothing) {
  GameState = gsTrickPlay;
  AwaitingPick = true;
  int picks = 0;
  ShellCalls.PickCard = [&] {
    ++picks;
    return 7;
  };
  MainLoopStep();
  GameMenuOpen = true;
  AwaitingPick = false;
  // With the menu open the step does not call PickCard, so the 7 survives although AwaitingPick is
  // now off.
  MainLoopStep();
  EXPECT_EQ(HoveredCard, 7);
  EXPECT_EQ(picks, 1);
}

TEST_F(FrameStep, PointerIsTheScreenCursorLessTheFormsCorner) {
  GameState = gsTrickPlay;
  glApp->Form.SetBounds(100, 50, 645, 483);
  ShowWithoutStartUp();
  // The form's corner is at 100, 50, so the pointer is at 130 - 100 = 30 and 90 - 50 = 40.
  NullSetCursorScreenPos(130, 90);
  MainLoopStep();
  EXPECT_EQ(PointerX, 30);
  EXPECT_EQ(PointerY, 40);
  EXPECT_EQ(glApp->MouseX, 30);
  EXPECT_EQ(glApp->MouseY, 40);
}

TEST_F(FrameStep, NoFrameIsDrawnOnceAQuitIsRequested) {
  int frames = 0;
  ShellCalls.DrawFrame = [&] { ++frames; };
  GameState = gsTrickPlay;
  MainLoopStep();
  GameState = gsQuitRequested;
  MainLoopStep();
  EXPECT_EQ(frames, 1);
}

TEST_F(FrameStep, MusicStartsANewTrackOnlyWhileItIsOn) {
  bool playing = false;
  int started = 0;
  ShellCalls.MusicPlaying = [&] { return playing; };
  ShellCalls.SelectMusic = [&](bool force, int kind) {
    EXPECT_TRUE(force);
    EXPECT_EQ(kind, 0);
    ++started;
    // From here on MusicPlaying reports a running track, so the second call of FrameHousekeeping
    // must not start another.
    playing = true;
  };
  DisplayOptions.Music = 1;
  FrameHousekeeping();
  FrameHousekeeping();
  EXPECT_EQ(started, 1);
  playing = false;  // the track came to its end
  FrameHousekeeping();
  EXPECT_EQ(started, 2);
  playing = false;
  DisplayOptions.Music = 8;  // "Aus"
  FrameHousekeeping();
  EXPECT_EQ(started, 2);
}

// FrameHousekeeping counts its calls and measures once more than 500 ms have passed. The 21st call
// comes at exactly 500 ms and is only counted; the 22nd at 501 ms gives 22 * 2 = 44 and sets the
// count back to 0.
TEST_F(FrameStep, FrameRateIsTwiceTheStepsOfEachHalfSecond) {
  EXPECT_EQ(FramesPerSecond, 60);  // before the first measurement
  FpsTick = GetTickCount64();
  FpsFrameCount = 0;
  for (int i = 0; i < 20; ++i) {
    FrameHousekeeping();
    AdvanceVirtualClock(25);
  }
  // Steps 1..20 at 0..475 ms; the 21st, 500 ms on, is not past the mark.
  FrameHousekeeping();
  EXPECT_EQ(FramesPerSecond, 60);
  AdvanceVirtualClock(1);
  FrameHousekeeping();
  EXPECT_EQ(FramesPerSecond, 44);
  EXPECT_EQ(FpsFrameCount, 0);
}

using RunLoop = ShellTest;

TEST_F(RunLoop, RemarkBubbleIsClearedAtTheFirstPassMoreThanOneSecondOn) {
  std::vector<std::string> bubbleAtStep;
  ShellCalls.RenderMenuFrame = [&] { GameState = gsScoreSheet; };
  // This alone moves the clock, so step n comes (n - 1) * 300 ms after the remark. The fifth, at
  // 1200 ms, is the first past one second.
  ShellCalls.DrawFrame = [&] { AdvanceVirtualClock(300); };
  // The game's steps, not the settings pages' own stores.
  Hooks.UpdateSeatInfoBoxes = [&] {
    if (SettingsPagesBusy) return;
    if (bubbleAtStep.empty()) {
      Players[1].BubbleText = "Kontra!";
      RemarkSeat = 1;
      RemarkTick = GetTickCount64();
    }
    bubbleAtStep.push_back(Players[1].BubbleText);
    // Ends Application::Run after the fifth entry; without it the loop would go on.
    if (bubbleAtStep.size() == 5) Application::PostMessage(Close());
  };
  Application::Run(glApp->Form);
  // Frames at 300, 600, 900 and 1200 ms after the remark.
  const std::vector<std::string> want = {"Kontra!", "Kontra!", "Kontra!", "Kontra!", ""};
  EXPECT_EQ(bubbleAtStep, want);
  EXPECT_EQ(RemarkSeat, 0);
}

TEST_F(RunLoop, StatisticsModeStepsTheGameWithoutFramesOrMessages) {
  int frames = 0, steps = 0;
  ShellCalls.DrawFrame = [&] { ++frames; };
  ShellCalls.RenderMenuFrame = [&] { ++frames; };
  FirstPaintDone = true;
  glApp->Form.Show();  // its paint stays queued: nothing pumps messages
  StatisticsMode = true;
  GameState = gsScoreSheet;
  Hooks.UpdateSeatInfoBoxes = [&] {
    // The only way out of the loop here, as no message is read that could close it.
    if (++steps == 50) GameState = gsQuitRequested;
  };
  RunMainLoop();
  EXPECT_EQ(steps, 50);
  EXPECT_EQ(frames, 0);
  EXPECT_TRUE(Application::MessagesPending());
  EXPECT_EQ(GameState, gsLoopEnd);
}
