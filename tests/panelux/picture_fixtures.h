// Picture files written by the tests themselves: BMP, TGA and JPEG in the
// variants the loader must read.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Rgb {
  std::uint8_t r, g, b;
  bool operator==(const Rgb&) const = default;
};

// A picture as rows top row first.
struct Picture {
  int w = 0, h = 0;
  std::vector<Rgb> px;  // row-major, top row first
  Rgb at(int x, int y) const { return px[static_cast<std::size_t>(y) * w + x]; }
};

// 3 x 2: top row red, green, blue; bottom row white, black, grey.
Picture SamplePicture();

// BMP with 8 (palette), 24 or 32 bits, rows bottom-up or top-down.
std::vector<std::uint8_t> MakeBmp(const Picture& p, int bits, bool topDown);
// Uncompressed true-colour TGA, bottom row first, with an ID field of idLen bytes.
std::vector<std::uint8_t> MakeTga(const Picture& p, int bits, int idLen);
// Baseline JPEG at the quality given.
std::vector<std::uint8_t> MakeJpeg(const Picture& p, int quality);

void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);
// A fresh folder for one test's files.
std::string TempDir(const std::string& name);

// The texture's expected bytes: RGB, bottom row first.
std::vector<std::uint8_t> BottomUpRgb(const Picture& p);
