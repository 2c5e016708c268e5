// UTF-8 to Windows-1252 conversion of the authored text data.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tools/cp1252.h"

using gen::Utf8ToCp1252;

TEST(Cp1252, ConvertsLatin1AndTheHighBlock) {
  // The literals are split where a letter such as c or a follows a hex escape, because the
  // compiler would read it as a further hex digit. C3 BC decodes to 3 * 64 + 60 = 252, or U+00FC,
  // which keeps its number as the byte FC, while the euro sign U+20AC becomes 80.
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"Zur\xC3\xBC" "ck", "Zur\xFC" "ck"},
      {"\xC3\x84\xC3\x96\xC3\x9C\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F", "\xC4\xD6\xDC\xE4\xF6\xFC\xDF"},
      {"\xE2\x82\xAC", "\x80"},                 // euro sign
      {"\xE2\x80\x9E" "a\xE2\x80\x9C", "\x84" "a\x93"},  // German quotes
      {"\xC5\x92\xC5\xB8", "\x8C\x9F"},         // OE ligature, Y diaeresis
      {"\xC2\xA0\xC3\xBF", "\xA0\xFF"},
      {"\xEF\xBB\xBFJa", "Ja"},                 // byte-order mark dropped
      {"a,b#\r\nc*", "a,b#\r\nc*"},
  };
  for (const auto& c : cases) {
    std::string out, err;
    ASSERT_TRUE(Utf8ToCp1252(c.in, out, err)) << c.in << ": " << err;
    EXPECT_EQ(out, c.out);
  }
}

TEST(Cp1252, RefusesWhatHasNoCodeAndSaysWhere) {
  // Lines and columns count from 1, and the column starts over after a newline: c and d are
  // columns 1 and 2, so the A macron stands in column 3. C0 AF would spell the one-byte character
  // 2F in two bytes, and ED A0 80 would give D800, so both are refused although their bits can be
  // decoded.
  struct Case {
    const char* in;
    const char* where;
  } cases[] = {
      {"ab\ncd\xC4\x80", "line 2, column 3: character U+0100"},  // A macron
      {"\xC2\x81", "line 1, column 1: character U+0081"},        // gap in the code page
      {"x\xE2\x86\x92", "line 1, column 2: character U+2192"},   // arrow
      {"\xF0\x9F\x82\xA1", "U+1F0A1"},                           // playing card
      {"a\xFC", "line 1, column 2: not UTF-8"},                  // already Windows-1252
      {"\xC3", "not UTF-8"},
      {"\xC0\xAF", "not UTF-8"},                                 // overlong
      {"\xED\xA0\x80", "not UTF-8"},                             // surrogate
  };
  for (const auto& c : cases) {
    std::string out, err;
    EXPECT_FALSE(Utf8ToCp1252(c.in, out, err)) << c.in;
    EXPECT_NE(err.find(c.where), std::string::npos) << err;
  }
}

TEST(Cp1252, TreeKeepsRelativePathsAndNamesTheBadFile) {
  namespace fs = std::filesystem;
  const fs::path root = fs::temp_directory_path() / ("cp1252_" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::create_directories(root / "src/ai");
  // The temporary stream closes at the end of the statement, so the file is complete on disk
  // before the conversion reads it.
  std::ofstream(root / "src/ai/ch.zsd", std::ios::binary) << "Pr\xC3\xBC" "fung";
  std::ofstream(root / "src/top.txt", std::ios::binary) << "plain";
  EXPECT_EQ(gen::ConvertTextTree(root / "src", root / "out"), 2);
  std::ifstream in(root / "out/ai/ch.zsd", std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  EXPECT_EQ(ss.str(), "Pr\xFC" "fung");

  // A file removed from the source disappears from the copy; other files
  // in the output folder stay.
  std::ofstream(root / "out/generated.bmp") << "x";
  std::filesystem::remove(root / "src/top.txt");
  // The count covers the files converted in this run, now ch.zsd alone. The copy of top.txt must
  // go because the earlier run wrote it, while generated.bmp never had a source and must be left.
  EXPECT_EQ(gen::ConvertTextTree(root / "src", root / "out"), 1);
  EXPECT_FALSE(std::filesystem::exists(root / "out/top.txt"));
  EXPECT_TRUE(std::filesystem::exists(root / "out/ai/ch.zsd"));
  EXPECT_TRUE(std::filesystem::exists(root / "out/generated.bmp"));

  std::ofstream(root / "src/ai/bad.zsd", std::ios::binary) << "ok\n\xE2\x86\x92";
  try {
    gen::ConvertTextTree(root / "src", root / "out2");
    ADD_FAILURE() << "a character without a code must fail";
  } catch (const std::runtime_error& e) {
    const std::string what = e.what();
    EXPECT_NE(what.find("bad.zsd"), std::string::npos) << what;
    EXPECT_NE(what.find("line 2"), std::string::npos) << what;
  }
  fs::remove_all(root);
}
