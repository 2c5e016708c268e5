// The skin bitmaps as textures and the bitmap font.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>

#include "gl_window.h"
#include "panelux/PaneluxSkin.h"
#include "picture_fixtures.h"
#include "platform/msgbox.h"

namespace {

TEST(Font, GlyphIndexOfEveryKindOfCharacter) {
  struct Case {
    unsigned char ch;
    int index;
  } cases[] = {
      {' ', 0},   {'!', 1},   {'0', 16},  {'A', 33},  {'a', 65},  {'~', 94},
      {'-', 108}, {140, 108}, {196, 112}, {214, 113}, {220, 114}, {228, 115},
      {246, 116}, {252, 117}, {223, 191}, {31, -1},   {0, -32},   {159, 127},
  };
  for (const Case& c : cases) EXPECT_EQ(FontIndex(c.ch), c.index) << int(c.ch);
}

TEST(Font, AtlasCellsAtTheCornersOfTheGrid) {
  struct Case {
    int index;
    float s0, t0;
  } cases[] = {
      {0, 0.003f, 0.874f},     // top left
      {15, 0.933f, 0.874f},    // top right
      {112, 0.003f, 0.034f},   // bottom left (Ä)
      {127, 0.933f, 0.034f},   // bottom right
      {117, 0.313f, 0.034f},   // ü
      {108, 0.747f, 0.154f},   // minus: column 12, row 6
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    TGlyphCell cell = FontCell(c.index);
    EXPECT_NEAR(cell.s0, c.s0, 1e-5);
    EXPECT_NEAR(cell.s1, c.s0 + 0.06f, 1e-5);
    EXPECT_NEAR(cell.t0, c.t0, 1e-5);
    EXPECT_NEAR(cell.t1, c.t0 + 0.11111f, 1e-5);
  }
  // No cell: outside the picture, left to the repeat wrap.
  for (unsigned char ch : {0, 31, 223}) {
    TGlyphCell c = FontCell(FontIndex(ch));
    EXPECT_TRUE(c.s0 < 0 || c.t0 < 0 || c.t1 > 1) << int(ch);
  }
}

// A font picture whose only ink is the cell of one character, filling the
// cell's texture rectangle exactly.
Picture FontWithOneCell(int index, int size = 256) {
  Picture p{size, size, std::vector<Rgb>(static_cast<std::size_t>(size) * size, Rgb{0, 0, 0})};
  TGlyphCell c = FontCell(index);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float s = (x + 0.5f) / size, t = 1 - (y + 0.5f) / size;
      if (s > c.s0 && s < c.s1 && t > c.t0 && t < c.t1) p.px[y * size + x] = {255, 255, 255};
    }
  return p;
}

// Writes the fifteen skin files, each a small picture of its own colour.
std::string WriteSkin(const std::string& name, const Picture& font) {
  std::string dir = TempDir(name);
  int i = 0;
  for (const TSkinFile& f : kSkinFiles) {
    ++i;
    Picture p{8, 4, std::vector<Rgb>(32, Rgb{static_cast<std::uint8_t>(i * 10), 0, 0})};
    WriteBytes(dir + f.file, MakeBmp(std::string(f.file) == "font.bmp" ? font : p, 24, false));
  }
  return dir;
}

class SkinGL : public ::testing::Test {
protected:
  void SetUp() override {
    SetNativeMessagesHeadless(true);
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
  }
};

TEST_F(SkinGL, FifteenNamesFromTheCounterAndANewContextContinuesThem) {
  const std::string dir = WriteSkin("skin_names", FontWithOneCell(33, 64));
  int counter = 0;
  const int filters[] = {GL_LINEAR_MIPMAP_LINEAR, GL_NEAREST};
  for (int round = 0; round < 2; ++round) {
    TestGLWindow win;  // every display-mode change brings a new context
    ASSERT_TRUE(win.ok());
    TSkinTextures skin;
    EXPECT_EQ(LoadSkin(skin, counter, filters[round], dir), 15 * (round + 1));
    int expected = 15 * round;
    for (const TSkinFile& f : kSkinFiles) {
      SCOPED_TRACE(f.file);
      const int name = skin.*f.field;
      EXPECT_EQ(name, ++expected);
      ASSERT_TRUE(glIsTexture(name));
      glBindTexture(GL_TEXTURE_2D, name);
      GLint v = 0;
      glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &v);
      EXPECT_EQ(v, filters[round]);
      glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &v);
      EXPECT_EQ(v, round == 0 ? GL_LINEAR : GL_NEAREST);
      glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &v);
      EXPECT_EQ(v, GL_REPEAT);
      glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &v);
      EXPECT_EQ(v, GL_REPEAT);
      glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &v);
      EXPECT_EQ(v, f.field == &TSkinTextures::font ? 64 : 8);
    }
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
  }
}

TEST_F(SkinGL, MissingSkinFileEndsTheProgram) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::string dir = WriteSkin("skin_missing", FontWithOneCell(0, 64));
  std::filesystem::remove(dir + "c_size.bmp");
  EXPECT_EXIT(
      {
        SetNativeMessagesHeadless(true);
        TestGLWindow win;
        TSkinTextures skin;
        int counter = 0;
        LoadSkin(skin, counter, GL_LINEAR, dir);
      },
      ::testing::ExitedWithCode(1), "c_size\\.bmp not found");
}

