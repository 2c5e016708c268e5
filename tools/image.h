// Plain RGB pictures and the file writers of the generator (BMP, JPEG),
// plus the bridge from Cairo surfaces.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace gen {

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
};

// Top row first, 3 bytes per pixel, no row padding.
struct Image {
  int w = 0, h = 0;
  std::vector<std::uint8_t> px;
  Image() = default;
  Image(int width, int height) : w(width), h(height), px(std::size_t(width) * height * 3, 0) {}
  std::uint8_t* at(int x, int y) { return &px[(std::size_t(y) * w + x) * 3]; }
  const std::uint8_t* at(int x, int y) const { return &px[(std::size_t(y) * w + x) * 3]; }
  void set(int x, int y, Rgb c) {
    auto* p = at(x, y);
    p[0] = c.r; p[1] = c.g; p[2] = c.b;
  }
};

// Half the size, each pixel the mean of a 2 x 2 block.
Image Half(const Image& in);

// A Cairo RGB24 surface as an Image (alpha ignored).
Image FromSurface(cairo_surface_t* s);
// Copies an Image into a new Cairo RGB24 surface (for composing pictures).
cairo_surface_t* ToSurface(const Image& img);

// 24-bit uncompressed BMP, bottom-up rows padded to four bytes.
void WriteBmp(const std::filesystem::path& file, const Image& img);
// Baseline JPEG through libjpeg; quality 1..100.
void WriteJpeg(const std::filesystem::path& file, const Image& img, int quality = 90);
// PNG, for looking at contact sheets.
void WritePng(const std::filesystem::path& file, const Image& img);

// Writes bytes to a file, creating its folder; throws on failure.
void WriteBytes(const std::filesystem::path& file, const std::string& bytes);

}  // namespace gen
