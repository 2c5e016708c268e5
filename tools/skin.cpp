#include "skin.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "draw.h"

namespace gen {

namespace {

// The skin's palette: dark slate faces, a teal rim, light symbols.
constexpr unsigned kFaceTop = 0x34495a;
constexpr unsigned kFaceBottom = 0x17222c;
constexpr unsigned kRim = 0x4fb8b4;
constexpr unsigned kRimLight = 0x9fe6e2;
constexpr unsigned kSymbol = 0xdaf4f2;
constexpr unsigned kCheck = 0x66ff88;
constexpr unsigned kClose = 0xff8f84;

// ---------------------------------------------------------------- font

// Cell c's texture rectangle in the toolkit (s from 0.062 col + 0.003) and
// in the 3D text (from 0.062 col + 0.005), both 0.06 wide; the glyph
// advance uses two thirds of the quad, so ink stays in the first 0.04 of
// either rectangle. t from 0.12 (7 - row) + 0.034, 0.3 / 0.54 x 0.2 high.
constexpr double kCellH = 0.3 / 0.54 * 0.2;

}  // namespace

PixBox FontInkBox(int cell) {
  const int col = cell % 16, row = cell / 16;
  const double s0 = 0.062 * col + 0.005;  // the later of the two starts
  const double s1 = 0.062 * col + 0.003 + 0.04;
  const double t0 = 0.12 * (7 - row) + 0.034;
  const double t1 = t0 + kCellH;
  const double n = kFontSize;
  return PixBox{s0 * n, (1 - t1) * n, s1 * n, (1 - t0) * n};
}

int FontCellCode(int cell) {
  if (cell >= 0 && cell <= 94 && cell != 13) return cell + 32;
  if (cell == 108) return '-';
  static const int umlauts[6] = {0xC4, 0xD6, 0xDC, 0xE4, 0xF6, 0xFC};  // ÄÖÜäöü
  if (cell >= 112 && cell <= 117) return umlauts[cell - 112];
  return -1;
}

Image MakeFontAtlas() {
  Canvas cv(kFontSize, kFontSize);
  cairo_t* cr = cv.cr();
  cairo_set_font_face(cr, Font("DejaVuSansMono-Bold.ttf"));
  cairo_set_font_size(cr, 1.0);

  // At text size 1 the quad is 17.25 units square on the 807-unit screen
  // and maps onto 0.06 x 0.111 of the texture: glyphs are drawn in screen
  // units and squeezed into the cell accordingly.
  const double unitsPerPxX = 17.25 / (0.06 * kFontSize);
  const double unitsPerPxY = 17.25 / (kCellH * kFontSize);
  const double margin = 0.6;  // pixels kept free inside the box

  auto utf8 = [](int code) {
    std::string s;
    if (code < 0x80) {
      s += char(code);
    } else {
      s += char(0xC0 | (code >> 6));
      s += char(0x80 | (code & 0x3F));
    }
    return s;
  };

  // Size from the ink of all glyphs together: the tallest stack (umlaut
  // over a capital to a descender) fills the box height.
  double top = 0, bottom = 0, widest = 0;
  for (int cell = 0; cell < 128; ++cell) {
    const int code = FontCellCode(cell);
    if (code <= 32) continue;
    cairo_text_extents_t te;
    cairo_text_extents(cr, utf8(code).c_str(), &te);
    top = std::min(top, te.y_bearing);
    bottom = std::max(bottom, te.y_bearing + te.height);
    widest = std::max(widest, te.width);
  }
  const PixBox b0 = FontInkBox(0);
  const double boxW = (b0.x1 - b0.x0 - 2 * margin) * unitsPerPxX;
  const double boxH = (b0.y1 - b0.y0 - 2 * margin) * unitsPerPxY;
  const double em = boxH / (bottom - top);
  const double stretch = std::min(1.25, boxW / (widest * em));  // a little wider than the mono face

  SetRgb(cr, 0xffffff);
  for (int cell = 0; cell < 128; ++cell) {
    const int code = FontCellCode(cell);
    if (code <= 32) continue;
    const PixBox b = FontInkBox(cell);
    const std::string text = utf8(code);
    cairo_save(cr);
    cairo_rectangle(cr, std::ceil(b.x0 + margin * 0.5), std::ceil(b.y0 + margin * 0.5),
                    std::floor(b.x1 - margin * 0.5) - std::ceil(b.x0 + margin * 0.5),
                    std::floor(b.y1 - margin * 0.5) - std::ceil(b.y0 + margin * 0.5));
    cairo_clip(cr);
    cairo_translate(cr, b.x0 + margin, b.y0 + margin);
    cairo_scale(cr, 1 / unitsPerPxX, 1 / unitsPerPxY);
    cairo_text_extents_t te;
    cairo_set_font_size(cr, 1.0);
    cairo_text_extents(cr, text.c_str(), &te);
    // Centre the ink horizontally; one baseline for every glyph.
    const double inkW = te.width * em * stretch;
    const double x = (boxW - inkW) / 2 - te.x_bearing * em * stretch;
    cairo_translate(cr, x, -top * em);
    cairo_scale(cr, em * stretch, em);
    cairo_move_to(cr, 0, 0);
    cairo_show_text(cr, text.c_str());
    cairo_restore(cr);
  }
  return cv.image();
}

namespace {

// ---------------------------------------------------------------- tiles

// The square face shared by check boxes, arrows and corner icons (shown
// at 25 x 25 units).
void Tile(cairo_t* cr, int n, bool sunk = false) {
  // The corners outside the rounded face are dark teal, not black, so the
  // tile does not show a black square where it is drawn half-transparent.
  SetRgb(cr, 0x1d4140);
  cairo_paint(cr);
  const double r = n * 0.12, inset = n * 0.025;
  RoundRect(cr, inset, inset, n - 2 * inset, n - 2 * inset, r);
  cairo_pattern_t* g = sunk ? VGradient(0, 0x0d161d, n, 0x1d2b36) : VGradient(0, kFaceTop, n, kFaceBottom);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  SetRgb(cr, kRim);
  cairo_set_line_width(cr, n * 0.05);
  cairo_stroke(cr);
  // A soft highlight along the upper inner edge.
  RoundRect(cr, inset + n * 0.06, inset + n * 0.06, n - 2 * inset - n * 0.12, n * 0.3, r * 0.6);
  cairo_pattern_t* hl = cairo_pattern_create_linear(0, inset, 0, inset + n * 0.36);
  cairo_pattern_add_color_stop_rgba(hl, 0, 1, 1, 1, sunk ? 0.05 : 0.16);
  cairo_pattern_add_color_stop_rgba(hl, 1, 1, 1, 1, 0);
  cairo_set_source(cr, hl);
  cairo_fill(cr);
  cairo_pattern_destroy(hl);
}

Image TileImage(int n, bool sunk, const std::function<void(cairo_t*, double)>& symbol) {
  Canvas cv(n, n);
  Tile(cv.cr(), n, sunk);
  if (symbol) {
    cairo_save(cv.cr());
    symbol(cv.cr(), n);
    cairo_restore(cv.cr());
  }
  return cv.image();
}

void Stroke(cairo_t* cr, unsigned colour, double width) {
  SetRgb(cr, colour);
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

// A filled arrow head pointing up, turned by quarter turns.
void Arrow(cairo_t* cr, double n, int quarterTurns) {
  cairo_translate(cr, n / 2, n / 2);
  cairo_rotate(cr, quarterTurns * M_PI / 2);
  cairo_move_to(cr, 0, -n * 0.2);
  cairo_line_to(cr, n * 0.22, n * 0.14);
  cairo_line_to(cr, -n * 0.22, n * 0.14);
  cairo_close_path(cr);
  SetRgb(cr, kSymbol);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, n * 0.06);
  cairo_fill_preserve(cr);
  cairo_stroke(cr);
}

void Gear(cairo_t* cr, double n) {
  const double cx = n / 2, cy = n / 2, ro = n * 0.3, ri = n * 0.22;
  const int teeth = 8;
  for (int k = 0; k < teeth * 4; ++k) {
    const double a = (k - 0.5) * 2 * M_PI / (teeth * 4);
    const double r = (k % 4 == 0 || k % 4 == 1) ? ro : ri;
    const double a1 = a + 2 * M_PI / (teeth * 4);
    if (k == 0) cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    cairo_line_to(cr, cx + r * std::cos(a1), cy + r * std::sin(a1));
  }
  cairo_close_path(cr);
  cairo_new_sub_path(cr);
  cairo_arc_negative(cr, cx, cy, n * 0.095, 2 * M_PI, 0);
  SetRgb(cr, kSymbol);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_fill(cr);
}

// ---------------------------------------------------------------- sliced

// Draws a design made for a display rectangle into a texture whose caps
// are stretched differently from its middle. Each segment maps display
// [d0, d1] onto texture pixels [p0, p1] along one axis.
struct Seg {
  double d0, d1, p0, p1;
};

Image Sliced(int texW, int texH, const std::vector<Seg>& xs, const std::vector<Seg>& ys,
             const std::function<void(cairo_t*)>& design) {
  Canvas cv(texW, texH);
  cairo_t* cr = cv.cr();
  for (const Seg& sx : xs)
    for (const Seg& sy : ys) {
      cairo_save(cr);
      cairo_rectangle(cr, sx.p0, sy.p0, sx.p1 - sx.p0, sy.p1 - sy.p0);
      cairo_clip(cr);
      cairo_translate(cr, sx.p0, sy.p0);
      cairo_scale(cr, (sx.p1 - sx.p0) / (sx.d1 - sx.d0), (sy.p1 - sy.p0) / (sy.d1 - sy.d0));
      cairo_translate(cr, -sx.d0, -sy.d0);
      design(cr);
      cairo_restore(cr);
    }
  return cv.image();
}

// The edit frame: shown about 240 x 30 units, caps 5 units wide in the
// outer fifths of the texture.
Image EditFrame() {
  const double W = 240, H = 30;
  const int tw = 128, th = 32;
  std::vector<Seg> xs = {{0, 5, 0, tw * 0.2}, {5, W - 5, tw * 0.2, tw * 0.8}, {W - 5, W, tw * 0.8, tw}};
  std::vector<Seg> ys = {{0, H, 0, th}};
  return Sliced(tw, th, xs, ys, [&](cairo_t* cr) {
    RoundRect(cr, 0.8, 0.8, W - 1.6, H - 1.6, 4);
    cairo_pattern_t* g = VGradient(0, 0x070c10, H, 0x16222b);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    SetRgb(cr, kRim);
    cairo_set_line_width(cr, 1.3);
    cairo_stroke(cr);
    // Inner shadow along the top: the field looks sunk.
    cairo_rectangle(cr, 2, 2, W - 4, 4);
    cairo_pattern_t* sh = cairo_pattern_create_linear(0, 2, 0, 6);
    cairo_pattern_add_color_stop_rgba(sh, 0, 0, 0, 0, 0.6);
    cairo_pattern_add_color_stop_rgba(sh, 1, 0, 0, 0, 0);
    cairo_set_source(cr, sh);
    cairo_fill(cr);
    cairo_pattern_destroy(sh);
  });
}

// The scroller knob: 22 units wide, any length, caps 5 units high in the
// outer fifths of the texture (t 0..0.2 is the picture's bottom).
Image ScrollKnob() {
  const double W = 22, H = 40;
  const int tw = 32, th = 128;
  std::vector<Seg> xs = {{0, W, 0, tw}};
  std::vector<Seg> ys = {{0, 5, 0, th * 0.2}, {5, H - 5, th * 0.2, th * 0.8}, {H - 5, H, th * 0.8, th}};
  return Sliced(tw, th, xs, ys, [&](cairo_t* cr) {
    RoundRect(cr, 3.5, 0.8, W - 7, H - 1.6, 4.2);
    cairo_pattern_t* g = cairo_pattern_create_linear(3.5, 0, W - 3.5, 0);
    cairo_pattern_add_color_stop_rgb(g, 0, 0x2a / 255.0, 0x5c / 255.0, 0x5e / 255.0);
    cairo_pattern_add_color_stop_rgb(g, 0.35, 0x6c / 255.0, 0xc4 / 255.0, 0xc0 / 255.0);
    cairo_pattern_add_color_stop_rgb(g, 1, 0x1f / 255.0, 0x45 / 255.0, 0x48 / 255.0);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    SetRgb(cr, kRimLight);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
  });
}

// ---------------------------------------------------------------- button

Image ButtonFace() {
  const int w = 256, h = 64;
  Canvas cv(w, h);
  cairo_t* cr = cv.cr();
  SetRgb(cr, 0x1d4140);
  cairo_paint(cr);
  RoundRect(cr, 1.5, 1.5, w - 3, h - 3, 9);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
  cairo_pattern_add_color_stop_rgb(g, 0, 0x3d / 255.0, 0x55 / 255.0, 0x68 / 255.0);
  cairo_pattern_add_color_stop_rgb(g, 0.5, 0x24 / 255.0, 0x35 / 255.0, 0x43 / 255.0);
  cairo_pattern_add_color_stop_rgb(g, 1, 0x15 / 255.0, 0x20 / 255.0, 0x29 / 255.0);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  SetRgb(cr, kRim);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  // Glass sheen on the upper half.
  RoundRect(cr, 7, 6, w - 14, h * 0.42, 8);
  cairo_pattern_t* hl = cairo_pattern_create_linear(0, 6, 0, 6 + h * 0.42);
  cairo_pattern_add_color_stop_rgba(hl, 0, 1, 1, 1, 0.20);
  cairo_pattern_add_color_stop_rgba(hl, 1, 1, 1, 1, 0.02);
  cairo_set_source(cr, hl);
  cairo_fill(cr);
  cairo_pattern_destroy(hl);
  return cv.image();
}

// ---------------------------------------------------------------- border

// border.bmp holds four 0.4 x 0.4 areas, each stretched along one edge of
// a dialog: top (s 0.55, t 0; 8 units thick), bottom (0.55, 0.55; 5),
// left (0, 0.55; 5) and right (0, 0; 5). Every area is a band that only
// changes across the edge; the gaps between areas continue the nearest
// band so that mipmaps do not bleed.
Rgb BorderBand(double u, double thick) {
  auto mix = [](unsigned a, unsigned b, double f) {
    auto ch = [&](int sh) {
      const double x = ((a >> sh) & 0xff) * (1 - f) + ((b >> sh) & 0xff) * f;
      return std::uint8_t(std::lround(x));
    };
    return Rgb{ch(16), ch(8), ch(0)};
  };
  const double line = 1.3;
  if (u < line) return mix(0xaef0ec, 0x6cc8c4, u / line);
  if (u > thick - 1.0) return Rgb{0x2c, 0x63, 0x68};
  return mix(0x24444d, 0x0e1b21, (u - line) / (thick - 1.0 - line));
}

Image Border() {
  const int n = 128, ss = 4;
  Image img(n, n);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      double acc[3] = {0, 0, 0};
      for (int sy = 0; sy < ss; ++sy)
        for (int sx = 0; sx < ss; ++sx) {
          const double s = (x + (sx + 0.5) / ss) / n;
          const double t = 1 - (y + (sy + 0.5) / ss) / n;
          double u, thick;
          if (s >= 0.475 && t < 0.475) {  // top edge, outer side at t 0.4
            thick = 8;
            u = (0.4 - t) / 0.4 * thick;
          } else if (s >= 0.475) {  // bottom edge, outer side at t 0.55
            thick = 5;
            u = (t - 0.55) / 0.4 * thick;
          } else if (t >= 0.475) {  // left edge, outer side at s 0
            thick = 5;
            u = s / 0.4 * thick;
          } else {  // right edge, outer side at s 0.4
            thick = 5;
            u = (0.4 - s) / 0.4 * thick;
          }
          const Rgb c = BorderBand(std::clamp(u, 0.0, thick), thick);
          acc[0] += c.r;
          acc[1] += c.g;
          acc[2] += c.b;
        }
      const double k = 1.0 / (ss * ss);
      img.set(x, y, Rgb{std::uint8_t(std::lround(acc[0] * k)), std::uint8_t(std::lround(acc[1] * k)),
                        std::uint8_t(std::lround(acc[2] * k))});
    }
  return img;
}

}  // namespace

