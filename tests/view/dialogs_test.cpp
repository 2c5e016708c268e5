// The toolkit's dialogs drawn over the table frame, and the pointer mapped
// onto what is drawn.
#include <GL/gl.h>
#include <GL/glu.h>
#include <SDL.h>

#include "engine/unitgame.h"
#include "platform/window.h"
#include "view/glunit.h"
#include "view_fixture.h"

namespace {

struct Rect {
  int x0, y0, x1, y1;  // window pixels, y from the top
};

// Where an element's quad lands in the window: the element plane at z -1.5
// seen through the current projection and viewport.
Rect ProjectElement(int ax, int ay, int w, int h) {
  GLdouble model[16], proj[16];
  GLint vp[4];
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  glTranslated(-0.635, 0.476, -1.5);
  glTranslated(ax / 637.0, -ay / 637.0, 0);
  glGetDoublev(GL_MODELVIEW_MATRIX, model);
  glPopMatrix();
  glGetDoublev(GL_PROJECTION_MATRIX, proj);
  glGetIntegerv(GL_VIEWPORT, vp);
  GLint win[4];
  glGetIntegerv(GL_VIEWPORT, win);
  int wh = 0, ww = 0;
  SDL_GetWindowSize(WindowBackend().Handle(), &ww, &wh);
  double x0, y0, x1, y1, z;
  gluProject(0, 0, 0, model, proj, vp, &x0, &y0, &z);
  gluProject(w / 639.0, -h / 639.0, 0, model, proj, vp, &x1, &y1, &z);
  return {static_cast<int>(x0), wh - static_cast<int>(y0), static_cast<int>(x1),
          wh - static_cast<int>(y1)};
}

class DialogsOverView : public ViewGL {
protected:
  void SetUp() override {
    ViewGL::SetUp();
    if (IsSkipped()) return;
    form->LoadText(std::string(SKAT_GAME_DIR) + "/data/panelux/");
    dlg = form->CreateCustomDialog(200, 150, 400, 300, false, "Probe");
    button = form->CreateCustomObject(ekButton, 100, 150, "Knopf", 200, 40, 0);
    form->ShowDialog(dlg);
    GameState = gsBidding;
    ShowTable = false;
  }
  void TearDown() override {
    ShowTable = true;
    GameState = gsReset;
    ViewGL::TearDown();
  }
  // Sum of channels over a rectangle shrunk by a margin.
  long Ink(const Rect& r, int margin = 3) {
    long sum = 0;
    for (int y = r.y0 + margin; y < r.y1 - margin; ++y)
      for (int x = r.x0 + margin; x < r.x1 - margin; ++x) {
        Rgb8 p = Pixel(x, y);
        sum += p.r + p.g + p.b;
      }
    return sum;
  }
  // The button's hover, after a pointer report at (x, y).
  int StateAfterPointerAt(int x, int y) {
    form->Coords(x, y, paMove, false);
    return form->Element(dlg, button).State;
  }
  int dlg = 0, button = 0;
};

TEST_F(DialogsOverView, ButtonCoversItsProjectedRectangleAndItsCentreHoversIt) {
  const TPLXDialog& d = form->Dialog(dlg);
  const TPLXElement& b = form->Element(dlg, button);
  RenderTableFrame();
  const Rect r = ProjectElement(d.X + b.X, d.Y + b.Y, b.Width, b.Height);
  ASSERT_LT(r.x0, r.x1);
  ASSERT_LT(r.y0, r.y1);
  // The button face over the dialog's dark blue background.
  const Rect beside{r.x0, r.y1 + 15, r.x1, r.y1 + 45};
  const int area = (r.x1 - r.x0 - 6) * (r.y1 - r.y0 - 6);
  EXPECT_GT(Ink(r) / area, 3 * Ink(beside) / ((beside.x1 - beside.x0 - 6) * 24));
  // The pixel centre of the drawn button is over the button for the toolkit.
  const int cx = (r.x0 + r.x1) / 2, cy = (r.y0 + r.y1) / 2;
  EXPECT_EQ(StateAfterPointerAt(cx, cy), esHover);
  EXPECT_EQ(StateAfterPointerAt(r.x0 - 8, cy), esNormal);
  EXPECT_EQ(StateAfterPointerAt(cx, r.y1 + 8), esNormal);
  EXPECT_EQ(StateAfterPointerAt(r.x0 + 4, r.y0 + 4), esHover);
  EXPECT_EQ(StateAfterPointerAt(r.x1 - 4, r.y1 - 4), esHover);
  SaveScreenshot("view_dialog_button");
}

// A window wider than 4:3 that cannot be made narrower: the picture is the
// centred 4:3 rectangle and the pointer goes through that same rectangle.
TEST_F(DialogsOverView, WideWindowCentresThePictureAndMapsThePointerThroughIt) {
  WindowBackend().SetBounds(0, 0, 800, kHeight);
  form->ScreenWidth = 800;  // the screen is no wider than the window
  ResizeViewport(800, kHeight);
  EXPECT_EQ(GLViewport, (std::array<int, 4>{80, 0, 640, 480}));
  EXPECT_EQ(form->ViewportX, 80);
  const TPLXDialog& d = form->Dialog(dlg);
  const TPLXElement& b = form->Element(dlg, button);
  RenderTableFrame();
  const Rect r = ProjectElement(d.X + b.X, d.Y + b.Y, b.Width, b.Height);
  EXPECT_NEAR(r.x0, 80 + (d.X + b.X) * 640 / 807, 3);
  const int cx = (r.x0 + r.x1) / 2, cy = (r.y0 + r.y1) / 2;
  EXPECT_EQ(StateAfterPointerAt(cx, cy), esHover);
  EXPECT_EQ(StateAfterPointerAt(r.x0 - 8, cy), esNormal);
  EXPECT_EQ(StateAfterPointerAt(r.x1 - 4, cy), esHover);
  EXPECT_EQ(StateAfterPointerAt(r.x1 + 8, cy), esNormal);
}

}  // namespace

#include "shell/dialogids.h"
#include "shell/dialogs.h"
#include "shell/options.h"
#include "shell/paths.h"

namespace {

// The program's own main menu over the generated table picture.
TEST_F(ViewGL, MainMenuOverTheTable) {
  const std::string savedDir = ProgramDir;
  ProgramDir = SKAT_GAME_DIR;
  DisplayOptions = DefaultDisplayOptions();
  TextureFolder = 2;
  CreateShellDialogs(*form, false, nullptr);
  LoadAllTextures();
  EXPECT_GT(TableTexture, static_cast<unsigned>(form->SkinTextures.c_minim));
  EXPECT_GT(FontTexture, static_cast<unsigned>(form->SkinTextures.c_minim));
  GameState = gsBidding;
  RenderTableFrame();
  SaveScreenshot("main_menu_over_table");
  // The table fills the view around the menu; the menu's captions are green.
  const Rgb8 corner = Pixel(60, 420);
  EXPECT_GT(corner.r + corner.g + corner.b, 60);
  int green = 0;
  for (int y = 60; y < 400; y += 2)
    for (int x = 200; x < 440; x += 2) {
      const Rgb8 p = Pixel(x, y);
      if (p.g > 150 && p.r < 100 && p.b < 100) ++green;
    }
  EXPECT_GT(green, 50);
  GameState = gsReset;
  ProgramDir = savedDir;
}

}  // namespace
