// The dialog painter: every visible dialog with its elements, drawn in
// immediate mode on planes just in front of the camera, over the 3D scene.
#include <GL/gl.h>

#include <algorithm>

#include "panelux/Panelux.h"
#include "platform/rtl.h"
#include "platform/ticks.h"

namespace {

// Where a rectangle in virtual-screen units lands: the plane's depth, the
// GL point of the screen's top left corner, the units per GL unit for the
// position and for the size.
struct TPlane {
  float z, ox, oy, posDiv, sizeDiv;
};
constexpr TPlane kBackgroundPlane{-1.9f, -0.803f, 0.605f, 502, 497};
constexpr float kElementZ = -1.5f;
constexpr float kElementOX = -0.635f, kElementOY = 0.476f;
constexpr float kElementPosDiv = 637, kElementSizeDiv = 639;

// Flat colours passed in place of a texture name.
constexpr int kBlack = -1, kWhite = -2, kLightBlue = -3, kDarkBlue = -4;

class TPainter {
public:
  explicit TPainter(TPLXApplication& app) : a_(app) {}

  void PaintDialogs();

private:
  TPLXApplication& a_;

  void PaintDialog(int d);
  void PaintElement(int d, int e);
  void PaintList(TPLXElement& el, int ax, int ay, int quadState);

  // Moves to the rectangle's top left corner on a plane (tilted when the
  // dialog is) and returns nothing; vertices then go in units / sizeDiv.
  void PlaceOn(float z, float ox, float oy, float posDiv, int x, int y, bool tilt);
  void Quad(float w, float h, float s, bool textured);
  void DrawQuad(int texture, int x, int y, int w, int h, int state, bool additive, float depth,
                bool noHoverLift);
  void DrawHSlice(int texture, int x, int y, int w, int h, int state, float depth);
  void DrawVSlice(int texture, int x, int y, int w, int h, int state);
  void DrawBorder(int x, int y, int w, int h, bool tilt);
  void DrawBorderStrip(int x, int y, int w, int h, float s, float t, int shortenLeft,
                       int shortenRight, bool tilt);
  void Text(const std::string& text, int x, int y, int state, float depth, int mode, int align = 0) {
    a_.DrawFontText(text, x, y, 1, state, depth, mode, align);
  }

  static float Dim(int state) { return state == esDimmed ? 0.4f : 1.0f; }
};

void TPainter::PlaceOn(float z, float ox, float oy, float posDiv, int x, int y, bool tilt) {
  glLoadIdentity();
  glTranslatef(ox, oy, z);
  if (tilt) a_.ApplyTilt();
  glTranslatef(x / posDiv, -y / posDiv, 0);
}

// One counter-clockwise quad from the placed corner, w x h units at s units
// per GL unit, the whole texture upright on it.
void TPainter::Quad(float w, float h, float s, bool textured) {
  glBegin(GL_QUADS);
  if (textured) glTexCoord2f(0, 0);
  glVertex2f(0, -h / s);
  if (textured) glTexCoord2f(1, 0);
  glVertex2f(w / s, -h / s);
  if (textured) glTexCoord2f(1, 1);
  glVertex2f(w / s, 0);
  if (textured) glTexCoord2f(0, 1);
  glVertex2f(0, 0);
  glEnd();
}

void TPainter::DrawQuad(int texture, int x, int y, int w, int h, int state, bool additive,
                        float depth, bool noHoverLift) {
  const float g = Dim(state);
  glEnable(GL_BLEND);
  glDisable(GL_LIGHTING);
  if (additive)
    glBlendFunc(GL_ONE, GL_ONE);
  else
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glColor4f(1, 1, 1, 0.7f * g);
  float z = kElementZ;
  if (state == esHover && !noHoverLift) z += depth;
  if (state == esPressed) z -= depth;
  PlaceOn(z, kElementOX, kElementOY, kElementPosDiv, x, y, true);
  if (texture < 0) {
    glDisable(GL_TEXTURE_2D);
    switch (texture) {
      case kBlack: glColor4f(0, 0, 0, 0.4f * g); break;
      case kWhite: glColor4f(1, 1, 1, 0.4f * g); break;
      case kLightBlue: glColor4f(0.5f, 0.5f, 1, 0.4f * std::max(g, 0.6f)); break;
      case kDarkBlue: glColor4f(0, 0, 0.5f, 0.8f * g); break;
      default: break;
    }
  } else {
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture));
  }
  Quad(static_cast<float>(w), static_cast<float>(h), kElementSizeDiv, texture >= 0);
  glEnable(GL_LIGHTING);
  glDisable(GL_BLEND);
  glEnable(GL_TEXTURE_2D);
}