struct Box {
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
  std::uint8_t r = 0, g = 0, b = 0;  // colour at the centre
  bool empty() const { return right < 0; }
};

Box InkBox(TestGLWindow& win) {
  std::vector<std::uint8_t> px = win.Read();
  Box box;
  for (int y = 0; y < win.height(); ++y)
    for (int x = 0; x < win.width(); ++x) {
      const std::uint8_t* p = &px[(y * win.width() + x) * 3];
      if (p[0] + p[1] + p[2] > 24) {
        box.left = std::min(box.left, x);
        box.right = std::max(box.right, x);
        box.top = std::min(box.top, y);
        box.bottom = std::max(box.bottom, y);
      }
    }
  if (!box.empty()) {
    const std::uint8_t* p =
        &px[(((box.top + box.bottom) / 2) * win.width() + (box.left + box.right) / 2) * 3];
    box.r = p[0];
    box.g = p[1];
    box.b = p[2];
  }
  return box;
}

// Window pixel of a point on the text plane (z -1.5) under the view's
// perspective, for a 640 x 480 window.
double PixelX(double glx) {
  const double half = 1.5 * std::tan(47.0 / (4.0 / 3.0) / 2 * M_PI / 180) * 4 / 3;
  return (glx + half) / (2 * half) * 640;
}
double PixelY(double gly) {
  const double half = 1.5 * std::tan(47.0 / (4.0 / 3.0) / 2 * M_PI / 180);
  return (half - gly) / (2 * half) * 480;
}

TEST_F(SkinGL, TextLandsWhereTheAnchorAndAlignmentPutIt) {
  const std::string dir = WriteSkin("skin_draw", FontWithOneCell(FontIndex('A')));
  TestGLWindow win;
  ASSERT_TRUE(win.ok());
  TSkinTextures skin;
  int counter = 0;
  LoadSkin(skin, counter, GL_LINEAR, dir);

  using namespace fontpaint;
  struct Case {
    const char* text;
    int x, y, state, mode, align;
    std::uint8_t r, g, b;  // expected colour, 0 0 0 for nothing drawn
    int glyph;             // which glyph (from 0) carries the ink
  } cases[] = {
      {"A", 300, 200, Normal, 0, 0, 0, 255, 0, 0},
      {"B", 300, 200, Normal, 0, 0, 0, 0, 0, 0},  // no ink in B's cell
      {"", 300, 200, Normal, 0, 0, 0, 0, 0, 0},
      {"xA", 100, 400, Hover, 2, 0, 255, 255, 255, 1},
      {"A", 300, 200, Pressed, 1, 1, 255, 255, 255, 0},
      {"xxA", 500, 50, Normal, 0, 2, 0, 255, 0, 2},
      {"A", 300, 200, Dimmed, 2, 0, 41, 82, 82, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << '"' << c.text << "\" state " << c.state << " align "
                                      << c.align);
    win.SetupToolkitView();
    DrawFontTextGL(c.text, c.x, c.y, 1, c.state, 0, c.mode, c.align, skin.font, nullptr);
    Box box = InkBox(win);
    if (c.g == 0) {
      EXPECT_TRUE(box.empty());
      continue;
    }
    ASSERT_FALSE(box.empty());
    EXPECT_NEAR(box.r, c.r, 3);
    EXPECT_NEAR(box.g, c.g, 3);
    EXPECT_NEAR(box.b, c.b, 3);
    // Each glyph advances 1.08 x 0.25 / 15 before it is drawn 0.027 wide.
    const double n = std::strlen(c.text);
    const double w = (0.076 * n + 0.04) * 0.25;
    const double shift = c.align == 1 ? w / 2 : c.align == 2 ? w : 0;
    const double left = -0.635 + c.x / 639.0 + 0.018 * (c.glyph + 1) - shift;
    const double base = 0.445 - c.y / 639.0;
    EXPECT_NEAR(box.left, PixelX(left), 2);
    EXPECT_NEAR(box.right, PixelX(left + 0.027), 2);
    EXPECT_NEAR(box.bottom, PixelY(base), 2);
    EXPECT_NEAR(box.top, PixelY(base + 0.027), 2);
  }
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

}  // namespace

