// The toolkit's skin: fifteen bitmaps loaded as textures with names from the
// toolkit's own counter, and the bitmap font drawn from the font.bmp atlas.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

// Texture names of the skin bitmaps. All fields are 32-bit, so reloading the
// skin at every display-mode change cannot run them out of range.
struct TSkinTextures {
  std::int32_t button1 = 0, font = 0, check1 = 0, check2 = 0, list1 = 0, list2 = 0, list3 = 0,
               list4 = 0, updown = 0;
  std::int32_t edit = 0, border = 0, c_exit = 0, c_move = 0, c_size = 0, c_minim = 0;
};

// The skin files in load order, with the field each name goes to.
struct TSkinFile {
  const char* file;
  std::int32_t TSkinTextures::*field;
};
extern const TSkinFile kSkinFiles[15];

// Glyph cell of a Windows-1252 character in the 16 x 8 atlas: n - 32, with
// "-" (and the edit field's typed minus, code 140) on 108 and the umlauts
// ÄÖÜäöü on 112..117.
int FontIndex(unsigned char ch);

// Texture rectangle of atlas cell `index` (column index mod 16, row index div
// 16, row 0 at the top of the picture; t counts up from the bottom row).
// Indices outside the grid give coordinates outside 0..1, which wrap.
struct TGlyphCell {
  float s0, t0, s1, t1;
};
TGlyphCell FontCell(int index);

// One bitmap as one mipmapped RGB texture under the name ++textureCount,
// repeat-wrapped, filtered by `filter`; returns the name. A missing or broken
// file ends the program (through TTexture). Needs a current GL context.
int LoadSkinTexture(int& textureCount, int filter, const std::string& fileName);

// All fifteen bitmaps from folder (which ends with a separator) into skin;
// returns the last name handed out.
int LoadSkin(TSkinTextures& skin, int& textureCount, int filter, const std::string& folder);

// Paint states and text modes of the font routine.
namespace fontpaint {
constexpr int Normal = 0, Hover = 1, Pressed = 2, Dimmed = 3;
}

// One line of toolkit text anchored at the virtual-screen point (x, y); see
// TPLXApplication::DrawFontText. `tilt` (may be empty) applies the painter's
// tilt right after the move to the text plane.
void DrawFontTextGL(const std::string& text, int x, int y, float size, int state, float depth,
                    int mode, int align, unsigned fontTexture, const std::function<void()>& tilt);

// One glyph at the current position after advancing by s / 15.
void DrawGlyphGL(unsigned char ch, float s);
