/*
 * Creates the OpenGL context, keeps the picture at 4:3 and draws the table frame: plane, cards,
 * heads, text, then the form's dialogs. InitGL leaves lighting and texturing on and blending off,
 * and the drawing routines here put those switches back when they change them. ResizeViewport
 * gathers the window's state, lets ComputeViewport work out the rectangle and passes it to the
 * form, to GL and to the shared globals. DrawFrame chooses between menu and table frame, and the
 * layers above are reached through ViewCalls, whose members may be empty.
 */
#include "view/glunit.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <SDL.h>

#include <stdexcept>

#include "engine/unitgame.h"
#include "panelux/GLutil.h"
#include "panelux/Panelux.h"
#include "platform/rtl.h"
#include "platform/window.h"
#include "shell/options.h"
#include "view/modestate.h"

std::array<int, 4> GLViewport{0, 0, 0, 0};
float AspectRatio = 4.0f / 3.0f;
bool ResizeEnabled = false;
bool SelectPass = false;
bool ShowFps = false;
int FramesPerSecond = 60;
bool TableTurn = false;
float TableAngle = 0;
bool ShowTable = true;
bool ShowHeads = true;
bool HeadsHidden = false;
double CameraPos = 0;
unsigned TableTexture = 0;
unsigned FontTexture = 0;
TPLXApplication* ViewForm = nullptr;
TViewCalls ViewCalls;
TDisplay* Display = nullptr;

void ResetViewCalls() { ViewCalls = TViewCalls{}; }

namespace {

// Calling an empty std::function throws, so both wrappers test the member first and answer false
// or 0.
bool InStatisticsMode() { return ViewCalls.StatisticsMode && ViewCalls.StatisticsMode(); }
int NetState() { return ViewCalls.NetState ? ViewCalls.NetState() : 0; }

void SetLight(GLenum light, GLenum pname, float a, float b, float c, float d) {
  const GLfloat v[4] = {a, b, c, d};
  glLightfv(light, pname, v);
}

// The spot both lights share: in front of the table, shining into it.
void SetupSpot(GLenum light) {
  // The last component 1 makes this a position, not a direction. GL transforms it by the modelview
  // matrix in force at the call, so the place of the call decides where the light stands.
  SetLight(light, GL_POSITION, 0.6f, -0.8f, 15, 1);
  SetLight(light, GL_DIFFUSE, 1, 1, 1, 1);
  SetLight(light, GL_SPECULAR, 1, 1, 1, 1);
  SetLight(light, GL_AMBIENT, 0, 0, 0, 0);
  SetLight(light, GL_SPOT_DIRECTION, 0, 0, -1, 0);
  glLightf(light, GL_SPOT_CUTOFF, 60);
}

}  // namespace

// ---------------------------------------------------------------- viewport

TViewportLayout ComputeViewport(const TViewportRequest& r) {
  TViewportLayout v;
  // A screen height of 0 counts as unknown and sets no limit.
  int height = std::min(r.height, r.screenHeight > 0 ? r.screenHeight : r.height);
  const int width = r.width;
  // A minimised window has no area to draw into.
  if (width <= 0 || height <= 0) {
    v.skip = true;
    return v;
  }
  // A normal 1024 x 600 window on a 1920 wide screen becomes 800 x 600 with formWidth 800. A
  // window as wide as the screen keeps its width and is fitted by the rectangle rule below.
  int w = width, h = height;
  if (r.windowNormal && !r.modeActive && r.screenWidth > width) {
    // The window keeps 4:3 by its height.
    if (static_cast<double>(height) / width != 0.75)
      w = static_cast<int>(Round(height * 4.0 / 3.0));
    v.formWidth = w;
  }
  int x0 = 0, y0 = 0;
  // Cross-multiplied in 64 bits, so the comparison with 4:3 is exact and cannot overflow. A
  // maximised 1920 x 1080 area gives a picture 1440 wide at x 240; 600 x 800 gives one 450 high at
  // y 350, since GL counts y from the bottom.
  if (static_cast<long long>(w) * 3 > static_cast<long long>(h) * 4) {
    // Wider than 4:3: the largest 4:3 rectangle, centred.
    const int pw = static_cast<int>(Round(h * 4.0 / 3.0));
    x0 = (w - pw) / 2;
    w = pw;
  } else if (static_cast<long long>(w) * 3 < static_cast<long long>(h) * 4) {
    // Taller: the 4:3 picture fills the top, a band stays black below.
    const int ph = static_cast<int>(Round(w / 4.0 * 3.0));
    y0 = h - ph;
    h = ph;
  }
  v.x = x0;
  v.y = y0;
  v.width = w;
  v.height = h;
  v.top = height - (y0 + h);
  return v;
}

