/*
 * Draws playing cards with cairo: single faces, a sheet with a whole deck, and card backs. Suits
 * run from 1 to 4 and values from 1 to 8, and the lookup tables are indexed with them unchecked,
 * so callers must stay in range. Drawing uses fixed design units that CardFace and CardBack scale
 * to the requested pixels. Pip is the shared building block: it draws one suit symbol around the
 * origin, and callers move, turn or clip the context around it.
 */
#include "cards.h"

#include <cmath>
#include <string>

#include "draw.h"

namespace gen {

namespace {

constexpr double kW = 200, kH = 325;  // design units of a card face

// Only adds the glyph's outline to the path, centred on the origin; the caller chooses the colour
// and fills. That lets Pip and CardBack paint the same shape differently.
void FontGlyph(cairo_t* cr, const char* utf8, const char* font, double size) {
  cairo_save(cr);
  cairo_set_font_face(cr, Font(font));
  cairo_set_font_size(cr, 1.0);
  cairo_text_extents_t te;
  cairo_text_extents(cr, utf8, &te);
  // Measured at font size 1, so this factor makes the visible ink exactly size units high,
  // whatever space the font leaves around the glyph.
  const double k = size / te.height;
  cairo_scale(cr, k, k);
  cairo_move_to(cr, -te.x_bearing - te.width / 2, -te.y_bearing - te.height / 2);
  cairo_text_path(cr, utf8);
  // Undoes the scale and font but keeps the path, since cairo's saved state does not include it.
  cairo_restore(cr);
}

// Path only, starting at the lower tip at (0, h). The right side mirrors the left, so a change to
// one curve needs its twin changed too.
void Heart(cairo_t* cr, double s) {
  const double h = s / 2;
  cairo_move_to(cr, 0, h);
  cairo_curve_to(cr, -h * 0.35, h * 0.55, -h * 1.05, h * 0.05, -h * 1.0, -h * 0.42);
  cairo_curve_to(cr, -h * 0.95, -h * 0.95, -h * 0.25, -h * 1.1, 0, -h * 0.58);
  cairo_curve_to(cr, h * 0.25, -h * 1.1, h * 0.95, -h * 0.95, h * 1.0, -h * 0.42);
  cairo_curve_to(cr, h * 1.05, h * 0.05, h * 0.35, h * 0.55, 0, h);
  cairo_close_path(cr);
}

// Fits the symbol into about -h to h around the origin and uses its own colours, not SuitColour.
// Line width, cap and join stay changed afterwards, so callers wrap it in a save and restore.
void GermanPip(cairo_t* cr, int suit, double s) {
  const double h = s / 2;
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, s * 0.045);
  switch (suit) {
    case 1: {  // Eichel: the nut below, the scaly cup above, a short stem
      cairo_save(cr);
      cairo_translate(cr, 0, h * 0.22);
      // An ellipse is a unit circle under an uneven scale. The scale is undone before the outline
      // is stroked, or the line would be thicker one way than the other.
      cairo_scale(cr, h * 0.62, h * 0.78);
      cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
      cairo_restore(cr);
      SetRgb(cr, 0xc07a30);
      cairo_fill_preserve(cr);
      SetRgb(cr, 0x5a3210);
      cairo_stroke(cr);
      // Drawn after the nut, so the cup hides its upper end.
      cairo_move_to(cr, -h * 0.72, -h * 0.12);
      cairo_curve_to(cr, -h * 0.75, -h * 0.7, h * 0.75, -h * 0.7, h * 0.72, -h * 0.12);
      cairo_curve_to(cr, h * 0.3, 0, -h * 0.3, 0, -h * 0.72, -h * 0.12);
      cairo_close_path(cr);
      SetRgb(cr, 0x6b4a22);
      cairo_fill_preserve(cr);
      SetRgb(cr, 0x3a2408);
      cairo_stroke(cr);
      // Five slanting strokes from -0.5h to 0.5h across the cup, gathered in one path and stroked
      // together.
      for (int k = -2; k <= 2; ++k) {
        cairo_move_to(cr, k * h * 0.25, -h * 0.52);
        cairo_line_to(cr, k * h * 0.25 + h * 0.12, -h * 0.1);
      }
      SetRgb(cr, 0x3a2408);
      cairo_set_line_width(cr, s * 0.025);
      cairo_stroke(cr);
      cairo_move_to(cr, 0, -h * 0.55);
      cairo_line_to(cr, h * 0.08, -h * 0.98);
      cairo_set_line_width(cr, s * 0.08);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      cairo_stroke(cr);
      break;
    }
    case 2: {  // Grün: a leaf with its vein and stem
      cairo_move_to(cr, 0, h * 0.72);
      cairo_curve_to(cr, -h * 1.05, h * 0.35, -h * 0.8, -h * 0.6, 0, -h * 1.0);
      cairo_curve_to(cr, h * 0.8, -h * 0.6, h * 1.05, h * 0.35, 0, h * 0.72);
      cairo_close_path(cr);
      SetRgb(cr, 0x2f9a3c);
      cairo_fill_preserve(cr);
      SetRgb(cr, 0x155a1c);
      cairo_stroke(cr);
      cairo_move_to(cr, 0, h * 1.0);
      cairo_line_to(cr, 0, -h * 0.75);
      // Three pairs of side veins at y = -0.45h, -0.07h and 0.31h; each pair meets the middle vein
      // a little lower, so they point upwards.
      for (int k = 0; k < 3; ++k) {
        const double y = -h * 0.45 + k * h * 0.38;
        cairo_move_to(cr, 0, y + h * 0.18);
        cairo_line_to(cr, -h * 0.42, y - h * 0.05);
        cairo_move_to(cr, 0, y + h * 0.18);
        cairo_line_to(cr, h * 0.42, y - h * 0.05);
      }
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      cairo_set_line_width(cr, s * 0.035);
      cairo_stroke(cr);
      break;
    }
    case 3:  // Herz
      Heart(cr, s * 0.95);
      SetRgb(cr, 0xd42020);
      cairo_fill_preserve(cr);
      SetRgb(cr, 0x7a0c0c);
      cairo_stroke(cr);
      break;
    // Suit 4, and the branch for a number outside 1 to 3.
    default: {  // Schellen: a round bell with its band and slit
      cairo_arc(cr, 0, h * 0.08, h * 0.8, 0, 2 * M_PI);
      SetRgb(cr, 0xe8b020);
      cairo_fill_preserve(cr);
      SetRgb(cr, 0x8a5a00);
      cairo_stroke(cr);
      // Goes over the filled bell and before the slit, so the slit stays on top.
      cairo_rectangle(cr, -h * 0.8, -h * 0.12, h * 1.6, h * 0.24);
      SetRgb(cr, 0xc23a18);
      cairo_fill(cr);
      cairo_arc(cr, 0, h * 0.5, h * 0.14, 0, 2 * M_PI);
      SetRgb(cr, 0x3a2400);
      cairo_fill(cr);
      cairo_move_to(cr, 0, h * 0.6);
      cairo_line_to(cr, 0, h * 0.86);
      cairo_set_line_width(cr, s * 0.05);
      cairo_stroke(cr);
      cairo_arc(cr, 0, -h * 0.8, h * 0.16, 0, 2 * M_PI);
      SetRgb(cr, 0x8a5a00);
      cairo_set_line_width(cr, s * 0.05);
      cairo_stroke(cr);
      break;
    }
  }
  // Leaves no current point behind, since cairo would join it by a line to the next arc.
  cairo_new_path(cr);
}

// Value labels: Bube/Dame in French, Unter/Ober in German; As and Daus
// both "A".
const char* ValueLabel(Deck deck, int value) {
  // Ten stands after the king, as in the Skat order of tricks, so value 7 is "10" and value 4 is
  // the Bube or Unter.
  static const char* fr[] = {"7", "8", "9", "B", "D", "K", "10", "A"};
  static const char* de[] = {"7", "8", "9", "U", "O", "K", "10", "A"};
  return (deck == Deck::French ? fr : de)[value - 1];
}

// Pip positions of the number cards, in design units, with whether the pip
// stands upside down (the lower half).
struct PipAt {
  // Centre of the symbol. Whether it is turned follows from y in PipAtPlace.
  double x, y;
};

// Expects 7 to 10, with 10 as the default branch. Two side columns carry most of the pips, and the
// middle column takes the rest.
std::vector<PipAt> PipLayout(int count) {
  const double l = 68, r = 132, c = 100;
  const double y0 = 80, y1 = 245;
  std::vector<PipAt> v;
  auto col = [&](double x, int n) {
    // Spreads n pips evenly from y0 to y1: three give 80, 162.5 and 245, four give 80, 135, 190
    // and 245. n must be at least 2, as it divides by n - 1.
    for (int i = 0; i < n; ++i) v.push_back({x, y0 + (y1 - y0) * i / (n - 1)});
  };
  switch (count) {
    case 7:
      col(l, 3); col(r, 3);
      // Halfway between the first two rows, (80 + 162.5) / 2 = 121.25.
      v.push_back({c, (y0 + (y0 + y1) / 2) / 2});
      break;
    case 8:
      col(l, 3); col(r, 3);
      v.push_back({c, (y0 + (y0 + y1) / 2) / 2});
      v.push_back({c, (y1 + (y0 + y1) / 2) / 2});
      break;
    case 9:
      col(l, 4); col(r, 4);
      v.push_back({c, (y0 + y1) / 2});
      break;
    default:
      col(l, 4); col(r, 4);
      // A sixth of the height is half a row step with four rows: 107.5 lies midway between 80 and
      // 135, and 217.5 mirrors it below.
      v.push_back({c, y0 + (y1 - y0) / 6});
      v.push_back({c, y1 - (y1 - y0) / 6});
      break;
  }
  return v;
}

void PipAtPlace(cairo_t* cr, Deck deck, int suit, double x, double y, double size) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  // The margin of 1 keeps pips on the middle line, y = 162.5, upright despite rounding.
  if (y > kH / 2 + 1) cairo_rotate(cr, M_PI);
  Pip(cr, deck, suit, size);
  cairo_restore(cr);
}

