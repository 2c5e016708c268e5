// Picture files into RGB rows, bottom row first.
#include <gtest/gtest.h>

#include <filesystem>

#include "panelux/GLutil.h"
#include "picture_fixtures.h"
#include "platform/msgbox.h"
#include "platform/picture.h"

namespace {

// Each test writes its picture with File and hands the returned path to TTexture. Headless
// messages let a fatal load print its text and exit, which is what the EXPECT_EXIT tests match.
class TextureTest : public ::testing::Test {
protected:
  // In this style the child process of a death test starts the test program anew, so the lines
  // before each EXPECT_EXIT run there as well and must be repeatable.
  static void SetUpTestSuite() { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
  void SetUp() override { SetNativeMessagesHeadless(true); }
  std::string dir = TempDir("texture");
  std::string File(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    WriteBytes(dir + name, bytes);
    return dir + name;
  }
};

// The 2 x 2 picture with red, green on top and blue, white below.
TEST_F(TextureTest, TwoByTwoBmpGivesBottomRowFirstInRgbOrder) {
  Picture p{2, 2, {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}}};
  TTexture t(7, File("small.bmp", MakeBmp(p, 24, false)));
  EXPECT_EQ(t.Kind, 7);
  EXPECT_EQ(t.Width, 2);
  EXPECT_EQ(t.Height, 2);
  // The first six bytes are the lower row, blue then white; red and green follow. A 24-bit BMP
  // pads these 6-byte rows to 8, so the exact 12 bytes also show that padding is dropped.
  EXPECT_EQ(t.Pixels, (std::vector<std::uint8_t>{0, 0, 255, 255, 255, 255, 255, 0, 0, 0, 255, 0}));
}

// Bit depth, row order and a TGA ID field must not show in the result. The mixed-case extensions
// check that the loader is chosen without regard to case.
TEST_F(TextureTest, EveryLosslessVariantGivesTheSameRows) {
  const Picture p = SamplePicture();
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
  } cases[] = {
      {"b8up.bmp", MakeBmp(p, 8, false)},   {"b8down.BMP", MakeBmp(p, 8, true)},
      {"b24up.bmp", MakeBmp(p, 24, false)}, {"b24down.Bmp", MakeBmp(p, 24, true)},
      {"b32up.bmp", MakeBmp(p, 32, false)}, {"b32down.bmp", MakeBmp(p, 32, true)},
      {"t24.tga", MakeTga(p, 24, 0)},       {"t32.TGA", MakeTga(p, 32, 0)},
      {"t24id.tga", MakeTga(p, 24, 9)},     {"t32id.Tga", MakeTga(p, 32, 255)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TTexture t(1, File(c.name, c.bytes));
    // A width of 3 makes BMP rows need padding at 8 bits (3 to 4 bytes) and at 24 bits (9 to 12),
    // so a wrong row stride would shift the second row.
    EXPECT_EQ(t.Width, 3);
    EXPECT_EQ(t.Height, 2);
    EXPECT_EQ(t.Pixels, BottomUpRgb(p));
  }
}

// The content is a valid BMP each time, so the name alone decides. Only the end of the last path
// component counts: neither ".bmp" before ".txt" nor one in a folder name selects a loader.
TEST_F(TextureTest, UnknownExtensionLoadsNothing) {
  for (const char* name : {"pic.png", "pic", "pic.bmp.txt", "dir.bmp/pic"}) {
    SCOPED_TRACE(name);
    std::string path = dir + name;
    // Needed for "dir.bmp/pic", whose folder does not exist yet.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    WriteBytes(path, MakeBmp(SamplePicture(), 24, false));
    TTexture t(3, path);
    EXPECT_EQ(t.Width, 0);
    EXPECT_EQ(t.Height, 0);
    EXPECT_TRUE(t.Pixels.empty());
  }
}

// 32 x 32 in four solid quadrants: the centre of each survives JPEG.
TEST_F(TextureTest, JpegDecodesWithinASmallTolerance) {
  // Indexed as row * 2 + column, top row first: x = 20, y = 5 gives 0 * 2 + 1, the green one. The
  // 16-pixel quadrants line up with JPEG's 8 x 8 blocks, so no block mixes two colours.
  const Rgb quad[4] = {{220, 30, 30}, {30, 200, 40}, {40, 50, 210}, {240, 240, 240}};
  Picture p{32, 32, {}};
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) p.px.push_back(quad[(y / 16) * 2 + x / 16]);
  TTexture t(2, File("q.jpg", MakeJpeg(p, 95)));
  ASSERT_EQ(t.Width, 32);
  ASSERT_EQ(t.Height, 32);
  for (int q = 0; q < 4; ++q) {
    const int x = (q % 2) * 16 + 8, yTop = (q / 2) * 16 + 8;
    // For q = 2 the centre is x = 8, yTop = 24, which is row 7 from the bottom and byte (7 * 32 +
    // 8) * 3 = 696.
    const int row = 31 - yTop;  // bottom row first
    const std::uint8_t* px = &t.Pixels[(row * 32 + x) * 3];
    SCOPED_TRACE(q);
    EXPECT_NEAR(px[0], quad[q].r, 6);
    EXPECT_NEAR(px[1], quad[q].g, 6);
    EXPECT_NEAR(px[2], quad[q].b, 6);
  }
}

