/*
 * Draws the view's pictures and writes them under a data folder. MakeBilder collects them in
 * memory with their relative paths, and WriteBilder picks the file format from each path's ending.
 * Icons, logos and loading screens are drawn with cairo, while table tops are computed pixel by
 * pixel from seeded noise. Tables are made once at full size and halved for the lower detail
 * levels, so the levels show the same pattern.
 */
#include "bilder.h"

#include <cmath>
#include <string>

#include "cards.h"
#include "draw.h"
#include "noise.h"

namespace gen {

namespace {

// Channels are fractions from 0 to 1, so repeated mixing loses nothing to rounding until ToRgb.
struct Col {
  double r, g, b;
};
Col Hex(unsigned h) { return {((h >> 16) & 255) / 255.0, ((h >> 8) & 255) / 255.0, (h & 255) / 255.0}; }
// f = 0 gives a and f = 1 gives b. f is not limited here, so callers keep it in range.
Col Mix(Col a, Col b, double f) { return {a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f}; }
Rgb ToRgb(Col c) {
  auto ch = [](double v) { return std::uint8_t(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
  return {ch(c.r), ch(c.g), ch(c.b)};
}

// A pale chip behind a suit symbol, so that dark suits read on the dark tile.
void ChipPip(cairo_t* cr, double n, Deck deck, int suit) {
  // For a 64 pixel tile the chip is about 42 across and the symbol 27 high, which leaves a pale
  // rim.
  cairo_arc(cr, n / 2, n / 2, n * 0.33, 0, 2 * M_PI);
  SetRgb(cr, 0xf4f0e4);
  cairo_fill(cr);
  cairo_save(cr);
  // Pip draws around the origin, so the origin is moved to the tile's centre.
  cairo_translate(cr, n / 2, n / 2);
  Pip(cr, deck, suit, n * 0.42);
  cairo_restore(cr);
}

void Letters(cairo_t* cr, double n, const char* text, double size) {
  cairo_set_font_face(cr, Font("DejaVuSans-Bold.ttf"));
  cairo_set_font_size(cr, size);
  cairo_text_extents_t te;
  cairo_text_extents(cr, text, &te);
  // Centres the visible ink, not the advance box. The bearings run from the pen position to the
  // ink, so taking them off puts the middle of the letter on n / 2.
  cairo_move_to(cr, n / 2 - te.x_bearing - te.width / 2, n / 2 - te.y_bearing - te.height / 2);
  SetRgb(cr, 0xdaf4f2);
  cairo_show_text(cr, text);
}

// Centres across only; the caller gives the baseline. The text takes the source set beforehand,
// which lets Logo1 pass a gradient.
void CenteredText(cairo_t* cr, const char* font, double size, double cx, double baseline, const char* text) {
  cairo_set_font_face(cr, Font(font));
  cairo_set_font_size(cr, size);
  cairo_text_extents_t te;
  cairo_text_extents(cr, text, &te);
  cairo_move_to(cr, cx - te.x_bearing - te.width / 2, baseline);
  cairo_show_text(cr, text);
}

// A small card drawn as a vector shape for logos and the loading screen.
void MiniCard(cairo_t* cr, double x, double y, double w, double angle, int suit) {
  // Keeps nearly the 200 : 325 shape of a real card, so a width of 26 gives a height of about 42.
  const double h = w / 0.616;
  cairo_save(cr);
  // The origin is the middle of the card's bottom edge, so turning it swings the top and several
  // cards make a fan.
  cairo_translate(cr, x, y);
  cairo_rotate(cr, angle);
  RoundRect(cr, -w / 2, -h, w, h, w * 0.08);
  SetRgb(cr, 0xfbf8f0);
  cairo_fill_preserve(cr);
  SetRgb(cr, 0x6a6a66);
  cairo_set_line_width(cr, w * 0.02);
  cairo_stroke(cr);
  // Half a card up, still in the turned frame, so the symbol sits in the middle and leans with the
  // card.
  cairo_translate(cr, 0, -h / 2);
  Pip(cr, Deck::French, suit, w * 0.55);
  cairo_restore(cr);
}

// The two versions differ only inside the trough, so uncovering the filled one over the empty one
// shows nothing but the bar growing.
Image Loading(bool filled) {
  Canvas cv(300, 150);
  cairo_t* cr = cv.cr();
  cairo_pattern_t* g = VGradient(0, 0x18303a, 150, 0x070d11);
  cairo_set_source(cr, g);
  cairo_paint(cr);
  // The context holds its own reference to the pattern, so this one can be given up once the
  // drawing is done.
  cairo_pattern_destroy(g);
  cairo_rectangle(cr, 1, 1, 298, 148);
  SetRgb(cr, 0x4fb8b4);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  // s - 2.5 runs -1.5, -0.5, 0.5, 1.5, which spaces the cards evenly about x = 52 and tilts them
  // from -0.48 to 0.48 radians.
  for (int s = 1; s <= 4; ++s) MiniCard(cr, 52 + (s - 2.5) * 16, 92, 26, (s - 2.5) * 0.32, s);
  SetRgb(cr, 0xe8f6f4);
  CenteredText(cr, "DejaVuSans-Bold.ttf", 40, 190, 66, "Skat");
  SetRgb(cr, 0x9fd8d4);
  CenteredText(cr, "DejaVuSans.ttf", 15, 190, 90, "Laden...");
  // The progress bar's trough; the filled picture is revealed over it.
  RoundRect(cr, 20, 116, 260, 16, 8);
  SetRgb(cr, 0x0b1519);
  cairo_fill_preserve(cr);
  SetRgb(cr, 0x2c6366);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  if (filled) {
    // Inset by 2 on each side, so the trough's outline stays visible around the bar.
    RoundRect(cr, 22, 118, 256, 12, 6);
    cairo_pattern_t* b = VGradient(118, 0xa6f0ea, 130, 0x2f8f8a);
    cairo_set_source(cr, b);
    cairo_fill(cr);
    cairo_pattern_destroy(b);
  }
  return cv.image();
}

// Logos for the credits page; shown additively, so black is see-through.
Image Logo1() {
  Canvas cv(440, 140);
  cairo_t* cr = cv.cr();
  for (int s = 1; s <= 4; ++s) MiniCard(cr, 70 + (s - 2.5) * 20, 118, 44, (s - 2.5) * 0.3, s);
  cairo_pattern_t* g = VGradient(30, 0xffffff, 105, 0x4fb8b4);
  // Must be set before CenteredText, which leaves the source as it is.
  cairo_set_source(cr, g);
  CenteredText(cr, "DejaVuSans-Bold.ttf", 72, 280, 100, "SKAT");
  cairo_pattern_destroy(g);
  SetRgb(cr, 0x4fb8b4);
  cairo_rectangle(cr, 150, 112, 260, 3);
  cairo_fill(cr);
  return cv.image();
}

Image Logo2() {
  Canvas cv(300, 240);
  cairo_t* cr = cv.cr();
  cairo_arc(cr, 150, 125, 100, 0, 2 * M_PI);
  SetRgb(cr, 0x4fb8b4);
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  // Drawn after the ring, so the cards cover it where they cross.
  for (int s = 1; s <= 4; ++s) MiniCard(cr, 150 + (s - 2.5) * 26, 190, 62, (s - 2.5) * 0.3, s);
  return cv.image();
}

}  // namespace

// Each pixel is computed on its own from its place on the table, so n changes the sharpness and
// not the layout. Designs 0 and 1 are marble, the others wood.
Image Table(int design, int n) {
  // Coordinates of the table plane (7.58 x 5.8), over which the square
  // texture is stretched, so the pattern keeps its proportions.
  Image img(n, n);
  // Two noise fields with seeds of their own for each design keep the fine detail independent of
  // the large shapes.
  const Noise nz(1000 + design);
  const Noise nz2(2000 + design);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      // Samples at pixel centres, so v stays below 5.8 and the plank number below cannot reach 7.
      const double u = (x + 0.5) / n * 7.58, v = (y + 0.5) / n * 5.8;
      Col c;
      if (design <= 1) {
        // Marble: veins where a turbulent sine crosses zero.
        const Col base = Hex(design == 0 ? 0x174a33 : 0x262b36);
        const Col deep = Hex(design == 0 ? 0x0c2c1e : 0x14171e);
        const Col vein = Hex(design == 0 ? 0x9fcfb0 : 0xb4bccb);
        // Veins run across the slab in one direction, bent by turbulence;
        // fainter hair veins cross them; clouds of lighter stone between.
        const double turb = nz.Fbm(u * 0.35, v * 0.35, 6);
        const double m1 = std::sin((u * 0.6 + v * 0.35 + turb * 1.7) * 2.6);
        // The power sets the width of the line. Where the sine is 0.1, a vein has fallen to
        // 0.9^26, about 0.06, but the halo of power 5 is still at 0.59.
        const double veins = std::pow(1 - std::abs(m1), 26.0);
        const double halo = std::pow(1 - std::abs(m1), 5.0);
        const double turb2 = nz2.Fbm(u * 0.5 + 5, v * 0.5, 6);
        const double m2 = std::sin((u * 1.3 - v * 0.8 + turb2 * 2.4) * 3.3);
        const double hair = std::pow(1 - std::abs(m2), 60.0);
        const double cloud = 0.5 + 0.5 * nz2.Fbm(u * 0.5 + 9, v * 0.5, 6);
        c = Mix(deep, base, std::clamp(cloud * 1.3 - 0.15, 0.0, 1.0));
        // Veins go over the finished stone colour. The weights add up to 1.37, so crossings are
        // capped at the pure vein colour.
        c = Mix(c, vein, std::min(1.0, veins * 0.85 + halo * 0.12 + hair * 0.4));
      } else {
        // Wood: planks running across the table, each with its own grain.
        const int planks = 7;
        const double pv = v / 5.8 * planks;
        const int plank = int(pv);
        const double inPlank = pv - plank;
        // Shifts the noise for each plank, so the grain breaks off at a seam.
        const double off = plank * 3.71;
        const Col light = Hex(design == 2 ? 0xc8955a : 0x7a3f22);
        const Col dark = Hex(design == 2 ? 0x8a5a2e : 0x3e1c0e);
        // Noise changes slowly along u and quickly along v, which draws it out into fibres along
        // the plank.
        const double warp = nz.Fbm(u * 0.35 + off, v * 2.4, 5) * 3.0;
        const double ring = 0.5 + 0.5 * std::sin((v * 9 + warp * 2.2 + off) * 3.0);
        const double grain = 0.5 + 0.5 * nz2.Fbm(u * 6 + off, v * 60, 3);
        // The three weights add up to 1, so full ring and full grain give exactly the light
        // colour.
        c = Mix(dark, light, 0.25 + 0.55 * ring + 0.2 * grain);
        // Distance to the nearer long edge, turned back into table units. A plank is 5.8 / 7,
        // about 0.83 wide, so the dark seam takes about 2 pixels on each side at n = 1024.
        const double seam = std::min(inPlank, 1 - inPlank) * (5.8 / planks);
        if (seam < 0.012) c = Mix(c, Hex(0x1a0c04), 0.8);
        // Plank ends, staggered.
        const double endU = std::fmod(u + plank * 2.3, 4.1);
        // Ends repeat every 4.1 units and move by 2.3 per plank: plank 0 has them at u = 0 and
        // 4.1, plank 1 at 1.8.
        if (endU < 0.008) c = Mix(c, Hex(0x1a0c04), 0.6);
      }
      img.set(x, y, ToRgb(c));
    }
  return img;
}

std::vector<NamedImage> MakeBilder() {
  std::vector<NamedImage> v;
  v.push_back({"bilder/laden2.jpg", Loading(false)});
  v.push_back({"bilder/laden1.jpg", Loading(true)});
  for (int s = 1; s <= 4; ++s) {
    v.push_back({"bilder/bf" + std::to_string(s) + ".bmp",
                 TileIcon(64, [s](cairo_t* cr, double n) { ChipPip(cr, n, Deck::French, s); })});
    v.push_back({"bilder/bf" + std::to_string(s) + "d.bmp",
                 TileIcon(64, [s](cairo_t* cr, double n) { ChipPip(cr, n, Deck::German, s); })});
  }
  v.push_back({"bilder/bf5.bmp", TileIcon(64, [](cairo_t* cr, double n) { Letters(cr, n, "N", n * 0.5); })});
  v.push_back({"bilder/bf6.bmp", TileIcon(64, [](cairo_t* cr, double n) { Letters(cr, n, "G", n * 0.5); })});
  v.push_back({"bilder/logo1.jpg", Logo1()});
  v.push_back({"bilder/logo2.jpg", Logo2()});

  // Texture detail 1..3: faces 64 x 128, 128 x 256, 256 x 512 (the card's
  // proportions are stretched onto powers of two); tables 256..1024.
  std::vector<Image> tables;
  // Rendered once outside the detail loop, since the noise is costly per pixel and the smaller
  // sizes derive from these.
  for (int t = 0; t < 4; ++t) tables.push_back(Table(t, 1024));
  for (int d = 1; d <= 3; ++d) {
    const std::string dir = "bilder/" + std::to_string(d) + "/";
    const int fw = 32 << d, fh = 64 << d;
    v.push_back({dir + "kb0.jpg", CardSheet(Deck::French, fw, fh)});
    v.push_back({dir + "kb1.jpg", CardSheet(Deck::German, fw, fh)});
    for (int b = 0; b < 3; ++b) v.push_back({dir + "h" + std::to_string(b) + ".jpg", CardBack(b, fw, fh)});
    // The deck sample is value 4 of suit 1, the Bube or Unter.
    v.push_back({dir + "kbb0.jpg", CardFace(Deck::French, 1, 4, fw, fh)});
    v.push_back({dir + "kbb1.jpg", CardFace(Deck::German, 1, 4, fw, fh)});
    for (int t = 0; t < 4; ++t) {
      Image img = tables[std::size_t(t)];
      // Level 1 is halved twice to 256, level 2 once to 512, and level 3 keeps 1024.
      for (int k = d; k < 3; ++k) img = Half(img);
      v.push_back({dir + "tisch" + std::to_string(t) + ".jpg", img});
      // Starts again from the full table, so the 128 pixel thumbnail is the same in each detail
      // folder.
      Image thumb = tables[std::size_t(t)];
      while (thumb.w > 128) thumb = Half(thumb);
      v.push_back({dir + "tischk" + std::to_string(t) + ".jpg", thumb});
    }
  }
  return v;
}

void WriteBilder(const std::filesystem::path& dataDir) {
  for (const auto& ni : MakeBilder()) {
    const auto& f = ni.file;
    // The length test comes first, because f.size() - 4 would wrap round for a shorter name. Names
    // without this ending are written as JPEG.
    if (f.size() > 4 && f.compare(f.size() - 4, 4, ".bmp") == 0)
      WriteBmp(dataDir / f, ni.img);
    else
      WriteJpeg(dataDir / f, ni.img, 92);
  }
}

}  // namespace gen
