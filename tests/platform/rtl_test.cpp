/*
 * Checks the basic runtime helpers: range-checked arrays, rounding, the random generator, the byte
 * codec, file writing and the error log, and finally the headless message boxes. Mostly each test
 * fixes exact values at the edges, so a change in rounding, byte order or random sequence shows at
 * once. The generator, the log path and the headless switch are set through free functions, so a
 * test sets what it needs before relying on it.
 */
#include "platform/rtl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

TEST(CheckedArray, ThrowsOutsideItsRange) {
  CheckedArray<int, 1, 3> a;
  a[1] = 5;
  a[3] = 7;
  EXPECT_EQ(a[1], 5);
  EXPECT_EQ(a[3], 7);
  EXPECT_THROW(a[0], ERangeError);
  EXPECT_THROW(a[4], ERangeError);
  // The const reference selects the const operator[], which has to check the range too.
  const auto& c = a;
  EXPECT_THROW(c[-1], ERangeError);
}

TEST(Rounding, HalvesGoToEvenAndTruncCutsTowardZero) {
  struct Case { double x; long long round, trunc; };
  // 122.5 goes down to 122 and 123.5 up to 124, both even. 4503599627370495.5 is the largest
  // double below 2^52 and still has a half, so a method that adds 0.5 first is tested at the limit
  // of precision.
  for (Case c : {Case{122.5, 122, 122}, {123.5, 124, 123}, {-2.5, -2, -2},
                 {-2.6, -3, -2}, {0.49, 0, 0}, {7.0, 7, 7},
                 // Near and beyond 2^52, where every double is whole.
                 {4503599627370495.5, 4503599627370496, 4503599627370495},
                 {-4503599627370495.5, -4503599627370496, -4503599627370495},
                 {1e17, 100000000000000000, 100000000000000000}}) {
    EXPECT_EQ(Round(c.x), c.round) << c.x;
    EXPECT_EQ(Trunc(c.x), c.trunc) << c.x;
  }
}

TEST(RandomGenerator, SeededRunsRepeatAndStayInRange) {
  SeedRandom(42);
  std::vector<double> first;
  for (int i = 0; i < 1000; ++i) first.push_back(Random());
  SeedRandom(42);
  for (int i = 0; i < 1000; ++i) EXPECT_EQ(Random(), first[i]);
  EXPECT_TRUE(std::all_of(first.begin(), first.end(), [](double r) { return r >= 0 && r < 1; }));
  for (int i = 0; i < 1000; ++i) {
    int k = RandomInt(3);
    EXPECT_GE(k, 0);
    EXPECT_LT(k, 3);
  }
  // An empty range gives 0 instead of failing.
  EXPECT_EQ(RandomInt(0), 0);
}

// The generator is xoshiro256**: from the state 1, 2, 3, 4 it gives the
// algorithm's published first numbers.
TEST(RandomGenerator, GivesTheXoshiroSequence) {
  TRandomState st{{1, 2, 3, 4}};
  // The output is rotl(s1 * 5, 7) * 9. With s1 = 2 that is 10 * 128 * 9 = 11520; the step then
  // turns s1 into 0, hence the 0 that follows.
  EXPECT_EQ(st.Next(), 11520u);
  EXPECT_EQ(st.Next(), 0u);
  EXPECT_EQ(st.Next(), 1509978240u);
  EXPECT_EQ(st.Next(), 1215971899390074240u);
}

TEST(ByteCodec, RoundTripsLittleEndianAndFixedStrings) {
  ByteWriter w;
  w.u8(0xAB);
  w.i16(-2);
  w.i32(0x12345678);
  w.f64(1.25);
  w.shortString("Zurück", 10);
  // A short string takes its full capacity plus a length byte, 10 + 1, however short the text.
  ASSERT_EQ(w.bytes.size(), 1u + 2 + 4 + 8 + 11);
  EXPECT_EQ(w.bytes[3], 0x78);  // lowest byte first
  EXPECT_EQ(w.bytes[15], 6);    // length byte: six CP1252 bytes
  ByteReader r(w.bytes);
  EXPECT_EQ(r.u8(), 0xAB);
  EXPECT_EQ(r.i16(), -2);
  EXPECT_EQ(r.i32(), 0x12345678);
  EXPECT_EQ(r.f64(), 1.25);
  EXPECT_EQ(r.shortString(10), "Zurück");
  EXPECT_EQ(r.remaining(), 0u);
  // Reading past the end throws instead of returning a made-up value.
  EXPECT_THROW(r.u8(), ERangeError);
}

TEST(ByteCodec, DamagedLengthByteIsClampedToCapacity) {
  std::vector<std::uint8_t> b(1 + 4, 'x');
  // The length claims 200 but the field holds 4, so reading stops at the field's end.
  b[0] = 200;
  ByteReader r(b);
  EXPECT_EQ(r.shortString(4), "xxxx");
}

TEST(Files, AtomicWriteReplacesAndErrorLogAppends) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("skat_rtl_test_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::string p = (dir / "rec.dat").string();
  ASSERT_TRUE(WriteFileAtomic(p, std::vector<std::uint8_t>{1, 2, 3}));
  // The shorter content must replace the old three bytes completely, with no tail left over.
  ASSERT_TRUE(WriteFileAtomic(p, std::vector<std::uint8_t>{9}));
  std::vector<std::uint8_t> got;
  ASSERT_TRUE(ReadFileBytes(p, got));
  EXPECT_EQ(got, std::vector<std::uint8_t>{9});
  EXPECT_FALSE(fs::exists(p + ".tmp"));

  std::string log = (dir / "errors.txt").string();
  fs::remove(log);
  SetErrorLogPath(log);
  AppendErrorLog("eins");
  AppendErrorLog("zwei");
  ASSERT_TRUE(ReadFileBytes(log, got));
  // The line break comes before each entry, so the file starts with one and ends without.
  EXPECT_EQ(std::string(got.begin(), got.end()), "\r\neins\r\nzwei");
  fs::remove_all(dir);
}

#include "platform/msgbox.h"

TEST(NativeMessage, HeadlessBoxesPrintAndAnswerTheDefault) {
  SetNativeMessagesHeadless(true);
  ShowNativeMessage("Titel", "Text");
  EXPECT_TRUE(AskNativeYesNo("Titel", "Frage?", true));
  EXPECT_FALSE(AskNativeYesNo("Titel", "Frage?", false));
  // The literal is split because "\xBC" followed by "c" would be read as one longer hex escape.
  // Byte 0x80 is the euro sign in Windows-1252 and takes three bytes in UTF-8.
  EXPECT_EQ(Cp1252ToUtf8("Zurück \x80"), "Zur\xC3\xBC" "ck \xE2\x82\xAC");
}