// Draws the top left corner only; CardFace turns the context for the opposite one.
void CornerIndex(cairo_t* cr, Deck deck, int suit, int value) {
  const char* label = ValueLabel(deck, value);
  // The bold face, narrowed a little so that "10" fits the corner.
  cairo_set_font_face(cr, Font("DejaVuSans-Bold.ttf"));
  cairo_matrix_t fm;
  // A font matrix can scale the two directions apart, which a plain font size cannot: 37.7 wide by
  // 46 high.
  cairo_matrix_init_scale(&fm, 46 * 0.82, 46);
  cairo_set_font_matrix(cr, &fm);
  cairo_text_extents_t te;
  cairo_text_extents(cr, label, &te);
  SetRgb(cr, SuitColour(deck, suit));
  // Centres the label on x = 25 and puts the top of its ink at y = 14, so "10" and "7" share one
  // axis.
  cairo_move_to(cr, 25 - te.x_bearing - te.width / 2, 14 - te.y_bearing);
  cairo_show_text(cr, label);
  cairo_save(cr);
  // Measured from the label's real height: the 28 unit symbol starts about 6 below the label.
  cairo_translate(cr, 25, 14 + te.height + 20);
  Pip(cr, deck, suit, 28);
  cairo_restore(cr);
}

// Court cards: a framed panel with a headdress over a large suit symbol,
// mirrored in the lower half like a double-headed picture.
void Headdress(cairo_t* cr, int value, unsigned colour) {
  // Drawn around the origin at its own scale; CourtPanel places and shrinks it. Values other than
  // 5 and 6 get the beret.
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  if (value == 6) {  // König: five-pointed crown
    cairo_move_to(cr, -38, 18);
    cairo_line_to(cr, -44, -22);
    cairo_line_to(cr, -22, -2);
    cairo_line_to(cr, 0, -30);
    cairo_line_to(cr, 22, -2);
    cairo_line_to(cr, 44, -22);
    cairo_line_to(cr, 38, 18);
    cairo_close_path(cr);
  } else if (value == 5) {  // Dame / Ober: a tiara of three pearls
    cairo_move_to(cr, -36, 16);
    cairo_curve_to(cr, -36, -8, -20, -16, 0, -18);
    cairo_curve_to(cr, 20, -16, 36, -8, 36, 16);
    cairo_close_path(cr);
  } else {  // Bube / Unter: a beret with a feather
    cairo_move_to(cr, -40, 14);
    cairo_curve_to(cr, -44, -14, 30, -22, 42, 6);
    cairo_line_to(cr, 40, 14);
    cairo_close_path(cr);
  }
  SetRgb(cr, 0xf2c230);
  cairo_fill_preserve(cr);
  SetRgb(cr, 0x7a5a10);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  if (value == 6) {
    // The same points as in the outline above, so the balls sit on the tips; the two must be
    // changed together.
    const double tips[3][2] = {{-44, -22}, {0, -30}, {44, -22}};
    for (const auto& t : tips) {
      cairo_arc(cr, t[0], t[1], 5, 0, 2 * M_PI);
      SetRgb(cr, colour);
      cairo_fill(cr);
    }
  } else if (value == 5) {
    for (int k = -1; k <= 1; ++k) {
      // The middle pearl is at y = -14 and the outer two at -8, following the curve of the tiara.
      cairo_arc(cr, k * 18, -14 + std::abs(k) * 6, 6, 0, 2 * M_PI);
      SetRgb(cr, 0xfaf6ee);
      cairo_fill_preserve(cr);
      SetRgb(cr, 0x7a5a10);
      cairo_set_line_width(cr, 2);
      cairo_stroke(cr);
    }
  } else {
    cairo_move_to(cr, 20, -10);
    cairo_curve_to(cr, 40, -40, 62, -38, 70, -44);
    cairo_curve_to(cr, 60, -24, 44, -14, 26, -4);
    cairo_close_path(cr);
    SetRgb(cr, colour);
    cairo_fill(cr);
  }
  // Band under the headdress.
  cairo_rectangle(cr, -40, 14, 80, 8);
  SetRgb(cr, colour);
  cairo_fill(cr);
}

