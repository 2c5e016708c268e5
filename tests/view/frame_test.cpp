// The rendering context on the real window, and what the table frame draws.
#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>

#include "engine/unitgame.h"
#include "view/glunit.h"
#include "view_fixture.h"

namespace {

float GetFloat(GLenum what) {
  GLfloat v[16] = {};
  glGetFloatv(what, v);
  return v[0];
}

TEST_F(ViewGL, FixedStateAfterInitGL) {
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
  EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
  EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
  EXPECT_TRUE(glIsEnabled(GL_LIGHT0));
  EXPECT_TRUE(glIsEnabled(GL_COLOR_MATERIAL));
  EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
  EXPECT_TRUE(glIsEnabled(GL_FOG));
  EXPECT_TRUE(glIsEnabled(GL_POLYGON_SMOOTH));
  EXPECT_FALSE(glIsEnabled(GL_BLEND));
  EXPECT_FALSE(glIsEnabled(GL_ALPHA_TEST));
  GLint v = 0;
  glGetIntegerv(GL_FRONT_FACE, &v);
  EXPECT_EQ(v, GL_CCW);
  glGetIntegerv(GL_CULL_FACE_MODE, &v);
  EXPECT_EQ(v, GL_BACK);
  glGetIntegerv(GL_DEPTH_FUNC, &v);
  EXPECT_EQ(v, GL_LEQUAL);
  glGetIntegerv(GL_SHADE_MODEL, &v);
  EXPECT_EQ(v, GL_SMOOTH);
  glGetIntegerv(GL_UNPACK_ALIGNMENT, &v);
  EXPECT_EQ(v, 1);
  glGetIntegerv(GL_BLEND_SRC, &v);
  EXPECT_EQ(v, GL_SRC_ALPHA);
  glGetIntegerv(GL_BLEND_DST, &v);
  EXPECT_EQ(v, GL_ONE_MINUS_SRC_ALPHA);
  glGetIntegerv(GL_FOG_MODE, &v);
  EXPECT_EQ(v, GL_LINEAR);
  EXPECT_EQ(GetFloat(GL_FOG_START), 12);
  EXPECT_EQ(GetFloat(GL_FOG_END), 40);
  glGetIntegerv(GL_MATRIX_MODE, &v);
  EXPECT_EQ(v, GL_MODELVIEW);
  glGetIntegerv(GL_DEPTH_BITS, &v);
  EXPECT_GE(v, 24);

  // The scene's spot light.
  GLfloat l[4] = {};
  glGetLightfv(GL_LIGHT0, GL_POSITION, l);
  EXPECT_FLOAT_EQ(l[0], 0.6f);
  EXPECT_FLOAT_EQ(l[1], -0.8f);
  EXPECT_FLOAT_EQ(l[2], 15);
  EXPECT_FLOAT_EQ(l[3], 1);
  glGetLightfv(GL_LIGHT0, GL_SPOT_DIRECTION, l);
  EXPECT_FLOAT_EQ(l[2], -1);
  glGetLightfv(GL_LIGHT0, GL_SPOT_EXPONENT, l);
  EXPECT_FLOAT_EQ(l[0], 70);
  glGetLightfv(GL_LIGHT0, GL_SPOT_CUTOFF, l);
  EXPECT_FLOAT_EQ(l[0], 60);
  glGetLightfv(GL_LIGHT0, GL_AMBIENT, l);
  EXPECT_FLOAT_EQ(l[0], 0);
  glGetLightfv(GL_LIGHT0, GL_DIFFUSE, l);
  EXPECT_FLOAT_EQ(l[3], 1);

  // The projection: 47 / (4/3) degrees vertically, near 1, far 50.
  GLdouble proj[16], want[16];
  glGetDoublev(GL_PROJECTION_MATRIX, proj);
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  gluPerspective(47.0 / (4.0 / 3.0), 4.0 / 3.0, 1, 50);
  glGetDoublev(GL_PROJECTION_MATRIX, want);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(proj[i], want[i], 1e-5) << i;
  GLint vp[4];
  glGetIntegerv(GL_VIEWPORT, vp);
  EXPECT_EQ(vp[2], kWidth);
  EXPECT_EQ(vp[3], kHeight);
  EXPECT_EQ(form->fwidth, kWidth);
  EXPECT_EQ(form->fheight, kHeight);
  EXPECT_TRUE(form->isWindow);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(ViewGL, TableLightExponentOutsideGLRangeIsKept) {
  SetupSpotLight1(50);  // 20
  GLfloat e = 0;
  glGetLightfv(GL_LIGHT1, GL_SPOT_EXPONENT, &e);
  EXPECT_FLOAT_EQ(e, 20);
  for (int p : {0, 43, 87, 100}) {  // -130, -1, 131, 170
    SetupSpotLight1(p);
    glGetLightfv(GL_LIGHT1, GL_SPOT_EXPONENT, &e);
    EXPECT_FLOAT_EQ(e, 20) << p;
  }
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(ViewGL, ResizeWritesTheToolkitsViewportAndIsIgnoredBeforeTheFirstPaint) {
  ResizeEnabled = false;
  ResizeViewport(800, 500);
  EXPECT_EQ(form->fwidth, kWidth);
  ResizeEnabled = true;
  ResizeViewport(800, 500);
  EXPECT_EQ(form->fwidth, 667);
  EXPECT_EQ(form->fheight, 500);
  EXPECT_EQ(form->FormWidth, 667);
  EXPECT_NEAR(AspectRatio, 667.0f / 500.0f, 1e-6);
  EXPECT_EQ(GLViewport, (std::array<int, 4>{0, 0, 667, 500}));
  // A minimised window leaves everything as it was.
  ResizeViewport(800, 0);
  EXPECT_EQ(GLViewport, (std::array<int, 4>{0, 0, 667, 500}));
}

TEST_F(ViewGL, SolidTableShowsItsColourAtTheCentre) {
  GameState = gsBidding;
  TableTexture = SolidTexture(900, 200, 30, 30);
  RenderTableFrame();
  const Rgb8 c = Pixel(kWidth / 2, kHeight / 2);
  EXPECT_GT(c.r, 100);
  EXPECT_LT(c.g, c.r / 3);
  EXPECT_LT(c.b, c.r / 3);
  // Nothing but the table: with the table off the centre stays black.
  ShowTable = false;
  RenderTableFrame();
  const Rgb8 off = Pixel(kWidth / 2, kHeight / 2);
  ShowTable = true;
  EXPECT_LT(off.r + off.g + off.b, 10);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(ViewGL, TurningTableAdvancesByFrameRate) {
  TableTurn = false;
  TableAngle = 0;
  FramesPerSecond = 40;
  DrawTable(0);
  DrawTable(0);
  EXPECT_FLOAT_EQ(TableAngle, 1.0f);
  FramesPerSecond = 60;
  TableAngle = 0;
}

TEST_F(ViewGL, DrawFrameChoosesByGameState) {
  int nets = 0;
  ViewCalls.NetState = [] { return 1; };
  ViewCalls.PollNetwork = [&] { ++nets; };
  bool stats = true;
  ViewCalls.StatisticsMode = [&] { return stats; };
  TableTexture = SolidTexture(901, 0, 0, 220);
  GameState = gsTrickPlay;
  glClearColor(0, 1, 0, 1);  // a frame that draws clears this away
  glClear(GL_COLOR_BUFFER_BIT);
  DrawFrame();  // statistics mode: nothing drawn
  EXPECT_EQ(nets, 0);
  EXPECT_GT(Pixel(kWidth / 2, kHeight / 2).g, 200);
  stats = false;
  glClearColor(0, 0, 0, 1);
  DrawFrame();
  EXPECT_EQ(nets, 1);
  EXPECT_GT(Pixel(kWidth / 2, kHeight / 2).b, 100);
  GameState = gsMenu;  // the menu frame draws even in statistics mode
  stats = true;
  DrawFrame();
  EXPECT_LT(Pixel(kWidth / 2, kHeight / 2).b, 10);
  GameState = gsReset;
}

// The 3D text: a dark box behind yellow glyphs from the font atlas.
TEST_F(ViewGL, FrameRateTextIsYellowOnADarkBox) {
  // An atlas that is white everywhere shows every glyph as a full square.
  FontTexture = SolidTexture(902, 255, 255, 255);
  GameState = gsBidding;
  ShowFps = true;
  RenderTableFrame();
  SaveScreenshot("view_fps_text");
  // Text position (2, 2) lies at the upper left; the first glyph starts a
  // fifteenth of its size right of the box's left edge.
  int yellow = 0, box = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 200; ++x) {
      Rgb8 p = Pixel(x, y);
      if (p.r > 150 && p.g > 150 && p.b < 60) ++yellow;
      if (p.b > 3 && p.b < 60 && p.r < 20) ++box;
    }
  EXPECT_GT(yellow, 100);
  EXPECT_GT(box, 10);
  ShowFps = false;
  RenderTableFrame();
  yellow = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 200; ++x) {
      Rgb8 p = Pixel(x, y);
      if (p.r > 150 && p.g > 150 && p.b < 60) ++yellow;
    }
  EXPECT_EQ(yellow, 0);
}

// Speech bubbles: a call with no text draws only the bubble, one with a
// single character the bubble and the character (white when active).
TEST_F(ViewGL, SpeechBubbleStyles) {
  FontTexture = SolidTexture(903, 255, 255, 255);
  struct Case {
    const char* text;
    int style;
    bool bubble, white, yellow;
  } cases[] = {
      {"", 6, true, false, false},
      {"", 5, true, false, false},
      {"A", 5, true, true, false},
      {"A", 6, true, false, true},
      {"AB", 6, false, false, true},
      {"AB", 3, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " style " + std::to_string(c.style));
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_DEPTH_TEST);
    DrawText3D(c.text, 460, 300, 1.0f, c.style, 1);
    glEnable(GL_DEPTH_TEST);
    int bubble = 0, white = 0, yellow = 0;
    for (int y = 180; y < 300; ++y)
      for (int x = 280; x < 420; ++x) {
        const Rgb8 p = Pixel(x, y);
        if (p.b > 20 && p.r < 10 && p.g < 10) ++bubble;
        if (p.r > 200 && p.g > 200 && p.b > 200) ++white;
        if (p.r > 150 && p.g > 150 && p.b < 60) ++yellow;
      }
    EXPECT_EQ(bubble > 100, c.bubble);
    EXPECT_EQ(white > 20, c.white);
    EXPECT_EQ(yellow > 20, c.yellow);
  }
}

}  // namespace
