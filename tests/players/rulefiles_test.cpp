#include "players/rulefiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "engine/unitgame.h"
#include "players/cardset.h"
#include "shell/options.h"
#include "shell/paths.h"

namespace fs = std::filesystem;

namespace {

std::string ReadText(const fs::path& p) {
  std::vector<std::uint8_t> b;
  if (!ReadFileBytes(p.string(), b)) return {};
  return std::string(b.begin(), b.end());
}

void WriteText(const fs::path& p, const std::string& s) {
  fs::create_directories(p.parent_path());
  std::ofstream f(p, std::ios::binary);
  f << s;
}

TCardList Hand(std::initializer_list<TCard> cards) {
  TCardList l;
  for (const TCard& c : cards) AddCard(l, c);
  return l;
}

// A private game folder: ProgramDir, DataDir and errors.txt below it.
class RuleFiles : public ::testing::Test {
protected:
  fs::path dir;
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("skat_rules_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir / "data" / "ai");
    ProgramDir = dir.string();
    DataDir = (dir / "data").string();
    SetErrorLogPath((dir / "errors.txt").string());
    ResetRuleTables();
  }
  void TearDown() override {
    ResetRuleTables();
    fs::remove_all(dir);
  }
  std::string ErrorLog() { return ReadText(dir / "errors.txt"); }
};

}  // namespace

TEST(RuleTableParser, ReadsGoodFiles) {
  struct Case {
    const char* text;
    int count;
    int lastWert, lastFarbe, lastWeight;
  } cases[] = {
      {"Kopf|data|#1(8,5)4#", 1, 8, 5, 4},
      {"|data|", 0, 0, 0, 0},
      // Comments and line breaks between entries are skipped.
      {"h\r\n|data|\r\n#1(4,1)12# Kreuz Bube\r\n#1(7,0)-3# any 10\r\n", 2, 7, 0, -3},
      // Entries start after the first header mark; a second one is text.
      {"#1(1,1)9# a|data|b #1(2,2)2# |data| #1(3,3)3#", 2, 3, 3, 3},
      // Leading blanks and signs are part of a number.
      {"|data|# 1( 8,  +5) -128#", 1, 8, 5, -128},
      {"|data|#1(8,5)127#", 1, 8, 5, 127},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TRuleTable t;
    ParseRuleTable(c.text, t);
    EXPECT_TRUE(t.Loaded);
    ASSERT_EQ(t.Count, c.count);
    if (c.count > 0) {
      EXPECT_EQ(t.Wert[c.count], c.lastWert);
      EXPECT_EQ(t.Farbe[c.count], c.lastFarbe);
      EXPECT_EQ(t.Weight[c.count], c.lastWeight);
    }
  }
}

TEST(RuleTableParser, RejectsDamagedFiles) {
  std::string twentyOne = "|data|";
  for (int i = 0; i < 21; ++i) twentyOne += "#1(8,1)1#";
  struct Case {
    std::string text;
    bool rangeError;  // else a read or number error
  } cases[] = {
      {"", false},                          // empty file: no header
      {"#1(8,5)4#", false},                 // no header mark at all
      {"|data|#1(8,5)4", false},            // closing '#' missing
      {"|data|#1(8,5", false},              // cut inside an entry
      {"|data|#1(x,5)4#", false},           // not a number
      {"|data|#1(8,5)4 #", false},          // trailing blank
      {"|data|#1(8,5)#", false},            // empty weight
      {"|data|#2(8,5)4#", false},           // unknown kind: its closing '#' opens garbage
      {"|data|#1(8,5)200#", true},          // weight outside a byte
      {"|data|#1(300,5)1#", true},          // value outside a byte
      {twentyOne, true},                    // more than 20 entries
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TRuleTable t;
    if (c.rangeError)
      EXPECT_THROW(ParseRuleTable(c.text, t), ERangeError);
    else
      EXPECT_THROW(ParseRuleTable(c.text, t), ERuleFileError);
    EXPECT_FALSE(t.Loaded);
  }
}

TEST(RuleTableParser, TwentyEntriesFit) {
  std::string text = "|data|";
  for (int i = 0; i < 20; ++i) text += "#1(8,1)1#\n";
  TRuleTable t;
  ParseRuleTable(text, t);
  EXPECT_EQ(t.Count, 20);
}

