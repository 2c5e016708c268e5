/*
 * Runs the program's life cycle through Application::Run with entry points in ShellCalls and Hooks
 * replaced by lambdas. Run blocks until the program has ended, so a test installs its lambdas
 * first and steers from inside them: they set GameState, post a close message or throw. Counters,
 * GameState and the files under dir_ then show what happened. Other tests call the form's
 * handlers, QuitProgram or the uninstall functions directly, without the loop.
 */
#include "shell_fixture.h"
#include "shell/settingspages.h"

#include <chrono>
#include <fstream>
#include <thread>

#include "engine/unitgame.h"
#include "platform/msgbox.h"
#include "view/modestate.h"

namespace {
// Binary mode keeps the "\r\n" of errors.txt as written. A file that cannot be opened gives an
// empty string.
std::string ReadText(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(f)), {});
}

// Records which entry points ran, in order.
struct CallLog {
  std::vector<std::string> calls;
  // The returned function holds a pointer to this log and its own copy of the name, so the log
  // must stay in place until the last call.
  std::function<void()> Note(const std::string& name) {
    return [this, name] { calls.push_back(name); };
  }
  void InstallLifeCycle() {
    ShellCalls.InitViewState = Note("InitViewState");
    ShellCalls.ReadXOptions = Note("ReadXOptions");
    ShellCalls.CreateNetDeck = Note("CreateNetDeck");
    ShellCalls.CreateDisplay = Note("CreateDisplay");
    ShellCalls.InitGL = [this](int w, int h) {
      calls.push_back("InitGL " + std::to_string(w) + "x" + std::to_string(h));
    };
    ShellCalls.EnterWindowMode = Note("EnterWindowMode");
    ShellCalls.LoadAllTextures = Note("LoadAllTextures");
    ShellCalls.ShowMainMenu = Note("ShowMainMenu");
    ShellCalls.ResizeViewport = [this](int, int) { calls.push_back("ResizeViewport"); };
    ShellCalls.FreeNetDeck = Note("FreeNetDeck");
    ShellCalls.FreeDisplay = Note("FreeDisplay");
    ShellCalls.FreeSoundDevice = Note("FreeSoundDevice");
    ShellCalls.DoneGL = Note("DoneGL");
    ShellCalls.LeaveNetworkAtExit = Note("LeaveNetworkAtExit");
    Hooks.ClearCardMoves = Note("ClearCardMoves");
  }
};
}  // namespace

using Program = ShellTest;

