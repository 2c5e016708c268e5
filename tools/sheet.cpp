#include "sheet.h"

#include <algorithm>

#include "draw.h"
#include "skin.h"
#include "bilder.h"

namespace gen {

namespace {

void Label(cairo_t* cr, double x, double y, const std::string& text) {
  cairo_set_font_face(cr, Font("DejaVuSans.ttf"));
  cairo_set_font_size(cr, 12);
  SetRgb(cr, 0xdddddd);
  cairo_move_to(cr, x, y);
  cairo_show_text(cr, text.c_str());
}

void Blit(cairo_t* cr, const Image& img, double x, double y, double scale) {
  cairo_surface_t* s = ToSurface(img);
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, scale, scale);
  cairo_set_source_surface(cr, s, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
  cairo_paint(cr);
  cairo_restore(cr);
  cairo_surface_destroy(s);
}

}  // namespace

void WriteSkinSheet(const std::filesystem::path& png) {
  const auto skin = MakeSkin();
  Canvas cv(1400, 900);
  cairo_t* cr = cv.cr();
  SetRgb(cr, 0x555a60);
  cairo_paint(cr);
  double x = 10, y = 10, rowH = 0;
  for (const auto& ni : skin) {
    if (ni.file == "panelux/font.bmp") continue;
    const double sc = ni.img.w <= 64 && ni.img.h <= 64 ? 2.0 : 1.0;
    const double w = ni.img.w * sc, h = ni.img.h * sc;
    if (x + w > 860) {
      x = 10;
      y += rowH + 30;
      rowH = 0;
    }
    Blit(cr, ni.img, x, y, sc);
    Label(cr, x, y + h + 15, ni.file.substr(8));
    x += std::max(w, 90.0) + 16;
    rowH = std::max(rowH, h);
  }
  for (const auto& ni : skin)
    if (ni.file == "panelux/font.bmp") {
      Blit(cr, ni.img, 870, 10, 1.0);
      Label(cr, 870, 540, "font.bmp");
    }
  WritePng(png, cv.image());
}

void WriteSheet(const std::vector<NamedImage>& list, const std::filesystem::path& png, double box) {
  const int cols = int(1800 / (box + 16));
  const int rows = int((list.size() + cols - 1) / cols);
  Canvas cv(1800, int(rows * (box + 34) + 10));
  cairo_t* cr = cv.cr();
  SetRgb(cr, 0x555a60);
  cairo_paint(cr);
  for (std::size_t i = 0; i < list.size(); ++i) {
    const auto& ni = list[i];
    const double sc = std::min(box / ni.img.w, box / ni.img.h);
    const double x = 10 + double(i % cols) * (box + 16), y = 10 + double(i / cols) * (box + 34);
    Blit(cr, ni.img, x, y, sc);
    Label(cr, x, y + box + 15, ni.file);
  }
  WritePng(png, cv.image());
}

}  // namespace gen
