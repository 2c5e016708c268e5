/*
 * Turns one table of looks into the pictures of each opponent's head: a painted face with closed
 * or open mouth, a relief map and a map of how far each point follows the jaw. The face is painted
 * in layers from back to front; the relief and the weights are computed from formulas and packed
 * into colours. All of them use the same head coordinates, so a feature moved in the painting,
 * such as the eyes at (0.17, 0.12), must move in Depth too, and the mouth in Weight as well.
 * HeadPreview puts the parts together as a turned, lit head, and WriteFaces saves the pictures.
 */
#include "faces.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "draw.h"
#include "noise.h"

namespace gen {

namespace {

enum Hair { Short, Long, Bald, Bun, Curly, Bob, Crop };
enum Beard { NoBeard, Full, Moustache, Goatee, Stubble };

// The rows of kLooks fill these fields by position, so their order must match the table. Colours
// are 0xRRGGBB.
struct Look {
  bool female;
  unsigned skin, hair, eyes, lips, shirt;
  Hair hairStyle;
  Beard beard;
  bool glasses;
  // Read against fixed steps: cheeks redden on men below 0.3, wrinkles start at 0.5, crow's feet
  // above 0.6, grey brows and beard above 0.8.
  double age;  // 0 young .. 1 old
  bool earrings;
  Voice voice;
};

// Ten men and ten women of different ages and looks, each with a voice.
const Look kLooks[kOpponents] = {
    {false, 0xe8b894, 0x4a3020, 0x4a7ab0, 0xb86a5a, 0x2a4a7a, Short, NoBeard, false, 0.3, false, {"m3", 42, 160}},
    {true, 0xf0c8a8, 0xc89a48, 0x3a8a5a, 0xc8505a, 0x8a2a4a, Long, NoBeard, false, 0.2, true, {"f2", 58, 165}},
    {false, 0xd8a47c, 0x2a2420, 0x5a4030, 0xa85a4a, 0x3a5a3a, Short, Full, false, 0.5, false, {"m1", 30, 145}},
    {true, 0xe0b090, 0x7a2a1a, 0x4a6a9a, 0xc04050, 0x2a6a6a, Bob, NoBeard, true, 0.4, false, {"f1", 52, 155}},
    {false, 0xf0c8a8, 0x9a9a9a, 0x5a7a9a, 0xb87a6a, 0x5a4a3a, Bald, Moustache, true, 0.85, false, {"m2", 24, 135}},
    {true, 0xc08a64, 0x1a1410, 0x4a3020, 0xa84050, 0xc07a1a, Curly, NoBeard, false, 0.25, true, {"f4", 62, 170}},
    {false, 0xe8bc98, 0xb07a3a, 0x4a8a6a, 0xb86a5a, 0x6a2a2a, Crop, Stubble, false, 0.2, false, {"m4", 48, 175}},
    {true, 0xf4d0b4, 0xdac080, 0x5a8ab0, 0xd06070, 0x4a3a7a, Bun, NoBeard, false, 0.35, false, {"f3", 64, 160}},
    {false, 0x9a6848, 0x141010, 0x3a2818, 0x8a4a40, 0xd8d8d0, Short, Goatee, false, 0.35, false, {"m6", 36, 165}},
    {true, 0xe8bc9c, 0xa0a0a8, 0x6a7a8a, 0xb86070, 0x3a4a5a, Bun, NoBeard, true, 0.9, false, {"f5", 46, 130}},
    {false, 0xe0b08c, 0x5a3a1a, 0x5a6a3a, 0xb06a58, 0x1a3a5a, Curly, Full, false, 0.4, false, {"m7", 38, 150}},
    {true, 0xd8a27e, 0x3a2012, 0x3a2818, 0xb03a48, 0x1a6a4a, Long, NoBeard, false, 0.3, true, {"f2", 50, 160}},
    {false, 0xf2cab0, 0xd8b060, 0x4a7ab0, 0xc07a6a, 0x7a6a2a, Short, NoBeard, true, 0.15, false, {"m5", 55, 180}},
    {true, 0xb88060, 0x201410, 0x3a2818, 0x98404a, 0x9a3a1a, Bob, NoBeard, false, 0.2, true, {"f4", 56, 165}},
    {false, 0xe8b894, 0xd0d0d0, 0x6a8aa0, 0xb07a6a, 0x2a2a3a, Crop, Full, false, 0.9, false, {"m8", 20, 125}},
    {true, 0xf0c4a4, 0xb8481a, 0x3a8a5a, 0xd05060, 0x2a5a8a, Curly, NoBeard, false, 0.3, false, {"f1", 66, 170}},
    {false, 0xc8946c, 0x3a2a1a, 0x4a3020, 0xa05a48, 0x5a1a1a, Bald, Goatee, false, 0.45, false, {"m3", 34, 155}},
    {true, 0xe8c0a0, 0x6a4a2a, 0x5a6a3a, 0xc05a68, 0x6a2a6a, Long, NoBeard, true, 0.55, false, {"f3", 44, 150}},
    {false, 0xe0b490, 0x8a6a4a, 0x5a7a9a, 0xb06a58, 0x3a6a3a, Short, Moustache, false, 0.65, false, {"m1", 28, 140}},
    {true, 0xf4d4bc, 0x2a1a2a, 0x4a6a9a, 0xc84a6a, 0x1a1a2a, Bob, NoBeard, false, 0.15, true, {"f5", 70, 175}},
};

// Opponents count from 1; numbers out of range are clamped, so 0 gives the first look and too
// large a number the last.
const Look& L(int n) { return kLooks[std::clamp(n, 1, kOpponents) - 1]; }

// The face picture covers the middle of the head as the view projects it:
// s = 0.99 x + 0.5 and t = 0.675 y + 0.5 in the head's own screen
// coordinates (x right, y up, the head about -1..1 wide and -1.3..1.3
// high), so the picture spans x -0.505..0.505 and y -0.74..0.74. Outside
// it the edge pixels repeat: the top row is hair, the bottom row clothing.
void FaceTransform(cairo_t* cr, int size) {
  cairo_translate(cr, size / 2.0, size / 2.0);
  // The negative y scale turns y upwards. Line widths are in head units too and get the unequal
  // scales: at 512 pixels a width of 0.014 is about 7 pixels across but 5 pixels up and down.
  cairo_scale(cr, 0.99 * size, -0.675 * size);
}

// Multiplies each channel by f; above 1 it lightens. The clamp keeps a channel from spilling into
// its neighbour: 0xf4 times 1.06 is 258.6 and stays at 255.
unsigned Shade(unsigned c, double f) {
  auto ch = [&](int sh) { return unsigned(std::clamp(((c >> sh) & 255) * f, 0.0, 255.0)); };
  return ch(16) << 16 | ch(8) << 8 | ch(0);
}

// Adds to the path without painting, so several ellipses can share one fill. The scale is undone
// before any stroke, otherwise the pen would be stretched with the ellipse.
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
}

// Uses up the current path; where the path is needed again the callers preserve it first.
void Fill(cairo_t* cr, unsigned c, double a = 1) {
  SetRgb(cr, c, a);
  cairo_fill(cr);
}

void Line(cairo_t* cr, unsigned c, double w, double a = 1) {
  SetRgb(cr, c, a);
  cairo_set_line_width(cr, w);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

// Radial shading over the face: lighter in the middle, darker at the rim.
void FaceShade(cairo_t* cr, unsigned skin) {
  // DrawBeard clips to this same ellipse, so a change of the face outline must be made in both
  // places.
  Ellipse(cr, 0, -0.02, 0.41, 0.62);
  // The inner circle sits up and to the left of the centre, which puts the highlight there; Nose
  // draws its shadow line on the right to match.
  cairo_pattern_t* p = cairo_pattern_create_radial(-0.05, 0.1, 0.05, 0, 0, 0.62);
  auto stop = [&](double o, unsigned c) {
    cairo_pattern_add_color_stop_rgb(p, o, ((c >> 16) & 255) / 255.0, ((c >> 8) & 255) / 255.0, (c & 255) / 255.0);
  };
  stop(0, Shade(skin, 1.06));
  stop(0.7, skin);
  stop(1, Shade(skin, 0.78));
  cairo_set_source(cr, p);
  cairo_fill(cr);
  // The context holds its own reference to the source, so this gives up only ours.
  cairo_pattern_destroy(p);
}

// Hair that lies behind the head. It is painted before the neck, ears and face, which then cover
// its middle; the styles not listed have nothing behind.
void HairBack(cairo_t* cr, const Look& k) {
  switch (k.hairStyle) {
    case Long:
      cairo_rectangle(cr, -0.52, -0.62, 1.04, 1.4);
      Fill(cr, Shade(k.hair, 0.8));
      break;
    case Bob:
      cairo_rectangle(cr, -0.52, -0.3, 1.04, 1.1);
      Fill(cr, Shade(k.hair, 0.85));
      break;
    case Curly:
      for (int i = 0; i < 14; ++i) {
        // The angle runs from 9 to 171 degrees, so the curls form an arch. The last term below
        // pulls its ends down: i = 0 lies at about (0.49, 0.07), while the curls near the top
        // reach almost 0.74.
        const double a = M_PI * (0.05 + 0.9 * i / 13.0);
        Ellipse(cr, 0.5 * std::cos(a), 0.22 + 0.52 * std::sin(a) - 0.28 * (1 - std::sin(a)), 0.13, 0.11);
      }
      Fill(cr, Shade(k.hair, 0.85));
      break;
    default:
      break;
  }
}

// Hair over the forehead and temples, painted after the face. Except for the bald head, the shapes
// run out to x = 0.52 and y = 0.8, past the visible 0.505 and 0.74, so the top edge that gets
// repeated is solid hair.
void HairFront(cairo_t* cr, const Look& k) {
  const unsigned h = k.hair;
  switch (k.hairStyle) {
    case Short:
    case Crop: {
      // The higher line of the cropped hair leaves more forehead bare.
      const double line = k.hairStyle == Crop ? 0.47 : 0.42;
      cairo_move_to(cr, -0.52, 0.05);
      cairo_line_to(cr, -0.42, 0.12);
      cairo_curve_to(cr, -0.4, line + 0.05, -0.15, line, 0.05, line + 0.02);
      cairo_curve_to(cr, 0.25, line + 0.05, 0.4, line, 0.42, 0.12);
      cairo_line_to(cr, 0.52, 0.05);
      cairo_line_to(cr, 0.52, 0.8);
      cairo_line_to(cr, -0.52, 0.8);
      cairo_close_path(cr);
      Fill(cr, h);
      break;
    }
    case Long:
    case Bob: {
      // Parted in the middle, falling past the cheeks.
      cairo_move_to(cr, 0.0, 0.52);
      cairo_curve_to(cr, -0.25, 0.5, -0.4, 0.3, -0.4, 0.0);
      // The locks end at the same heights as the rectangles in HairBack, -0.62 for long hair and
      // -0.3 for the bob; change both together.
      cairo_line_to(cr, -0.44, k.hairStyle == Long ? -0.55 : -0.25);
      cairo_line_to(cr, -0.52, k.hairStyle == Long ? -0.62 : -0.3);
      cairo_line_to(cr, -0.52, 0.8);
      cairo_line_to(cr, 0.52, 0.8);
      cairo_line_to(cr, 0.52, k.hairStyle == Long ? -0.62 : -0.3);
      cairo_line_to(cr, 0.44, k.hairStyle == Long ? -0.55 : -0.25);
      cairo_line_to(cr, 0.4, 0.0);
      cairo_curve_to(cr, 0.4, 0.3, 0.25, 0.5, 0.0, 0.52);
      cairo_close_path(cr);
      Fill(cr, h);
      if (k.hairStyle == Bob) {  // a fringe
        cairo_move_to(cr, -0.36, 0.3);
        cairo_curve_to(cr, -0.2, 0.34, 0.1, 0.3, 0.37, 0.33);
        cairo_line_to(cr, 0.3, 0.6);
        cairo_line_to(cr, -0.3, 0.6);
        cairo_close_path(cr);
        Fill(cr, h);
      }
      break;
    }
    case Bun: {
      cairo_move_to(cr, -0.52, 0.0);
      cairo_line_to(cr, -0.41, 0.05);
      cairo_curve_to(cr, -0.38, 0.42, -0.1, 0.5, 0.0, 0.5);
      cairo_curve_to(cr, 0.1, 0.5, 0.38, 0.42, 0.41, 0.05);
      cairo_line_to(cr, 0.52, 0.0);
      cairo_line_to(cr, 0.52, 0.8);
      cairo_line_to(cr, -0.52, 0.8);
      cairo_close_path(cr);
      Fill(cr, h);
      break;
    }
    case Curly: {
      for (int i = 0; i < 11; ++i) {
        const double x = -0.4 + 0.08 * i;
        // The sine makes the hairline uneven, yet the same on every run.
        Ellipse(cr, x, 0.47 + 0.03 * std::sin(i * 2.3), 0.075, 0.06);
      }
      cairo_rectangle(cr, -0.52, 0.5, 1.04, 0.3);
      Fill(cr, h);
      // Curls down both sides from y = 0.35 to -0.25, partly over the ears.
      for (int i = 0; i < 6; ++i) {
        Ellipse(cr, -0.46, 0.35 - 0.12 * i, 0.07, 0.07);
        Ellipse(cr, 0.46, 0.35 - 0.12 * i, 0.07, 0.07);
      }
      Fill(cr, h);
      break;
    }
    case Bald: {
      // A rim of hair over the ears.
      cairo_move_to(cr, -0.52, -0.02);
      cairo_curve_to(cr, -0.42, 0.05, -0.42, 0.25, -0.4, 0.3);
      cairo_line_to(cr, -0.52, 0.32);
      cairo_close_path(cr);
      cairo_move_to(cr, 0.52, -0.02);
      cairo_curve_to(cr, 0.42, 0.05, 0.42, 0.25, 0.4, 0.3);
      cairo_line_to(cr, 0.52, 0.32);
      cairo_close_path(cr);
      Fill(cr, h);
      break;
    }
  }
}

// Draws one eye about cx, negative for the left of the picture. The clip holds white, iris, pupil
// and glint inside the almond; lid, crease and crow's feet follow once it is lifted.
void Eye(cairo_t* cr, const Look& k, double cx, bool talking) {
  const double cy = 0.12, rx = 0.075, ry = 0.036;
  // Almond shape.
  cairo_move_to(cr, cx - rx, cy);
  cairo_curve_to(cr, cx - rx * 0.5, cy + ry * 1.4, cx + rx * 0.5, cy + ry * 1.4, cx + rx, cy + ry * 0.1);
  cairo_curve_to(cr, cx + rx * 0.5, cy - ry * 1.1, cx - rx * 0.5, cy - ry * 1.1, cx - rx, cy);
  cairo_close_path(cr);
  cairo_save(cr);
  // The path is kept for the white fill. The clip matters below: the lower lid is about 0.03 under
  // cy while the iris reaches 0.033, so the lid trims it.
  cairo_clip_preserve(cr);
  Fill(cr, 0xf6f2ec);
  // Both pupils move the same way, so the glance shifts slightly during speech without a squint.
  const double look = talking ? 0.01 : 0.0;
  Ellipse(cr, cx + look, cy + 0.002, 0.032, 0.032 * 1.1);
  Fill(cr, k.eyes);
  Ellipse(cr, cx + look, cy + 0.002, 0.015, 0.016);
  Fill(cr, 0x101010);
  Ellipse(cr, cx + look + 0.01, cy + 0.014, 0.007, 0.007);
  Fill(cr, 0xffffff, 0.9);
  cairo_restore(cr);
  // Upper lid, heavier with lashes for the women.
  cairo_move_to(cr, cx - rx * 1.05, cy);
  cairo_curve_to(cr, cx - rx * 0.5, cy + ry * 1.45, cx + rx * 0.5, cy + ry * 1.45, cx + rx * 1.05, cy + ry * 0.1);
  Line(cr, Shade(k.skin, 0.35), k.female ? 0.014 : 0.008);
  // The lid crease.
  cairo_move_to(cr, cx - rx * 0.8, cy + ry * 1.5);
  cairo_curve_to(cr, cx - rx * 0.3, cy + ry * 2.3, cx + rx * 0.3, cy + ry * 2.3, cx + rx * 0.85, cy + ry * 1.4);
  Line(cr, Shade(k.skin, 0.72), 0.006);
  if (k.age > 0.6) {  // crow's feet
    // Points away from the nose, so the lines start beyond the outer corner, at x = 0.26 for the
    // right eye, and fan out to 0.295.
    const double side = cx > 0 ? 1 : -1;
    for (int i = -1; i <= 1; ++i) {
      cairo_move_to(cr, cx + side * rx * 1.2, cy + i * 0.015);
      cairo_line_to(cr, cx + side * (rx * 1.2 + 0.035), cy + i * 0.03);
    }
    Line(cr, Shade(k.skin, 0.75), 0.004);
  }
}

void Brows(cairo_t* cr, const Look& k, bool talking) {
  // Above 0.8 the grey replaces the hair colour altogether. A bald head gets darker brows than its
  // rim of hair.
  const unsigned c = k.age > 0.8 ? 0xb0aaa0 : Shade(k.hair, k.hairStyle == Bald ? 0.6 : 0.85);
  // Raised brows go with the open mouth.
  const double lift = talking ? 0.012 : 0.0;
  for (int side = -1; side <= 1; side += 2) {
    cairo_move_to(cr, side * 0.085, 0.2 + lift);
    cairo_curve_to(cr, side * 0.14, 0.225 + lift, side * 0.2, 0.23 + lift, side * 0.255, 0.2 + lift);
    Line(cr, c, k.female ? 0.016 : 0.026);
  }
}

void Nose(cairo_t* cr, const Look& k) {
  // The bridge is drawn on one side only, as a half transparent shadow.
  cairo_move_to(cr, 0.03, 0.1);
  cairo_curve_to(cr, 0.045, 0.0, 0.06, -0.08, 0.055, -0.12);
  Line(cr, Shade(k.skin, 0.82), 0.012, 0.8);
  cairo_move_to(cr, -0.06, -0.13);
  cairo_curve_to(cr, -0.05, -0.17, -0.02, -0.165, 0.0, -0.155);
  cairo_curve_to(cr, 0.02, -0.165, 0.05, -0.17, 0.06, -0.13);
  Line(cr, Shade(k.skin, 0.6), 0.01);
  Ellipse(cr, -0.028, -0.15, 0.014, 0.008);
  Ellipse(cr, 0.028, -0.15, 0.014, 0.008);
  Fill(cr, Shade(k.skin, 0.45), 0.8);
}

void Mouth(cairo_t* cr, const Look& k, bool talking) {
  // The mouth line y is repeated in DrawMoustache, and Depth and Weight place the lips and the jaw
  // edge around it.
  const double y = -0.33, w = k.female ? 0.11 : 0.12;
  const unsigned lip = k.female ? k.lips : Shade(k.lips, 0.95);
  if (!talking) {
    // Upper lip with its bow, lower lip fuller.
    cairo_move_to(cr, -w, y);
    cairo_curve_to(cr, -w * 0.6, y + 0.025, -w * 0.2, y + 0.035, 0, y + 0.02);
    cairo_curve_to(cr, w * 0.2, y + 0.035, w * 0.6, y + 0.025, w, y);
    // Both lips close along this same curve, so no skin shows between them; the dark line drawn
    // last hides the seam.
    cairo_curve_to(cr, w * 0.5, y - 0.004, -w * 0.5, y - 0.004, -w, y);
    cairo_close_path(cr);
    Fill(cr, Shade(lip, 0.85));
    cairo_move_to(cr, -w, y);
    cairo_curve_to(cr, -w * 0.5, y - 0.055, w * 0.5, y - 0.055, w, y);
    cairo_curve_to(cr, w * 0.5, y - 0.004, -w * 0.5, y - 0.004, -w, y);
    cairo_close_path(cr);
    Fill(cr, lip);
    cairo_move_to(cr, -w * 1.02, y + 0.002);
    cairo_curve_to(cr, -w * 0.5, y - 0.008, w * 0.5, y - 0.008, w * 1.02, y + 0.002);
    Line(cr, Shade(lip, 0.45), 0.007);
  } else {
    // Open: lips around a dark mouth with the upper teeth showing.
    const double h = 0.075;
    cairo_move_to(cr, -w, y);
    cairo_curve_to(cr, -w * 0.6, y + 0.035, w * 0.6, y + 0.035, w, y);
    // The control points lie 0.12 below y, which puts the lip's lower edge about 0.09 down. The
    // dark opening reaches about 0.066, leaving a lower lip some 0.024 thick.
    cairo_curve_to(cr, w * 0.7, y - h * 1.6, -w * 0.7, y - h * 1.6, -w, y);
    cairo_close_path(cr);
    Fill(cr, lip);
    cairo_move_to(cr, -w * 0.82, y - 0.005);
    cairo_curve_to(cr, -w * 0.5, y + 0.012, w * 0.5, y + 0.012, w * 0.82, y - 0.005);
    cairo_curve_to(cr, w * 0.55, y - h * 1.15, -w * 0.55, y - h * 1.15, -w * 0.82, y - 0.005);
    cairo_close_path(cr);
    cairo_save(cr);
    // Teeth and tongue are plain shapes larger than the space for them; the clip cuts them to the
    // opening.
    cairo_clip_preserve(cr);
    Fill(cr, 0x3a0e10);
    cairo_rectangle(cr, -w, y - 0.022, 2 * w, 0.04);
    Fill(cr, 0xf4f0e6);
    Ellipse(cr, 0, y - h * 0.85, w * 0.5, 0.03);
    Fill(cr, 0xb04a50);
    cairo_restore(cr);
  }
}

// Shared by beard and moustache so that they match; above age 0.8 the hair colour no longer
// counts.
unsigned BeardColour(const Look& k) { return k.age > 0.8 ? 0xd0ccc4 : Shade(k.hair, 0.9); }

// Beard and goatee lie under the lips, which are drawn over them.
void DrawBeard(cairo_t* cr, const Look& k, bool talking) {
  const unsigned c = BeardColour(k);
  if (k.beard == Full || k.beard == Stubble) {
    cairo_save(cr);
    // Without the clip the straight sided shape below would cover the neck and clothes.
    Ellipse(cr, 0, -0.02, 0.41, 0.62);
    cairo_clip(cr);
    cairo_move_to(cr, -0.45, 0.0);
    cairo_curve_to(cr, -0.35, -0.2, -0.2, -0.22, -0.14, -0.24);
    // The upper edge at -0.24 lies above the mouth, so the lips must be painted afterwards or they
    // would vanish.
    cairo_line_to(cr, 0.14, -0.24);
    cairo_curve_to(cr, 0.2, -0.22, 0.35, -0.2, 0.45, 0.0);
    cairo_line_to(cr, 0.45, -0.8);
    cairo_line_to(cr, -0.45, -0.8);
    cairo_close_path(cr);
    // Stubble is the same shape, thin enough for the skin to show through.
    Fill(cr, c, k.beard == Stubble ? 0.35 : 0.95);
    cairo_restore(cr);
  }
  if (k.beard == Goatee) {
    // The open lower lip reaches about -0.42, where the goatee otherwise begins, so it moves down
    // with the jaw.
    const double drop = talking ? 0.05 : 0.0;
    cairo_move_to(cr, -0.09, -0.42 - drop);
    cairo_curve_to(cr, -0.09, -0.55 - drop, 0.09, -0.55 - drop, 0.09, -0.42 - drop);
    cairo_close_path(cr);
    Fill(cr, c);
  }
}

void DrawMoustache(cairo_t* cr, const Look& k) {
  const unsigned c = BeardColour(k);
  const double y = -0.33;
  // A full beard and a goatee include the moustache; stubble does not.
  if (k.beard == Full || k.beard == Moustache || k.beard == Goatee) {
    cairo_move_to(cr, -0.15, y - 0.03);
    // In the middle the hair spans about y + 0.004 to y + 0.053, and the ends droop to y - 0.03.
    // It is painted after the mouth and so overlaps the upper lip.
    cairo_curve_to(cr, -0.1, y + 0.08, 0.1, y + 0.08, 0.15, y - 0.03);
    cairo_curve_to(cr, 0.08, y + 0.015, -0.08, y + 0.015, -0.15, y - 0.03);
    cairo_close_path(cr);
    Fill(cr, c);
  }
}

void Glasses(cairo_t* cr) {
  for (int side = -1; side <= 1; side += 2) {
    // Each lens is centred on its eye at 0.17 and spans y 0.075 to 0.175; moving the eyes means
    // moving these as well.
    RoundRect(cr, side * 0.17 - 0.1, 0.075, 0.2, 0.1, 0.035);
    SetRgb(cr, 0xc8e0f0, 0.12);
    // Keeps the outline, which the frame is then drawn along.
    cairo_fill_preserve(cr);
    Line(cr, 0x2a2a30, 0.016);
  }
  cairo_move_to(cr, -0.07, 0.14);
  cairo_curve_to(cr, -0.03, 0.16, 0.03, 0.16, 0.07, 0.14);
  Line(cr, 0x2a2a30, 0.014);
  cairo_move_to(cr, -0.27, 0.14);
  // The arms end at 0.42, just past the face edge at 0.41.
  cairo_line_to(cr, -0.42, 0.15);
  cairo_move_to(cr, 0.27, 0.14);
  cairo_line_to(cr, 0.42, 0.15);
  Line(cr, 0x2a2a30, 0.014);
}

void Wrinkles(cairo_t* cr, const Look& k) {
  if (k.age < 0.5) return;
  // Wrinkles fade in with age: 0.65 gives an opacity of 0.375, and from 0.9 on they are solid.
  const double a = std::min(1.0, (k.age - 0.5) * 2.5);
  for (int i = 0; i < 3; ++i) {
    const double y = 0.3 + i * 0.04;
    cairo_move_to(cr, -0.18, y);
    cairo_curve_to(cr, -0.06, y + 0.012, 0.06, y + 0.012, 0.18, y);
  }
  Line(cr, Shade(k.skin, 0.72), 0.006, a);
  for (int side = -1; side <= 1; side += 2) {
    cairo_move_to(cr, side * 0.09, -0.16);
    cairo_curve_to(cr, side * 0.14, -0.22, side * 0.15, -0.3, side * 0.15, -0.36);
  }
  Line(cr, Shade(k.skin, 0.7), 0.008, a);
}

// Paints the whole face from back to front; the order of the calls decides what hides what. Ears
// come before the face so that it covers their inner halves, front hair after it, and the mouth
// between beard and moustache.
void DrawFace(cairo_t* cr, const Look& k, bool talking) {
  // Background: hair (or the bald head's skin) everywhere, clothes below.
  SetRgb(cr, k.hairStyle == Bald ? Shade(k.skin, 0.85) : Shade(k.hair, 0.75));
  // Covers the entire canvas, whatever the hair style leaves open.
  cairo_paint(cr);
  HairBack(cr, k);
  cairo_rectangle(cr, -0.6, -0.8, 1.2, 0.2);
  Fill(cr, k.shirt);
  // Neck and a collar opening.
  cairo_move_to(cr, -0.2, -0.3);
  cairo_line_to(cr, -0.2, -0.62);
  cairo_line_to(cr, 0.0, -0.72);
  cairo_line_to(cr, 0.2, -0.62);
  cairo_line_to(cr, 0.2, -0.3);
  cairo_close_path(cr);
  Fill(cr, Shade(k.skin, 0.72));
  // The collar overlaps the neck by 0.02 along its slanted edges, so no gap shows between skin and
  // shirt, and what stays free forms the V of the opening.
  cairo_move_to(cr, -0.52, -0.62);
  cairo_line_to(cr, -0.2, -0.6);
  cairo_line_to(cr, 0.0, -0.7);
  cairo_line_to(cr, 0.2, -0.6);
  cairo_line_to(cr, 0.52, -0.62);
  cairo_line_to(cr, 0.52, -0.8);
  cairo_line_to(cr, -0.52, -0.8);
  cairo_close_path(cr);
  Fill(cr, k.shirt);
  // Ears.
  for (int side = -1; side <= 1; side += 2) {
    Ellipse(cr, side * 0.41, 0.04, 0.06, 0.11);
    Fill(cr, Shade(k.skin, 0.9));
    if (k.earrings) {
      Ellipse(cr, side * 0.42, -0.07, 0.018, 0.018);
      Fill(cr, 0xf0c040);
    }
  }
  FaceShade(cr, k.skin);
  if (k.female || k.age < 0.3) {
    for (int side = -1; side <= 1; side += 2) {
      Ellipse(cr, side * 0.22, -0.12, 0.09, 0.06);
      Fill(cr, 0xe06060, k.female ? 0.16 : 0.07);
    }
  }
  HairFront(cr, k);
  Wrinkles(cr, k);
  Brows(cr, k, talking);
  Eye(cr, k, -0.17, talking);
  Eye(cr, k, 0.17, talking);
  Nose(cr, k);
  DrawBeard(cr, k, talking);
  Mouth(cr, k, talking);
  DrawMoustache(cr, k);
  if (k.glasses) Glasses(cr);
}

// ----------------------------------------------------------- relief

// The relief pictures are read at sample (i, j) of an 80 x 112 grid as the
// pixel (i / 80 W, j / 112 H), and sample (i, j) is the head's point at the
// angles theta = (0.5 - i / 80) 3.1 and phi = (0.5 - j / 112) 3.1.
constexpr int kReliefW = 160, kReliefH = 224;

// Maps a relief pixel to the head point it describes. The picture has two pixels per grid step, so
// sample i reads pixel 2i. Pixel (80, 112) is the centre (0, 0). Column 0 has the angle +1.55 and
// thus lies at x = 0.9, so the relief runs from right to left compared with the face picture.
void ReliefPoint(int px, int py, double& x, double& y) {
  const double theta = (0.5 - double(px) / kReliefW) * 3.1;
  const double phi = (0.5 - double(py) / kReliefH) * 3.1;
  const double r0 = 0.9;  // about the face's radius after the relief
  x = r0 * std::sin(theta) * std::cos(phi);
  y = r0 * 1.3 * std::sin(phi);
}

// A smooth hill of height 1 at (cx, cy) that falls to about 0.37 at a distance of rx or ry. It
// never quite reaches zero, so neighbouring features add up slightly.
double Bump(double x, double y, double cx, double cy, double rx, double ry) {
  const double dx = (x - cx) / rx, dy = (y - cy) / ry;
  return std::exp(-(dx * dx + dy * dy));
}

// Rises from 0 at e0 to 1 at e1 with level ends. e0 may be the larger one, which turns the ramp
// round: Smooth(-0.62, -1.1, y) grows downwards. The two must differ.
double Smooth(double e0, double e1, double v) {
  const double t = std::clamp((v - e0) / (e1 - e0), 0.0, 1.0);
  return t * t * (3 - 2 * t);
}

// Depth 1 (raised) .. 100 (deep) of a point of the head.
double Depth(const Look& k, double x, double y) {
  // With the absolute value one term shapes both the left and the right side.
  const double ax = std::abs(x);
  // The base depth, from which terms subtract to raise and add to sink. An eye centre comes to
  // about 14 + 12 = 26; the nose at (0, -0.03) falls to about 0.75 and is clamped to 1.
  double d = 14;
  d -= 13 * Bump(x, y, 0, -0.03, 0.05, 0.13);   // nose
  d -= 6 * Bump(x, y, 0, -0.12, 0.07, 0.05);    // nose tip and wings
  d += 12 * Bump(ax, y, 0.17, 0.12, 0.08, 0.06);  // eye sockets
  d -= 4 * Bump(ax, y, 0.17, 0.22, 0.12, 0.04);   // brow ridge
  d -= 4 * Bump(ax, y, 0.23, -0.1, 0.1, 0.1);     // cheeks
  d -= 4 * Bump(x, y, 0, -0.33, 0.12, 0.05);      // lips
  d += 3 * Bump(x, y, 0, -0.42, 0.1, 0.03);       // under the lower lip
  d -= 4 * Bump(x, y, 0, -0.56, 0.12, 0.07);      // chin
  // The head narrows beyond the face and below the chin into the neck.
  d += 48 * Smooth(0.4, 1.0, ax);
  d += 28 * Smooth(0.7, 1.25, y);
  d += 22 * Smooth(0.5, 1.15, std::abs(y)) * Smooth(0.3, 0.9, ax);  // round the corners
  // The front of the neck sinks less than its sides: at the very bottom 27 in the middle against
  // 45 from ax = 0.25 outwards.
  d += 45 * Smooth(-0.62, -1.1, y) * (1 - 0.4 * Smooth(0.25, 0.0, ax));
  // Full hair raises the crown, and a bun adds a knob at the top.
  if (k.hairStyle == Curly || k.hairStyle == Long) d -= 6 * Smooth(0.45, 0.8, y);
  if (k.hairStyle == Bun) d -= 10 * Bump(x, y, 0, 1.05, 0.2, 0.15);
  if (k.beard == Full) d -= 4 * Bump(x, y, 0, -0.55, 0.3, 0.12);
  return std::clamp(d, 1.0, 100.0);
}

// Mouth weight 1 (still) .. 100 (moves fully with the jaw).
double Weight(double x, double y) {
  // The product of three ramps keeps the moving area to the lower jaw: below the lips, inside the
  // cheeks and above the neck. The chin at (0, -0.56) gets 100, a point at (0, -0.34) 50.5 and one
  // at (0, -0.3) stays at 1.
  const double jaw = Smooth(-0.3, -0.38, y) * Smooth(0.46, 0.36, std::abs(x)) * Smooth(-1.0, -0.8, y);
  return 1 + 99 * jaw;
}

// The value v in 1..100 as the colour whose c = r + 256 g + 65536 b gives
// exactly 100 - Round(c / 170000) = v.
Rgb Encode(double v) {
  const long value = std::lround(std::clamp(v, 1.0, 100.0));
  // Value 99 gives 170000, that is r 16, g 152, b 2. For value 1 the product 16830000 does not fit
  // 24 bits; capped at 16777215 it still divides to 98.7, rounds to 99 and reads back as 1.
  const std::uint32_t c = std::min<std::uint32_t>(16777215u, std::uint32_t(100 - value) * 170000u);
  return Rgb{std::uint8_t(c & 255), std::uint8_t((c >> 8) & 255), std::uint8_t(c >> 16)};
}

}  // namespace

Voice OpponentVoice(int n) { return L(n).voice; }

Image FacePicture(int n, bool talking, int size) {
  // Small pictures are drawn at 512 and halved until they fit, which smooths fine lines. A size
  // between the halvings comes out smaller: 300 gives 256.
  const int big = std::max(size, 512);
  Canvas cv(big, big);
  FaceTransform(cv.cr(), big);
  DrawFace(cv.cr(), L(n), talking);
  Image img = cv.image();
  while (img.w > size) img = Half(img);
  return img;
}

// Stores the depth of each grid point as a colour; only the hair style and beard of the look
// change the result.
Image HeadRelief(int n) {
  Image img(kReliefW, kReliefH);
  for (int py = 0; py < kReliefH; ++py)
    for (int px = 0; px < kReliefW; ++px) {
      double x, y;
      ReliefPoint(px, py, x, y);
      img.set(px, py, Encode(Depth(L(n), x, y)));
    }
  return img;
}

// The weights do not depend on the look, so every opponent gets the same picture.
Image MouthWeights(int n) {
  (void)n;
  Image img(kReliefW, kReliefH);
  for (int py = 0; py < kReliefH; ++py)
    for (int px = 0; px < kReliefW; ++px) {
      double x, y;
      ReliefPoint(px, py, x, y);
      img.set(px, py, Encode(Weight(x, y)));
    }
  return img;
}

// Yaw is in degrees; positive values turn the nose towards the right of the picture.
Image HeadPreview(int n, bool talking, double yaw, int size) {
  // Point splats of a fine version of the view's head mesh: sphere points
  // pushed in by the relief, coloured from the face picture by the same
  // projection, lit from the front left.
  const Image face = FacePicture(n, talking, 256);
  const Look& k = L(n);
  Image out(size, size);
  for (auto& b : out.px) b = 40;
  // A larger depth is nearer to the viewer, so the buffer starts far behind everything.
  std::vector<float> zbuf(std::size_t(size) * size, -1e9f);
  const double cy = std::cos(yaw * M_PI / 180), sy = std::sin(yaw * M_PI / 180);
  const int gx = 320, gy = 448;
  // Gives the mesh point for two angles, with the relief and the open mouth applied. The factor
  // 0.9 is the r0 of ReliefPoint, so Depth and Weight are asked at the same points as in the saved
  // maps.
  auto pos = [&](double theta, double phi, double& X, double& Y, double& Z, double& r) {
    double x0 = std::sin(theta) * std::cos(phi), y0 = 1.3 * std::sin(phi);
    double d = Depth(k, 0.9 * x0, 0.9 * y0);
    // Deep values count double beyond 84 without a jump there: 84 stays 84, while 100 becomes 116
    // and shrinks the radius to about 0.23.
    if (d > 84) d = 2 * d - 84;
    r = 1 - d / 150;
    X = r * x0;
    // A weight of 100 stretches y by about 5.6 percent; as the jaw has negative y, it moves down.
    Y = r * y0 * (1 + (talking ? Weight(0.9 * x0, 0.9 * y0) * 20 / 36000.0 : 0));
    Z = r * std::cos(phi) * std::cos(theta);
  };
  for (int j = 0; j <= gx; ++j)
    for (int i = 0; i <= gy; ++i) {
      const double theta = (0.5 - double(j) / gx) * 3.1, phi = (0.5 - double(i) / gy) * 3.1;
      double X, Y, Z, r, X2, Y2, Z2, r2, X3, Y3, Z3, r3;
      pos(theta, phi, X, Y, Z, r);
      // Two neighbours 0.01 radians away give the tangents. They pass through the relief as well,
      // so the shading shows nose and eye sockets.
      pos(theta + 0.01, phi, X2, Y2, Z2, r2);
      pos(theta, phi + 0.01, X3, Y3, Z3, r3);
      // Normal from the two tangents.
      const double ax = X2 - X, ay = Y2 - Y, az = Z2 - Z, bx = X3 - X, by = Y3 - Y, bz = Z3 - Z;
      double nx = ay * bz - az * by, ny = az * bx - ax * bz, nz = ax * by - ay * bx;
      // The small addend avoids a division by zero where the tangents vanish.
      const double nl = std::sqrt(nx * nx + ny * ny + nz * nz) + 1e-12;
      nx /= nl; ny /= nl; nz /= nl;
      // Turns the normal to the front of the head; this must happen before the yaw is applied.
      if (nz < 0) { nx = -nx; ny = -ny; nz = -nz; }
      // The same projection as FaceTransform, so the paint lands on its own relief.
      double s = 0.99 * X + 0.5, t = 0.675 * Y + 0.5;
      // Towards the sides, where the frontal projection would smear the picture, s follows the
      // angle instead and moves a third of the way to the nearer edge: 0.2 becomes 0.133 and 0.8
      // becomes 0.867.
      if (r * std::cos(phi) * std::cos(theta) < 0.25) {
        s = 1 - double(j) / gx;
        s = s < 0.5 ? s - s / 3 : s + (1 - s) / 3;
      }
      s = std::clamp(s, 0.0, 1.0);
      t = std::clamp(t, 0.0, 1.0);
      // Picture rows run downwards while t runs up. The minimum keeps s = 1 in the last column.
      const auto* c = face.at(std::min(face.w - 1, int(s * face.w)), std::min(face.h - 1, int((1 - t) * face.h)));
      // Turn about the vertical axis and project orthographically.
      const double rx = X * cy + Z * sy, rz = -X * sy + Z * cy;
      const double rnx = nx * cy + nz * sy, rnz = -nx * sy + nz * cy;
      // Skips points that face away, with a little slack at the outline.
      if (rnz < -0.05) continue;
      // The light is fixed to the viewer, since it uses the turned normal. A point facing straight
      // ahead gets 0.35 + 0.66 = 1.01; brighter ones can exceed 1, hence the limit of 255 per
      // channel below.
      const double light = std::clamp(0.35 + 0.75 * (rnx * -0.35 + ny * 0.3 + rnz * 0.88), 0.0, 1.2);
      const int sx = int(size / 2 + rx * size * 0.36), syy = int(size / 2 - Y * size * 0.36);
      // Each point covers 2 x 2 pixels to close gaps between neighbours; the depth test is made
      // for each pixel.
      for (int oy = 0; oy < 2; ++oy)
        for (int ox = 0; ox < 2; ++ox) {
          const int px = sx + ox, py = syy + oy;
          if (px < 0 || py < 0 || px >= size || py >= size) continue;
          float& zb = zbuf[std::size_t(py) * size + px];
          if (rz <= zb) continue;
          zb = float(rz);
          out.set(px, py, Rgb{std::uint8_t(std::min(255.0, c[0] * light)), std::uint8_t(std::min(255.0, c[1] * light)),
                              std::uint8_t(std::min(255.0, c[2] * light))});
        }
    }
  return out;
}

void WriteFaces(const std::filesystem::path& dataDir) {
  for (int n = 1; n <= kOpponents; ++n) {
    const auto dir = dataDir / "enemies" / std::to_string(n);
    // The numbers sit in the exact channel values, and JPEG losses would alter them, so relief and
    // weights are saved as BMP.
    WriteBmp(dir / "ko1a.bmp", HeadRelief(n));
    WriteBmp(dir / "ko1b.bmp", MouthWeights(n));
    for (int talking = 0; talking < 2; ++talking) {
      Image img = FacePicture(n, talking, 512);
      // Level 3 has 512 pixels, 2 has 256 and 1 has 128. The suffix 1 is the closed mouth and 2
      // the open one, so 3kop2.jpg is the largest talking face.
      for (int d = 3; d >= 1; --d) {
        WriteJpeg(dir / (std::to_string(d) + "kop" + std::to_string(talking + 1) + ".jpg"), img, 90);
        img = Half(img);
      }
    }
  }
}

}  // namespace gen