// The path: menu frame 2 begins a game and step 1 follows; table frames 1 and 2 are followed by
// steps 2 and 3; table frame 3 aborts, LeaveGame returns to the menu, and menu frame 4 posts the
// close.
TEST_F(Program, StartsUpInOrderPlaysLeavesAnAbortedGameAndShutsDownInOrder) {
  CallLog log;
  log.InstallLifeCycle();
  int menuFrames = 0, tableFrames = 0, leaves = 0, steps = 0;
  ShellCalls.RenderMenuFrame = [&] {
    ++menuFrames;
    if (menuFrames == 2) GameState = gsScoreSheet;  // a game begins
    if (menuFrames == 4) Application::PostMessage(Close());
  };
  ShellCalls.DrawFrame = [&] {
    if (++tableFrames == 3) GameState = gsAbortGame;  // "Spiel abbrechen"
  };
  // The replacement has to enter the menu state itself: menu frame 4, which posts the close, is
  // reached only if the loop gets back to the menu.
  ShellCalls.LeaveGame = [&] {
    ++leaves;
    EnterMenuState();
  };
  // The game's step in the score-sheet state updates the seat boxes; the
  // stores of the settings pages at start and end update them too.
  Hooks.UpdateSeatInfoBoxes = [&] {
    if (!SettingsPagesBusy) ++steps;
  };
  Application::Run(glApp->Form);

  const std::vector<std::string> startup = {
      "InitViewState", "ReadXOptions",    "CreateNetDeck", "CreateDisplay",
      "ClearCardMoves", "InitGL 645x483", "EnterWindowMode",
      "LoadAllTextures", "ShowMainMenu",  "ResizeViewport"};
  const std::vector<std::string> shutdown = {"FreeNetDeck",     "FreeDisplay",
                                             "FreeSoundDevice", "EnterWindowMode",
                                             "DoneGL",
                                             "LeaveNetworkAtExit"};
  std::vector<std::string> want = startup;
  want.insert(want.end(), shutdown.begin(), shutdown.end());
  // Comparing the whole list catches a missing, an extra and a misplaced call alike.
  EXPECT_EQ(log.calls, want);
  EXPECT_EQ(MusicTracks[0], "newcourse.mp3");
  EXPECT_EQ(MusicTracks[5], "magician.mp3");
  EXPECT_EQ(ProgramDir, std::filesystem::current_path().string());
  EXPECT_EQ(DataDir, ProgramDir + "/data");
  // A game step after the menu frame that began the game and after the
  // first two table frames; the pass of the third found the abort: no step,
  // back to the menu.
  EXPECT_EQ(tableFrames, 3);
  EXPECT_EQ(steps, 3);
  EXPECT_EQ(leaves, 1);
  EXPECT_EQ(menuFrames, 4);
  EXPECT_EQ(GameState, gsDestroyed);
  EXPECT_TRUE(glApp->Form.Destroyed());
  EXPECT_TRUE(std::filesystem::exists(dir_ / "data/options.dat"));
  EXPECT_TRUE(std::filesystem::exists(dir_ / "data/options2.dat"));
  EXPECT_TRUE(std::filesystem::exists(dir_ / "data/protokoll.txt"));
  EXPECT_EQ(DisplayModes, nullptr);
  EXPECT_GT(DlgMainMenu, 0);  // the dialogs were built
  EXPECT_EQ(WindowSizes.Count, 0);
  EXPECT_EQ(glApp->Form.BorderStyle(), TBorderStyle::bsSizeable);
  EXPECT_FALSE(std::filesystem::exists(dir_ / "errors.txt"));
}

TEST_F(Program, CloseDuringAWaitEndsItAndNoFurtherGameStepStarts) {
  int steps = 0, frames = 0, framesInStep = 0;
  ShellCalls.RenderMenuFrame = [&] { GameState = gsScoreSheet; };
  // Each game step pauses like a computer seat's move.
  Hooks.UpdateSeatInfoBoxes = [&] {
    // Returning before the count and the pause keeps these stores from adding steps or frames to
    // the totals of 2 and 15.
    if (SettingsPagesBusy) return;  // a store of the settings pages
    ++steps;
    framesInStep = 0;
    WaitOneSecond();
  };
  ShellCalls.DrawFrame = [&] {
    ++frames;
    // The short-circuit counts frames only while steps is 2, so the close is posted on the third
    // frame of the second pause: 11 + 1 + 3 = 15.
    if (steps == 2 && ++framesInStep == 3) Application::PostMessage(Close());
    if (frames > 1000) GameState = gsLoopEnd;  // the test failed: do not hang
    AdvanceVirtualClock(100);
  };
  Application::Run(glApp->Form);
  EXPECT_EQ(steps, 2);
  // Eleven frames of the first pause, one of the loop, three of the second
  // pause; the fourth step takes the close request and draws nothing.
  EXPECT_EQ(frames, 15);
  EXPECT_EQ(GameState, gsDestroyed);
}

TEST_F(Program, ErrorInAGameStepIsLoggedAndTheLoopGoesOn) {
  int steps = 0;
  ShellCalls.RenderMenuFrame = [&] { GameState = gsScoreSheet; };
  Hooks.UpdateSeatInfoBoxes = [&] {
    if (SettingsPagesBusy) return;  // a store of the settings pages
    ++steps;
    // The count goes up before the throw, so step 2 runs normally and step 3 can post the close;
    // reaching 3 shows that the loop outlived the error.
    if (steps == 1) throw ERangeError("Range check error: 4 not in 1..3");
    if (steps == 3) Application::PostMessage(Close());
  };
  Application::Run(glApp->Form);
  EXPECT_EQ(steps, 3);
  EXPECT_EQ(ReadText(dir_ / "errors.txt"), "\r\nRange check error: 4 not in 1..3");
  // The toolkit's error dialog shows it.
  EXPECT_TRUE(glApp->Dialog(glApp->ErrDialog).Visible);
  EXPECT_EQ(GameState, gsDestroyed);
}