std::vector<NamedImage> MakeSkin() {
  const int t = 64;
  std::vector<NamedImage> v;
  v.push_back({"panelux/button1.bmp", ButtonFace()});
  v.push_back({"panelux/font.bmp", MakeFontAtlas()});
  v.push_back({"panelux/check1.bmp", TileImage(t, true, nullptr)});
  v.push_back({"panelux/check2.bmp", TileImage(t, true, [](cairo_t* cr, double n) {
                 cairo_move_to(cr, n * 0.26, n * 0.52);
                 cairo_line_to(cr, n * 0.43, n * 0.70);
                 cairo_line_to(cr, n * 0.75, n * 0.30);
                 Stroke(cr, kCheck, n * 0.12);
               })});
  v.push_back({"panelux/list1.bmp", TileImage(t, false, [](cairo_t* cr, double n) { Arrow(cr, n, 0); })});
  v.push_back({"panelux/list2.bmp", TileImage(t, false, [](cairo_t* cr, double n) { Arrow(cr, n, 2); })});
  v.push_back({"panelux/list3.bmp", TileImage(t, false, [](cairo_t* cr, double n) { Arrow(cr, n, 3); })});
  v.push_back({"panelux/list4.bmp", TileImage(t, false, [](cairo_t* cr, double n) { Arrow(cr, n, 1); })});
  v.push_back({"panelux/updown.bmp", ScrollKnob()});
  v.push_back({"panelux/edit.bmp", EditFrame()});
  v.push_back({"panelux/border.bmp", Border()});
  v.push_back({"panelux/c_exit.bmp", TileImage(t, false, [](cairo_t* cr, double n) {
                 cairo_move_to(cr, n * 0.32, n * 0.32);
                 cairo_line_to(cr, n * 0.68, n * 0.68);
                 cairo_move_to(cr, n * 0.68, n * 0.32);
                 cairo_line_to(cr, n * 0.32, n * 0.68);
                 Stroke(cr, kClose, n * 0.1);
               })});
  v.push_back({"panelux/c_move.bmp", TileImage(t, false, [](cairo_t* cr, double n) {
                 const double c = n / 2, a = n * 0.28, h = n * 0.09;
                 cairo_move_to(cr, c - a, c);
                 cairo_line_to(cr, c + a, c);
                 cairo_move_to(cr, c, c - a);
                 cairo_line_to(cr, c, c + a);
                 for (int q = 0; q < 4; ++q) {
                   const double dx = (q == 0) - (q == 1), dy = (q == 2) - (q == 3);
                   const double px = c + dx * a, py = c + dy * a;
                   cairo_move_to(cr, px - dx * h + dy * h, py - dy * h + dx * h);
                   cairo_line_to(cr, px, py);
                   cairo_line_to(cr, px - dx * h - dy * h, py - dy * h - dx * h);
                 }
                 Stroke(cr, kSymbol, n * 0.065);
               })});
  v.push_back({"panelux/c_size.bmp", TileImage(t, false, [](cairo_t* cr, double n) {
                 for (int k = 0; k < 3; ++k) {
                   const double o = n * (0.30 + 0.17 * k);
                   cairo_move_to(cr, n * 0.74, o);
                   cairo_line_to(cr, o, n * 0.74);
                 }
                 Stroke(cr, kSymbol, n * 0.07);
               })});
  v.push_back({"panelux/c_minim.bmp", TileImage(t, false, [](cairo_t* cr, double n) {
                 cairo_move_to(cr, n * 0.3, n * 0.66);
                 cairo_line_to(cr, n * 0.7, n * 0.66);
                 Stroke(cr, kSymbol, n * 0.1);
               })});
  v.push_back({"panelux/c_option.bmp", TileImage(t, false, [](cairo_t* cr, double n) { Gear(cr, n); })});
  return v;
}

Image TileIcon(int n, const std::function<void(cairo_t*, double)>& symbol) {
  return TileImage(n, false, symbol);
}

void WriteSkin(const std::filesystem::path& dataDir) {
  for (const auto& ni : MakeSkin()) WriteBmp(dataDir / ni.file, ni.img);
}

}  // namespace gen