void ResizeViewport(int width, int height) {
  if (!ResizeEnabled) return;
  TViewportRequest r;
  r.width = width;
  r.height = height;
  if (ViewForm) ViewForm->GetScreenSize(r.screenWidth, r.screenHeight);
  if (SDL_Window* wnd = WindowBackend().Handle())
    r.windowNormal = (SDL_GetWindowFlags(wnd) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED)) == 0;
  r.modeActive = DisplayModes && DisplayModes->Active;
  const TViewportLayout v = ComputeViewport(r);
  if (v.skip) return;
  if (ViewForm) {
    if (v.formWidth >= 0) {
      int left, top, fw, fh;
      ViewForm->GetFormBounds(left, top, fw, fh);
      if (fw != v.formWidth) ViewForm->SetFormBounds(left, top, v.formWidth, fh);
    }
    ViewForm->fwidth = v.width;
    ViewForm->fheight = v.height;
    ViewForm->ViewportX = v.x;
    // The form counts from the top edge and GL from the bottom, hence top here but y for
    // glViewport.
    ViewForm->ViewportY = v.top;
    ViewForm->isWindow = !r.modeActive;
  }
  AspectRatio = static_cast<float>(v.width) / static_cast<float>(v.height);
  glViewport(v.x, v.y, v.width, v.height);
  GLViewport = {v.x, v.y, v.width, v.height};
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // At 4:3 the vertical angle is about 35 degrees; anything nearer than 1 or farther than 50 units
  // is cut off.
  gluPerspective(FieldOfView / AspectRatio, AspectRatio, 1, 50);
  glMatrixMode(GL_MODELVIEW);
}

// ---------------------------------------------------------------- context