// The edit field's frame: caps of 5 units at the sides from the texture's
// outer fifths, the middle stretched.
void TPainter::DrawHSlice(int texture, int x, int y, int w, int h, int state, float depth) {
  const float g = Dim(state);
  glColor4f(1, 1, 1, 0.7f * g);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_LIGHTING);
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(std::max(texture, 0)));
  const float z = state == esPressed ? kElementZ - depth : kElementZ;
  PlaceOn(z, kElementOX, kElementOY, kElementPosDiv, x, y, true);
  const float s = kElementSizeDiv;
  const float xs[4] = {0, 5, static_cast<float>(w - 5), static_cast<float>(w)};
  const float ts[4] = {0, 0.2f, 0.8f, 1};
  const float bottom = -h / s;
  glBegin(GL_QUADS);
  for (int i = 0; i < 3; ++i) {
    glTexCoord2f(ts[i], 0);
    glVertex2f(xs[i] / s, bottom);
    glTexCoord2f(ts[i + 1], 0);
    glVertex2f(xs[i + 1] / s, bottom);
    glTexCoord2f(ts[i + 1], 1);
    glVertex2f(xs[i + 1] / s, 0);
    glTexCoord2f(ts[i], 1);
    glVertex2f(xs[i] / s, 0);
  }
  glEnd();
  glEnable(GL_LIGHTING);
  glDisable(GL_BLEND);
  glEnable(GL_TEXTURE_2D);
}

// A scroller knob: caps of 5 units at the ends from the texture's outer
// fifths, never lifted or sunk.
void TPainter::DrawVSlice(int texture, int x, int y, int w, int h, int state) {
  const float g = Dim(state);
  glColor4f(1, 1, 1, 0.7f * g);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_LIGHTING);
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(std::max(texture, 0)));
  PlaceOn(kElementZ, kElementOX, kElementOY, kElementPosDiv, x, y, true);
  const float s = kElementSizeDiv;
  // From the bottom edge up, in units below the top edge.
  const float ys[4] = {static_cast<float>(h), static_cast<float>(h - 5), 5, 0};
  const float ts[4] = {0, 0.2f, 0.8f, 1};
  const float right = w / s;
  glBegin(GL_QUADS);
  for (int i = 0; i < 3; ++i) {
    glTexCoord2f(0, ts[i]);
    glVertex2f(0, -ys[i] / s);
    glTexCoord2f(1, ts[i]);
    glVertex2f(right, -ys[i] / s);
    glTexCoord2f(1, ts[i + 1]);
    glVertex2f(right, -ys[i + 1] / s);
    glTexCoord2f(0, ts[i + 1]);
    glVertex2f(0, -ys[i + 1] / s);
  }
  glEnd();
  glEnable(GL_LIGHTING);
  glDisable(GL_BLEND);
  glEnable(GL_TEXTURE_2D);
}

// One strip of a border: the 0.4 x 0.4 texture square at (s, t) on a
// rectangle whose left or right edge may be shorter by some units at both
// ends (the mitred corners of the side strips).
void TPainter::DrawBorderStrip(int x, int y, int w, int h, float s, float t, int shortenLeft,
                               int shortenRight, bool tilt) {
  PlaceOn(kElementZ, kElementOX, kElementOY, kElementPosDiv, x, y, tilt);
  const float d = kElementSizeDiv;
  const float r = w / d;
  glBegin(GL_QUADS);
  glTexCoord2f(s, t + 0.4f);
  glVertex2f(0, -shortenLeft / d);
  glTexCoord2f(s, t);
  glVertex2f(0, -(h - shortenLeft) / d);
  glTexCoord2f(s + 0.4f, t);
  glVertex2f(r, -(h - shortenRight) / d);
  glTexCoord2f(s + 0.4f, t + 0.4f);
  glVertex2f(r, -shortenRight / d);
  glEnd();
}