TEST_F(Program, CloseDuringStartUpKeepsTheQuitAndNeverShowsTheMenu) {
  int menuFrames = 0;
  ShellCalls.LoadAllTextures = [&] {
    // PostMessage only queues the request; processing the messages here has the close handled in
    // the middle of start-up, before the menu's turn.
    Application::PostMessage(Close());
    Application::ProcessMessages();
  };
  ShellCalls.RenderMenuFrame = [&] { ++menuFrames; };
  Application::Run(glApp->Form);
  EXPECT_EQ(menuFrames, 0);
  EXPECT_EQ(GameState, gsDestroyed);
}

TEST_F(Program, SecondPaintAndCloseAfterShutdownDoNothing) {
  int paints = 0;
  // InitViewState is the first call of start-up, so its count tells how often a paint has started
  // the program up.
  ShellCalls.InitViewState = [&] { ++paints; };
  ShellCalls.RenderMenuFrame = [&] {
    TWinMessage paint;
    paint.kind = TWinMsgKind::Paint;
    // The paint is queued ahead of the close, so it is taken up first, after start-up is already
    // done.
    Application::PostMessage(paint);
    Application::PostMessage(Close());
  };
  Application::Run(glApp->Form);
  EXPECT_EQ(paints, 1);

  GameState = gsLoopEnd;
  bool can = false;
  glApp->FormCloseQuery(can);
  EXPECT_TRUE(can);
  EXPECT_EQ(GameState, gsLoopEnd);
  GameState = gsDestroyed;
  glApp->FormCloseQuery(can);
  EXPECT_EQ(GameState, gsDestroyed);
}

TEST_F(Program, ResizeAfterACloseRequestChangesNothing) {
  int resizes = 0;
  ShellCalls.ResizeViewport = [&](int, int) { ++resizes; };
  // Resizing is switched on for both calls, so GameState alone makes the difference between them.
  ResizeEnabled = true;
  GameState = gsTrickPlay;
  glApp->FormResize();
  EXPECT_EQ(resizes, 1);
  GameState = gsQuitRequested;
  glApp->FormResize();
  EXPECT_EQ(resizes, 1);
}

TEST_F(Program, SettingsAreKeptOnlyAfterALocalGame) {
  struct Case { TSessionKind sessionKind; bool written; };
  ProgramDir = dir_.string();
  DataDir = (dir_ / "data").string();
  for (Case c : {Case{SessionNone, true}, {SessionLocal, true}, {SessionNetwork, false},
                 {SessionLoaded, false}}) {
    // A file left by the case before would pass for a new one: SessionNetwork would find what
    // SessionLocal wrote.
    std::filesystem::remove(dir_ / "data/options.dat");
    SessionKind = c.sessionKind;
    QuitProgram();
    EXPECT_EQ(std::filesystem::exists(dir_ / "data/options.dat"), c.written)
        << int(c.sessionKind);
  }
}

TEST_F(Program, FailedFullScreenAtStartWritesTheWindowFallbackAndEnds) {
  TDisplayOptions d = DefaultDisplayOptions();
  d.FullScreen = true;
  d.WindowSize = 6;
  // Start-up reads this file, so it must be in place before Run. Size 6 differs from the 4
  // expected at the end, which shows that the fallback stores a new size and does not just clear
  // FullScreen.
  ASSERT_TRUE(WriteOptions2To((dir_ / "data/options2.dat").string(), d));
  SetProgramParams(std::vector<std::string>{});
  int menuFrames = 0;
  ShellCalls.EnterFullScreen = [] {
    ResetDisplayAndQuit();
    DisplayModeFailed = true;
  };
  ShellCalls.RenderMenuFrame = [&] { ++menuFrames; };
  Application::Run(glApp->Form);
  EXPECT_EQ(menuFrames, 0);
  EXPECT_EQ(GameState, gsDestroyed);
  TDisplayOptions back;
  ASSERT_TRUE(ReadOptions2From((dir_ / "data/options2.dat").string(), back));
  EXPECT_FALSE(back.FullScreen);
  EXPECT_EQ(back.WindowSize, 4);
  // The flag is global and outlives the run, so it is cleared for later tests.
  DisplayModeFailed = false;
}

