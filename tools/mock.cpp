// A dialog mock-up drawn the way the toolkit's painter draws: skin
// textures at 70 % over the dialog, the border at 60 %, text added twice
// in green from the font atlas. Used only for looking at the skin.
#include <cmath>
#include <map>
#include <string>

#include "draw.h"
#include "sheet.h"
#include "skin.h"

namespace gen {

namespace {

// Positions and sizes are given in dialog units and multiplied by k at each drawing call, because
// the Cairo context itself stays in pixels. What is drawn later lies over what is there, so
// callers work from back to front.
class Mock {
public:
  // The canvas size is cut to whole pixels: at scale 1.27, 807 x 607 units give 1024 x 770.
  Mock(double scale, const std::vector<NamedImage>& skin) : k(scale), cv(int(807 * scale), int(607 * scale)) {
    // Drops the first eight characters of the file name, so pictures are looked up as "border.bmp"
    // and the like. A shorter name would make substr throw.
    for (const auto& ni : skin) tex[ni.file.substr(8)] = ToSurface(ni.img);
    // The font as a mask: its luminance decides how much colour is added.
    const Image& f = skin[1].img;
    // The atlas is taken by position, so the second entry of the skin must stay the font. Only its
    // red channel is copied, which equals the brightness as long as the picture is grey.
    fontMask = cairo_image_surface_create(CAIRO_FORMAT_A8, f.w, f.h);
    cairo_surface_flush(fontMask);
    unsigned char* d = cairo_image_surface_get_data(fontMask);
    const int stride = cairo_image_surface_get_stride(fontMask);
    for (int y = 0; y < f.h; ++y)
      for (int x = 0; x < f.w; ++x) d[y * stride + x] = f.at(x, y)[0];
    cairo_surface_mark_dirty(fontMask);
  }
  ~Mock() {
    for (auto& [n, s] : tex) cairo_surface_destroy(s);
    cairo_surface_destroy(fontMask);
  }

  cairo_t* cr() { return cv.cr(); }

  // A picture region (s0, t0)-(s1, t1), t upward, mapped onto a rectangle
  // of screen units.
  void Quad(const std::string& name, double x, double y, double w, double h, double alpha,
            double s0 = 0, double t0 = 0, double s1 = 1, double t1 = 1) {
    // An unknown picture name throws here.
    cairo_surface_t* s = tex.at(name);
    const int tw = cairo_image_surface_get_width(s), th = cairo_image_surface_get_height(s);
    cairo_t* c = cv.cr();
    cairo_save(c);
    // The whole picture is painted, so this clip is what keeps the parts outside the wanted region
    // off the canvas.
    cairo_rectangle(c, x * k, y * k, w * k, h * k);
    cairo_clip(c);
    cairo_translate(c, x * k, y * k);
    // Coordinates pass through these transforms in reverse order: the region's corner is moved to
    // the origin, scaled to the target size, then shifted into place.
    cairo_scale(c, w * k / ((s1 - s0) * tw), h * k / ((t1 - t0) * th));
    // Cairo counts rows from the top while t counts upward, so the region's top edge is 1 - t1.
    // With t from 0 to 0.4 the lowest 40 % of the picture is used, starting at 0.6 of its height.
    cairo_translate(c, -s0 * tw, -(1 - t1) * th);
    cairo_set_source_surface(c, s, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(c), CAIRO_FILTER_BILINEAR);
    cairo_paint_with_alpha(c, alpha);
    cairo_restore(c);
  }

  void Fill(double x, double y, double w, double h, double r, double g, double b, double a) {
    cairo_set_source_rgba(cv.cr(), r, g, b, a);
    cairo_rectangle(cv.cr(), x * k, y * k, w * k, h * k);
    cairo_fill(cv.cr());
  }

  // Each edge stretches a different quadrant of border.bmp. The strips overlap at the corners,
  // where the 60 % layers add up.
  void Border(double X, double Y, double W, double H) {
    Quad("border.bmp", X, Y, W - 4, 8, 0.6, 0.55, 0, 0.95, 0.4);
    Quad("border.bmp", X, Y + H - 5, W - 4, 5, 0.6, 0.55, 0.55, 0.95, 0.95);
    Quad("border.bmp", X, Y, 5, H + 3, 0.6, 0, 0.55, 0.4, 0.95);
    Quad("border.bmp", X + W - 8, Y, 5, H, 0.6, 0, 0, 0.4, 0.4);
  }