// The four strips of border.bmp around a dialog or the screen. No blend
// function of its own: whatever the primitive before it left stays.
void TPainter::DrawBorder(int x, int y, int w, int h, bool tilt) {
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(std::max(a_.SkinTextures.border, 0)));
  glEnable(GL_BLEND);
  glColor4f(1, 1, 1, 0.6f);
  glDisable(GL_LIGHTING);
  DrawBorderStrip(x, y, w - 4, 8, 0.55f, 0, 0, 0, tilt);
  DrawBorderStrip(x, y + h - 5, w - 4, 5, 0.55f, 0.55f, 0, 0, tilt);
  DrawBorderStrip(x, y, 5, h + 3, 0, 0.55f, 0, 5, tilt);
  DrawBorderStrip(x + w - 8, y, 5, h, 0, 0, 5, 0, tilt);
  glEnable(GL_LIGHTING);
  glDisable(GL_BLEND);
}

void TPainter::PaintDialogs() {
  // The caret shows for 500 ms and hides for 300 ms, however the frames fall.
  const int now = static_cast<int>(static_cast<std::uint32_t>(GetTickCount64()));
  a_.CaretElapsed += now - a_.CaretTick;
  a_.CaretTick = now;
  if ((a_.CaretOn && a_.CaretElapsed > 500) || (!a_.CaretOn && a_.CaretElapsed > 300)) {
    a_.CaretOn = !a_.CaretOn;
    a_.CaretElapsed = 0;
  }
  // A paint call may create dialogs: the count is read anew every pass.
  for (int d = 1; d <= a_.diags.Count; ++d) {
    const TPLXDialog& dlg = a_.diags.Items[d];
    if (dlg.Caption == "#") continue;
    if (dlg.Exclusive && d != a_.active) continue;
    if (!dlg.Exists || !dlg.Visible) continue;
    PaintDialog(d);
  }
  if (a_.isWindow) DrawBorder(0, 0, 810, 607, false);
}

void TPainter::PaintDialog(int d) {
  {
    const TPLXDialog& dlg = a_.diags.Items[d];
    a_.TiltOn = dlg.Exclusive;
    if (a_.TiltAngle > 18) a_.TiltAngle = 0;

    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    const TPlane& p = kBackgroundPlane;
    glColor4f(dlg.Red, dlg.Green, dlg.Blue, dlg.Alpha * 1.2f);
    PlaceOn(p.z, p.ox, p.oy, p.posDiv, dlg.X, dlg.Y, true);
    Quad(static_cast<float>(dlg.Width), static_cast<float>(dlg.Height), p.sizeDiv, false);
    if (!dlg.Caption.empty()) {
      glColor4f(0, 0, 0, 0.5f);
      PlaceOn(p.z, p.ox, p.oy, p.posDiv, dlg.X, dlg.Y, true);
      Quad(static_cast<float>(dlg.Width), 34, p.sizeDiv, false);
    }
    glDisable(GL_BLEND);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_LIGHTING);
    if (dlg.Width != 0 && dlg.Height != 0)
      DrawBorder(dlg.X, dlg.Y, static_cast<int>(Round(dlg.Width * 1.008)) + 6,
                 static_cast<int>(Round(dlg.Height * 1.01)), true);
  }
  // Records are looked up anew for every element: a paint call may add
  // dialogs or elements, which moves them.
  for (int e = 1; e <= a_.diags.Items[d].ElementCount; ++e)
    if (a_.diags.Items[d].Elements[e].Visible) PaintElement(d, e);
}

