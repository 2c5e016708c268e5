// The list of usable full-screen modes and the switch to one and back.
#include <gtest/gtest.h>

#include <SDL.h>
#include <cstdlib>
#include <optional>
#include <string>

#include "panelux/GLutil.h"
#include "platform/msgbox.h"
#include "platform/rtl.h"
#include "private_display.h"

namespace {

using M = TDisplayModeInfo;

// A display that lists the modes it is given and records what is asked of it.
class FakeDisplay : public TDisplayBackend {
public:
  std::vector<M> modes;
  bool refuse = false;
  int changes = 0, resets = 0, beeps = 0;
  std::vector<bool> cursor;
  std::vector<TWindowRect> placed;
  TWindowRect windowRect{10, 20, 640, 480};
  M current;

  std::vector<M> EnumerateModes() override { return modes; }
  bool ChangeMode(SDL_Window*, const M& m) override {
    ++changes;
    if (refuse) return false;
    current = m;
    return true;
  }
  void ResetMode() override { ++resets; }
  bool ModeInForce() override { return false; }
  TWindowRect GetWindowRect(SDL_Window*) override { return windowRect; }
  void PlaceWindowTopmost(SDL_Window*, const TWindowRect& r) override { placed.push_back(r); }
  void ShowCursor(bool show) override { cursor.push_back(show); }
  void Beep() override { ++beeps; }
};

std::vector<TScreenMode> Listed(const tFullScreen& fs) {
  std::vector<TScreenMode> out;
  for (int k = 1; k <= fs.ModeCount; ++k) out.push_back(fs.Mode(k));
  return out;
}

TScreenMode S(int w, int h, int b) { return tFullScreen::MakeMode(w, h, b); }

TEST(DisplayModes, KeepsFourToThreeModesOfSixteenOrThirtyTwoBits) {
  FakeDisplay d;
  d.modes = {{640, 480, 8},   {640, 480, 16},  {640, 480, 16},
             {800, 600, 16},  {1280, 1024, 32}, {1280, 960, 32}};
  tFullScreen fs(&d);
  EXPECT_FALSE(fs.Active);
  EXPECT_EQ(Listed(fs), (std::vector<TScreenMode>{S(640, 480, 16), S(800, 600, 16), S(1280, 960, 32)}));
  EXPECT_THROW(fs.Mode(0), ERangeError);
  EXPECT_THROW(fs.Mode(4), ERangeError);
}

TEST(DisplayModes, FilterRules) {
  struct Case {
    TScreenMode mode;
    bool kept;
  } cases[] = {
      {S(1152, 864, 32), true},   // 288 = 288
      {S(1280, 1024, 32), false}, // 320 and 341
      {S(720, 576, 16), false},   // 180 and 192
      {S(640, 480, 24), false},   {S(640, 480, 15), false}, {S(640, 480, 8), false},
      {S(200, 150, 16), true},    {S(196, 147, 16), false},
      {S(3000, 2250, 32), true},  {S(3004, 2253, 32), false},
      {S(480, 640, 32), false},   // taller than wide
      {S(642, 480, 32), true},    // 160.5 rounds to 160
      {S(646, 480, 32), false},   // 161.5 rounds to 162
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.mode.Width << "x" << c.mode.Height << "x"
                                      << c.mode.BitsPerPixel);
    EXPECT_EQ(FilterDisplayModes({c.mode}).size(), c.kept ? 1u : 0u);
  }
}

// A duplicate is compared with the mode kept just before it, so a dropped
// mode in between does not separate two equal ones.
TEST(DisplayModes, OnlyNeighbouringDuplicatesAreDropped) {
  auto kept = FilterDisplayModes({S(800, 600, 32), S(800, 600, 32), S(640, 480, 32),
                                  S(800, 600, 32), S(1280, 1024, 32), S(800, 600, 32),
                                  S(800, 600, 16)});
  EXPECT_EQ(kept, (std::vector<TScreenMode>{S(800, 600, 32), S(640, 480, 32), S(800, 600, 32),
                                            S(800, 600, 16)}));
}

