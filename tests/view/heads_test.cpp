// The opponents' heads: the relief sampled into the head's maps, the mesh
// built from them, the turning and the mouth over virtual time, and a look
// at a real head at the table.
#include <GL/gl.h>

#include <cmath>
#include <filesystem>

#include "engine/unitgame.h"
#include "platform/picture.h"
#include "platform/ticks.h"
#include "shell/options.h"
#include "shell/paths.h"
#include "view/cards.h"
#include "view/glunit.h"
#include "view/heads.h"
#include "view_fixture.h"

namespace fs = std::filesystem;

namespace {

TBitmap24 Solid(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  TBitmap24 bmp;
  bmp.SetSize(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint8_t* p = bmp.ScanLine(y) + x * 3;
      p[0] = b;
      p[1] = g;
      p[2] = r;
    }
  return bmp;
}

void SetPixel(TBitmap24& bmp, int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  std::uint8_t* p = bmp.ScanLine(y) + x * 3;
  p[0] = b;
  p[1] = g;
  p[2] = r;
}

class HeadRelief : public ::testing::Test {
protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("heads_test_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    savedDetail = DisplayOptions.TextureDetail;
    for (int n = 1; n <= 20; ++n) {
      HeadTexturesClosed[n] = static_cast<unsigned>(100 + n);
      HeadTexturesTalking[n] = static_cast<unsigned>(200 + n);
    }
  }
  void TearDown() override {
    fs::remove_all(dir);
    DisplayOptions.TextureDetail = savedDetail;
  }
  std::string Folder() const { return dir.string(); }
  fs::path dir;
  int savedDetail = 0;
};

TEST(HeadPixels, ReliefValueOfColours) {
  struct Case {
    long long colour;
    int value;
  } cases[] = {
      {0xFFFFFF, 1},        // white: the surface
      {0, 100},             // black: the deepest
      {-1, 100},            // outside the picture
      {255LL * 65536, 2},   // the blue channel carries almost all of it
      {255, 100},           // pure red hardly counts
      {128LL * 65536 + 128 * 256 + 128, 50},
  };
  for (const Case& c : cases) EXPECT_EQ(ReliefValue(c.colour), c.value) << c.colour;
}

TEST_F(HeadRelief, SamplesTheReliefAndTheMouthWeights) {
  DisplayOptions.TextureDetail = 1;  // 40 x 56 intervals
  // 40 x 56 pixels: sample (i, j) reads pixel (i, j) exactly.
  TBitmap24 relief = Solid(40, 56, 255, 255, 255);
  SetPixel(relief, 10, 20, 0, 0, 0);
  SetPixel(relief, 0, 0, 128, 128, 128);
  TBitmap24 mouth = Solid(40, 56, 255, 255, 255);
  SetPixel(mouth, 5, 50, 0, 0, 0);
  ASSERT_TRUE(SaveBmpFile((dir / "ko1a.bmp").string(), relief));
  ASSERT_TRUE(SaveBmpFile((dir / "ko1b.bmp").string(), mouth));

  THeadMap depth{}, weights{};
  weights[40][3] = 77;  // the last sample column is never written
  weights[3][56] = 66;
  int closed = 0, talking = 0;
  LoadHeadRelief(Folder(), 7, depth, weights, closed, talking);

  EXPECT_EQ(ReliefGridX, 40);
  EXPECT_EQ(ReliefGridY, 56);
  EXPECT_EQ(depth[1][1], 1);
  EXPECT_EQ(depth[10][20], 100);
  EXPECT_EQ(depth[0][0], 50);
  // One pixel beyond the picture reads as deepest.
  EXPECT_EQ(depth[40][10], 100);
  EXPECT_EQ(depth[10][56], 100);
  EXPECT_EQ(weights[5][50], 100);
  EXPECT_EQ(weights[6][50], 1);
  EXPECT_EQ(weights[40][3], 77);
  EXPECT_EQ(weights[3][56], 66);
  EXPECT_EQ(closed, 107);
  EXPECT_EQ(talking, 207);
}

TEST_F(HeadRelief, FinerGridScalesSamplePositionsToThePicture) {
  DisplayOptions.TextureDetail = 2;  // 80 x 112 intervals
  TBitmap24 relief = Solid(160, 224, 255, 255, 255);
  SetPixel(relief, 100, 60, 0, 0, 0);  // sample (50, 30)
  ASSERT_TRUE(SaveBmpFile((dir / "ko1a.bmp").string(), relief));
  ASSERT_TRUE(SaveBmpFile((dir / "ko1b.bmp").string(), relief));
  THeadMap depth{}, weights{};
  int closed = 0, talking = 0;
  LoadHeadRelief(Folder(), 1, depth, weights, closed, talking);
  EXPECT_EQ(ReliefGridX, 80);
  EXPECT_EQ(ReliefGridY, 112);
  EXPECT_EQ(depth[50][30], 100);
  EXPECT_EQ(depth[51][30], 1);
  EXPECT_EQ(depth[80][0], 100);
  EXPECT_EQ(weights[50][30], 100);
}

TEST_F(HeadRelief, FailedLoadsLeaveTheHeadAsItWas) {
  THeadMap depth{}, weights{};
  depth[3][3] = 42;
  weights[3][3] = 43;
  int closed = 5, talking = 6;
  // No relief at all: the previous opponent's head and face stay.
  LoadHeadRelief(Folder(), 2, depth, weights, closed, talking);
  EXPECT_EQ(depth[3][3], 42);
  EXPECT_EQ(closed, 5);
  EXPECT_EQ(talking, 6);

  // A relief without its mouth weights fails before anything changes.
  ASSERT_TRUE(SaveBmpFile((dir / "ko1a.bmp").string(), Solid(40, 56, 0, 0, 0)));
  EXPECT_ANY_THROW(LoadHeadRelief(Folder(), 2, depth, weights, closed, talking));
  EXPECT_EQ(depth[3][3], 42);
  EXPECT_EQ(closed, 5);

  // Wider than 255 pixels: a range error, again before anything changes.
  ASSERT_TRUE(SaveBmpFile((dir / "ko1a.bmp").string(), Solid(256, 56, 0, 0, 0)));
  ASSERT_TRUE(SaveBmpFile((dir / "ko1b.bmp").string(), Solid(40, 56, 0, 0, 0)));
  EXPECT_THROW(LoadHeadRelief(Folder(), 2, depth, weights, closed, talking), ERangeError);
  EXPECT_EQ(depth[3][3], 42);
  EXPECT_EQ(weights[3][3], 43);
  EXPECT_EQ(talking, 6);

  // 255 is still fine.
  ASSERT_TRUE(SaveBmpFile((dir / "ko1a.bmp").string(), Solid(255, 255, 0, 0, 0)));
  EXPECT_NO_THROW(LoadHeadRelief(Folder(), 2, depth, weights, closed, talking));
  EXPECT_EQ(depth[3][3], 100);
  EXPECT_EQ(talking, 202);
}

TEST(HeadMesh, VerticesPerFrameByGeometricDetail) {
  struct Case {
    int detail, gx, gy, vertices;
  } cases[] = {{2, 14, 16, 288}, {3, 20, 24, 720}, {1, 20, 24, 720},
               {4, 30, 24, 1120}, {5, 36, 40, 2448}};
  for (const Case& c : cases) {
    int gx = 0, gy = 0;
    HeadMeshSize(c.detail, gx, gy);
    EXPECT_EQ(gx, c.gx) << c.detail;
    EXPECT_EQ(gy, c.gy) << c.detail;
    EXPECT_EQ(HeadVertexCount(c.detail), c.vertices) << c.detail;
  }
}

TEST(HeadMesh, DeepPartsSinkTwiceAsFast) {
  ReliefGridX = 80;
  ReliefGridY = 112;
  TKopfDepth h;
  const THeadFrameScales f = HeadFrameScales(h, 20, 24);
  for (auto [value, drawn] : {std::pair{90, 96}, {84, 84}, {85, 86}, {1, 1}, {100, 116}}) {
    for (auto& col : h.DepthMap) col.fill(static_cast<std::uint8_t>(value));
    int d = 0, w = 0;
    HeadDepthAt(h, f, 10, 12, 0, d, w);
    EXPECT_EQ(d, drawn) << value;
  }
}

TEST(HeadMesh, FinestMeshOnTheCoarseReliefReachesItsLastColumn) {
  ReliefGridX = 40;
  ReliefGridY = 56;
  TKopfDepth h;
  for (auto& col : h.DepthMap) col.fill(1);
  h.DepthMap[40].fill(100);  // the column one pixel beyond the picture
  const THeadFrameScales f = HeadFrameScales(h, 36, 40);
  int d = 0, w = 0;
  HeadDepthAt(h, f, 35, 20, 0, d, w);  // the rightmost column drawn
  EXPECT_EQ(d, static_cast<int>(Round((1 + 100 + 1 + 100) / 4.0)));
  HeadDepthAt(h, f, 34, 20, 0, d, w);
  EXPECT_EQ(d, 1);
}

TEST(HeadMesh, ShapeTextureAndMouthStretch) {
  ReliefGridX = 80;
  ReliefGridY = 112;
  TKopfDepth h;
  for (auto& col : h.DepthMap) col.fill(30);  // r = 0.8
  for (auto& col : h.ShadeMap) col.fill(100);
  THeadFrameScales f = HeadFrameScales(h, 20, 24);
  // The middle of the face looks straight ahead and takes the picture's middle.
  THeadVertex v = HeadCoord(h, f, 10, 12, 0, 0.5f);
  EXPECT_NEAR(v.x, 0, 1e-6);
  EXPECT_NEAR(v.y, 0, 1e-6);
  EXPECT_NEAR(v.z, 0.8 * 0.5 / 3, 1e-6);
  EXPECT_NEAR(v.s, 0.5, 1e-6);
  EXPECT_NEAR(v.t, 0.5, 1e-6);
  // Columns to the right of the middle lie left on the head (x < 0), rows
  // above it higher, and the picture follows.
  const THeadVertex right = HeadCoord(h, f, 13, 12, 0, 0.5f);
  const THeadVertex above = HeadCoord(h, f, 10, 12, 1, 0.5f);
  EXPECT_LT(right.x, 0);
  EXPECT_LT(right.s, 0.5f);
  EXPECT_GT(above.y, 0);
  EXPECT_GT(above.t, 0.5f);
  // A side vertex (r ez below 0.25) takes its s from the column, pushed out.
  const THeadVertex side = HeadCoord(h, f, 2, 4, 0, 0.5f);
  const float s0 = 1 - 2 / 20.0f;
  EXPECT_NEAR(side.s, s0 + (1 - s0) / 3, 1e-6);
  // The open mouth stretches weighted points vertically by 1 + w x open / 36000.
  h.MouthOpen = 27;
  f = HeadFrameScales(h, 20, 24);
  const THeadVertex open = HeadCoord(h, f, 10, 12, 1, 0.5f);
  EXPECT_NEAR(open.y, above.y * (1 + 100 * 27 / 36000.0), 1e-6);
  EXPECT_NEAR(open.x, above.x, 1e-6);
}

// --- turning and the mouth over virtual time ---------------------------------------

class HeadAnimation : public ::testing::Test {
protected:
  void SetUp() override {
    InstallVirtualClock(100000, 0);
    SeedRandom(7);
    for (int s = 1; s <= 3; ++s) Heads[s] = TKopfDepth{};
  }
  void TearDown() override {
    RemoveVirtualClock();
    for (int s = 1; s <= 3; ++s) Heads[s] = TKopfDepth{};
  }
};

TEST_F(HeadAnimation, TurnStartsAtFourHundredthsAndArrivesAtTwo) {
  TKopfDepth& h = Heads[1];
  h.TargetX = 10;
  h.DistX = -10;  // chosen with the head at 0
  h.TargetY = 5;  // a nod waits for the turn
  h.DistY = -5;
  AnimateHeads();
  EXPECT_NEAR(h.AngleX, 0.04, 1e-6);
  EXPECT_EQ(h.AngleY, 0);
  int steps = 1;
  float last = h.AngleX, lastStep = 0.04f;
  while (h.AngleX < h.TargetX - 0.5f && steps < 10000) {
    AnimateHeads();
    lastStep = h.AngleX - last;
    last = h.AngleX;
    ++steps;
    EXPECT_EQ(h.AngleY, 0) << "nodded while turning";
  }
  EXPECT_NEAR(lastStep, 0.021, 0.001);
  // Between 9.5 / 0.04 and 9.5 / 0.02 steps.
  EXPECT_GT(steps, 237);
  EXPECT_LT(steps, 475);
  // Now the nod moves.
  AnimateHeads();
  EXPECT_GT(h.AngleY, 0);
}

TEST_F(HeadAnimation, AtRestNewTargetsComeRarelyAndAroundTheRest) {
  TKopfDepth& h = Heads[2];
  h.BaseX = 20;
  h.AngleX = h.TargetX = 20;
  int newTurns = 0, newNods = 0, restSteps = 0;
  float minTarget = 1000, maxTarget = -1000;
  for (int step = 0; step < 200000; ++step) {
    const bool atRest = std::fabs(h.AngleX - h.TargetX) <= 0.5f && std::fabs(h.AngleY - h.TargetY) <= 0.5f;
    const float tx = h.TargetX, ty = h.TargetY;
    const float dx = h.DistX;
    AnimateHeads();
    if (!atRest) continue;
    ++restSteps;
    if (h.TargetX != tx || h.DistX != dx) {
      ++newTurns;
      minTarget = std::min(minTarget, h.TargetX);
      maxTarget = std::max(maxTarget, h.TargetX);
      EXPECT_EQ(h.TargetX, std::round(h.TargetX));
    }
    if (h.TargetY != ty) {
      ++newNods;
      EXPECT_GE(h.TargetY, -6);
      EXPECT_LE(h.TargetY, 5);
    }
  }
  // One new turn target per 25 resting steps on average, a nod per 1000.
  const double turnRate = static_cast<double>(newTurns) / restSteps;
  const double nodRate = static_cast<double>(newNods) / restSteps;
  EXPECT_NEAR(turnRate, 0.04, 0.008);
  EXPECT_NEAR(nodRate, 0.001, 0.0008);
  EXPECT_GE(minTarget, 5);
  EXPECT_LE(maxTarget, 34);
  EXPECT_LE(minTarget, 7);
  EXPECT_GE(maxTarget, 32);
}

TEST_F(HeadAnimation, MouthFollowsTheCodesAndTalkingEndsAtTalkEnd) {
  TKopfDepth& h = Heads[1];
  const std::int64_t now = static_cast<std::int64_t>(GetTickCount64());
  h.Talking = true;
  h.TalkStart = now;
  h.TalkDuration = 1000;
  h.TalkEnd = now + 1000;
  h.MouthCodes = "99";  // codes "01" "99" "10": positions 1 .. 2 over the talk
  h.MouthOpen = 5;
  AnimateHeads();
  // pos = 10 / 1000 + 1: between "0" and "1" at 1.01.
  EXPECT_EQ(h.MouthOpen, 3);
  float open = 0;
  // Halfway: pos 1.5, k 1, between "1" and "9".
  ASSERT_TRUE(MouthOpeningAt(h, now + 490, open));
  EXPECT_EQ(open, 15);
  ASSERT_TRUE(MouthOpeningAt(h, now + 990, open));
  EXPECT_EQ(open, 27);
  // The voice outlasts its codes: the mouth shuts once they are used up,
  // but the talking face stays until TalkEnd.
  h.TalkEnd = now + 5000;
  AdvanceVirtualClock(4600);  // pos 5.61, k 5: past "01" "99" "10"
  AnimateHeads();
  EXPECT_EQ(h.MouthOpen, 0);
  EXPECT_TRUE(h.Talking);
  AdvanceVirtualClock(400);
  AnimateHeads();
  EXPECT_TRUE(h.Talking);
  AdvanceVirtualClock(1);
  AnimateHeads();
  EXPECT_FALSE(h.Talking);
  h.MouthOpen = 12;
  AnimateHeads();
  EXPECT_EQ(h.MouthOpen, 0);
}

TEST_F(HeadAnimation, MouthEdgeCases) {
  TKopfDepth h;
  h.Talking = true;
  h.TalkStart = 1000;
  h.TalkDuration = 500;
  float open = 7;
  // No codes: the mouth is left as it is.
  EXPECT_FALSE(MouthOpeningAt(h, 1200, open));
  EXPECT_EQ(open, 7);
  // A single code: the position stays at 1, between "0" and "1".
  h.MouthCodes = "5";
  ASSERT_TRUE(MouthOpeningAt(h, 1200, open));
  EXPECT_EQ(open, 3);
  // A talk of no length has no position: closed, not garbage.
  h.TalkDuration = 0;
  ASSERT_TRUE(MouthOpeningAt(h, 1200, open));
  EXPECT_EQ(open, 0);
  h.MouthCodes = "5959";
  ASSERT_TRUE(MouthOpeningAt(h, 1200, open));
  EXPECT_EQ(open, 0);
  // Before the start: closed.
  h.TalkDuration = 500;
  ASSERT_TRUE(MouthOpeningAt(h, 0, open));
  EXPECT_EQ(open, 0);
  // A character that is no digit counts as a closed mouth.
  h.MouthCodes = "x";
  h.TalkStart = 1000;
  ASSERT_TRUE(MouthOpeningAt(h, 1000 + 240, open));
  EXPECT_GE(open, 0);
  EXPECT_LE(open, 3);
}

TEST_F(HeadAnimation, PreviewSwayIsClearedForTheTableSeatsOnly) {
  Heads[1].Spinning = Heads[2].Spinning = Heads[3].Spinning = true;
  AnimateHeads();
  EXPECT_FALSE(Heads[1].Spinning);
  EXPECT_FALSE(Heads[2].Spinning);
  EXPECT_TRUE(Heads[3].Spinning);
}

// --- a real head at the table ---------------------------------------------------------

class HeadsAtTable : public ViewGL {};

TEST_F(HeadsAtTable, GeneratedOpponentLooksLikeAFace) {
  const std::string folder = std::string(SKAT_GAME_DIR) + "/data/enemies/1";
  if (!fs::exists(folder + "/ko1a.bmp")) GTEST_SKIP() << "no generated opponent data";
  const std::string savedDir = ProgramDir;
  const int savedDetail = DisplayOptions.TextureDetail, savedGeom = DisplayOptions.GeomDetail;
  const TGameState savedState = GameState;
  ProgramDir = SKAT_GAME_DIR;
  DisplayOptions.TextureDetail = 3;
  DisplayOptions.GeomDetail = 5;
  GameState = gsTrickPlay;
  TextureCounter = 50;
  for (int seat = 1; seat <= 2; ++seat) {
    const int n = seat == 1 ? 1 : 2;
    const std::string f = std::string(SKAT_GAME_DIR) + "/data/enemies/" + std::to_string(n);
    HeadTexturesClosed[n] = static_cast<unsigned>(LoadTexture(f + "/3kop1.jpg"));
    HeadTexturesTalking[n] = static_cast<unsigned>(LoadTexture(f + "/3kop2.jpg"));
    Heads[seat] = TKopfDepth{};
    Heads[seat].HeadNo = n;
    LoadOpponentHead(n, seat);
  }
  Heads[2].Talking = true;
  Heads[2].MouthOpen = 27;
  TableTexture = SolidTexture(40, 20, 90, 40);

  RenderTableFrame();
  SaveScreenshot("heads_at_table");

  // The left head stands in the upper left, the right one in the upper
  // right: skin there, the dark background well below and between them.
  auto skinish = [](Rgb8 p) { return p.r > 60 && p.r >= p.b; };
  int skinLeft = 0, skinRight = 0;
  for (int y = 40; y < 200; y += 4)
    for (int x = 0; x < 160; x += 4) {
      if (skinish(Pixel(x, y))) ++skinLeft;
      if (skinish(Pixel(kWidth - 1 - x, y))) ++skinRight;
    }
  EXPECT_GT(skinLeft, 100);
  EXPECT_GT(skinRight, 100);
  const Rgb8 between = Pixel(kWidth / 2, 60);
  EXPECT_FALSE(skinish(between) && between.g > 150);

  for (int seat = 1; seat <= 3; ++seat) Heads[seat] = TKopfDepth{};
  ProgramDir = savedDir;
  DisplayOptions.TextureDetail = savedDetail;
  DisplayOptions.GeomDetail = savedGeom;
  GameState = savedState;
}

}  // namespace

