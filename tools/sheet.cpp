/*
 * Lays out pictures on a grey canvas, each with its name below, and writes the canvas as a PNG.
 * Blit and Label do the drawing for all sheets; the skin sheet flows pictures of different sizes
 * into rows, while the general sheet uses a fixed grid. For the music sheet, Spectrogram turns
 * each composed piece into a picture by running Fft on one window of samples per column.
 */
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
  // The source is set after translate and scale because cairo fixes its position and size by the
  // matrix in force at this moment.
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
    // The row breaks at 860 to leave the column from 870 on free for the font atlas, which is
    // drawn last.
    if (x + w > 860) {
      x = 10;
      y += rowH + 30;
      rowH = 0;
    }
    Blit(cr, ni.img, x, y, sc);
    // Drops the eight characters of "panelux/".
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
  // The box may be at most 1784 wide, or no column fits and the next line divides by zero. A box
  // of 200 gives 1800 / 216 = 8 columns, and 33 pictures then need (33 + 7) / 8 = 5 rows.
  const int cols = int(1800 / (box + 16));
  const int rows = int((list.size() + cols - 1) / cols);
  Canvas cv(1800, int(rows * (box + 34) + 10));
  cairo_t* cr = cv.cr();
  SetRgb(cr, 0x555a60);
  cairo_paint(cr);
  for (std::size_t i = 0; i < list.size(); ++i) {
    const auto& ni = list[i];
    // The tighter side decides, so proportions are kept: 160 x 260 in a box of 200 is scaled by
    // 0.77 to about 123 x 200.
    const double sc = std::min(box / ni.img.w, box / ni.img.h);
    const double x = 10 + double(i % cols) * (box + 16), y = 10 + double(i / cols) * (box + 34);
    Blit(cr, ni.img, x, y, sc);
    Label(cr, x, y + box + 15, ni.file);
  }
  WritePng(png, cv.image());
}

}  // namespace gen

#include <complex>

#include "music.h"

namespace gen {

namespace {
// Radix-2 transform in place; the length must be a power of two.
void Fft(std::vector<std::complex<double>>& a) {
  const std::size_t n = a.size();
  for (std::size_t i = 1, j = 0; i < n; ++i) {
    std::size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    // j is i with its bits reversed, so for length 8 entry 1 changes places with 4. Testing i < j
    // swaps each pair once, not back again.
    if (i < j) std::swap(a[i], a[j]);
  }
  for (std::size_t len = 2; len <= n; len <<= 1) {
    const double ang = -2 * M_PI / double(len);
    const std::complex<double> w(std::cos(ang), std::sin(ang));
    for (std::size_t i = 0; i < n; i += len) {
      std::complex<double> wn(1);
      for (std::size_t j = 0; j < len / 2; ++j) {
        const auto u = a[i + j], v = a[i + j + len / 2] * wn;
        a[i + j] = u + v;
        a[i + j + len / 2] = u - v;
        wn *= w;
      }
    }
  }
}
}  // namespace

Image Spectrogram(const Track& t, int width, int height) {
  Image img(width, height);
  const std::size_t n = 4096;
  const std::size_t hop = std::max<std::size_t>(1, (t.size() - n) / std::size_t(width));
  for (int x = 0; x < width; ++x) {
    std::vector<std::complex<double>> a(n);
    for (std::size_t i = 0; i < n; ++i) {
      const std::size_t k = std::size_t(x) * hop + i;
      // A Hann window fades both ends of the block, so that its cut edges do not smear over the
      // spectrum.
      const double w = 0.5 - 0.5 * std::cos(2 * M_PI * double(i) / double(n));
      a[i] = k < t.size() ? (t.l[k] + t.r[k]) * 0.5 * w : 0.0;
    }
    Fft(a);
    for (int y = 0; y < height; ++y) {
      // Log frequency from 40 Hz to 8 kHz.
      const double f = 40 * std::pow(200.0, double(height - 1 - y) / (height - 1));
      // At 44100 samples a second, 8000 Hz falls in bin 743 and 40 Hz in bin 3. The cap stays in
      // the lower half, as the upper mirrors it for real input.
      const std::size_t bin = std::min(n / 2 - 1, std::size_t(f * double(n) / t.rate));
      const double db = 20 * std::log10(std::abs(a[bin]) + 1e-9);
      // Maps -10..50 dB to 0..1, so 20 dB gives 0.5. The 1e-9 above keeps the logarithm finite in
      // silence.
      const double v = std::clamp((db + 10) / 60, 0.0, 1.0);
      img.set(x, y, Rgb{std::uint8_t(255 * v), std::uint8_t(255 * v * v), std::uint8_t(80 * (1 - v))});
    }
  }
  // The peak level along the bottom rows, in white.
  for (int x = 0; x < width; ++x) {
    float peak = 0;
    for (std::size_t k = std::size_t(x) * hop; k < std::min(t.size(), std::size_t(x + 1) * hop); ++k)
      peak = std::max({peak, std::abs(t.l[k]), std::abs(t.r[k])});
    const int h = int(peak * 40);
    for (int y = 0; y < h; ++y) img.set(x, height - 1 - y, Rgb{255, 255, 255});
  }
  return img;
}

void WriteMusicSheet(const std::filesystem::path& png) {
  Canvas cv(1720, 8 * 230);
  cairo_t* cr = cv.cr();
  SetRgb(cr, 0x555a60);
  cairo_paint(cr);
  for (int p = 1; p <= 8; ++p) {
    Blit(cr, Spectrogram(Compose(p), 1700, 200), 10, 10 + (p - 1) * 230, 1.0);
    Label(cr, 10, 10 + (p - 1) * 230 + 215, MusicFile(p));
  }
  WritePng(png, cv.image());
}

}  // namespace gen