TEST(DisplayModes, UnlistedModeIsRefusedWithABeep) {
  FakeDisplay d;
  d.modes = {{640, 480, 32}};
  tFullScreen fs(&d);
  EXPECT_FALSE(fs.SetMode(S(640, 480, 16), nullptr, true));
  EXPECT_EQ(d.beeps, 1);
  EXPECT_EQ(d.changes, 0);
  EXPECT_FALSE(fs.Active);
  EXPECT_TRUE(d.cursor.empty());
}

TEST(DisplayModes, SetAndRestoreKeepTheFirstWindowPlace) {
  FakeDisplay d;
  d.modes = {{640, 480, 32}, {800, 600, 32}, {1024, 768, 32}};
  tFullScreen fs(&d);
  fs.Restore();  // nothing in force: nothing happens
  EXPECT_EQ(d.resets, 0);
  EXPECT_TRUE(d.cursor.empty());

  ASSERT_TRUE(fs.SetMode(S(1024, 768, 32), nullptr, false));  // the last entry
  EXPECT_TRUE(fs.Active);
  EXPECT_EQ(d.current.Width, 1024);
  EXPECT_TRUE(d.cursor.empty());  // not hidden
  d.windowRect = {0, 0, 1024, 768};
  ASSERT_TRUE(fs.SetMode(S(800, 600, 32), nullptr, true));
  EXPECT_EQ(d.cursor, std::vector<bool>{false});

  fs.Restore();
  EXPECT_FALSE(fs.Active);
  EXPECT_EQ(d.resets, 1);
  ASSERT_EQ(d.placed.size(), 1u);
  EXPECT_EQ(d.placed[0].Left, 10);
  EXPECT_EQ(d.placed[0].Top, 20);
  EXPECT_EQ(d.placed[0].Width, 640);
  EXPECT_EQ(d.cursor, (std::vector<bool>{false, true}));
  fs.Restore();
  EXPECT_EQ(d.resets, 1);
}

TEST(DisplayModes, RestoreAfterHideCursorFalseStillShowsTheCursor) {
  FakeDisplay d;
  d.modes = {{640, 480, 32}};
  tFullScreen fs(&d);
  ASSERT_TRUE(fs.SetMode(S(640, 480, 32), nullptr, false));
  fs.Restore();
  EXPECT_EQ(d.cursor, std::vector<bool>{true});
}

TEST(DisplayModes, RefusedChangeLeavesItInactive) {
  FakeDisplay d;
  d.modes = {{640, 480, 32}};
  d.refuse = true;
  {
    tFullScreen fs(&d);
    EXPECT_FALSE(fs.SetMode(S(640, 480, 32), nullptr, true));
    EXPECT_FALSE(fs.Active);
    EXPECT_TRUE(d.cursor.empty());
  }
  EXPECT_EQ(d.resets, 0);  // nothing was changed, nothing to restore
}

// A failed second change must not lose track of the first one.
TEST(DisplayModes, DesktopModeIsRestoredAfterAFailedSecondChange) {
  FakeDisplay d;
  d.modes = {{640, 480, 32}, {800, 600, 32}};
  tFullScreen fs(&d);
  ASSERT_TRUE(fs.SetMode(S(640, 480, 32), nullptr, true));
  d.refuse = true;
  EXPECT_FALSE(fs.SetMode(S(800, 600, 32), nullptr, true));
  EXPECT_FALSE(fs.Active);
  fs.Restore();
  EXPECT_EQ(d.resets, 1);
  EXPECT_EQ(d.placed.size(), 1u);
}

TEST(DisplayModes, DestructorRestoresAModeInForce) {
  FakeDisplay d;
  d.modes = {{640, 480, 32}};
  {
    tFullScreen fs(&d);
    ASSERT_TRUE(fs.SetMode(S(640, 480, 32), nullptr, true));
  }
  EXPECT_EQ(d.resets, 1);
  EXPECT_EQ(d.cursor, (std::vector<bool>{false, true}));
}

TEST(DisplayModes, SdlFormatsCountPaddedPixelsAsThirtyTwoBits) {
  EXPECT_EQ(SdlFormatBits(SDL_PIXELFORMAT_RGB888), 32);
  EXPECT_EQ(SdlFormatBits(SDL_PIXELFORMAT_ARGB8888), 32);
  EXPECT_EQ(SdlFormatBits(SDL_PIXELFORMAT_RGB565), 16);
  EXPECT_EQ(SdlFormatBits(SDL_PIXELFORMAT_RGB24), 24);
}

