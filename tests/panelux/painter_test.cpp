// The dialog painter: what it draws where, and what it writes back into the
// records for the next frame's hit testing.
#include <gtest/gtest.h>

#include "gl_window.h"
#include "panelux/Panelux.h"
#include "platform/ticks.h"

namespace {

// Each test gets its own GL window and application. It builds dialogs, calls Frame to paint them,
// then checks either pixels read back from the window or the element records the painter changed.
// The pixel helpers scale virtual-screen positions to the window.
class Painter : public ::testing::Test {
protected:
  void SetUp() override {
    if (!win.ok()) GTEST_SKIP() << "no GL window";
    win.SetupToolkitView();
    // The view's fixed state the painter relies on.
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_COLOR_MATERIAL);
    glEnable(GL_LIGHT0);  // GL's default light: white, from the viewer
    app.LoadText(std::string(SKAT_GAME_DIR) + "/data/panelux/");
    app.fwidth = win.width();
    app.fheight = win.height();
    // From here time moves only through AdvanceVirtualClock, which makes the caret timing
    // repeatable.
    InstallVirtualClock(10000);
  }
  void TearDown() override { RemoveVirtualClock(); }

  void Frame() {
    // Depth must be cleared with the colour: values left from the previous frame would reject
    // fragments that now lie farther away.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    app.DialogPaint();
  }
  // Sum of all channels at the window pixel that shows virtual-screen
  // point (x, y).
  int InkAt(int x, int y) {
    const std::vector<std::uint8_t> px = win.Read();
    const int wx = x * win.width() / VirtualScreenWidth;
    const int wy = y * win.height() / VirtualScreenHeight;
    // Three bytes per pixel and no vertical flip, so row 0 of Read must be the top of the virtual
    // screen. The sum runs from 0 to 765.
    const std::size_t i = (static_cast<std::size_t>(wy) * win.width() + wx) * 3;
    return px[i] + px[i + 1] + px[i + 2];
  }
  // Brightest green over a virtual-screen rectangle (the toolkit's text).
  int GreenIn(int x0, int y0, int x1, int y1) {
    const std::vector<std::uint8_t> px = win.Read();
    int best = 0;
    for (int y = y0 * win.height() / VirtualScreenHeight; y < y1 * win.height() / VirtualScreenHeight; ++y)
      for (int x = x0 * win.width() / VirtualScreenWidth; x < x1 * win.width() / VirtualScreenWidth; ++x)
        best = std::max<int>(best, px[(static_cast<std::size_t>(y) * win.width() + x) * 3 + 1]);
    return best;
  }
  // CreateCustomObject takes no dialog index, so tests add elements directly after creating the
  // dialog they belong to.
  int Dialog(int x, int y, int w, int h, bool exclusive, const std::string& caption = "") {
    return app.CreateCustomDialog(x, y, w, h, exclusive, caption);
  }

  // Declared before app, so the window is destroyed after it.
  TestGLWindow win;
  TPLXApplication app;
};

