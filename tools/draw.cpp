/*
 * Wraps Cairo and FreeType for the pictures: a canvas that owns its surface and context, a cache
 * of font faces, and path and colour helpers that work on whatever context they are given.
 * RoundRect only adds to the path and SetRgb only sets the source; neither paints, so a fill or
 * stroke must follow.
 */
#include "draw.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <map>
#include <stdexcept>

namespace gen {

Canvas::Canvas(int width, int height)
    : w(width), h(height),
      s_(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height)),
      cr_(cairo_create(s_)) {
  cairo_set_source_rgb(cr_, 0, 0, 0);
  cairo_paint(cr_);
  PlainFontOptions(cr_);
}

Canvas::~Canvas() {
  cairo_destroy(cr_);
  cairo_surface_destroy(s_);
}

// The cache keeps each face for the life of the process and hands out the same pointer again, so
// callers must not destroy it. The FT_Face is not released either, since the Cairo face goes on
// using it.
cairo_font_face_t* Font(const std::string& file) {
  static FT_Library lib = nullptr;
  static std::map<std::string, cairo_font_face_t*> faces;
  if (!lib && FT_Init_FreeType(&lib) != 0) throw std::runtime_error("FreeType does not start");
  auto it = faces.find(file);
  if (it != faces.end()) return it->second;
  const std::string path = std::string(DEJAVU_DIR) + "/" + file;
  FT_Face face = nullptr;
  if (FT_New_Face(lib, path.c_str(), 0, &face) != 0)
    throw std::runtime_error("font missing: " + path + " (package fonts-dejavu-core)");
  cairo_font_face_t* cf = cairo_ft_font_face_create_for_ft_face(face, 0);
  faces[file] = cf;
  return cf;
}

void PlainFontOptions(cairo_t* cr) {
  cairo_font_options_t* fo = cairo_font_options_create();
  cairo_font_options_set_antialias(fo, CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_style(fo, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(fo, CAIRO_HINT_METRICS_OFF);
  cairo_set_font_options(cr, fo);
  cairo_font_options_destroy(fo);
}

void RoundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  // A radius above half the shorter side would make the corner arcs overlap.
  r = std::min(r, std::min(w, h) / 2);
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

void SetRgb(cairo_t* cr, unsigned hex, double alpha) {
  cairo_set_source_rgba(cr, ((hex >> 16) & 0xff) / 255.0, ((hex >> 8) & 0xff) / 255.0,
                        (hex & 0xff) / 255.0, alpha);
}

// The caller owns the pattern and must destroy it.
cairo_pattern_t* VGradient(double y0, unsigned top, double y1, unsigned bottom) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
  auto stop = [&](double o, unsigned c) {
    cairo_pattern_add_color_stop_rgb(p, o, ((c >> 16) & 0xff) / 255.0, ((c >> 8) & 0xff) / 255.0,
                                     (c & 0xff) / 255.0);
  };
  stop(0, top);
  stop(1, bottom);
  return p;
}

}  // namespace gen
