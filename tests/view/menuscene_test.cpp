// The menu scene: the falling cards and the camera flights over virtual
// time, the menu and table dialogs, and the switch between a window and a
// full-screen display mode (with a display that can refuse the mode).
#include <GL/gl.h>
#include <GL/glu.h>


#include "engine/unitgame.h"
#include "panelux/GLutil.h"
#include "platform/msgbox.h"
#include "platform/ticks.h"
#include "platform/window.h"
#include "shell/Unit1.h"
#include "shell/clickevents.h"
#include "shell/dialogs.h"
#include "shell/options.h"
#include "shell/paths.h"
#include "shell/table.h"
#include "view/cards.h"
#include "view/heads.h"
#include "view/glunit.h"
#include "view/menuscene.h"
#include "view/modestate.h"
#include "view_fixture.h"

namespace {

// Resets the scene's state around every test.
struct SceneState {
  // Construction puts the shared globals into a known state, so a test doesn't depend on what an
  // earlier one left behind. A test declares this object first and changes single values
  // afterwards.
  SceneState() {
    CameraFlight = false;
    CameraSpeed = 1;
    CameraPos = 0;
    CameraTick = MenuFrameTick = 0;
    GameRunning = false;
    DisplayModeFailed = false;
    TextureSettingsChanged = false;
    TutorialRunning = false;
    ResetSceneCalls();
    // A fixed seed makes the randomly placed cards the same on each run.
    SeedRandom(7);
  }
  ~SceneState() {
    // Runs for tests that installed no virtual clock as well, so a test can install one and leave
    // its removal to this destructor.
    RemoveVirtualClock();
    // Drops the hooks a test has set. They capture locals or the fixture by reference and must not
    // be called once those are gone.
    ResetSceneCalls();
    CameraFlight = false;
    CameraPos = 0;
    DisplayModeFailed = false;
    GameState = gsReset;
  }
};

// Sets position and fall speed alone; spin, drift and angle keep the defaults of TFlyingCard. With
// a fall of 1, Y grows by 1 per step outside a camera flight.
TFlyingCard StillCard(float y, float fall) {
  TFlyingCard c;
  c.X = 1;
  c.Y = y;
  c.FallSpeed = fall;
  return c;
}

// The time beyond the limit is dropped, not saved up: after the 5000 ms stall the next 100 ms add
// two steps and no more, taking Y from 6 to 8.
TEST(MenuScene, ASlowFrameMovesTheCardsAsIfThreeHundredMsHadPassed) {
  SceneState s;
  InstallVirtualClock(10000);
  // Starts the frame timer at the clock's own start value, so the first frame measures exactly the
  // 5000 ms advanced below.
  MenuFrameTick = 10000;
  for (int i = 1; i <= FlyingCardCount; ++i) FlyingCards[i] = StillCard(0, 1);
  FlyingCards[1].SpinSpeed = 10;
  AdvanceVirtualClock(5000);
  RenderMenuFrame();
  // 300 ms are six steps of 50 ms.
  EXPECT_FLOAT_EQ(FlyingCards[1].Y, 6);
  // Six steps of 10 degrees.
  EXPECT_EQ(FlyingCards[1].Angle, 60);
  AdvanceVirtualClock(100);
  RenderMenuFrame();
  EXPECT_FLOAT_EQ(FlyingCards[2].Y, 8);
}

// Y grows as a card falls. In the table, 30 + 2 = 32 still counts as in view, while 34 + 2 = 36 is
// past the edge and restarts at -10. During a flight the fall is tripled, so 34 + 3 = 37 is past
// it too, and the sign of CameraSpeed then decides between parking at 1000 and restarting.
TEST(MenuScene, CardsLeavingTheViewRestartOrStayParked) {
  SceneState s;
  struct Case {
    bool flight;
    float speed;
    float y, fall;
    double step;
    float wantY;
  } cases[] = {
      {false, 1, 34, 2, 1, -10},    // the menu: back to the top
      {false, 1, 30, 2, 1, 32},     // still in view
      {true, 1, 34, 1, 1, 1000},    // toward the table: parked out of sight
      {true, 1, 1000, 1, 1, 1003},  // a parked card is never brought back
      {true, -1, 34, 1, 1, -10},    // back to the menu: falls again
      {true, 1, 10, 1, 2, 16},      // three times as fast in a flight
  };
  for (const Case& c : cases) {
    // MoveFlyingCard takes the flight and its direction from these globals, not from its
    // arguments, so both have to be set before the call.
    CameraFlight = c.flight;
    CameraSpeed = c.speed;
    TFlyingCard card = StillCard(c.y, c.fall);
    MoveFlyingCard(card, c.step);
    EXPECT_FLOAT_EQ(card.Y, c.wantY) << c.flight << " " << c.speed << " " << c.y;
  }
  // 355 + 10 goes past a full turn, and the angle starts again at 0 instead of carrying the
  // remaining 5 degrees over.
  TFlyingCard turning;
  turning.Angle = 355;
  turning.SpinSpeed = 10;
  MoveFlyingCard(turning, 1);
  EXPECT_EQ(turning.Angle, 0);
}

// The flag of InitFlyingCards moves the starting band: Y lies from -10 to below 35 without it and
// from -50 to below -5 with it, so those cards begin higher up.
TEST(MenuScene, NewCardsAndTheBurst) {
  SceneState s;
  int restarts = 0;
  SceneCalls.RestartFrameRate = [&] { ++restarts; };
  // A value other than 60 shows that InitFlyingCards sets the rate itself. It also calls the
  // restart hook once per call, hence two restarts after the loop.
  FramesPerSecond = 12;
  for (bool after : {false, true}) {
    InitFlyingCards(after);
    float minY = 1e9f, maxY = -1e9f;
    // The card array is used from index 1 up to and including FlyingCardCount.
    for (int i = 1; i <= FlyingCardCount; ++i) {
      const TFlyingCard& c = FlyingCards[i];
      minY = std::min(minY, c.Y);
      maxY = std::max(maxY, c.Y);
      EXPECT_GE(c.Suit, 1);
      EXPECT_LE(c.Suit, 4);
      EXPECT_GE(c.Value, 1);
      EXPECT_LE(c.Value, 8);
      EXPECT_GE(c.X, -5);
      EXPECT_LT(c.X, 25);
      EXPECT_EQ(c.DriftX, 0);
    }
    const float base = after ? -50 : -10;
    EXPECT_GE(minY, base);
    EXPECT_LT(maxY, base + 45);
  }
  EXPECT_EQ(FramesPerSecond, 60);
  EXPECT_EQ(restarts, 2);

  FlyingCards[1].X = 22;
  FlyingCards[1].Y = 2;
  BurstFlyingCards();
  EXPECT_FLOAT_EQ(FlyingCards[1].DriftX, 1);
  // A negative fall speed makes the card rise, since Y grows downwards.
  EXPECT_FLOAT_EQ(FlyingCards[1].FallSpeed, -1);
  EXPECT_FLOAT_EQ(FlyingCards[1].DriftZ, 1);
}

// The position may neither move backwards nor overshoot on the way, and it has to land on 0
// itself, because the loop and the checks compare with exactly that value.
TEST(MenuScene, TheFlightToTheTableEndsExactlyAtZero) {
  SceneState s;
  InstallVirtualClock(0, 0);
  CameraFlight = true;
  CameraSpeed = 1;
  CameraPos = -50;
  double last = CameraPos;
  int frames = 0;
  // The frame limit turns a camera that never arrives into a failed check instead of an endless
  // loop.
  while (CameraPos < 0 && frames < 10000) {
    AdvanceVirtualClock(16);
    RenderMenuFrame();
    EXPECT_GE(CameraPos, last);
    EXPECT_LE(CameraPos, 0);
    last = CameraPos;
    ++frames;
  }
  EXPECT_EQ(CameraPos, 0);
  // About one and a half seconds at 60 frames per second.
  EXPECT_GT(frames, 60);
  // At 16 ms a frame, the two bounds allow a flight of roughly one to three seconds.
  EXPECT_LT(frames, 200);

  // A frame after a long stall moves the camera no further than 100 ms do.
  CameraPos = -50;
  StepCamera(5000);
  const double capped = CameraPos;
  CameraPos = -50;
  StepCamera(100);
  EXPECT_EQ(CameraPos, capped);
  // 20 times sin(1.002) is about 16.85, so one capped step from -50 ends near -33.15.
  EXPECT_NEAR(capped, -50 + std::sin(1.002) * 20, 1e-9);

  // The flight back leaves the table and passes -50.
  CameraSpeed = -1;
  CameraPos = 0;
  // StepCamera gets its elapsed time as an argument, so this part needs no clock. Flying back, the
  // position isn't held at -50: the loop ends on the first value below it.
  for (int i = 0; i < 1000 && CameraPos >= -50; ++i) StepCamera(16);
  EXPECT_LT(CameraPos, -50);
}

// The dialogs as the catalogue builds them, on a form without a window.
class SceneDialogs : public ::testing::Test {
protected:
  void SetUp() override {
    DisplayOptions = DefaultDisplayOptions();
    GameOptions = DefaultGameOptions();
    CreateShellDialogs(form, false, nullptr);
    // The scene code reaches the form through this global pointer, so it is set once the dialogs
    // exist and cleared in TearDown, before the form member is destroyed.
    ViewForm = &form;
  }
  void TearDown() override {
    ViewForm = nullptr;
    GameOptions = DefaultGameOptions();
    DisplayOptions = DefaultDisplayOptions();
    ShowAllCards = false;
  }
  bool Visible(int d) { return form.Dialog(d).Visible; }
  SceneState state;
  TPLXApplication form;
};

// The two rounds use opposite settings: the first shows the sort bar and the open cards, the
// second hides both. The second round also starts from what ShowMainMenu left, so it covers going
// back to the table.
TEST_F(SceneDialogs, TableAndMenuDialogs) {
  for (int sortButtons : {1, 2}) {
    DisplayOptions.SortButtons = sortButtons;
    GameOptions.HintsOn = true;
    GameOptions.CardsVisible = sortButtons == 1;
    CameraFlight = true;
    // Stands for a flight that has almost arrived; ShowTableDialogs has to end it and put the
    // camera on 0.
    CameraPos = -0.5;
    ShowTableDialogs();
    EXPECT_EQ(Visible(DlgSortBar), sortButtons == 1);
    EXPECT_EQ(ShowAllCards, sortButtons == 1);
    EXPECT_TRUE(form.isEnabled(DlgCornerBar, CornerBarElements::GameMenu));
    EXPECT_FALSE(Visible(DlgMainMenu));
    EXPECT_FALSE(CameraFlight);
    EXPECT_EQ(CameraPos, 0);
    EXPECT_TRUE(GameRunning);
    EXPECT_EQ(GameState, gsBidding);

    // Opened so that ShowMainMenu has a table dialog to close.
    form.ShowDialog(DlgScoreSheet);
    ShowMainMenu();
    EXPECT_FALSE(GameRunning);
    EXPECT_FALSE(Visible(DlgSortBar));
    EXPECT_FALSE(Visible(DlgScoreSheet));
    EXPECT_TRUE(Visible(DlgMainMenu));
    EXPECT_FALSE(form.isEnabled(DlgCornerBar, CornerBarElements::GameMenu));
  }
  // With the tutorial running, the same call enters the tutorial state instead of bidding.
  TutorialRunning = true;
  ShowTableDialogs();
  EXPECT_EQ(GameState, gsTutorial);
}

TEST_F(SceneDialogs, WindowControlsOnlyInAWindow) {
  for (bool full : {true, false}) {
    form.fullscreen = full;
    UpdateWindowControls();
    for (int e : {3, 4, 5}) EXPECT_EQ(form.Element(DlgCornerBar, e).Visible, !full) << e;
    // This element of the same bar stays visible in both modes, so the bar isn't hidden as a
    // whole.
    EXPECT_TRUE(form.Element(DlgCornerBar, 1).Visible);
  }
}

// The width follows the height at 4:3. The chosen 768 lines don't fit into 600, so the height
// becomes 600, the width 600 * 4 / 3 = 800, and the window moves to 0, 0.
TEST_F(SceneDialogs, AWindowTallerThanTheScreenIsCutToItAtTheCorner) {
  form.FormLeft = 100;
  form.FormTop = 50;
  form.ScreenWidth = 1024;
  form.ScreenHeight = 600;
  DisplayOptions.WindowSize = 6;  // 1024 x 768
  EnterWindowMode();
  EXPECT_EQ(form.FormLeft, 0);
  EXPECT_EQ(form.FormTop, 0);
  EXPECT_EQ(form.FormHeight, 600);
  EXPECT_EQ(form.FormWidth, 800);

  // Set again because the first call moved the window to 0. A size that fits must leave this
  // position alone.
  form.FormLeft = 100;
  DisplayOptions.WindowSize = 2;  // 400 x 300
  EnterWindowMode();
  EXPECT_EQ(form.FormLeft, 100);
  EXPECT_EQ(form.FormHeight, 300);
  EXPECT_EQ(form.FormWidth, 400);

  // A size from a damaged file gives the standard window.
  bool corner = true;
  // The flag starts as true, so the check below proves that the call writes false into it. Sizes 0
  // and 99 stand for values below and above the valid range.
  EXPECT_EQ(ChosenWindowHeight(0, 1024, corner), 480);
  EXPECT_FALSE(corner);
  EXPECT_EQ(ChosenWindowHeight(99, 1024, corner), 480);
}

// A display whose mode changes can be refused.
class FakeDisplay : public TDisplayBackend {
public:
  bool refuse = false;
  int changes = 0, resets = 0;
  // Follows successful changes and resets alone. A refused change leaves it as it was, so after a
  // failed second switch it turns false only if ResetMode was called.
  bool inForce = false;
  std::vector<TDisplayModeInfo> EnumerateModes() override {
    // Modes are chosen by a number counted from 1, so FullScreenMode 2 means 800 x 600.
    return {{640, 480, 32}, {800, 600, 32}};
  }
  bool ChangeMode(SDL_Window*, const TDisplayModeInfo&) override {
    ++changes;
    if (refuse) return false;
    inForce = true;
    return true;
  }
  void ResetMode() override {
    ++resets;
    inForce = false;
  }
  bool ModeInForce() override { return inForce; }
  TWindowRect GetWindowRect(SDL_Window*) override { return {0, 0, 640, 480}; }
  void PlaceWindowTopmost(SDL_Window*, const TWindowRect&) override {}
  void ShowCursor(bool) override {}
  void Beep() override {}
};

class FullScreenGL : public ViewGL {
protected:
  void SetUp() override {
    ViewGL::SetUp();
    // After a skip in the base class there may be no form to work with, so nothing further is set
    // up.
    if (IsSkipped()) return;
    savedDir = ProgramDir;
    ProgramDir = SKAT_GAME_DIR;
    DisplayOptions = DefaultDisplayOptions();
    TextureFolder = 2;
    CreateShellDialogs(*form, false, nullptr);
    // Keeps a pointer to the display member, so TearDown deletes it while that member still
    // exists.
    DisplayModes = new tFullScreen(&display);
    DisplayOptions.FullScreenMode = 2;
    // Messages then go to the error stream, where the tests capture and read them, instead of
    // opening a box that waits for a click.
    SetNativeMessagesHeadless(true);
    // Takes the place of the program's own reset: it counts the calls and switches the options to
    // a window, so the fallback has valid settings to use.
    SceneCalls.ResetDisplayAndQuit = [this] {
      ++resets;
      DisplayOptions.FullScreen = false;
      DisplayOptions.WindowSize = 4;
    };
    SceneCalls.ListDisplayModes = [this](const std::vector<std::string>& l) { lines = l; };
  }
  void TearDown() override {
    delete DisplayModes;
    DisplayModes = nullptr;
    ProgramDir = savedDir;
    DisplayOptions = DefaultDisplayOptions();
    ViewGL::TearDown();
  }
  SceneState state;
  FakeDisplay display;
  std::string savedDir;
  int resets = 0;
  std::vector<std::string> lines;
};

TEST_F(FullScreenGL, AModeThatCannotBeSetFallsBackToAWindowAndEndsTheProgram) {
  display.refuse = true;
  testing::internal::CaptureStderr();
  EnterFullScreen();
  const std::string printed = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(DisplayModeFailed);
  EXPECT_EQ(resets, 1);
  EXPECT_FALSE(form->fullscreen);
  // The number passed as second argument appears after "Fehlernr.:", and a carriage return
  // separates the two sentences.
  EXPECT_EQ(DisplayModeErrorText("Could not change screen resolution to 800 x 600", 0),
            "Beim Einstellen einer neuer Auflösung ist ein Fehler aufgetreten. Fehlermeldung: "
            "Could not change screen resolution to 800 x 600 Fehlernr.:0\r"
            "Die Bildschirmauflösung wird auf den Standard zurückgesetzt.");
  EXPECT_NE(printed.find("Could not change screen resolution to 800 x 600 Fehlernr.:0"),
            std::string::npos)
      << printed;
  // The list of modes is handed over even though the switch itself failed.
  EXPECT_EQ(lines, (std::vector<std::string>{" 640 x 480 x 32", " 800 x 600 x 32"}));
  // The window stays usable: it has a context to draw the shutdown into.
  EXPECT_TRUE(WindowBackend().HasGLContext());
}

TEST_F(FullScreenGL, SwitchingInAndOutRestoresTheDesktopMode) {
  EnterFullScreen();
  EXPECT_FALSE(DisplayModeFailed);
  EXPECT_TRUE(form->fullscreen);
  EXPECT_TRUE(DisplayModes->Active);
  EXPECT_EQ(form->FormWidth, 800);
  EXPECT_EQ(form->FormHeight, 600);
  EXPECT_FALSE(form->Element(DlgCornerBar, CornerBarElements::Move).Visible);
  EXPECT_TRUE(WindowBackend().HasGLContext());
  // OpenGL never hands out 0 as a texture name, so a value above 0 means the font texture was
  // created.
  EXPECT_GT(FontTexture, 0u);

  // A second switch that fails still leaves the desktop mode.
  display.refuse = true;
  testing::internal::CaptureStderr();
  EnterFullScreen();
  testing::internal::GetCapturedStderr();
  EXPECT_TRUE(DisplayModeFailed);
  EXPECT_FALSE(display.inForce);
  EXPECT_GE(display.resets, 1);
  EXPECT_FALSE(form->fullscreen);
  EXPECT_TRUE(WindowBackend().HasGLContext());

  // A mode index outside the list is a failed switch too, not a crash.
  DisplayOptions.FullScreenMode = 9;
  testing::internal::CaptureStderr();
  EnterFullScreen();
  EXPECT_NE(testing::internal::GetCapturedStderr().find("Fehlernr.:0"), std::string::npos);
  EXPECT_TRUE(DisplayModeFailed);
}

TEST_F(FullScreenGL, BackToAWindowFromFullScreen) {
  EnterFullScreen();
  // Without an active mode the checks below would pass without proving anything, so the test stops
  // here.
  ASSERT_TRUE(DisplayModes->Active);
  DisplayOptions.WindowSize = 3;  // 512 x 384
  EnterWindowMode();
  EXPECT_FALSE(DisplayModes->Active);
  EXPECT_FALSE(display.inForce);
  EXPECT_FALSE(form->fullscreen);
  EXPECT_EQ(form->FormHeight, 384);
  EXPECT_EQ(form->FormWidth, 512);
  EXPECT_TRUE(form->Element(DlgCornerBar, CornerBarElements::Move).Visible);
  EXPECT_TRUE(WindowBackend().HasGLContext());
}

TEST_F(ViewGL, TheMenuSceneAndTheFlightToTheTable) {
  SceneState s;
  const std::string savedDir = ProgramDir;
  // The folder and the texture set have to be chosen before LoadAllTextures reads the files.
  ProgramDir = SKAT_GAME_DIR;
  DisplayOptions = DefaultDisplayOptions();
  TextureFolder = 2;
  CreateShellDialogs(*form, false, nullptr);
  LoadAllTextures();
  InstallVirtualClock(1000, 0);
  GameState = gsMenu;
  ShowMainMenu();
  for (int i = 0; i < 20; ++i) {
    AdvanceVirtualClock(40);
    RenderMenuFrame();
  }
  SaveScreenshot("menu_scene");
  // Cards are drawn: the frame is not black outside the menu's box.
  int lit = 0;
  const std::vector<std::uint8_t> px = ReadWindow();
  // Three bytes make up one pixel. A pixel counts as lit when its channels add up to more than 60
  // of 765, and over 30720 of the 307200 pixels must be lit.
  for (std::size_t i = 0; i < px.size(); i += 3)
    if (px[i] + px[i + 1] + px[i + 2] > 60) ++lit;
  EXPECT_GT(lit, 640 * 480 / 10);

  // Halfway through the flight the table is seen from afar.
  CameraFlight = true;
  CameraSpeed = 1;
  CameraPos = -50;
  BurstFlyingCards();
  // Starts the camera's timer now, so the first frame of the flight measures 16 ms.
  CameraTick = GetTickCount64();
  // Stops short of 0, so the picture shows the table while the camera is still on its way.
  while (CameraPos < -8) {
    AdvanceVirtualClock(16);
    RenderMenuFrame();
  }
  SaveScreenshot("menu_flight");
  ProgramDir = savedDir;
  DisplayOptions = DefaultDisplayOptions();
}

TEST_F(ViewGL, HeadPreviewsSwayOnThePlayersPage) {
  SceneState s;
  const std::string savedDir = ProgramDir;
  ProgramDir = SKAT_GAME_DIR;
  DisplayOptions = DefaultDisplayOptions();
  GameOptions = DefaultGameOptions();
  TextureFolder = 2;
  TglApp app;
  app.ScreenWidth = 1280;
  app.ScreenHeight = 1024;
  app.fwidth = form->fwidth;
  app.fheight = form->fheight;
  // Points the scene at this local form for the length of the test. It is set back to the
  // fixture's form at the end, before the local one is destroyed.
  ViewForm = &app;
  CreateShellDialogs(app, false, nullptr, app.FormDialogEvents());
  LoadAllTextures();
  GameState = gsMenu;
  app.HideDialog(DlgMainMenu);
  app.ShowDialog(DlgPlayers);
  // Starting from 0 with the frame rate fixed at 50, the 0.01 checked below is what a single frame
  // adds.
  Heads[1].SpinX = Heads[2].SpinX = 0;
  FramesPerSecond = 50;
  RenderMenuFrame();
  EXPECT_TRUE(Heads[1].Spinning);
  EXPECT_FLOAT_EQ(Heads[1].SpinX, 0.01f);
  EXPECT_FLOAT_EQ(Heads[2].SpinY, 0.005f);
  SaveScreenshot("players_page_heads");
  app.HideDialog(DlgPlayers);
  app.ShowDialog(DlgDisplay);
  RenderMenuFrame();
  SaveScreenshot("display_page_preview");
  EXPECT_EQ(PreviewHead("NVorschau"), 3);
  // A name that stands for no head preview gives 0.
  EXPECT_EQ(PreviewHead("VorschauFeld"), 0);
  ViewForm = form.get();
  ProgramDir = savedDir;
  GameOptions = DefaultGameOptions();
}

}  // namespace