// The probe (400, 300) is the centre of the dialog, 300 to 500 by 200 to 400, and of its button,
// 320 to 480 by 280 to 320. A drawn dialog must leave more ink there than 30 of 765; a skipped one
// leaves the cleared background.
TEST_F(Painter, WhichDialogsAreDrawn) {
  struct Case {
    const char* what;
    bool exclusive, active, visible;
    std::string caption;
    float tilt;
    bool drawn;
  } cases[] = {
      {"plain", false, false, true, "", 0, true},
      {"hidden", false, false, false, "", 0, false},
      {"exclusive, active", true, true, true, "", 0, true},
      {"exclusive, not active", true, false, true, "", 0, false},
      {"never painted", false, false, true, "#", 0, false},
      {"tilted away", true, true, true, "", 9, false},
      {"tilt past 18 resets", true, true, true, "", 19, true},
      {"dropped out of view", true, true, true, "", -100, false},
      {"tilt leaves others", false, false, true, "", 10, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TPLXApplication fresh;
    // The same skin names: the textures stay loaded in the context.
    fresh.SkinTextures = app.SkinTextures;
    fresh.fwidth = app.fwidth;
    fresh.fheight = app.fheight;
    const int d = fresh.CreateCustomDialog(300, 200, 200, 200, c.exclusive, c.caption);
    fresh.CreateCustomObject(ekButton, 20, 80, "Knopf", 160, 40, 0);
    fresh.Dialog(d).Visible = c.visible;
    fresh.active = c.active ? d : 0;
    fresh.TiltAngle = c.tilt;
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    fresh.DialogPaint();
    EXPECT_EQ(InkAt(400, 300) > 30, c.drawn);
    if (c.tilt > 18) EXPECT_EQ(fresh.TiltAngle, 0);
  }
}

TEST_F(Painter, ElementsStayInFrontOfALaterDialogsBackground) {
  const int first = Dialog(100, 100, 300, 200, false);
  app.CreateCustomObject(ekButton, 50, 80, "Eins", 200, 40, 0);
  app.ShowDialog(first);
  Frame();
  // The button covers 150 to 350 by 180 to 220, so (200, 200) lies on it and also inside the
  // second dialog, which starts at (150, 150). This reading, taken before that dialog exists, is
  // the reference.
  const int alone = InkAt(200, 200);
  const int over = Dialog(150, 150, 300, 200, false);
  app.Dialog(over).Red = 1;  // an opaque red sheet over the button
  app.Dialog(over).Alpha = 1;
  app.ShowDialog(over);
  Frame();
  EXPECT_NEAR(InkAt(200, 200), alone, 6);
  EXPECT_GT(InkAt(420, 320), 150);  // the red sheet where nothing is in front
}

TEST_F(Painter, KeyboardFocusIsPaintedPressedAndWrittenBack) {
  const int d = Dialog(100, 100, 300, 200, false);
  const int b = app.CreateCustomObject(ekButton, 50, 80, "Eins", 200, 40, 0);
  app.ShowDialog(d);
  app.kcon = true;
  app.kcDIndex = d;
  app.kcEIndex = b;
  Frame();
  EXPECT_EQ(app.Element(d, b).State, esPressed);
  app.kcon = false;
  // The state is reset by hand to show that, with kcon off, painting leaves it alone and does not
  // press the button again.
  app.Element(d, b).State = esNormal;
  Frame();
  EXPECT_EQ(app.Element(d, b).State, esNormal);
}

TEST_F(Painter, ChooserCaptionsFollowTheSelectionAndSurviveABadIndex) {
  const int d = Dialog(50, 50, 500, 300, false);
  const int ch = app.CreateCustomObject(ekChooser, 20, 60, "", 200, 25, 0);
  for (const char* s : {"Eins", "Zwei", "Drei"}) app.AddString(ch, s);
  app.ShowDialog(d);
  const TPLXElement& c = app.Element(d, ch);
  // Children counts from 1, so the index ChildCount is the last child.
  const int text = c.Children[c.ChildCount];  // the "ListText" image
  const int hscroll = c.Children[3];
  struct Case {
    int top;
    const char* shown;
  } cases[] = {{2, "Zwei"}, {3, "Drei"}, {0, "Eins"}, {7, "Eins"}, {-1, "Eins"}};
  // TopIndex counts from 1: 2 and 3 pick those strings, while 0, 7 and -1 lie outside 1 to 3 and
  // fall back to the first.
  for (const Case& k : cases) {
    app.Element(d, ch).TopIndex = static_cast<std::int16_t>(k.top);
    Frame();
    EXPECT_EQ(app.Element(d, ch).Caption, k.shown) << k.top;
    EXPECT_EQ(app.Element(d, text).Caption, k.shown) << k.top;
  }
  EXPECT_EQ(app.Element(d, hscroll).KnobLength, 57);  // Round(170 / 3)
  // No strings: nothing to copy and no knob to size, and no error.
  app.DelStrings(d, ch, true);
  app.Element(d, ch).Caption = "leer";
  Frame();
  EXPECT_EQ(app.Element(d, ch).Caption, "leer");
}

TEST_F(Painter, ListPartsAreEnabledAndSizedOnlyWhenTheListScrolls) {
  const int d = Dialog(50, 50, 500, 400, false);
  const int list = app.CreateCustomObject(ekListBox, 20, 60, "", 200, 128, 0);
  app.ShowDialog(d);
  auto part = [&](int k) -> TPLXElement& {
    return app.Element(d, app.Element(d, list).Children[k]);
  };
  for (int i = 0; i < 3; ++i) app.AddString(list, "Zeile");
  Frame();  // 3 rows, 5 visible
  EXPECT_FALSE(part(1).Enabled);
  EXPECT_FALSE(part(3).Enabled);
  for (int i = 0; i < 7; ++i) app.AddString(list, "Zeile");
  Frame();  // 10 rows
  EXPECT_TRUE(part(1).Enabled);
  EXPECT_TRUE(part(2).Enabled);
  EXPECT_TRUE(part(3).Enabled);
  // The track is 128 - 58 = 70 units and 5 of 10 rows are visible, so the knob takes half of it,
  // 35.
  EXPECT_EQ(part(3).KnobLength, (128 - 58) * 5 / 10);
  // A disabled list leaves its parts as they were.
  app.Element(d, list).Enabled = false;
  for (int i = 0; i < 3; ++i) app.DelStrings(d, list, true);
  Frame();
  EXPECT_TRUE(part(1).Enabled);
}

TEST_F(Painter, CaretShowsFiveHundredAndHidesThreeHundredMilliseconds) {
  const int d = Dialog(50, 50, 500, 300, false);
  const int e = app.CreateCustomObject(ekEdit, 20, 60, "abc", 200, 0, 0);
  app.Element(d, e).Focused = true;
  app.ShowDialog(d);
  Frame();  // the first paint takes the clock; a long gap flips only once
  const bool first = app.CaretOn;
  AdvanceVirtualClock(5000);
  Frame();
  EXPECT_NE(app.CaretOn, first);
  EXPECT_EQ(app.CaretElapsed, 0);
  // From shown: stays for 500 ms, then hides for 300 ms.
  app.CaretOn = true;
  std::vector<bool> seen;
  for (int t = 0; t < 20; ++t) {
    AdvanceVirtualClock(100);
    Frame();
    seen.push_back(app.CaretOn);
  }
  // The flip comes at the first frame where the elapsed time exceeds the limit. At 500 ms the
  // caret is still shown and at 600 it hides; at 900 it is still hidden and at 1000 it returns.
  // The second shown phase has six entries because the frame that starts it is recorded too.
  const std::vector<bool> want = {true, true, true, true, true,  false, false, false, false,
                                  true, true, true, true, true,  true,  false, false, false,
                                  false, true};
  EXPECT_EQ(seen, want);
}

TEST_F(Painter, LabelsWrapAndAZeroWidthLabelDoesNotHang) {
  const int d = Dialog(0, 0, 800, 600, false);
  // The trailing space counts towards the width of 10: "Ein langer " would need 11, while "Text
  // ohne " just fits.
  const int wide = app.CreateCustomObject(ekLabel, 20, 60, "Ein langer Text ohne Ende", 10, -1, 0);
  const int zero = app.CreateCustomObject(ekLabel, 20, 200, "Breite null", 0, -1, 0);
  app.ShowDialog(d);
  Frame();
  // "Ein ", "langer ", "Text ohne ", "Ende"
  EXPECT_EQ(LabelLines(app.Element(d, wide).Caption, 10).size(), 4u);
  EXPECT_EQ(LabelLines(app.Element(d, zero).Caption, 0).size(), 1u);
  // Four lines, 20 units apart, and nothing below them.
  for (int k = 0; k < 4; ++k) EXPECT_GT(GreenIn(35, 60 + 8 + 20 * k + 5, 120, 60 + 8 + 20 * k + 18), 120) << k;
  // This strip, 153 to 166, ends above the second label at 200, so green here could only come from
  // a fifth line.
  EXPECT_LT(GreenIn(35, 60 + 8 + 20 * 4 + 5, 120, 60 + 8 + 20 * 4 + 18), 40);
  EXPECT_GT(GreenIn(35, 200 + 8 + 5, 120, 200 + 8 + 18), 120);
}

// Without fixed the angle is value / 20, so 200 gives 10 and 10 gives 0.5, and a negative value
// gives 0. With fixed the value does not matter: 999 gives -100 when down is set and 0 otherwise.
TEST(PainterTilt, DrehDialogValues) {
  struct Case {
    int value;
    bool fixed, down;
    float angle;
  } cases[] = {{200, false, false, 10}, {-40, false, false, 0},  {10, false, true, 0.5f},
               {999, true, true, -100}, {999, true, false, 0},   {0, false, false, 0}};
  for (const Case& c : cases) {
    TPLXApplication app;
    // Starts from an angle no case expects, so one left unchanged fails.
    app.TiltAngle = 7;
    app.DrehDialog(c.value, c.fixed, c.down);
    EXPECT_FLOAT_EQ(app.TiltAngle, c.angle) << c.value << c.fixed << c.down;
  }
}

}  // namespace