  // Gives the atlas cell of a cp1252 character, 16 cells to a row, starting with the space: 'A' is
  // 65 - 32 = 33, so row 2, column 1. The umlauts and the hyphen have cells of their own. Codes
  // from 32 to 159 stay within rows 0 to 7. The argument is unsigned because a signed char would
  // turn 0xC4 negative.
  static int Index(unsigned char ch) {
    switch (ch) {
      case '-': return 108;
      case 0xC4: return 112;
      case 0xD6: return 113;
      case 0xDC: return 114;
      case 0xE4: return 115;
      case 0xF6: return 116;
      case 0xFC: return 117;
      default: return ch - 32;
    }
  }

  // Text as the painter draws it at size 1: the first glyph one advance
  // right of the anchor, quads 17.25 units square standing 19.8 units
  // below y, 11.5 units apart.
  void Text(const std::string& cp1252, double x, double y, double r, double g, double b, int align = 0) {
    const double adv = 11.5, q = 17.25;
    // Used only for centring: 10 characters count as 127.4 units, so the text starts 63.7 further
    // left.
    const double w = 12.1 * cp1252.size() + 6.4;
    if (align == 1) x -= w / 2;
    cairo_t* c = cv.cr();
    for (std::size_t i = 0; i < cp1252.size(); ++i) {
      const int idx = Index(static_cast<unsigned char>(cp1252[i]));
      const int col = idx % 16, row = idx / 16;
      // Lower left corner of the cell, with t upward, hence 7 - row. 'A' gives s0 = 0.065 and t0 =
      // 0.634.
      const double s0 = 0.062 * col + 0.003, t0 = 0.12 * (7 - row) + 0.034;
      const double gx = x + adv * (i + 1), gy = y + 19.8 - q;
      // Adding twice strengthens the soft glyph edges: a mask value of one half with full green
      // reaches full green after the second pass.
      for (int pass = 0; pass < 2; ++pass) {
        cairo_save(c);
        // Without the clip the neighbouring atlas cells would be drawn as well.
        cairo_rectangle(c, gx * k, gy * k, q * k, q * k);
        cairo_clip(c);
        cairo_set_operator(c, CAIRO_OPERATOR_ADD);
        cairo_set_source_rgb(c, r, g, b);
        cairo_pattern_t* m = cairo_pattern_create_for_surface(fontMask);
        cairo_matrix_t mx;
        // screen -> atlas pixels
        const double sx = 0.06 * 512 / (q * k), sy = (0.3 / 0.54 * 0.2) * 512 / (q * k);
        // A pattern matrix maps from the screen to the pattern, the inverse of a drawing
        // transform. It sends the quad's top left corner to the cell's, whose row is again counted
        // from the top.
        cairo_matrix_init(&mx, sx, 0, 0, sy, s0 * 512 - gx * k * sx,
                          (1 - t0 - 0.3 / 0.54 * 0.2) * 512 - gy * k * sy);
        cairo_pattern_set_matrix(m, &mx);
        cairo_pattern_set_filter(m, CAIRO_FILTER_BILINEAR);
        cairo_mask(c, m);
        cairo_pattern_destroy(m);
        cairo_restore(c);
      }
    }
  }

  void Button(const std::string& cap, double x, double y, double w, double h, bool hover) {
    Quad("button1.bmp", x, y, w, h, 0.7);
    if (hover) Fill(x, y, w, h, 1, 1, 1, 0.4 * 0.7);
    const double dx = h > 35 ? 10 : h > 30 ? 6 : 6, dy = h > 35 ? 10 : h > 30 ? 7 : 5;
    if (hover)
      Text(cap, x + dx, y + dy, 1, 1, 1);
    else
      Text(cap, x + dx, y + dy, 0, 1, 0);
  }

  // The border comes last so that it lies over the body and title bar. An empty title leaves out
  // the bar too.
  void Dialog(double X, double Y, double W, double H, const std::string& title) {
    Fill(X, Y, W, H, 0.05, 0.1, 0.16, 0.7);
    if (!title.empty()) {
      Fill(X, Y, W, 34, 0, 0, 0, 0.5);
      // Centres by a rough 7 units of half width per character: 9 characters in a width of 280
      // start 15 + 77 = 92 units from the left edge.
      Text(title, X + 15 + std::round(W / 2 - 7.0 * title.size()), Y + 8, 0, 1, 0);
    }
    Border(X, Y, std::round(W * 1.008) + 6, std::round(H * 1.01));
  }