void TPainter::PaintElement(int d, int e) {
  TPLXDialog& dlg = a_.diags.Items[d];
  TPLXElement& el = dlg.Elements[e];
  if (a_.kcon && a_.kcDIndex == d && a_.kcEIndex == e) el.State = esPressed;
  int quadState = el.State, textState = el.State;
  if (!el.Enabled) quadState = textState = esDimmed;
  const int ax = dlg.X + el.X, ay = dlg.Y + el.Y;
  TPLXElement* parent = el.Parent > 0 ? &dlg.Elements[el.Parent] : nullptr;
  const bool inChooser = parent && parent->Kind == ekChooser;
  const bool hoverOrPress = el.State == esHover || el.State == esPressed;
  const TSkinTextures& skin = a_.SkinTextures;

  switch (el.Kind) {
    case ekPaintBox: {
      if (!el.PaintCall) return;
      // A copy: the callback may change the element that holds it.
      const tPLXPaintCall call = el.PaintCall;
      call(d, e, el.X, el.Y);
      return;
    }
    case ekButton:
    case ekImage: {
      if (inChooser) el.Caption = parent->Caption;
      int picture;
      if (el.Kind == ekButton) {
        picture = skin.button1;
      } else {
        switch (el.SubKind) {
          case skClose: picture = skin.c_exit; break;
          case skMove: picture = skin.c_move; break;
          case skSize: picture = skin.c_size; break;
          case skMinimize: picture = skin.c_minim; break;
          default: picture = el.InputType; break;
        }
      }
      // A hovered face does not move; only a press sinks it.
      if (el.State == esHover && el.Enabled) quadState = esNormal;
      const bool additiveImage = el.Caption == " ";
      if (picture != -1) {
        if (additiveImage)
          DrawQuad(picture, ax, ay, el.Width, el.Height, el.State, true, el.Depth, false);
        else
          DrawQuad(picture, ax, ay, el.Width, el.Height, quadState, false, el.Depth, false);
      }
      if (el.Enabled && hoverOrPress && !additiveImage)
        DrawQuad(kWhite, ax, ay, el.Width, el.Height, quadState, false, el.Depth, false);
      int tx = ax, ty = ay, align = 0;
      if (inChooser) {
        tx = static_cast<int>(Round(ax + el.Width / 2.0 - 11));
        ty = ay - 2;
        align = 1;
      }
      if (el.Height > 35) {
        tx += 10;
        ty += 10;
      } else if (el.Height > 30) {
        tx += 6;
        ty += 7;
      } else {
        tx += 6;
        ty += 5;
      }
      Text(el.Caption, tx, ty, textState, el.Depth, 2, align);
      return;
    }
    case ekCheckBox:
      DrawQuad(el.Checked ? skin.check2 : skin.check1, ax, ay, 25, 25, quadState, false, el.Depth,
               true);
      if (hoverOrPress) {
        DrawQuad(kWhite, ax + 33, ay, el.Width - 32, 25, quadState, false, el.Depth, true);
        DrawQuad(kWhite, ax, ay, 25, 25, quadState, false, el.Depth, true);
      }
      Text(el.Caption, ax + 30, ay + 4, textState, el.Depth, 2);
      return;
    case ekLabel: {
      if (inChooser) el.Caption = parent->Caption;
      if (el.Caption.empty()) return;
      int x = ax + 15;
      if (el.TopIndex == 1)
        x += static_cast<int>(Round(el.Width / 2.0 - 7.0 * static_cast<double>(el.Caption.size())));
      const std::vector<std::string> lines = LabelLines(el.Caption, el.Width);
      for (std::size_t k = 0; k < lines.size(); ++k)
        Text(lines[k], x, ay + 8 + 20 * static_cast<int>(k), quadState, el.Depth, 0);
      return;
    }
    case ekListBox:
    case ekTable:
    case ekChooser:
      PaintList(el, ax, ay, quadState);
      return;
    case ekArrow:
    case ekVScroller: {
      if (!parent) return;
      const bool scrolls = parent->VisibleRows < parent->RowCount;
      if (parent->Enabled) el.Enabled = scrolls || parent->Kind == ekChooser;
      if (!scrolls) return;
      if (el.Kind == ekArrow) {
        int picture;
        if (parent->Kind == ekChooser)
          picture = el.Checked ? skin.list4 : skin.list3;
        else
          picture = el.Checked ? skin.list2 : skin.list1;
        DrawQuad(picture, ax + 2, ay, el.Width, el.Height, quadState, false, el.Depth, true);
        if (hoverOrPress)
          DrawQuad(kWhite, ax + 2, ay, el.Width, el.Height, quadState, false, el.Depth, true);
      } else {
        if (parent->RowCount > 0)
          el.KnobLength = static_cast<int>(Round(static_cast<double>(parent->Height - 58) *
                                                 parent->VisibleRows / parent->RowCount));
        DrawVSlice(skin.updown, ax + 2, ay + el.TopIndex, el.Width, el.KnobLength, quadState);
        if (hoverOrPress)
          DrawQuad(kWhite, ax + 2, ay + el.TopIndex, el.Width, el.KnobLength, quadState, false, 0,
                   true);
      }
      return;
    }
    case ekHScroller: {
      if (!parent) return;
      if (parent->Kind == ekChooser) el.Enabled = true;
      // Without strings there is nothing to choose and no knob to size.
      if (parent->StringCount <= 0) return;
      el.KnobLength = static_cast<int>(Round(static_cast<double>(el.Width) / parent->StringCount));
      DrawVSlice(skin.updown, ax + 2 + el.TopIndex, ay, el.KnobLength, el.Height - 2, quadState);
      if (hoverOrPress)
        DrawQuad(kWhite, ax + 2 + el.TopIndex, ay, el.KnobLength, el.Height - 2, quadState, false,
                 0, true);
      return;
    }
    case ekEdit: {
      DrawHSlice(skin.edit, ax, ay, el.Width, el.Height, quadState, el.Depth);
      if (hoverOrPress || el.Focused) {
        DrawQuad(kWhite, ax, ay, el.Width, el.Height, quadState, false, el.Depth, true);
        if (el.Focused && a_.CaretOn)
          DrawQuad(kDarkBlue, static_cast<int>(Round(ax + (el.SelIndex - el.TopIndex + 0.8) * 11.48 - 1)),
                   ay + 6, 4, 18, quadState, false, el.Depth, true);
      }
      std::string shown = el.Caption;
      if (static_cast<int>(shown.size()) > el.VisibleChars) {
        const std::size_t from = static_cast<std::size_t>(std::max<int>(el.TopIndex, 0));
        shown = from < shown.size()
                    ? shown.substr(from, static_cast<std::size_t>(std::max<int>(el.VisibleChars, 0)))
                    : std::string();
      }
      Text(shown, ax, ay + 6, quadState, el.Depth, 2);
      return;
    }
    default:  // ekGroup draws nothing
      return;
  }
}