namespace {

// The generated skin of the game folder: fifteen names, and text drawn with
// its font shows ink in every glyph of a line.
TEST_F(SkinGL, GeneratedSkinLoadsAndItsFontDraws) {
  const std::string folder = std::string(SKAT_GAME_DIR) + "/data/panelux/";
  TestGLWindow win;
  ASSERT_TRUE(win.ok());
  TSkinTextures skin;
  int counter = 0;
  ASSERT_EQ(LoadSkin(skin, counter, GL_LINEAR_MIPMAP_LINEAR, folder), 15);
  for (const TSkinFile& f : kSkinFiles) EXPECT_TRUE(glIsTexture(skin.*f.field)) << f.file;

  using namespace fontpaint;
  win.SetupToolkitView();
  // The painter leaves lighting on with colour material; the view's light
  // shades the text only slightly, so here lighting stays off.
  auto text = [&](const char* t, int x, int y, float size, int state, int mode, int align) {
    glDisable(GL_LIGHTING);
    DrawFontTextGL(t, x, y, size, state, 0, mode, align, skin.font, nullptr);
  };
  const char* lines[] = {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "abcdefghijklmnopqrstuvwxyz",
                         "0123456789 !\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~",
                         "ÄÖÜ äöü Grand Hand Schneider angesagt - 18 20 22",
                         "Zurück"};
  int y = 40;
  for (const char* l : lines) {
    text(l, 20, y, 1, Normal, 0, 0);
    y += 30;
  }
  text("hervorgehoben", 20, y, 1, Hover, 2, 0);
  text("gesperrt", 400, y, 1, Dimmed, 2, 0);
  text("Mitte", 403, y + 40, 2, Normal, 0, 1);
  text("rechts", 790, y + 100, 1, Normal, 0, 2);
  const std::string shot = TempDir("font_sheet") + "font_sheet.ppm";
  win.SavePpm(shot);
  std::printf("font sheet: %s\n", shot.c_str());

  // Every glyph of the first line left some ink in its advance step.
  std::vector<std::uint8_t> px = win.Read();
  const double step = PixelX(0.018) - PixelX(0);
  const double x0 = PixelX(-0.635 + 20 / 639.0 + 0.018);
  const int top = static_cast<int>(PixelY(0.445 - 40 / 639.0 + 0.027));
  const int bottom = static_cast<int>(PixelY(0.445 - 40 / 639.0));
  for (int g = 0; g < 26; ++g) {
    int ink = 0;
    for (int yy = top; yy <= bottom; ++yy)
      for (int xx = static_cast<int>(x0 + g * step); xx < static_cast<int>(x0 + (g + 1) * step); ++xx)
        ink += px[(yy * win.width() + xx) * 3 + 1] > 60;
    EXPECT_GT(ink, 3) << "glyph " << char('A' + g);
  }
}

}  // namespace

#include "panelux/Panelux.h"

namespace {

TEST(Font, FormIndexTakesWindows1252Bytes) {
  EXPECT_EQ(TPLXApplication::fontindex('A'), 33);
  EXPECT_EQ(TPLXApplication::fontindex('-'), 108);
  EXPECT_EQ(TPLXApplication::fontindex(static_cast<char>(140)), 108);
  const std::string umlauts = "ÄÖÜäöü";  // Windows-1252 bytes in the build
  ASSERT_EQ(umlauts.size(), 6u);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(TPLXApplication::fontindex(umlauts[i]), 112 + i);
}

// The form's skin from the generated data: names 1..15 into the fields of
// the skin table, then 16..30 after a new context.
TEST_F(SkinGL, FormLoadTextGivesFifteenNamesAndContinuesInANewContext) {
  const std::string folder = std::string(SKAT_GAME_DIR) + "/data/panelux/";
  TPLXApplication app;
  EXPECT_EQ(app.TextureCount, 0);
  for (int round = 0; round < 2; ++round) {
    TestGLWindow win;
    ASSERT_TRUE(win.ok());
    EXPECT_EQ(app.LoadText(folder), 15 * (round + 1));
    EXPECT_EQ(app.TextureCount, 15 * (round + 1));
    const TSkinTextures& t = app.SkinTextures;
    const int got[15] = {t.button1, t.font,   t.check1, t.check2, t.list1,
                         t.list2,   t.list3,  t.list4,  t.updown, t.edit,
                         t.border,  t.c_exit, t.c_move, t.c_size, t.c_minim};
    for (int i = 0; i < 15; ++i) {
      EXPECT_EQ(got[i], 15 * round + i + 1) << kSkinFiles[i].file;
      EXPECT_TRUE(glIsTexture(got[i]));
    }
  }
}

// Text follows the painter's tilt: a small angle lifts it, from 9 on it is
// turned away and culled.
TEST_F(SkinGL, FormTextFollowsTheTilt) {
  const std::string dir = WriteSkin("skin_tilt", FontWithOneCell(FontIndex('A')));
  TestGLWindow win;
  ASSERT_TRUE(win.ok());
  TPLXApplication app;
  app.LoadText(dir);
  struct Case {
    bool on;
    float angle;
    double lift;  // GL units up, or -1 for nothing visible
  } cases[] = {{false, 10, 0}, {true, 0, 0}, {true, 0.1f, 0.05}, {true, 9, -1}, {true, -100, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.on << " " << c.angle);
    win.SetupToolkitView();
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    app.TiltOn = c.on;
    app.TiltAngle = c.angle;
    app.DrawFontText("A", 300, 200, 1, esNormal, 0, 0, 0);
    Box box = InkBox(win);
    if (c.lift < 0) {
      EXPECT_TRUE(box.empty());
      continue;
    }
    ASSERT_FALSE(box.empty());
    EXPECT_NEAR(box.bottom, PixelY(0.445 - 200 / 639.0 + c.lift), 2);
  }
}

}  // namespace