TEST_F(Program, FailedStartUpReportsTheErrorAndEndsWithoutStoringSettings) {
  std::filesystem::remove_all(dir_ / "data");  // protokoll.txt cannot be made
  int menuFrames = 0;
  ShellCalls.RenderMenuFrame = [&] { ++menuFrames; };
  testing::internal::CaptureStderr();
  Application::Run(glApp->Form);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(StartUpFailed);
  EXPECT_EQ(menuFrames, 0);
  EXPECT_EQ(GameState, gsDestroyed);
  EXPECT_NE(err.find("protokoll.txt"), std::string::npos);
  // errors.txt lies beside the data folder, not in it, so the error can be logged although that
  // folder is gone.
  EXPECT_NE(ReadText(dir_ / "errors.txt").find("protokoll.txt"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(dir_ / "data"));
}

// The blank at the split goes to both parts: the program ends with it and the parameters begin
// with it. As the search starts at the second character, " x y" splits at its second blank;
// without a blank the whole value is the program.
TEST(UninstallString, SplitsAtTheFirstBlankFromTheSecondCharacterOn) {
  struct Case { const char* value; const char* program; const char* params; };
  const Case cases[] = {
      {"/opt/skat/unins000 /SILENT", "/opt/skat/unins000 ", " /SILENT"},
      {" x y", " x ", " y"},  // a blank in the first place does not count
      {"/opt/skat/uninstall", "/opt/skat/uninstall", ""},
      {"ab", "ab", ""},
  };
  for (const Case& c : cases) {
    std::string program, params;
    SplitUninstallString(c.value, program, params);
    EXPECT_EQ(program, c.program) << c.value;
    EXPECT_EQ(params, c.params) << c.value;
  }
  std::string file;
  std::vector<std::string> args;
  // The outer blanks are dropped and a double blank gives no empty argument. The semicolon stays
  // part of "--all;": the parameters are cut at blanks, not read as a shell would.
  UninstallCommand("/opt/skat/unins000 ", " /SILENT  --all; rm -rf /", file, args);
  EXPECT_EQ(file, "/opt/skat/unins000");
  EXPECT_EQ(args, (std::vector<std::string>{"/SILENT", "--all;", "rm", "-rf", "/"}));
}

TEST_F(Program, UninstallRunsTheRegisteredProgramWithoutAWindow) {
  SetNativeMessagesHeadless(true);
  auto marker = dir_ / "uninstalled";
  {
    std::ofstream f(dir_ / "registry.ini");
    f << "[HKEY_LOCAL_MACHINE" << kUninstallKey << "]\nUninstallString=touch "
      << marker.string() << "\n";
  }
  SetProgramParams(std::vector<std::string>{"/uninstall"});
  EXPECT_EQ(ProgramMain(), 0);
  // The started program may still be running when ProgramMain returns, so the marker is awaited
  // for up to 500 x 10 ms, five seconds.
  for (int i = 0; i < 500 && !std::filesystem::exists(marker); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_TRUE(std::filesystem::exists(marker));
  EXPECT_EQ(GameState, gsReset);  // the game never started

  // A value of one character gives the failure message and runs nothing.
  {
    std::ofstream f(dir_ / "registry.ini");
    f << "[HKEY_LOCAL_MACHINE" << kUninstallKey << "]\nUninstallString=x\n";
  }
  testing::internal::CaptureStderr();
  EXPECT_EQ(ProgramMain(), 0);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("Deinstallation fehlgeschlagen!"), std::string::npos);
  SetProgramParams(std::vector<std::string>{});
}
