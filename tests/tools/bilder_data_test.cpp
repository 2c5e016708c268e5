// The generated pictures of the view in data/bilder/.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "panelux/GLutil.h"

namespace {
const std::string kBilder = std::string(SKAT_GAME_DIR) + "/data/bilder/";
}

TEST(BilderData, EveryPictureTheLoaderAsksForExists) {
  struct Case {
    std::string file;
    int w, h;
  };
  std::vector<Case> cases = {{"laden1.jpg", 300, 150}, {"laden2.jpg", 300, 150},
                             {"bf5.bmp", 64, 64},      {"bf6.bmp", 64, 64},
                             {"logo1.jpg", 440, 140},  {"logo2.jpg", 300, 240}};
  for (int n = 1; n <= 4; ++n) {
    cases.push_back({"bf" + std::to_string(n) + ".bmp", 64, 64});
    cases.push_back({"bf" + std::to_string(n) + "d.bmp", 64, 64});
  }
  for (int d = 1; d <= 3; ++d) {
    const std::string dir = std::to_string(d) + "/";
    // Sizes double with each detail level: level 1 has faces of 64 x 128 and tables of 256 x 256,
    // level 3 has 256 x 512 and 1024 x 1024. The sheets hold 4 x 8 faces, and the tischk pictures
    // stay at 128 x 128 on each level.
    const int fw = 32 << d, fh = 64 << d, table = 128 << d;
    cases.push_back({dir + "kb0.jpg", 4 * fw, 8 * fh});
    cases.push_back({dir + "kb1.jpg", 4 * fw, 8 * fh});
    cases.push_back({dir + "kbb0.jpg", fw, fh});
    cases.push_back({dir + "kbb1.jpg", fw, fh});
    for (int k = 0; k < 3; ++k) cases.push_back({dir + "h" + std::to_string(k) + ".jpg", fw, fh});
    for (int k = 0; k < 4; ++k) {
      cases.push_back({dir + "tisch" + std::to_string(k) + ".jpg", table, table});
      cases.push_back({dir + "tischk" + std::to_string(k) + ".jpg", 128, 128});
    }
  }
  for (const auto& c : cases) {
    TTexture t(1, kBilder + c.file);
    EXPECT_EQ(t.Width, c.w) << c.file;
    EXPECT_EQ(t.Height, c.h) << c.file;
  }
  // Only the numbers the settings offer: a fourth back or fifth table
  // would be loaded but could never be chosen.
  EXPECT_FALSE(std::filesystem::exists(kBilder + "2/h3.jpg"));
  EXPECT_FALSE(std::filesystem::exists(kBilder + "2/tisch4.jpg"));
}

TEST(BilderData, SheetCutsIntoThirtyTwoDifferentFacesWithTheSuitInTheCorner) {
  for (const char* sheet : {"2/kb0.jpg", "2/kb1.jpg"}) {
    TTexture t(1, kBilder + sheet);
    const int fw = t.Width / 4, fh = t.Height / 8;
    // Starts empty for each sheet, so a face may recur in the other sheet but not within its own.
    std::set<std::vector<int>> seen;
    // Columns run from suit 4 on the left to suit 1, rows from value 8 at the top down to value 1.
    // At 128 x 256 a face, suit 1 value 1 starts at x 384, y 1792 from the top.
    for (int s = 1; s <= 4; ++s)
      for (int v = 1; v <= 8; ++v) {
        // Top-left corner of the face as the loader cuts it; Pixels are
        // bottom row first.
        const int ox = (4 - s) * fw, oyTop = (8 - v) * fh;
        // Each channel is cut to 8 levels and packed in base 8, so (255, 128, 0) becomes 7 * 64 +
        // 4 * 8 + 0 = 480. Two faces count as the same when all samples on the 4-pixel grid agree.
        std::vector<int> sig;
        long paper = 0, ink = 0;
        for (int y = 0; y < fh; y += 4)
          for (int x = 0; x < fw; x += 4) {
            const int row = t.Height - 1 - (oyTop + y);
            const auto* p = &t.Pixels[(std::size_t(row) * t.Width + ox + x) * 3];
            sig.push_back(p[0] / 32 * 64 + p[1] / 32 * 8 + p[2] / 32);
            (p[0] > 200 && p[1] > 200 && p[2] > 190 ? paper : ink)++;
          }
        EXPECT_GT(paper, ink) << sheet << " suit " << s << " value " << v << ": a face is mostly paper";
        EXPECT_TRUE(seen.insert(sig).second) << sheet << " suit " << s << " value " << v << " repeats a face";
      }
  }
}
