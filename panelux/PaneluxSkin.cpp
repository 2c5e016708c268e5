/*
 * Loads the toolkit's bitmaps as GL textures and draws its text from one of them. LoadSkin walks a
 * table of files and stores a texture name for each in TSkinTextures, and DrawFontText later binds
 * the font name from there. DrawFontTextGL places a line and sets colour and blending, then
 * DrawGlyphGL draws it character by character, with FontIndex and FontCell turning a code into a
 * texture rectangle. The skin has to be loaded before text is drawn.
 */
#include "panelux/PaneluxSkin.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include "panelux/GLutil.h"
#include "panelux/Panelux.h"

// The bound is fixed, so an entry left out would have a null file name, which LoadSkin would
// append to a std::string. The order decides the names: from a counter of 0, button1 gets 1 and
// c_minim 15.
const TSkinFile kSkinFiles[15] = {
    {"button1.bmp", &TSkinTextures::button1}, {"font.bmp", &TSkinTextures::font},
    {"check1.bmp", &TSkinTextures::check1},   {"check2.bmp", &TSkinTextures::check2},
    {"list1.bmp", &TSkinTextures::list1},     {"list2.bmp", &TSkinTextures::list2},
    {"list3.bmp", &TSkinTextures::list3},     {"list4.bmp", &TSkinTextures::list4},
    {"updown.bmp", &TSkinTextures::updown},   {"edit.bmp", &TSkinTextures::edit},
    {"border.bmp", &TSkinTextures::border},   {"c_exit.bmp", &TSkinTextures::c_exit},
    {"c_move.bmp", &TSkinTextures::c_move},   {"c_size.bmp", &TSkinTextures::c_size},
    {"c_minim.bmp", &TSkinTextures::c_minim},
};

int FontIndex(unsigned char ch) {
  switch (ch) {
    case '-':
    case 140:  // the edit field stores a typed minus as 140
      return 108;
    case 196: return 112;  // Ä
    case 214: return 113;  // Ö
    case 220: return 114;  // Ü
    case 228: return 115;  // ä
    case 246: return 116;  // ö
    case 252: return 117;  // ü
    default: return ch - 32;
  }
}

TGlyphCell FontCell(int index) {
  // Control characters (negative indices) and codes past the grid give
  // coordinates outside 0..1; the repeat wrap shows parts of other cells.
  const int col = index % 16;
  const int row = index / 16;
  TGlyphCell c;
  // 'A' is code 65, index 33, so column 1 and row 2: s runs from 0.065 to 0.125 and t from 0.634
  // to about 0.745.
  c.s0 = 0.062f * col + 0.003f;
  c.s1 = c.s0 + 0.06f;
  c.t0 = 0.12f * (7 - row) + 0.034f;
  c.t1 = c.t0 + 0.11111f;
  return c;
}

int LoadSkinTexture(int& textureCount, int filter, const std::string& fileName) {
  ++textureCount;
  TTexture tex(textureCount, fileName);
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(textureCount));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  // Magnification knows only nearest and linear; a mipmap filter magnifies
  // linearly.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter == GL_NEAREST ? GL_NEAREST : GL_LINEAR);
  if (tex.Width > 0 && tex.Height > 0)
    gluBuild2DMipmaps(GL_TEXTURE_2D, 3, tex.Width, tex.Height, GL_RGB, GL_UNSIGNED_BYTE,
                      tex.Pixels.data());
  return textureCount;
}

int LoadSkin(TSkinTextures& skin, int& textureCount, int filter, const std::string& folder) {
  for (const TSkinFile& f : kSkinFiles)
    skin.*f.field = LoadSkinTexture(textureCount, filter, folder + f.file);
  return textureCount;
}