void InitGL(int width, int height) {
  SelectPass = false;
  TWindowBackend& wnd = WindowBackend();
  if (!wnd.CreateGLContext()) {
    const char* why = SDL_GetError();
    throw std::runtime_error(std::string("Kein OpenGL-Kontext: ") + (why && *why ? why : "?"));
  }
  glClearColor(0, 0, 0, 1);
  glClearDepth(1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glFrontFace(GL_CCW);
  glEnable(GL_CULL_FACE);
  glShadeModel(GL_SMOOTH);

  SetLight(GL_LIGHT0, GL_POSITION, -2, 4, 0, 1);
  SetLight(GL_LIGHT0, GL_DIFFUSE, 1, 1, 1, 0.5f);
  SetLight(GL_LIGHT0, GL_SPECULAR, 1, 1, 1, 0.5f);
  SetLight(GL_LIGHT0, GL_AMBIENT, 0.1f, 0.1f, 0.1f, 0.1f);
  glEnable(GL_LIGHT0);
  // The modelview matrix is still the new context's identity, so the light is fixed relative to
  // the viewer; set after the gluLookAt below, it would stand elsewhere.
  SetupSpotLight0();

  // Equal depth must pass: DrawText3D puts its glyphs in the same plane as their box, and
  // DrawGlyph3D draws each glyph twice in one place. With GL_LESS the later layers would be
  // rejected.
  glDepthFunc(GL_LEQUAL);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glDisable(GL_ALPHA_TEST);
  glEnable(GL_COLOR_MATERIAL);
  glEnable(GL_TEXTURE_2D);
  glEnable(GL_LIGHTING);
  glEnable(GL_LIGHT0);
  glEnable(GL_FOG);

  glFogi(GL_FOG_MODE, GL_LINEAR);
  glFogf(GL_FOG_START, 12);
  glFogf(GL_FOG_END, 40);

  glEnable(GL_POINT_SMOOTH);
  glEnable(GL_LINE_SMOOTH);
  glEnable(GL_POLYGON_SMOOTH);

  // Sets the projection only if ResizeEnabled is already true; otherwise a later ResizeViewport
  // has to do it.
  ResizeViewport(width, height);

  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  gluLookAt(0, 50, 20, 0, 10, -30, 0, 1, 0);
}

void DoneGL() { WindowBackend().DeleteGLContext(); }

void SetupSpotLight0() {
  SetupSpot(GL_LIGHT0);
  glLightf(GL_LIGHT0, GL_SPOT_EXPONENT, 70);
}

// Slider 44 gives 2 and 86 gives 128, the outermost positions whose exponent SetupSpotLight1
// passes on; 43 already gives -1.
int SpotLight1Exponent(int sliderPosition) { return 3 * sliderPosition - 130; }

void SetupSpotLight1(int sliderPosition) {
  SetupSpot(GL_LIGHT1);
  // OpenGL takes exponents 0..128 only; outside that the light keeps the
  // exponent it had.
  const int e = SpotLight1Exponent(sliderPosition);
  if (e >= 0 && e <= 128) glLightf(GL_LIGHT1, GL_SPOT_EXPONENT, static_cast<float>(e));
}

void SwapGLBuffers() { WindowBackend().SwapBuffers(); }

// ---------------------------------------------------------------- transforms

void ApplyTableTransform(float x, float y, float depth) {
  // The last call acts on a vertex first: place, raise, tilt, then turn about the viewing axis. A
  // hundred table units make one GL unit, so (372, 165) at depth 0 is placed at (0, 0, -9) before
  // the raise and the tilt.
  if (TableTurn) glRotatef(TableAngle, 0, 0, 1);
  glRotatef(-10, 1, 0, 0);
  glTranslatef(0, 1.4f, 0);
  glTranslatef(x / 100 - 3.72f, 1.65f - y / 100, -9 - depth / 100);
}

void ApplyTextTransform(float x, float y) {
  glTranslatef(-2.1f, 1.4f, -5);
  glTranslatef(x / 220, -y / 220, 0);
}

// ---------------------------------------------------------------- frames

void DrawFrame() {
  // Without a rendering context there is nothing to draw into.
  if (!WindowBackend().HasGLContext()) return;
  if (GameState == gsMenu)
    RenderMenuFrame();
  else if (!InStatisticsMode())
    RenderTableFrame();
}

std::string FrameRateText(int framesPerSecond) {
  return "Bilder/s: " + std::to_string(framesPerSecond);
}

void RenderTableFrame() {
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glLoadIdentity();
  DrawScene(0);
  if (ShowFps) DrawText3D(FrameRateText(FramesPerSecond), 2, 2, 1.0f, 0, 1);
  DrawSpeechBubbles();
  if (NetState() != 0 && ViewCalls.PollNetwork) ViewCalls.PollNetwork();
  if (ViewForm) ViewForm->DialogPaint();
  SwapGLBuffers();
}

void DrawScene(float cameraZ) {
  if (ShowTable) DrawTable(cameraZ);
  DrawTableCards(cameraZ);
  if (!(HeadsHidden || DisplayOptions.GeomDetail == 1 || !ShowHeads)) {
    // The heads follow the flight itself and slide outwards with it.
    const int shift = static_cast<int>(Round(CameraPos * 10));
    // With CameraPos 0 the heads stand at x 0 and 1020; at -50 the shift is -500 and they stand at
    // -500 and 1520.
    DrawHead(shift, 70, -200, 1, 0.5f, false, false);
    DrawHead(1020 - shift, 70, -200, 2, 0.5f, false, false);
  }
}

void DrawTable(float cameraZ) {
  const float depth = cameraZ != 0 ? static_cast<float>(Round(-cameraZ * 100.0)) : 0.0f;
  glLoadIdentity();
  glColor4f(1, 1, 1, 1);
  // The turn is measured per second whatever the frame rate.
  if (FramesPerSecond > 0) TableAngle += 20.0f / static_cast<float>(FramesPerSecond);
  ApplyTableTransform(-9, -150, depth);
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, TableTexture);
  // Lighting is computed at the vertices only, so the plane is split into nine quads to let the
  // spot's falloff show inside it. The corners run counter-clockwise, because back faces are
  // culled.
  const float dx = 7.58f / 3, dy = 5.8f / 3;
  glBegin(GL_QUADS);
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      const float x = i * dx, y = 0.05f - j * dy;
      glTexCoord2f(i / 3.0f, j / 3.0f);
      glVertex3f(x, y, 0);
      glTexCoord2f(i / 3.0f, (j + 1) / 3.0f);
      glVertex3f(x, y - dy, 0);
      glTexCoord2f((i + 1) / 3.0f, (j + 1) / 3.0f);
      glVertex3f(x + dx, y - dy, 0);
      glTexCoord2f((i + 1) / 3.0f, j / 3.0f);
      glVertex3f(x + dx, y, 0);
    }
  glEnd();
}