TEST(RuleTableScore, MatchesByValueSuitAndEvaluatedSuit) {
  TRuleTable t;
  ParseRuleTable("|data|#1(4,0)1#", t);  // any Bube
  TRuleTable u;
  ParseRuleTable("|data|#1(4,5)10#", u);  // the Bube of the evaluated suit
  TCardList herzBube = Hand({{WertBube, FarbeHerz}, {Wert7, FarbeKreuz}});
  TCardList kreuzBube = Hand({{WertBube, FarbeKreuz}});
  TCardList none = Hand({{WertAs, FarbeHerz}});
  EXPECT_EQ(ScoreRuleTable(t, herzBube, 0), 1);
  EXPECT_EQ(ScoreRuleTable(t, kreuzBube, 3), 1);
  EXPECT_EQ(ScoreRuleTable(t, none, 0), 0);
  EXPECT_EQ(ScoreRuleTable(u, herzBube, 3), 10);
  EXPECT_EQ(ScoreRuleTable(u, kreuzBube, 3), 0);
  EXPECT_EQ(ScoreRuleTable(u, herzBube, 0), 0);  // no suit: Farbe 5 never matches
  TRuleTable twice;
  ParseRuleTable("|data|#1(8,3)4#\n#1(8,3)-1#\n#1(8,0)2#", twice);
  EXPECT_EQ(ScoreRuleTable(twice, none, 0), 5);
}

// The card-set scores the evaluation takes agree with the card-list score
// for every kind of entry, the odd ones included.
TEST(RuleTableScore, CardSetScoresEqualTheListScore) {
  TRuleTable t;
  ParseRuleTable(
      "|data|#1(4,1)5#\n#1(8,5)4#\n#1(7,0)3#\n#1(1,5)-2#\n#1(9,2)7#\n#1(3,6)6#\n"
      "#1(0,5)8#\n#1(6,3)2#\n#1(6,3)1#\n#1(2,-1)9#\n#1(5,0)-3#",
      t);
  SeedRandom(7);
  for (int round = 0; round < 300; ++round) {
    TCardList hand;
    TCardSet set;
    for (int f = 1; f <= 4; ++f)
      for (int w = 1; w <= 8; ++w)
        if (RandomInt(3) == 0) {
          AddCard(hand, TCard{w, f});
          set.Bits |= SetCardBit(w, f);
        }
    int bySuit[5];
    ScoreRuleTableBySuit(t, set, bySuit);
    for (int suit = 0; suit <= 4; ++suit) {
      SCOPED_TRACE(round * 10 + suit);
      EXPECT_EQ(ScoreRuleTable(t, set, suit), ScoreRuleTable(t, hand, suit));
      if (suit > 0) EXPECT_EQ(bySuit[suit], ScoreRuleTable(t, hand, suit));
    }
  }
  // A count beyond the slots raises as the list score does.
  t.Count = kRuleEntries + 1;
  const TCardSet one{SetCardBit(WertAs, FarbeHerz)};
  int bySuit[5];
  EXPECT_THROW(ScoreRuleTable(t, Hand({{WertAs, FarbeHerz}}), 3), ERangeError);
  EXPECT_THROW(ScoreRuleTable(t, one, 3), ERangeError);
  EXPECT_THROW(ScoreRuleTableBySuit(t, one, bySuit), ERangeError);
}

