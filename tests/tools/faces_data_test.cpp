// The generated opponents' heads in data/enemies/1..20/.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "panelux/GLutil.h"

namespace {

const std::string kEnemies = std::string(SKAT_GAME_DIR) + "/data/enemies/";

// The relief value of a pixel as the head loader reads it: c = red + 256
// green + 65536 blue, value 100 - Round(c / 170000). Rows are counted from
// the top here, as the loader does.
int ReliefValue(const TTexture& t, int x, int yFromTop) {
  const auto* p = &t.Pixels[(std::size_t(t.Height - 1 - yFromTop) * t.Width + x) * 3];
  const double c = p[0] + 256.0 * p[1] + 65536.0 * p[2];
  return 100 - int(std::nearbyint(c / 170000));
}

// The sample the mesh takes for the head's point at the angles theta
// theta (the turn, as the mesh counts its columns) and phi (up).
int Sample(const TTexture& t, double theta, double phi) {
  const double i = (0.5 - theta / 3.1) * 80, j = (0.5 - phi / 3.1) * 112;
  return ReliefValue(t, int(std::nearbyint(i / 80 * t.Width)), int(std::nearbyint(j / 112 * t.Height)));
}

}  // namespace

TEST(FacesData, EveryOpponentHasReliefsAndFacesForEachDetail) {
  for (int n = 1; n <= 20; ++n) {
    const std::string dir = kEnemies + std::to_string(n) + "/";
    TTexture relief(1, dir + "ko1a.bmp"), weights(1, dir + "ko1b.bmp");
    // Sample positions are bytes.
    EXPECT_LE(relief.Width, 255);
    EXPECT_LE(relief.Height, 255);
    EXPECT_EQ(weights.Width, relief.Width);
    EXPECT_EQ(weights.Height, relief.Height);
    for (int d = 1; d <= 3; ++d)
      for (int k = 1; k <= 2; ++k) {
        TTexture face(1, dir + std::to_string(d) + "kop" + std::to_string(k) + ".jpg");
        EXPECT_EQ(face.Width, 64 << d) << dir << d << "kop" << k;
        EXPECT_EQ(face.Height, 64 << d);
      }
  }
  EXPECT_FALSE(std::filesystem::exists(kEnemies + "21"));
}

TEST(FacesData, ReliefRaisesTheNoseAndTheMouthWeightsMoveOnlyTheJaw) {
  for (int n = 1; n <= 20; ++n) {
    const std::string dir = kEnemies + std::to_string(n) + "/";
    TTexture relief(1, dir + "ko1a.bmp"), weights(1, dir + "ko1b.bmp");
    const int nose = Sample(relief, 0, -0.02), eye = Sample(relief, 0.19, 0.1);
    EXPECT_LT(nose, eye) << n << ": the nose stands out of the eye sockets";
    EXPECT_GE(nose, 1);
    EXPECT_LE(eye, 100);
    // Deeper at the head's edge than on the face.
    EXPECT_GT(Sample(relief, 1.2, 0), Sample(relief, 0, 0.3)) << n;
    // The chin follows the mouth, the forehead does not.
    EXPECT_GT(Sample(weights, 0, -0.45), 80) << n;
    EXPECT_LT(Sample(weights, 0, 0.3), 5) << n;
  }
}

TEST(FacesData, TalkingFaceOpensTheMouthAndKeepsTheEdges) {
  // The edge pixels repeat over the rest of the head, so they must not
  // change when the talking picture replaces the closed one.
  for (int n = 1; n <= 20; ++n) {
    const std::string dir = kEnemies + std::to_string(n) + "/2";
    TTexture closed(1, dir + "kop1.jpg"), talking(1, dir + "kop2.jpg");
    ASSERT_EQ(closed.Pixels.size(), talking.Pixels.size());
    const int w = closed.Width, h = closed.Height;
    auto diff = [&](int x, int y) {
      const std::size_t o = (std::size_t(y) * w + x) * 3;
      int d = 0;
      for (int c = 0; c < 3; ++c) d += std::abs(closed.Pixels[o + c] - talking.Pixels[o + c]);
      return d;
    };
    long mouth = 0;
    for (int y = 0; y < h * 45 / 100; ++y)  // rows from the bottom: the mouth lies near t 0.28
      for (int x = 0; x < w; ++x) mouth += diff(x, y) > 60;
    EXPECT_GT(mouth, 50) << n << ": the talking mouth is open";
    int edge = 0;
    for (int k = 0; k < w; ++k) edge = std::max({edge, diff(k, 0), diff(k, h - 1), diff(0, k), diff(w - 1, k)});
    EXPECT_LT(edge, 40) << n;
  }
}
