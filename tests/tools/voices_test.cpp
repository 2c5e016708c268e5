// The phrase tables and the opponents' voice samples.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "lum/Wave.h"
#include "tools/voices.h"

namespace {

// Tries the phrase parser and the sample namer on short literals, then reads the data of opponents
// 1 to 20 from disk. Each data.txt is parsed, and its cells, with some fixed bids and words, are
// upper-cased and looked up as WAV files in the same folder. The last test opens three samples per
// opponent to check format and length.
const std::string kEnemies = std::string(SKAT_GAME_DIR) + "/data/enemies/";

std::string ReadFile(const std::string& f) {
  std::ifstream in(f, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The upper case the game's voice lookup may use: a..z only.
std::string AsciiUpper(std::string s) {
  // Bytes outside a..z pass unchanged, so an umlaut stored as \xE4 keeps its lower-case form while
  // the letters around it are raised.
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = char(c - 32);
  return s;
}

}  // namespace

TEST(PhraseTable, CellsRowsAndEndAsTheGameReadsThem) {
  using gen::ParsePhraseTable;
  const auto t = ParsePhraseTable("Ja,Jo#Passe#*");
  // A # closes a row and * the table, but what stands between the last # and the * still counts as
  // a row: here one empty cell.
  ASSERT_EQ(t.size(), 3u);
  EXPECT_EQ(t[0], (std::vector<std::string>{"Ja", "Jo"}));
  EXPECT_EQ(t[1], (std::vector<std::string>{"Passe"}));
  EXPECT_EQ(t[2], (std::vector<std::string>{""}));
  EXPECT_EQ(ParsePhraseTable("J\r\na#*")[0], (std::vector<std::string>{"Ja"}));
  EXPECT_EQ(ParsePhraseTable(" Na so was ,x*")[0][0], " Na so was ");
  EXPECT_THROW(ParsePhraseTable("Ja,Jo#"), std::runtime_error);
}

TEST(PhraseTable, SampleNamesCoverBothWaysOfUpperCasing) {
  EXPECT_EQ(gen::SampleNames("Hat nichts"), (std::set<std::string>{"HAT NICHTS"}));
  // UTF-8 goes in and one-byte names come out, one with the umlaut left as E4 and one with it
  // raised to C4. The literals are split because a hex escape would swallow the following c as
  // another digit.
  EXPECT_EQ(gen::SampleNames("N\xC3\xA4" "chstes Mal"),
            (std::set<std::string>{"N\xE4" "CHSTES MAL", "N\xC4" "CHSTES MAL"}));
  EXPECT_THROW(gen::SampleNames("a/b"), std::runtime_error);
}

TEST(VoicesData, EveryOpponentCanSayEveryBidAnswerAndPhrase) {
  for (int n = 1; n <= 20; ++n) {
    const std::string dir = kEnemies + std::to_string(n) + "/";
    // The table the game reads is the converted one.
    const auto table = gen::ParsePhraseTable(ReadFile(dir + "data.txt"));
    ASSERT_GE(table.size(), 7u) << n;
    std::vector<std::string> texts = {"18", "20", "23", "59" /* not a bid */, "100", "216", "Ja", "Passe",
                                      "Hat nichts", "Grand", "Kontra", "Schelle"};
    for (int row = 0; row < 7; ++row) {
      EXPECT_GE(table[std::size_t(row)].size(), 2u) << n << " row " << row + 1;
      for (const auto& cell : table[std::size_t(row)]) texts.push_back(cell);
    }
    for (const auto& t : texts) {
      // 59 is the negative control: its file must be absent, so a lookup that finds everything
      // fails here.
      const bool exists = std::filesystem::exists(dir + AsciiUpper(t) + ".wav");
      EXPECT_EQ(exists, t != "59") << n << ": " << t;
    }
  }
}

TEST(VoicesData, SamplesAreThirtyKilohertzStereoSpeechOfTheirOwnVoice) {
  std::set<std::int64_t> sizes;
  for (int n = 1; n <= 20; ++n) {
    for (const char* word : {"JA", "18", "HAT NICHTS"}) {
      TWaveInfo info;
      const std::string file = kEnemies + std::to_string(n) + "/" + word + ".wav";
      ASSERT_TRUE(WaveOpenFile(file, info)) << file;
      EXPECT_EQ(info.Format.nSamplesPerSec, 30000u);
      EXPECT_EQ(info.Format.nChannels, 2);
      EXPECT_EQ(info.Format.wBitsPerSample, 16);
      // The talk time the view derives, bytes / 120 ms, is the real length.
      const double ms = info.DataSize / 120.0;
      // 30000 frames of 4 bytes make 120 bytes per ms, so the limits stand for 18000 and 360000
      // bytes.
      EXPECT_GT(ms, 150) << file;
      EXPECT_LT(ms, 3000) << file;
      if (std::string(word) == "HAT NICHTS") sizes.insert(info.DataSize);
      WaveClose(info);
    }
  }
  // Voices, pitches and speeds differ, so the same words take different times.
  EXPECT_GE(sizes.size(), 12u);
}