void CourtPanel(cairo_t* cr, Deck deck, int suit, int value) {
  const unsigned col = SuitColour(deck, suit);
  const double x0 = 50, y0 = 30, x1 = kW - 50, y1 = kH - 30;
  RoundRect(cr, x0, y0, x1 - x0, y1 - y0, 10);
  // The suit colour at a tenth of full strength, so the paper still shows through.
  cairo_set_source_rgba(cr, ((col >> 16) & 255) / 255.0, ((col >> 8) & 255) / 255.0, (col & 255) / 255.0, 0.10);
  cairo_fill_preserve(cr);
  SetRgb(cr, col);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  cairo_move_to(cr, x0 + 8, kH / 2);
  cairo_line_to(cr, x1 - 8, kH / 2);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  // The second pass turns the context by half a circle about the card's centre, so both figures
  // come from the same coordinates.
  for (int half = 0; half < 2; ++half) {
    cairo_save(cr);
    cairo_translate(cr, kW / 2, kH / 2);
    cairo_rotate(cr, half * M_PI);
    // Back up to the card's edge: from here x counts from the middle and y from the top. The
    // figure ends at y = 150, short of the dividing line at 162.5.
    cairo_translate(cr, 0, -kH / 2);
    // Shoulders in the suit's colour with the suit on the chest.
    cairo_move_to(cr, -44, 150);
    cairo_curve_to(cr, -44, 118, -30, 108, 0, 108);
    cairo_curve_to(cr, 30, 108, 44, 118, 44, 150);
    cairo_close_path(cr);
    SetRgb(cr, col);
    cairo_fill(cr);
    cairo_move_to(cr, -14, 108);
    cairo_line_to(cr, 0, 126);
    cairo_line_to(cr, 14, 108);
    cairo_close_path(cr);
    SetRgb(cr, 0xfaf6ee);
    cairo_fill(cr);
    // A pale disc under the symbol, which would vanish against shoulders of its own colour.
    cairo_arc(cr, 0, 138, 11, 0, 2 * M_PI);
    SetRgb(cr, 0xfaf6ee);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, 0, 138);
    Pip(cr, deck, suit, 15);
    cairo_restore(cr);
    // Painted before the face, which then covers the inner part and leaves hair at both sides.
    if (deck == Deck::French && value == 5) {  // the queen's hair
      for (int e = -1; e <= 1; e += 2) {
        cairo_save(cr);
        cairo_translate(cr, e * 15, 92);
        cairo_scale(cr, 9, 19);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        SetRgb(cr, 0x6a3a1a);
        cairo_fill(cr);
      }
    }
    // The face.
    cairo_arc(cr, 0, 86, 19, 0, 2 * M_PI);
    SetRgb(cr, 0xf2cfae);
    cairo_fill_preserve(cr);
    SetRgb(cr, 0x8a5a3a);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    for (int e = -1; e <= 1; e += 2) {
      cairo_arc(cr, e * 7, 83, 2.2, 0, 2 * M_PI);
      SetRgb(cr, 0x2a1a10);
      cairo_fill(cr);
    }
    cairo_move_to(cr, -6, 93);
    cairo_curve_to(cr, -3, 96, 3, 96, 6, 93);
    SetRgb(cr, 0xa03a30);
    cairo_set_line_width(cr, 1.8);
    cairo_stroke(cr);
    // Painted after the face so that it lies over the chin; its upper curve runs just below the
    // mouth.
    if (value == 6) {  // the king's beard
      cairo_move_to(cr, -17, 92);
      cairo_curve_to(cr, -14, 112, 14, 112, 17, 92);
      cairo_curve_to(cr, 8, 100, -8, 100, -17, 92);
      cairo_close_path(cr);
      SetRgb(cr, 0x8a6a4a);
      cairo_fill(cr);
    }
    cairo_save(cr);
    cairo_translate(cr, 0, 62);
    // At this scale the band spans about y = 71 to 76, across the forehead of a face that begins
    // at 67.
    cairo_scale(cr, 0.62, 0.62);
    Headdress(cr, value, col);
    cairo_restore(cr);
    cairo_restore(cr);
  }
}

}  // namespace