// A mode change is seen by every window on the display, and the test run
// starts many test processes at once on one display: the tests that change
// the real mode do it on an X server of their own.
class OwnDisplay {
public:
  OwnDisplay() {
    // A death test's child runs the test again: it stays on its parent's server.
    if (std::getenv("SKAT_TEST_OWN_DISPLAY")) return;
    server_.emplace();
    if (server_->Name().empty()) return;  // no Xvfb: the shared display it is
    const char* shared = std::getenv("DISPLAY");
    if (shared) shared_ = shared;
    ::setenv("DISPLAY", server_->Name().c_str(), 1);
    ::setenv("SKAT_TEST_OWN_DISPLAY", "1", 1);
    set_ = true;
  }
  ~OwnDisplay() {
    if (!set_) return;
    ::unsetenv("SKAT_TEST_OWN_DISPLAY");
    if (shared_.empty())
      ::unsetenv("DISPLAY");
    else
      ::setenv("DISPLAY", shared_.c_str(), 1);
  }
  OwnDisplay(const OwnDisplay&) = delete;
  OwnDisplay& operator=(const OwnDisplay&) = delete;

private:
  std::optional<PrivateDisplay> server_;
  std::string shared_;
  bool set_ = false;
};

// The real display (Xvfb in the test run): its modes are listed, and a window
// switched into one of them returns to the desktop mode.
TEST(DisplayModes, RealDisplaySwitchesAndRestores) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
  OwnDisplay own;
  std::vector<M> modes = SdlDisplayBackend().EnumerateModes();
  ASSERT_FALSE(modes.empty());
  EXPECT_EQ(modes[0].BitsPerPixel, 32);
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  SDL_Window* w = SDL_CreateWindow("modes", 0, 0, 320, 240, SDL_WINDOW_HIDDEN);
  ASSERT_NE(w, nullptr) << SDL_GetError();
  TDisplayBackend& b = SdlDisplayBackend();
  EXPECT_FALSE(b.ModeInForce());
  // On a busy X server (the whole test run shares one) the switch can miss
  // the time SDL waits for it; a real fault fails every try.
  bool switched = false;
  for (int attempt = 0; attempt < 5 && !switched; ++attempt) {
    if (attempt > 0) {
      RestoreDesktopDisplayMode();
      SDL_Delay(200);
    }
    SDL_PumpEvents();
    switched = b.ChangeMode(w, modes[0]) && (SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN);
  }
  ASSERT_TRUE(switched);
  EXPECT_TRUE(b.ModeInForce());
  EXPECT_FALSE(b.ChangeMode(w, M{123, 45, 32}));
  RestoreDesktopDisplayMode();
  EXPECT_FALSE(b.ModeInForce());
  // The window leaves full screen as the X server answers.
  for (int i = 0; i < 50 && (SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN); ++i) {
    SDL_PumpEvents();
    SDL_Delay(20);
  }
  EXPECT_FALSE(SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN);
  SDL_DestroyWindow(w);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

SDL_Window* g_fullWindow = nullptr;

void ReportWindowAtExit() {
  std::fputs(SDL_GetWindowFlags(g_fullWindow) & SDL_WINDOW_FULLSCREEN ? "left in full screen\n"
                                                                      : "desktop mode back\n",
             stderr);
}

// A picture error that ends the program first gives the desktop mode back.
TEST(DisplayModes, FatalPictureErrorRestoresTheDesktopMode) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  OwnDisplay own;
  EXPECT_EXIT(
      {
        SetNativeMessagesHeadless(true);
        SDL_InitSubSystem(SDL_INIT_VIDEO);
        std::vector<M> modes = SdlDisplayBackend().EnumerateModes();
        g_fullWindow = SDL_CreateWindow("halt", 0, 0, 320, 240, SDL_WINDOW_HIDDEN);
        if (modes.empty() || !SdlDisplayBackend().ChangeMode(g_fullWindow, modes[0])) std::exit(3);
        std::atexit(ReportWindowAtExit);  // runs before the exit-time restore
        TTexture t(1, "/nonexistent/pic.bmp");
      },
      ::testing::ExitedWithCode(1), "pic\\.bmp not found\n(.|\n)*desktop mode back");
}

}  // namespace
