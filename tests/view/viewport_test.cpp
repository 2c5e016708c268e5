// The viewport rule: always a 4:3 picture, a window made 4:3 by its height.
#include <gtest/gtest.h>

#include "view/glunit.h"

// A display mode or maximised window keeps its size and gets bars, as 1920 x 1080 shows 1080 * 4 /
// 3 = 1440 columns. An ordinary window is itself resized, as 800 x 500 becomes 667 x 500.
TEST(Viewport, FourByThreeRuleForWindowsAndDisplayModes) {
  struct Case {
    const char* what;
    TViewportRequest in;
    // formWidth is the new window width, or -1 where the window is left alone. Spare columns are
    // halved, (1920 - 1440) / 2 = 240, but spare rows go whole into y, 1024 - 960 = 64.
    int x, y, w, h, top, formWidth;
  } cases[] = {
      {"4:3 window", {640, 480, 1280, 1024, true, false}, 0, 0, 640, 480, 0, 640},
      {"800 x 600 stays", {800, 600, 1024, 768, true, false}, 0, 0, 800, 600, 0, 800},
      {"wider window made 4:3 by its height", {800, 500, 1024, 768, true, false}, 0, 0, 667, 500, 0, 667},
      {"taller window widened", {640, 600, 1280, 1024, true, false}, 0, 0, 800, 600, 0, 800},
      {"taller than the screen", {1000, 900, 1280, 768, true, false}, 0, 0, 1024, 768, 0, 1024},
      {"5:4 display mode: band below", {1280, 1024, 1280, 1024, true, true}, 0, 64, 1280, 960, 0, -1},
      {"wide display mode: centred", {1920, 1080, 1920, 1080, true, true}, 240, 0, 1440, 1080, 0, -1},
      {"maximised on a wide screen", {1920, 1050, 1920, 1080, false, false}, 260, 0, 1400, 1050, 0, -1},
      {"as wide as the screen", {1280, 720, 1280, 1024, true, false}, 160, 0, 960, 720, 0, -1},
      {"maximised on a tall screen", {1024, 1000, 1024, 1280, false, false}, 0, 232, 1024, 768, 0, -1},
  };
  for (const Case& c : cases) {
    // Names the row in a failure message, since the checks below are shared by the whole table.
    SCOPED_TRACE(c.what);
    const TViewportLayout v = ComputeViewport(c.in);
    EXPECT_FALSE(v.skip);
    EXPECT_EQ(v.x, c.x);
    EXPECT_EQ(v.y, c.y);
    EXPECT_EQ(v.width, c.w);
    EXPECT_EQ(v.height, c.h);
    EXPECT_EQ(v.top, c.top);
    EXPECT_EQ(v.formWidth, c.formWidth);
  }
}

// One zero side is enough to set skip; the other layout fields are not checked then.
TEST(Viewport, NoAreaIsSkipped) {
  // A minimised window reports no height (or no width).
  EXPECT_TRUE(ComputeViewport({640, 0, 1280, 1024, true, false}).skip);
  EXPECT_TRUE(ComputeViewport({0, 480, 1280, 1024, true, false}).skip);
  EXPECT_TRUE(ComputeViewport({0, 0, 1280, 1024, false, true}).skip);
}

// The values lie on 3 * slider - 130, so 44 gives 132 - 130 = 2. They are expected unclamped,
// although both ends fall outside OpenGL's 0 to 128 for a spot exponent.
TEST(Viewport, SpotExponentOfTheLightSlider) {
  EXPECT_EQ(SpotLight1Exponent(0), -130);
  EXPECT_EQ(SpotLight1Exponent(44), 2);
  EXPECT_EQ(SpotLight1Exponent(86), 128);
  EXPECT_EQ(SpotLight1Exponent(100), 170);
}