void DrawText3D(const std::string& text, int x, int y, float scale, int style, int align) {
  const float s = scale;
  const int n = static_cast<int>(text.size());
  glEnable(GL_BLEND);
  glLoadIdentity();
  ApplyTextTransform(static_cast<float>(x), static_cast<float>(y));
  // Leaves room for the last glyph: ten characters at scale 1 give 0.82, while the tenth glyph
  // ends at 10 / 15 + 0.1, about 0.77.
  const float w = (n * 0.072f + 0.1f) * s;
  const float top = 0.15f * s, left = -0.01f * s, bottom = -0.05f * s;
  glDisable(GL_LIGHTING);
  glDisable(GL_TEXTURE_2D);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  if (style == 1)
    glColor4f(0, 0, 0.2f, 0.35f);
  else
    glColor4f(0, 0, 0.2f, 0.85f);
  // Only an empty or one-character text draws the bubble; longer text in these styles gets no
  // background here. It comes before the alignment shift, so the text width does not move it.
  if (n <= 1 && (style == 5 || style == 6)) {
    if (style == 5)
      glColor4f(0, 0, 0.15f, 0.8f);
    else
      glColor4f(0, 0, 0.2f, 0.5f);
    // The bubble's right and upper edges stay put whatever the scale.
    glBegin(GL_QUADS);
    glVertex2f(left - 0.35f, bottom - 0.12f);
    glVertex2f(0.32f, bottom - 0.12f);
    glVertex2f(0.32f, 0.15f);
    glVertex2f(left - 0.35f, 0.15f);
    glEnd();
  }
  if (align == 0 || align == 5 || align == 6)
    glTranslatef(-w / 2, 0, 0);
  else if (align == 2)
    glTranslatef(-w, 0, 0);
  if (style == 0 || style == 1 || style == 2) {
    glBegin(GL_QUADS);
    glVertex2f(left, bottom);
    glVertex2f(w, bottom);
    glVertex2f(w, top);
    glVertex2f(left, top);
    glEnd();
  }
  glEnable(GL_TEXTURE_2D);
  glEnable(GL_COLOR_MATERIAL);
  // Additive blending: black parts of the font picture add nothing, so the glyphs need no alpha
  // and the box shows round them.
  glBlendFunc(GL_ONE, GL_ONE);
  glBindTexture(GL_TEXTURE_2D, FontTexture);
  glColor4f(0.8f, 0.8f, 0, 1);
  // Each glyph moves the matrix one step on, so the loop must run in reading order without
  // resetting it.
  for (int i = 0; i < n; ++i) DrawGlyph3D(text[static_cast<std::size_t>(i)], x, y, s, i, style == 5);
  // The blend function stays additive; code that enables blending later must set its own.
  glDisable(GL_BLEND);
  glEnable(GL_LIGHTING);
}

void DrawGlyph3D(char ch, int /*x*/, int /*y*/, float scale, int /*index*/, bool white) {
  const int k = TPLXApplication::fontindex(ch);
  // Sixteen glyphs to a row, rows counted from the bottom as v grows upwards: k 33 is column 1,
  // row 5. Only k in 0..127 gives a row in 0..7.
  const int column = k % 16, row = 7 - k / 16;
  const float u = column * 0.062f + 0.005f, v = row * 0.12f + 0.034f;
  const float du = 0.06f, dv = 0.3f / 0.54f * 0.2f;
  glTranslatef(scale / 15, 0, 0);
  if (white) glColor4f(1, 1, 1, 1);
  const float size = 0.1f * scale;
  // Twice: the additive blending makes the glyph brighter.
  for (int pass = 0; pass < 2; ++pass) {
    glBegin(GL_QUADS);
    glTexCoord2f(u, v);
    glVertex2f(0, 0);
    glTexCoord2f(u + du, v);
    glVertex2f(size, 0);
    glTexCoord2f(u + du, v + dv);
    glVertex2f(size, size);
    glTexCoord2f(u, v + dv);
    glVertex2f(0, size);
    glEnd();
  }
}

void ClearPaintFrame() {
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_LIGHTING);
  glLoadIdentity();
  glTranslatef(-1, -1, -1);
  glColor4f(0, 0, 0.12f, 1);
  glBegin(GL_QUADS);
  glVertex3f(0, 0, 0);
  glVertex3f(1, 0, 0);
  glVertex3f(1, 1, 0);
  glVertex3f(0, 1, 0);
  glEnd();
  glEnable(GL_TEXTURE_2D);
  glEnable(GL_LIGHTING);
  SwapGLBuffers();
}

// ---------------------------------------------------------------- display object

void TDisplay::DrawFrame() { ::DrawFrame(); }

void TDisplay::Refresh() {
  if (ViewForm) ViewForm->buttonup();
  ::DrawFrame();
}

// Deleting first lets a repeated call replace the object without a leak; deleting null does
// nothing.
void CreateDisplay() {
  delete Display;
  Display = new TDisplay();
}

void FreeDisplay() {
  delete Display;
  Display = nullptr;
}