TEST_F(RuleFiles, FileIsReadOnceAndCached) {
  WriteText(dir / "data" / "buben.zsd", "|data|#1(4,0)7#");
  TCardList h = Hand({{WertBube, FarbeKaro}});
  EXPECT_EQ(RuleFileScore("buben.zsd", h, 0, 1), 7);
  fs::remove(dir / "data" / "buben.zsd");
  WriteText(dir / "data" / "other.zsd", "|data|#1(4,0)1#");
  EXPECT_EQ(RuleFileScore("other.zsd", h, 0, 1), 7);  // from the cache
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(RuleFiles, MissingOrDamagedFileFallsBackToShippedTable) {
  TCardList h = Hand({{WertBube, FarbeKreuz}, {WertAs, FarbePik}, {Wert10, FarbeHerz}});
  TRuleTable shipped;
  ParseRuleTable(BuiltinRuleText(2), shipped);
  int expected = ScoreRuleTable(shipped, h, 0);
  EXPECT_EQ(RuleFileScore("karten.zsd", h, 0, 2), expected);  // missing
  EXPECT_TRUE(RuleTables[2].Loaded);
  EXPECT_NE(ErrorLog().find("karten.zsd"), std::string::npos);

  WriteText(dir / "data" / "kartenf.zsd", "|data|#1(8,5)4#\n#1(7,5)x#");
  TRuleTable shippedF;
  ParseRuleTable(BuiltinRuleText(3), shippedF);
  EXPECT_EQ(RuleFileScore("kartenf.zsd", h, 2, 3), ScoreRuleTable(shippedF, h, 2));
  EXPECT_EQ(RuleTables[3].Count, shippedF.Count);  // not a mix of the two
  EXPECT_NE(ErrorLog().find("kartenf.zsd"), std::string::npos);
}

TEST(CsvFields, FieldsAndRecords) {
  const std::string text = "A,1,2,3,4,5,6,7,;B,11,12,13,14,15,16,17,;";
  EXPECT_EQ(CsvField(text, 2, 3), "13");
  EXPECT_EQ(CsvField(text, 1, 7), "7");
  EXPECT_EQ(CsvField(text, 1, 0), "A");
  // Without the final ',' the field runs on into the next record.
  EXPECT_EQ(CsvField("A,1,2,3,4,5,6,7;B,11,12,", 1, 7), "7;B");
  EXPECT_THROW(CsvField(text, 4, 1), ERuleFileError);   // no such record
  EXPECT_THROW(CsvField("A,1,2", 1, 2), ERuleFileError);  // no ',' after the field
  EXPECT_THROW(StrToIntStrict("7;B"), ERuleFileError);
  EXPECT_THROW(StrToIntStrict("\r\n7"), ERuleFileError);
  EXPECT_EQ(StrToIntStrict("  42"), 42);
}

TEST_F(RuleFiles, ProfileValuesByStrength) {
  WriteText(dir / "data" / "ai" / "ch.zsd",
            "A,1,2,3,4,5,6,7,;\r\nB,11,12,13,14,15,16,17,;\r\nC,21,22,23,24,25,26,27,;");
  EXPECT_EQ(ReadCsvField(ProfileFilePath(), 2, 3, "wahrs"), "13");
  TSeatSettings s;
  EXPECT_TRUE(LoadSeatProfile(3, s));
  EXPECT_EQ(s.reizen, 21);
  EXPECT_EQ(s.reizenr, 22);
  EXPECT_EQ(s.wahrs, 23);
  EXPECT_EQ(s.wahr0, 24);
  EXPECT_EQ(s.kont, 25);
  EXPECT_EQ(s.wafe, 26);
  EXPECT_EQ(s.krafe, 27);
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(RuleFiles, BrokenProfileGivesTheShippedValuesWhole) {
  TSeatSettings shipped;
  ASSERT_TRUE(LoadSeatProfileFrom(std::string(SKAT_SOURCE_DIR) + "/data/ai/ch.zsd", 1, shipped));
  // krafe is read first and fine; the bad reizen must not leave a mix.
  WriteText(dir / "data" / "ai" / "ch.zsd", "A,x,2,3,4,5,6,7,;");
  TSeatSettings s;
  EXPECT_FALSE(LoadSeatProfile(1, s));
  EXPECT_EQ(s.krafe, shipped.krafe);
  EXPECT_EQ(s.reizen, shipped.reizen);
  EXPECT_NE(ErrorLog().find("ch.zsd"), std::string::npos);
  fs::remove(dir / "data" / "ai" / "ch.zsd");
  EXPECT_FALSE(LoadSeatProfile(1, s));
  EXPECT_EQ(s.wafe, shipped.wafe);
  // A strength the file does not have.
  EXPECT_FALSE(LoadSeatProfile(7, s));
}

// The copies compiled into the program are the shipped files.
TEST(ShippedData, BuiltinCopiesEqualTheFiles) {
  const char* names[] = {"buben", "karten", "kartenf"};
  for (int i = 1; i <= 3; ++i) {
    SCOPED_TRACE(names[i - 1]);
    std::string text =
        ReadText(fs::path(SKAT_SOURCE_DIR) / "data" / (std::string(names[i - 1]) + ".zsd"));
    TRuleTable a, b;
    ParseRuleTable(text, a);
    ParseRuleTable(BuiltinRuleText(i), b);
    EXPECT_GT(a.Count, 0);
    ASSERT_EQ(a.Count, b.Count);
    for (int k = 1; k <= a.Count; ++k) {
      EXPECT_EQ(a.Wert[k], b.Wert[k]);
      EXPECT_EQ(a.Farbe[k], b.Farbe[k]);
      EXPECT_EQ(a.Weight[k], b.Weight[k]);
      EXPECT_GE(a.Wert[k], 1);
      EXPECT_LE(a.Wert[k], 8);
      EXPECT_GE(a.Farbe[k], 0);
      EXPECT_LE(a.Farbe[k], 5);
    }
  }
  std::string ch = ReadText(fs::path(SKAT_SOURCE_DIR) / "data" / "ai" / "ch.zsd");
  for (int strength = 1; strength <= 3; ++strength)
    for (int field = 1; field <= 7; ++field) {
      int v = StrToIntStrict(CsvField(ch, strength, field));
      EXPECT_EQ(v, StrToIntStrict(CsvField(BuiltinProfileText(), strength, field)));
      EXPECT_GE(v, 0);
      EXPECT_LE(v, 100);
    }
}
