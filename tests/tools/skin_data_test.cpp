// The generated skin of the toolkit in the game's data folder.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "panelux/GLutil.h"

namespace {

const std::string kPanelux = std::string(SKAT_GAME_DIR) + "/data/panelux/";

struct BmpInfo {
  int width = 0, height = 0, bits = 0;
};

BmpInfo ReadBmpHeader(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<unsigned char> h(54);
  in.read(reinterpret_cast<char*>(h.data()), 54);
  if (!in || h[0] != 'B' || h[1] != 'M') return {};
  auto le = [&](int o, int n) {
    std::int64_t v = 0;
    for (int k = n - 1; k >= 0; --k) v = v * 256 + h[o + k];
    return int(v);
  };
  return {le(18, 4), le(22, 4), le(28, 2)};
}

}  // namespace

TEST(SkinData, AllSixteenBitmapsExistAsTrueColourPowersOfTwo) {
  struct Case {
    const char* file;
    int w, h;
  } cases[] = {
      {"button1.bmp", 256, 64}, {"font.bmp", 512, 512}, {"check1.bmp", 64, 64},
      {"check2.bmp", 64, 64},   {"list1.bmp", 64, 64},  {"list2.bmp", 64, 64},
      {"list3.bmp", 64, 64},    {"list4.bmp", 64, 64},  {"updown.bmp", 32, 128},
      {"edit.bmp", 128, 32},    {"border.bmp", 128, 128}, {"c_exit.bmp", 64, 64},
      {"c_move.bmp", 64, 64},   {"c_size.bmp", 64, 64}, {"c_minim.bmp", 64, 64},
      {"c_option.bmp", 64, 64},
  };
  for (const auto& c : cases) {
    const std::string file = kPanelux + c.file;
    const BmpInfo info = ReadBmpHeader(file);
    EXPECT_EQ(info.bits, 24) << file;
    EXPECT_EQ(info.width, c.w) << file;
    EXPECT_EQ(info.height, c.h) << file;
    TTexture tex(1, file);
    EXPECT_EQ(tex.Width, c.w);
    EXPECT_EQ(tex.Height, c.h);
    ASSERT_EQ(tex.Pixels.size(), std::size_t(c.w) * c.h * 3);
    int lit = 0;
    for (auto b : tex.Pixels) lit += b > 40;
    EXPECT_GT(lit, c.w * c.h / 10) << file << " is nearly black";
  }
}

namespace {

// The cell rectangle both text routines sample, limited to the part the
// glyph advance covers, in pixels of a 512 x 512 atlas, bottom row 0 (the
// order TTexture gives): toolkit s from 0.062 c + 0.003, 3D text from
// 0.062 c + 0.005, 0.06 wide of which the advance uses two thirds; t from
// 0.12 (7 - r) + 0.034, 0.3 / 0.54 x 0.2 high.
struct Rect {
  double x0, x1, y0, y1;
  bool Holds(int x, int y) const { return x + 0.5 > x0 && x + 0.5 < x1 && y + 0.5 > y0 && y + 0.5 < y1; }
};

Rect InkRect(int index) {
  const int c = index % 16, r = index / 16;
  const double t0 = 0.12 * (7 - r) + 0.034;
  return {(0.062 * c + 0.005) * 512, (0.062 * c + 0.003 + 0.04) * 512,
          t0 * 512, (t0 + 0.3 / 0.54 * 0.2) * 512};
}

bool CellUsed(int index) {
  // codes 33..126 at code - 32, except the minus, which has its own cell;
  // the six umlauts at 112..117.
  return (index >= 1 && index <= 94 && index != 13) || index == 108 || (index >= 112 && index <= 117);
}

}  // namespace

TEST(SkinData, FontInkStaysInsideTheUsedCells) {
  TTexture font(1, kPanelux + "font.bmp");
  ASSERT_EQ(font.Width, 512);
  ASSERT_EQ(font.Height, 512);
  std::vector<int> inkPerCell(128, 0);
  int stray = 0;
  for (int y = 0; y < 512; ++y)
    for (int x = 0; x < 512; ++x) {
      const auto* p = &font.Pixels[(std::size_t(y) * 512 + x) * 3];
      if (p[0] == 0 && p[1] == 0 && p[2] == 0) continue;
      int owner = -1;
      for (int i = 0; i < 128 && owner < 0; ++i)
        if (InkRect(i).Holds(x, y)) owner = i;
      if (owner < 0 || !CellUsed(owner)) {
        ++stray;
      } else if (p[0] > 128) {
        ++inkPerCell[owner];
      }
    }
  EXPECT_EQ(stray, 0) << "ink outside the used cells";
  for (int i = 0; i < 128; ++i)
    if (CellUsed(i)) EXPECT_GT(inkPerCell[i], 8) << "cell " << i << " has no glyph";
}