unsigned SuitColour(Deck deck, int suit) {
  // Four colours, as in tournament decks: black, green, red, orange.
  static const unsigned fr[] = {0x1a1a1a, 0x1c8a36, 0xd01c1c, 0xe88a00};
  // Differs from the French table in suits 1 and 4, to go with the brown acorn and the yellow
  // bell.
  static const unsigned de[] = {0x7a4a1a, 0x1c8a36, 0xd01c1c, 0xd89a00};
  return (deck == Deck::French ? fr : de)[suit - 1];
}

// Draws centred on the origin, about size units high, and paints at once. Only the French symbols
// take their colour from SuitColour.
void Pip(cairo_t* cr, Deck deck, int suit, double size) {
  if (deck == Deck::German) {
    GermanPip(cr, suit, size);
    return;
  }
  // The order must match SuitColour, as both are indexed by suit - 1.
  static const char* glyphs[] = {"\xE2\x99\xA3", "\xE2\x99\xA0", "\xE2\x99\xA5", "\xE2\x99\xA6"};
  FontGlyph(cr, glyphs[suit - 1], "DejaVuSans.ttf", size);
  SetRgb(cr, SuitColour(deck, suit));
  cairo_fill(cr);
}

Image CardFace(Deck deck, int suit, int value, int w, int h) {
  Canvas cv(w, h);
  cairo_t* cr = cv.cr();
  // The two directions scale apart. At 64 x 128 they are 0.32 and 0.39, so the picture is
  // stretched until the texture is mapped back onto a card.
  cairo_scale(cr, w / kW, h / kH);
  // Paper with a faint edge, so that overlapping cards stay apart.
  cairo_pattern_t* g = VGradient(0, 0xfffdf7, kH, 0xf1ece0);
  cairo_set_source(cr, g);
  cairo_paint(cr);
  cairo_pattern_destroy(g);
  // Inset by half the line width, so the whole stroke, from 0 to 3 units, stays on the card.
  cairo_rectangle(cr, 1.5, 1.5, kW - 3, kH - 3);
  SetRgb(cr, 0x8c8a84);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);

  for (int corner = 0; corner < 2; ++corner) {
    cairo_save(cr);
    if (corner == 1) {
      // Moving to the far corner and turning by half a circle maps the bottom right onto the top
      // left that CornerIndex draws.
      cairo_translate(cr, kW, kH);
      cairo_rotate(cr, M_PI);
    }
    CornerIndex(cr, deck, suit, value);
    cairo_restore(cr);
  }
  // Values 1 to 3 are the 7, 8 and 9, hence value + 6, while the 10 is value 7. Value 8 is the ace
  // with one large symbol, which leaves 4 to 6 as court cards.
  if (value <= 3 || value == 7) {
    const int count = value == 7 ? 10 : value + 6;
    for (const PipAt& p : PipLayout(count)) PipAtPlace(cr, deck, suit, p.x, p.y, 40);
  } else if (value == 8) {
    cairo_save(cr);
    cairo_translate(cr, kW / 2, kH / 2);
    Pip(cr, deck, suit, 110);
    cairo_restore(cr);
  } else {
    CourtPanel(cr, deck, suit, value);
  }
  return cv.image();
}