void DrawGlyphGL(unsigned char ch, float s) {
  const TGlyphCell c = FontCell(FontIndex(ch));
  // The move is not undone, which is what carries a line of text forward. The step is s / 15 but
  // the quad is 0.1 * s wide, so neighbours overlap by a third.
  glTranslatef(s / 15, 0, 0);
  // Drawn twice: with additive blending the glyph shows at double strength.
  for (int pass = 0; pass < 2; ++pass) {
    glBegin(GL_QUADS);
    glTexCoord2f(c.s0, c.t0);
    glVertex2f(0, 0);
    glTexCoord2f(c.s1, c.t0);
    glVertex2f(0.1f * s, 0);
    glTexCoord2f(c.s1, c.t1);
    glVertex2f(0.1f * s, 0.1f * s);
    glTexCoord2f(c.s0, c.t1);
    glVertex2f(0, 0.1f * s);
    glEnd();
  }
}

void DrawFontTextGL(const std::string& text, int x, int y, float size, int state, float depth,
                    int mode, int align, unsigned fontTexture, const std::function<void()>& tilt) {
  using namespace fontpaint;
  const float e = state == Dimmed ? 0.4f : 1.0f;
  const float s = size / 4;
  glEnable(GL_BLEND);
  glLoadIdentity();
  float z = -1.5f;
  if (state == Hover && mode != 2) z += depth;
  if (state == Pressed) z -= depth;
  // Glyphs grow upwards from this origin, so it lies lower than the painter's 0.476. At size 1 a
  // glyph is 0.027 high, which puts its top at 0.472 for y = 0.
  glTranslatef(-0.635f, 0.445f, z);
  if (tilt) tilt();
  glTranslatef(x / 639.0f, -y / 639.0f, 0);
  // An estimate used only for alignment: ten characters at size 1 give 0.2, while drawing advances
  // 0.018 per character.
  const float w = (0.076f * static_cast<float>(text.size()) + 0.04f) * s;
  if (align == 1) glTranslatef(-w / 2, 0, 0);
  if (align == 2) glTranslatef(-w, 0, 0);
  if ((mode == 1 || mode == 2) && (state == Hover || state == Pressed))
    glColor4f(e, e, e, 1);
  else if (state == Dimmed)
    glColor4f(0.2f * e, 0.4f * e, 0.4f * e, e);
  else
    glColor4f(0, e, 0, 1);
  // This blending ignores alpha and adds nothing for black texels, so dimming has to come from
  // smaller colour values.
  glBlendFunc(GL_ONE, GL_ONE);
  glBindTexture(GL_TEXTURE_2D, fontTexture);
  for (unsigned char ch : text) DrawGlyphGL(ch, 1.08f * s);
  glDisable(GL_BLEND);
  glEnable(GL_LIGHTING);
}

// ---------------------------------------------------------------- the form's methods

int TPLXApplication::LoadText(const std::string& folder) {
  return LoadSkin(SkinTextures, TextureCount, filter, folder);
}

int TPLXApplication::fontindex(char ch) { return FontIndex(static_cast<unsigned char>(ch)); }

// Changes the current matrix, so it has to run after the move to the plane and before the move to
// x and y. PaintDialog sets TiltOn from the dialog's Exclusive flag. An angle of 9 or more turns
// the plane round; 3 shifts it up by 1.5.
void TPLXApplication::ApplyTilt() {
  if (!TiltOn) return;
  // Turned away, the dialog is culled; below that it slides up or down.
  if (TiltAngle * 10 >= 90)
    glRotatef(180, 0, 1, 0);
  else
    glTranslatef(0, TiltAngle / 2, 0);
}

void TPLXApplication::DrawFontText(const std::string& text, int x, int y, float size, int state,
                                   float depth, int mode, int align) {
  static_assert(fontpaint::Hover == esHover && fontpaint::Pressed == esPressed &&
                fontpaint::Dimmed == esDimmed);
  DrawFontTextGL(text, x, y, size, state, depth, mode, align,
                 static_cast<unsigned>(SkinTextures.font), [this] { ApplyTilt(); });
}

void TPLXApplication::DrawGlyph(char ch, float s) { DrawGlyphGL(static_cast<unsigned char>(ch), s); }
