// Drawing helpers shared by the generator's pictures: Cairo canvases,
// DejaVu fonts through FreeType, rounded shapes and gradients.
#pragma once

#include <cairo.h>

#include <string>

#include "image.h"

namespace gen {

// An RGB canvas of a fixed size, black at start.
class Canvas {
public:
  Canvas(int w, int h);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;
  cairo_t* cr() const { return cr_; }
  cairo_surface_t* surface() const { return s_; }
  Image image() const { return FromSurface(s_); }
  int w, h;

private:
  cairo_surface_t* s_;
  cairo_t* cr_;
};

// A DejaVu font face by file name ("DejaVuSansMono-Bold.ttf"; only the
// faces of fonts-dejavu-core are installed everywhere), loaded once
// straight from the font folder so the result does not depend on the
// machine's font configuration. Throws when the file is missing.
cairo_font_face_t* Font(const std::string& file);

// Grey-scale anti-aliasing without hinting, the same on every machine.
void PlainFontOptions(cairo_t* cr);

void RoundRect(cairo_t* cr, double x, double y, double w, double h, double r);
void SetRgb(cairo_t* cr, unsigned hex, double alpha = 1.0);
// A vertical linear gradient from hex colour top to bottom over y0..y1.
cairo_pattern_t* VGradient(double y0, unsigned top, double y1, unsigned bottom);

}  // namespace gen