Image CardSheet(Deck deck, int faceW, int faceH) {
  Image sheet(faceW * 4, faceH * 8);
  for (int suit = 1; suit <= 4; ++suit)
    for (int value = 1; value <= 8; ++value) {
      const Image face = CardFace(deck, suit, value, faceW, faceH);
      // Both axes run backwards: suit 1 is the rightmost column and value 8 the top row. With
      // faces of 64 x 128, suit 1 value 8 lies at (192, 0) and suit 4 value 1 at (0, 896). Texture
      // coordinates must follow this order.
      const int ox = (4 - suit) * faceW, oy = (8 - value) * faceH;
      for (int y = 0; y < faceH; ++y)
        for (int x = 0; x < faceW; ++x) {
          const auto* p = face.at(x, y);
          sheet.set(ox + x, oy + y, Rgb{p[0], p[1], p[2]});
        }
    }
  return sheet;
}

// design must be 0 to 2, as it indexes both colour tables.
Image CardBack(int design, int w, int h) {
  Canvas cv(w, h);
  cairo_t* cr = cv.cr();
  cairo_scale(cr, w / kW, h / kH);
  static const unsigned base[] = {0x1d3f8a, 0x9a1d25, 0x1d6a45};
  static const unsigned light[] = {0x4f7fd8, 0xe0545a, 0x52b07f};
  SetRgb(cr, 0xf6f3ea);
  cairo_paint(cr);
  RoundRect(cr, 12, 12, kW - 24, kH - 24, 8);
  SetRgb(cr, base[design]);
  cairo_fill_preserve(cr);
  // Saved before clipping so that the restore after the pattern lifts the clip again. The clip
  // uses the path kept by the fill, so the pattern can run past the panel without showing there.
  cairo_save(cr);
  cairo_clip(cr);
  SetRgb(cr, light[design]);
  cairo_set_line_width(cr, 2.2);
  if (design == 0) {  // diamond lattice
    // Starts one card height to the left, because a line moves kH sideways on its way down;
    // starting at 0 would leave the lower left without right-leaning lines.
    for (double d = -kH; d < kW + kH; d += 16) {
      cairo_move_to(cr, d, 0);
      cairo_line_to(cr, d + kH, kH);
      cairo_move_to(cr, d, 0);
      cairo_line_to(cr, d - kH, kH);
    }
    cairo_stroke(cr);
  } else if (design == 1) {  // rosettes in rows
    for (double y = 24; y < kH; y += 30)
      for (double x = (int(y / 30) % 2) ? 27 : 12; x < kW; x += 30) {
        // Six flattened circles, turned by 60° each, make the petals. The scale puts them 17 * 0.4
        // = 6.8 from the centre, and it is undone before stroking to keep the line even.
        for (int k = 0; k < 6; ++k) {
          cairo_save(cr);
          cairo_translate(cr, x, y);
          cairo_rotate(cr, k * M_PI / 3);
          cairo_scale(cr, 1, 0.4);
          cairo_arc(cr, 0, -17, 8, 0, 2 * M_PI);
          cairo_restore(cr);
          cairo_stroke(cr);
        }
      }
  } else {  // diagonal bands
    for (double d = -kH; d < kW + kH; d += 22) {
      cairo_move_to(cr, d, 0);
      // Leans by 0.6 of the height, 195 units, so the bands are steeper than the lattice.
      cairo_line_to(cr, d + kH * 0.6, kH);
    }
    cairo_set_line_width(cr, 7);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
  SetRgb(cr, 0xf6f3ea);
  cairo_set_line_width(cr, 3);
  RoundRect(cr, 20, 20, kW - 40, kH - 40, 6);
  cairo_stroke(cr);
  // A medallion in the middle: the four suits around a ring.
  cairo_arc(cr, kW / 2, kH / 2, 44, 0, 2 * M_PI);
  SetRgb(cr, base[design]);
  cairo_fill_preserve(cr);
  SetRgb(cr, 0xf6f3ea);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  for (int s = 1; s <= 4; ++s) {
    cairo_save(cr);
    // Starts at the top and goes clockwise, as y points down: suit 1 above, 2 right, 3 below, 4
    // left.
    const double a = (s - 1) * M_PI / 2 - M_PI / 2;
    cairo_translate(cr, kW / 2 + 22 * std::cos(a), kH / 2 + 22 * std::sin(a));
    static const char* glyphs[] = {"\xE2\x99\xA3", "\xE2\x99\xA0", "\xE2\x99\xA5", "\xE2\x99\xA6"};
    // Uses the bare outline and not Pip, so the symbols take the paper colour and stand out on the
    // medallion.
    FontGlyph(cr, glyphs[s - 1], "DejaVuSans.ttf", 22);
    SetRgb(cr, 0xf6f3ea);
    cairo_fill(cr);
    cairo_restore(cr);
  }
  return cv.image();
}

}  // namespace gen