// A damaged JPEG raises an exception the caller can catch, while a missing file ends the process.
// The good picture loaded last shows that the failures leave the decoder usable.
TEST_F(TextureTest, BrokenJpegRaisesAndTheProgramGoesOn) {
  Picture p{32, 32, std::vector<Rgb>(32 * 32, Rgb{10, 120, 200})};
  std::vector<std::uint8_t> good = MakeJpeg(p, 90);
  std::vector<std::uint8_t> cutInData(good.begin(), good.begin() + good.size() * 2 / 3);
  std::vector<std::uint8_t> cutInHeader(good.begin(), good.begin() + 40);
  std::vector<std::uint8_t> noJpeg{'n', 'o', 't', ' ', 'a', ' ', 'j', 'p', 'e', 'g'};
  for (auto* bytes : {&cutInData, &cutInHeader, &noJpeg}) {
    try {
      TTexture t(1, File("bad.jpg", *bytes));
      ADD_FAILURE() << "no exception";
    } catch (const EJpegError& e) {
      // rfind with position 0 tests for a prefix; the next check then ties the number in the text
      // to Code.
      EXPECT_EQ(std::string(e.what()).rfind("JPEG-Fehler #", 0), 0u) << e.what();
      EXPECT_EQ(std::string(e.what()), "JPEG-Fehler #" + std::to_string(e.Code));
    }
  }
  TTexture ok(1, File("good.jpg", good));
  EXPECT_EQ(ok.Width, 32);
}

TEST_F(TextureTest, BrokenBmpRaises) {
  // Sixty zero bytes are enough for both BMP headers (54), so it is the missing "BM" signature
  // that is refused, not the length.
  std::vector<std::uint8_t> notBmp(60, 0);
  std::vector<std::uint8_t> rle = MakeBmp(SamplePicture(), 8, false);
  rle[30] = 1;  // BI_RLE8
  for (auto* bytes : {&notBmp, &rle})
    EXPECT_THROW(TTexture(1, File("bad.bmp", *bytes)), EPictureError);
}

TEST_F(TextureTest, MissingFileEndsTheProgram) {
  const std::string path = dir + "nowhere.bmp";
  EXPECT_EXIT(TTexture(1, path), ::testing::ExitedWithCode(1), "nowhere\\.bmp not found");
}

TEST_F(TextureTest, TgaThatIsNotUncompressedTrueColourEndsTheProgram) {
  std::vector<std::uint8_t> good = MakeTga(SamplePicture(), 24, 0);
  // Copies the good file with one header byte changed: 1 is the colour map type, 2 the image type
  // (10 is run-length coded, 3 is greyscale) and 16 the bits per pixel.
  auto with = [&](std::size_t at, std::uint8_t v) {
    auto b = good;
    b[at] = v;
    return b;
  };
  std::vector<std::uint8_t> threeBytes(good.begin(), good.begin() + 3);
  // Fifteen bytes stop inside the height field (bytes 14 and 15) and before the depth byte.
  std::vector<std::uint8_t> noSizes(good.begin(), good.begin() + 15);
  const std::vector<std::uint8_t> cases[] = {with(1, 1), with(2, 10), with(2, 3), with(16, 16),
                                             with(16, 8), threeBytes, noSizes};
  int i = 0;
  for (const auto& bytes : cases) {
    SCOPED_TRACE(i);
    const std::string path = File("f" + std::to_string(i++) + ".tga", bytes);
    EXPECT_EXIT(TTexture(1, path), ::testing::ExitedWithCode(1), "tga - unrecognized format");
  }
}

// Pixel data shorter than the header announces, including a header that
// asks for 65535 x 65535 pixels: ended before anything is allocated.
TEST_F(TextureTest, TgaOrBmpShorterThanItsHeaderEndsWithReadError) {
  std::vector<std::uint8_t> cut = MakeTga(SamplePicture(), 32, 4);
  cut.pop_back();
  std::vector<std::uint8_t> huge = MakeTga(SamplePicture(), 24, 0);
  // Bytes 12 to 15 are width and height. At three bytes a pixel this announces about 12.9 billion
  // bytes, more than a 32-bit size can hold.
  huge[12] = huge[13] = huge[14] = huge[15] = 0xFF;
  std::vector<std::uint8_t> idTooLong = MakeTga(Picture{1, 1, {{1, 2, 3}}}, 24, 0);
  idTooLong[0] = 200;
  std::vector<std::uint8_t> bmpCut = MakeBmp(SamplePicture(), 24, false);
  // The byte lost is only padding, since a row of three 24-bit pixels ends in three filler bytes.
  // A row short of its padding still counts as a read error.
  bmpCut.resize(bmpCut.size() - 1);
  std::vector<std::uint8_t> bmpHuge = MakeBmp(SamplePicture(), 32, true);
  // The width is little-endian, so these two bytes give 0x7500, or 29952 pixels; a single 32-bit
  // row would need 119808 bytes.
  bmpHuge[18] = 0x00;  // width 30000
  bmpHuge[19] = 0x75;
  std::vector<std::uint8_t> bmpShortHeader = MakeBmp(SamplePicture(), 24, false);
  // Twenty bytes hold the 14-byte file header but break off inside the info header.
  bmpShortHeader.resize(20);
  const std::pair<const char*, std::vector<std::uint8_t>*> cases[] = {
      {"header.bmp", &bmpShortHeader},
      {"cut.tga", &cut}, {"huge.tga", &huge}, {"id.tga", &idTooLong},
      {"cut.bmp", &bmpCut}, {"huge.bmp", &bmpHuge}};
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    const std::string path = File(name, *bytes);
    EXPECT_EXIT(TTexture(1, path), ::testing::ExitedWithCode(1),
                std::string(name) + " - read error");
  }
}

}  // namespace