namespace {

class TablePreview : public ViewGL {};

TEST_F(TablePreview, ThumbnailWithTwoSampleCards) {
  TablePreviewTexture = SolidTexture(70, 30, 140, 60);
  DeckSampleTexture = SolidTexture(71, 230, 230, 230);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  DrawTablePreview(220, 410);
  SwapGLBuffers();
  SaveScreenshot("table_preview");
  // The thumbnail lies right of and below (220, 410) of the virtual screen,
  // 0.4 x 0.3 units tilted away; the window's top left stays black.
  int green = 0, white = 0;
  for (int y = 0; y < kHeight; y += 2)
    for (int x = 0; x < kWidth; x += 2) {
      const Rgb8 p = Pixel(x, y);
      if (p.g > 40 && p.g > p.r + 20 && p.g > p.b + 20) ++green;
      if (p.r > 100 && p.g > 100 && p.b > 100) ++white;
    }
  EXPECT_GT(green, 500);
  EXPECT_GT(white, 20);
  const Rgb8 corner = Pixel(5, 5);
  EXPECT_LT(corner.r + corner.g + corner.b, 10);
  TablePreviewTexture = 0;
  DeckSampleTexture = 0;
}

}  // namespace

namespace {

class HeadPreview : public ViewGL {};

// The players page's preview: the same head, closer, swaying by its spin
// phases, and tinted blue while the page cannot be used.
TEST_F(HeadPreview, SwayingAndTintedWhenDisabled) {
  ReliefGridX = 80;
  ReliefGridY = 112;
  TKopfDepth& h = Heads[1];
  h = TKopfDepth{};
  for (auto& col : h.DepthMap) col.fill(20);
  h.HeadTexClosed = static_cast<int>(SolidTexture(72, 220, 180, 140));
  auto draw = [&](bool tint) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    DrawHead(240, 290, 100, 1, 0.5f, tint, true);
    SwapGLBuffers();
  };
  // The centre of the preview on the window: (240, 290) of the virtual screen.
  auto centreColour = [&] {
    Rgb8 best{0, 0, 0};
    for (int y = 0; y < kHeight; y += 4)
      for (int x = 0; x < kWidth; x += 4) {
        const Rgb8 p = Pixel(x, y);
        if (p.r + p.g + p.b > best.r + best.g + best.b) best = p;
      }
    return best;
  };
  draw(false);
  SaveScreenshot("head_preview");
  const Rgb8 plain = centreColour();
  EXPECT_GT(plain.r, plain.b);
  draw(true);
  SaveScreenshot("head_preview_tinted");
  const Rgb8 tinted = centreColour();
  EXPECT_GT(tinted.b, tinted.r);
  // The sway follows the spin phases, not the table angles.
  h.AngleX = 60;
  draw(false);
  const std::vector<std::uint8_t> a = ReadWindow();
  h.AngleX = 0;
  h.SpinX = 1.5f;
  draw(false);
  const std::vector<std::uint8_t> b = ReadWindow();
  h.SpinX = 0;
  draw(false);
  EXPECT_EQ(a, ReadWindow());
  EXPECT_NE(a, b);
  h = TKopfDepth{};
}

}  // namespace