  double k;
  Canvas cv;
  // Owns its surfaces; the destructor releases them.
  std::map<std::string, cairo_surface_t*> tex;
  cairo_surface_t* fontMask;
};

}  // namespace

void WriteSkinMock(const std::filesystem::path& png) {
  Mock m(1.27, MakeSkin());
  cairo_t* c = m.cr();
  // A felt-green table under the dialogs.
  cairo_pattern_t* g = cairo_pattern_create_radial(400 * m.k, 300 * m.k, 50, 400 * m.k, 300 * m.k, 600 * m.k);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.12, 0.42, 0.22);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.03, 0.14, 0.07);
  cairo_set_source(c, g);
  // Painted before the dialogs because they are translucent and let the table show through.
  cairo_paint(c);
  cairo_pattern_destroy(g);

  m.Dialog(260, 80, 280, 410, "Hauptm\xFCn\xFC");
  const char* caps[] = {"Neues Spiel", "Spiel laden", "Highscore", "Einstellungen", "Hilfe/Info", "Ende"};
  const int ys[] = {50, 100, 150, 200, 250, 350};
  // The second button is shown in its hover state.
  for (int i = 0; i < 6; ++i) m.Button(caps[i], 300, 80 + ys[i], 200, 40, i == 1);

  m.Dialog(20, 80, 220, 300, "Optionen");
  m.Quad("check2.bmp", 40, 130, 25, 25, 0.7);
  m.Text("Mit Kontra", 70, 134, 0, 1, 0);
  m.Quad("check1.bmp", 40, 165, 25, 25, 0.7);
  m.Text("Mit Re", 70, 169, 0, 1, 0);
  // Edit field with caret.
  m.Quad("edit.bmp", 40, 210, 5, 30, 0.7, 0, 0, 0.2, 1);
  // The end pieces keep their width of 5 units and only the middle 60 % of the picture stretches,
  // so a field of another length keeps its ends undistorted. The knob below is cut the same way,
  // vertically.
  m.Quad("edit.bmp", 45, 210, 170, 30, 0.7, 0.2, 0, 0.8, 1);
  m.Quad("edit.bmp", 215, 210, 5, 30, 0.7, 0.8, 0, 1, 1);
  m.Text("Spieler-1", 40, 216, 0, 1, 0);
  // List with arrows and knob.
  m.Fill(40, 255, 150, 110, 0, 0, 0, 0.4 * 0.7);
  m.Fill(40, 283, 150, 24, 0.5, 0.5, 1, 0.4 * 0.7);
  m.Text("Spiel 1", 44, 260, 0, 1, 0);
  m.Text("Spiel 2", 44, 284, 1, 1, 1);
  m.Text("\xC4rger \xD6l \xDC", 44, 308, 0, 1, 0);
  m.Quad("list1.bmp", 198, 257, 25, 25, 0.7);
  m.Quad("list2.bmp", 198, 338, 25, 25, 0.7);
  m.Quad("updown.bmp", 200, 290, 22, 5, 0.7, 0, 0.8, 1, 1);
  m.Quad("updown.bmp", 200, 295, 22, 20, 0.7, 0, 0.2, 1, 0.8);
  m.Quad("updown.bmp", 200, 315, 22, 5, 0.7, 0, 0, 1, 0.2);

  m.Dialog(560, 80, 220, 120, "Bock");
  m.Quad("list3.bmp", 566, 130, 25, 25, 0.7);
  m.Fill(592, 130, 160, 25, 0, 0, 0, 0.28);
  m.Text("Eine Runde", 600, 130, 0, 1, 0);
  m.Quad("list4.bmp", 756, 130, 25, 25, 0.7);
  m.Text("Dimmed -12", 570, 165, 0.08, 0.16, 0.16);

  // Corner bar and the screen frame.
  const char* icons[] = {"c_minim.bmp", "c_move.bmp", "c_option.bmp", "c_exit.bmp"};
  for (int i = 0; i < 4; ++i) m.Quad(icons[i], 701 + 25 * i, 6, 25, 25, 0.7);
  m.Quad("c_size.bmp", 776, 577, 25, 25, 0.7);
  // With a width of 810 the right strip covers 802 to 807, ending at the canvas edge.
  m.Border(0, 0, 810, 607);
  m.Text("Karo Herz Pik Kreuz 18 20 22 23 24", 20, 540, 0.8, 0.8, 0);
  WritePng(png, m.cv.image());
}

}  // namespace gen
