// The toolkit's skin: the fifteen bitmaps the dialog painter draws with,
// the corner-bar option icon and the bitmap font atlas.
#pragma once

#include <cairo.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "image.h"

namespace gen {

struct NamedImage {
  std::string file;  // relative to data/
  Image img;
};

// The sixteen pictures of data/panelux/, in the skin's load order with
// c_option.bmp last.
std::vector<NamedImage> MakeSkin();

// The glyph atlas: 16 x 8 cells at the toolkit's pitch, light glyphs on
// black. Exposed for the contact sheet.
Image MakeFontAtlas();
constexpr int kFontSize = 512;

// The Windows-1252 code drawn in a font cell, or -1 for a cell the font
// index never reaches with a drawable character (left black).
int FontCellCode(int cell);

// The pixel box of a cell that both text routines sample and the glyph
// advance covers: x0 <= x < x1, y0 <= y < y1, top row 0.
struct PixBox {
  double x0, y0, x1, y1;
};
PixBox FontInkBox(int cell);

void WriteSkin(const std::filesystem::path& dataDir);

// The skin's square tile (check boxes, arrows, corner icons) with a symbol
// drawn over it; symbol gets the canvas and the tile's size in pixels.
Image TileIcon(int n, const std::function<void(cairo_t*, double)>& symbol);

}  // namespace gen