// Lists, tables and choosers: the sunk black background, then the cells or
// rows with the selection bar.
void TPainter::PaintList(TPLXElement& el, int ax, int ay, int /*quadState*/) {
  auto upToNul = [](const std::string& s) { return s.substr(0, s.find('\0')); };
  if (el.Kind == ekChooser) {
    // A selection outside the strings shows the first one rather than
    // failing on every frame.
    if (el.StringCount > 0) {
      const int k = el.TopIndex >= 1 && el.TopIndex <= el.StringCount ? el.TopIndex : 1;
      el.Caption = el.Strings[k];
    }
    DrawQuad(kBlack, ax + 32, ay, el.Width - 22, 25, esPressed, false, el.Depth, false);
  } else {
    const int width = el.Width + (el.VisibleRows < el.RowCount ? 40 : 0);
    DrawQuad(kBlack, ax, ay, width, el.Height, esPressed, false, el.Depth, false);
  }
  const int cellState = el.Enabled ? esNormal : esDimmed;
  if (el.Kind == ekTable) {
    if (el.Columns <= 0) return;
    const int first = static_cast<int>(Round(static_cast<double>(el.TopIndex) * el.Columns)) + 1;
    for (int k = std::max(first, 1); k <= el.StringCount; ++k) {
      const int n = k - first;
      const int r = n / el.Columns + 1, c = n % el.Columns + 1;
      if (r > el.VisibleRows) break;
      const int cx = c == 1 ? 5 : 110 * (c - 1) - 45;
      Text(upToNul(el.Strings[k]), ax + 4 + cx, ay + 5 + 24 * (r - 1), cellState, el.Depth, 2);
    }
    return;
  }
  const int pointedRow = (el.PointerPos - 5) / 24 + 1;
  for (int r = 1; r <= el.RowCount - el.TopIndex && 24 * r < el.Height; ++r) {
    int rowState = pointedRow == r ? static_cast<int>(el.State) : static_cast<int>(esNormal);
    if (!el.Enabled) rowState = esDimmed;
    if (el.SelIndex - el.TopIndex == r)
      DrawQuad(kLightBlue, ax, ay + 24 * (r - 1) + 4, el.Width, 24, rowState, false, el.Depth, true);
    const int k = el.TopIndex + r;
    if (k >= 1 && k <= el.StringCount)
      Text(upToNul(el.Strings[k]), ax + 4, ay + 24 * (r - 1) + 5, rowState, el.Depth, 2);
  }
}

}  // namespace

void TPLXApplication::DialogPaint() { TPainter(*this).PaintDialogs(); }

void TPLXApplication::DrehDialog(int value, bool fixed, bool down) {
  if (fixed)
    TiltAngle = down ? -100.0f : 0.0f;
  else
    TiltAngle = std::max(0.0f, static_cast<float>(value) / 20.0f);
}
