/*
 * Checks the layout, the defaults and the error handling of the two settings files: options.dat
 * with 598 bytes of game options and options2.dat with 76 bytes of display options. The codec
 * tests encode and decode records in memory and look at single offsets. The file tests write bytes
 * into a temporary folder and go through the read and write functions. Those work on global
 * records, so the fixture sets the globals back before each test.
 */
#include "shell/options.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "shell/paths.h"
#include "view/modestate.h"

namespace fs = std::filesystem;

namespace {

// Reads four bytes with the lowest first. It starts at the highest byte and shifts unsigned, so FB
// FF FF FF comes out as -5. A position past the end throws through at().
std::int32_t I32At(const std::vector<std::uint8_t>& b, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | b.at(at + i);
  return static_cast<std::int32_t>(v);
}

// The counterpart of I32At: overwrites four bytes in place and never lengthens the record. The
// value is made unsigned before the shift, so negative numbers are split into bytes in the same
// way.
void PutI32(std::vector<std::uint8_t>& b, std::size_t at, std::int32_t v) {
  for (int i = 0; i < 4; ++i) b.at(at + i) = static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i));
}

// Opening the stream empties an existing file, so a shorter record leaves no tail of the one
// before.
void WriteBytes(const fs::path& p, const std::vector<std::uint8_t>& b) {
  std::ofstream f(p, std::ios::binary);
  f.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

std::vector<std::uint8_t> ReadBytes(const fs::path& p) {
  std::vector<std::uint8_t> b;
  EXPECT_TRUE(ReadFileBytes(p.string(), b));
  return b;
}

// A fresh data folder per test, with the settings globals reset.
class SettingsFiles : public ::testing::Test {
protected:
  fs::path dir;
  void SetUp() override {
    // Process id and test name together keep test programs running at the same time out of each
    // other's folders.
    dir = fs::temp_directory_path() /
          ("skat_options_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    DataDir = dir.string();
    // The log lies in the same folder, which is why the count of files further down leaves out
    // errors.txt.
    SetErrorLogPath((dir / "errors.txt").string());
    SetProgramParams(std::vector<std::string>{});
    GameOptions = DefaultGameOptions();
    DisplayOptions = DefaultDisplayOptions();
    TextureFolder = 1;
    // NoArgResetDone and the program parameters outlast a single test. Left set, they would change
    // what the first ReadOptions2 of the next test does.
    NoArgResetDone = false;
    DisplayModeFailed = false;
  }
  void TearDown() override {
    DisplayModeFailed = false;
    SetProgramParams(std::vector<std::string>{});
    fs::remove_all(dir);
  }
};

}  // namespace

// Sets a few fields to unusual values and looks for each at its byte. The three seats start at 50,
// 231 and 412, 181 bytes apart; within a seat the name comes first and the opponent number is at
// +105. The last seat ends at 593, where five single-byte switches complete the 598 bytes.
TEST(OptionsCodec, FieldsLandAtTheirOffsets) {
  TGameOptions o = DefaultGameOptions();
  o.Seats[2].OpponentNo = 17;
  o.Seats[3].Name = "Zoë Müll";  // CP1252 bytes
  o.BockOnPassed = true;          // 31
  o.BockOnGrandHandLost = true;   // 33
  o.BockAtSeriesEnd = true;       // 39
  o.MoneyTariff = 3;              // 46
  o.HintsOn = true;               // 597
  o.Seats[1].krafe = -5;          // 50 + 137
  const auto b = EncodeGameOptions(o);
  ASSERT_EQ(b.size(), kGameOptionsSize);
  EXPECT_EQ(b[0], 1);
  EXPECT_EQ(I32At(b, 1), 2);
  EXPECT_EQ(I32At(b, 6), 36);
  EXPECT_EQ(I32At(b, 231 + 105), 17);
  EXPECT_EQ(b[412], 8);
  EXPECT_EQ(std::memcmp(&b[413], o.Seats[3].Name.data(), 8), 0);
  EXPECT_EQ(static_cast<unsigned char>(b[413 + 2]), 0xEB);  // ë in Windows-1252
  EXPECT_EQ(b[31], 1);
  // The bytes next to the set switches must stay 0, so a switch written one place off would be
  // noticed.
  EXPECT_EQ(b[32], 0);
  EXPECT_EQ(b[33], 1);
  EXPECT_EQ(b[34], 0);
  EXPECT_EQ(b[39], 1);
  EXPECT_EQ(I32At(b, 46), 3);
  EXPECT_EQ(I32At(b, 50 + 137), -5);
  EXPECT_EQ(b[597], 1);
  EXPECT_EQ(b[596], 0);

  ByteReader r(b);
  TGameOptions back = DecodeGameOptions(r);
  EXPECT_EQ(r.remaining(), 0u);
  EXPECT_EQ(back.Seats[2].OpponentNo, 17);
  EXPECT_EQ(back.Seats[3].Name, o.Seats[3].Name);
  EXPECT_TRUE(back.BockOnGrandHandLost);
  EXPECT_FALSE(back.BockOnGrandHandWon);
  EXPECT_TRUE(back.HintsOn);
  // Encoding the decoded record again compares every byte, including the fields not looked at one
  // by one.
  EXPECT_EQ(EncodeGameOptions(back), b);

  TDisplayOptions d = DefaultDisplayOptions();
  d.FullScreen = true;
  d.GeomDetail = 5;
  d.WindowSize = 6;
  d.Filter = 2;
  const auto db = EncodeDisplayOptions(d);
  ASSERT_EQ(db.size(), kDisplayOptionsSize);
  EXPECT_EQ(db[63], 1);
  EXPECT_EQ(I32At(db, 59), 6);
  EXPECT_EQ(I32At(db, 68), 2);
  EXPECT_EQ(I32At(db, 72), 5);
  ByteReader dr(db);
  EXPECT_EQ(EncodeDisplayOptions(DecodeDisplayOptions(dr)), db);
}

// The rules are the leading part of the full record, byte for byte. Decoding them into an existing
// record changes only that part, so the hints of the receiver stay as they were.
TEST(OptionsCodec, RulesArePrefixWithoutHints) {
  TGameOptions o = DefaultGameOptions();
  o.SuggestCard = true;
  ByteWriter w;
  EncodeGameRules(w, o);
  ASSERT_EQ(w.bytes.size(), kGameRulesSize);
  const auto full = EncodeGameOptions(o);
  EXPECT_TRUE(std::equal(w.bytes.begin(), w.bytes.end(), full.begin()));

  TGameOptions target = DefaultGameOptions();
  target.HintsOn = true;
  ByteReader r(w.bytes);
  DecodeGameRules(r, target);
  EXPECT_TRUE(target.HintsOn);       // kept
  EXPECT_FALSE(target.SuggestCard);  // not part of the rules
}

TEST(OptionsCodec, NameAreaKeepsBytesBehindTheName) {
  std::vector<std::uint8_t> b = EncodeGameOptions(DefaultGameOptions());
  // Fills all 100 bytes of the first seat's name with a repeating alphabet. With the length byte
  // set to 3, only "abc" is the name and the rest is leftover content.
  for (int i = 0; i < 100; ++i) b[51 + i] = static_cast<std::uint8_t>('a' + i % 26);
  b[50] = 3;
  ByteReader r(b);
  TGameOptions o = DecodeGameOptions(r);
  EXPECT_EQ(o.Seats[1].Name, "abc");
  o.Seats[1].Name = "Kurt Ohne";  // 9 characters
  const auto out = EncodeGameOptions(o);
  EXPECT_EQ(out[50], 9);
  EXPECT_EQ(std::memcmp(&out[51], "Kurt Ohne", 9), 0);
  // The longer name overwrites the first nine bytes. From the tenth on, the old content is still
  // there, beginning with 'j', so reading and writing a file keeps bytes that belong to no name.
  for (int i = 9; i < 100; ++i) EXPECT_EQ(out[51 + i], 'a' + i % 26) << i;
}

TEST(OptionsCodec, DefaultsArePinned) {
  const auto g = EncodeGameOptions(DefaultGameOptions());
  // standard rules, tournament scoring, 36 games, random first dealer
  EXPECT_EQ(g[0], 1);
  EXPECT_EQ(I32At(g, 1), 2);
  EXPECT_EQ(g[5], 0);
  EXPECT_EQ(I32At(g, 6), 36);
  EXPECT_EQ(I32At(g, 10), 0);
  EXPECT_EQ(g[18], 1);  // "Mit Kontra" picked in its group
  EXPECT_EQ(I32At(g, 23), 1);
  EXPECT_EQ(I32At(g, 27), 1);
  EXPECT_EQ(I32At(g, 46), 1);
  // Start of each seat's record, at its name's length byte.
  const std::size_t seat[] = {50, 231, 412};
  // The opponent numbers that the three seats have by default.
  const int head[] = {1, 2, 1};
  for (int s = 0; s < 3; ++s) {
    EXPECT_EQ(g[seat[s]], 9);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&g[seat[s] + 1]), 9),
              "Spieler " + std::to_string(s + 1));
    EXPECT_EQ(I32At(g, seat[s] + 101), 2);
    EXPECT_EQ(I32At(g, seat[s] + 105), head[s]);
  }
  for (std::size_t i = 593; i < 598; ++i) EXPECT_EQ(g[i], 0) << i;

  const std::vector<std::uint8_t> d = EncodeDisplayOptions(DefaultDisplayOptions());
  // The whole record in file order: three switches, fifteen integers up to offset 63, the
  // full-screen switch there, and three more integers, 76 bytes in all. A changed default or a
  // moved field shows up as a difference.
  const std::vector<std::uint8_t> want = {
      1, 1, 1,      // fan, sound on (and its copy)
      4, 0, 0, 0,   // "Ein (60%)"
      2, 0, 0, 0,   // "Variiert"
      1, 0, 0, 0,   // all music
      3, 0, 0, 0,   // bid speed
      3, 0, 0, 0,   // card show time
      3, 0, 0, 0,   // animation speed
      3, 0, 0, 0,   // "Komplex"
      4, 0, 0, 0,   // "Nach oben + Farbe"
      1, 0, 0, 0,   // table
      1, 0, 0, 0,   // dealing one by one
      1, 0, 0, 0,   // card back
      1, 0, 0, 0,   // French deck
      1, 0, 0, 0,   // sort buttons on
      1, 0, 0, 0,   // first full-screen mode
      4, 0, 0, 0,   // 640 x 480
      0,            // window
      2, 0, 0, 0,   // texture detail
      3, 0, 0, 0,   // linear filter
      3, 0, 0, 0};  // geometry detail
  EXPECT_EQ(d, want);
}

TEST_F(SettingsFiles, WriteThenReadGivesTheSameRecords) {
  GameOptions.Seats[2].Name = "Hannelore";
  GameOptions.PlayForMoney = true;
  DisplayOptions.Table = 3;
  ASSERT_TRUE(WriteOptions());
  ASSERT_TRUE(WriteOptions2());
  EXPECT_EQ(fs::file_size(dir / "options.dat"), 598u);
  EXPECT_EQ(fs::file_size(dir / "options2.dat"), 76u);
  const auto written = EncodeGameOptions(GameOptions);
  // Replaces both records, so the values compared below can only come from the files.
  GameOptions = TGameOptions{};
  DisplayOptions = TDisplayOptions{};
  ASSERT_TRUE(ReadOptions());
  ASSERT_TRUE(ReadOptions2());
  EXPECT_EQ(EncodeGameOptions(GameOptions), written);
  EXPECT_EQ(DisplayOptions.Table, 3);
  // SetUp put this to 1; reading the default texture detail of 2 moves it to 2.
  EXPECT_EQ(TextureFolder, 2);
  // nothing left behind by the atomic write
  int files = 0;
  // A temporary file left over from writing would raise the count above 2.
  for (auto& e : fs::directory_iterator(dir)) files += e.path().filename() != "errors.txt";
  EXPECT_EQ(files, 2);
}

// Whatever is on disk, the records must stay within the ranges the game can run with. A missing or
// short file is refused and leaves GameOptions alone; a file of full length is read and its bad
// values are corrected.
TEST_F(SettingsFiles, DamagedFilesGiveRunnableRecords) {
  const auto good = EncodeGameOptions(DefaultGameOptions());
  const auto goodDisplay = EncodeDisplayOptions(DefaultDisplayOptions());
  struct Case {
    const char* what;
    bool present;
    std::size_t size;  // of options.dat; options2.dat is cut alike
    // 0 means that no value is changed in the file.
    std::size_t at;
    int value;         // a byte or (at >= 100) an Integer
    bool readsFile;
  };
  const Case cases[] = {
      {"missing", false, 0, 0, 0, false},
      {"short", true, 500, 0, 0, false},
      {"empty", true, 0, 0, 0, false},
      {"name length 200", true, 598, 50, 200, true},
      {"opponent number 0", true, 598, 231 + 105, 0, true},
      {"opponent number 99", true, 598, 412 + 105, 99, true},
      {"strength 7", true, 598, 50 + 101, 7, true},
      {"scoring -3", true, 598, 1, -3, true},
      {"bock rounds 0", true, 598, 23, 0, true},
      {"longer file", true, 600, 0, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(dir / "options.dat");
    if (c.present) {
      auto b = good;
      // Cuts the record for the short cases and lengthens it with filler for the 600-byte case.
      b.resize(c.size, 0x55);
      if (c.size >= 598) {
        // Offset 50 is the length byte of the first name, so one byte is written there; the other
        // offsets hold four-byte integers.
        if (c.at == 50) b[c.at] = static_cast<std::uint8_t>(c.value);
        else if (c.at != 0) PutI32(b, c.at, c.value);
      }
      WriteBytes(dir / "options.dat", b);
    }
    GameOptions = DefaultGameOptions();
    // A name found in none of the files, so it shows whether a refused read has touched the
    // record.
    GameOptions.Seats[1].Name = "vorher";
    EXPECT_EQ(ReadOptions(), c.readsFile);
    if (!c.readsFile) {
      EXPECT_EQ(GameOptions.Seats[1].Name, "vorher");  // untouched
    }
    // These limits are checked in every case. After a refused read they hold because the defaults
    // set above are within them.
    for (int s = 1; s <= 3; ++s) {
      const TSeatSettings& seat = GameOptions.Seats[s];
      EXPECT_LE(seat.Name.size(), 100u);
      EXPECT_GE(seat.Strength, 1);
      EXPECT_LE(seat.Strength, 3);
      EXPECT_GE(seat.OpponentNo, 1);
      EXPECT_LE(seat.OpponentNo, kOpponentCount);
    }
    EXPECT_GE(GameOptions.Scoring, 1);
    EXPECT_LE(GameOptions.Scoring, 4);
    EXPECT_GE(GameOptions.BockRounds, 1);
    EXPECT_GE(GameOptions.GameCount, 1);
  }
  EXPECT_EQ(GameOptions.Seats[1].Name, "Spieler 1");  // 600 bytes: first 598 read

  // A short options2.dat is logged and leaves the display settings alone.
  auto shortDisplay = goodDisplay;
  shortDisplay.resize(40);
  WriteBytes(dir / "options2.dat", shortDisplay);
  // Differs from the default table 1, so a record reset by the failed read would be noticed.
  DisplayOptions.Table = 2;
  EXPECT_FALSE(ReadOptions2());
  EXPECT_EQ(DisplayOptions.Table, 2);
  std::vector<std::uint8_t> log;
  ASSERT_TRUE(ReadFileBytes((dir / "errors.txt").string(), log));
  EXPECT_NE(std::string(log.begin(), log.end()).find("options2.dat"), std::string::npos);
}

TEST_F(SettingsFiles, DisplayValuesAreClampedOnRead) {
  // The pointer to member lets one table check different fields of the same record.
  struct Case { std::size_t at; int value; std::int32_t TDisplayOptions::*field; int want; };
  // A window size outside the range goes back to 4 on either side, for 9 as for -1. The other
  // fields move to the nearest limit: Music 12 becomes 8, Table 0 becomes 1.
  const Case cases[] = {
      {59, 9, &TDisplayOptions::WindowSize, 4},
      {59, -1, &TDisplayOptions::WindowSize, 4},
      {3, 0, &TDisplayOptions::SoundLevel, 1},
      {11, 12, &TDisplayOptions::Music, 8},
      {31, 7, &TDisplayOptions::CardHighlight, 6},
      {35, 0, &TDisplayOptions::Table, 1},
      {47, 3, &TDisplayOptions::DeckPicture, 2},
      {55, 0, &TDisplayOptions::FullScreenMode, 1},
      {72, 50, &TDisplayOptions::GeomDetail, 5},
  };
  for (const Case& c : cases) {
    auto b = EncodeDisplayOptions(DefaultDisplayOptions());
    PutI32(b, c.at, c.value);
    WriteBytes(dir / "options2.dat", b);
    ASSERT_TRUE(ReadOptions2());
    EXPECT_EQ(DisplayOptions.*c.field, c.want) << "offset " << c.at << " value " << c.value;
  }
  TDisplayOptions d = DefaultDisplayOptions();
  d.FullScreenMode = 9;
  // The second argument is the number of modes on offer: 9 is cut to 4. With no mode at all the
  // result is still 1, as the numbers start there.
  ClampFullScreenMode(d, 4);
  EXPECT_EQ(d.FullScreenMode, 4);
  ClampFullScreenMode(d, 0);
  EXPECT_EQ(d.FullScreenMode, 1);
}

TEST_F(SettingsFiles, TextureFolderFollowsTheDetailWithinItsFolders) {
  for (auto [detail, folder] : {std::pair{7, 3}, {0, 1}, {2, 2}, {-4, 1}}) {
    auto b = EncodeDisplayOptions(DefaultDisplayOptions());
    // Offset 64 is the texture detail, right behind the full-screen switch. 7 is cut to 3, and 0
    // and -4 are raised to 1, so the folder number stays from 1 to 3.
    PutI32(b, 64, detail);
    WriteBytes(dir / "options2.dat", b);
    ASSERT_TRUE(ReadOptions2());
    EXPECT_EQ(TextureFolder, folder) << detail;
    EXPECT_GE(DisplayOptions.TextureDetail, 1);
    EXPECT_LE(DisplayOptions.TextureDetail, 3);
  }
}

TEST_F(SettingsFiles, MissingFileChangesNothingAndFreshFileResetsOnce) {
  DisplayOptions.Table = 4;
  TextureFolder = 2;
  EXPECT_FALSE(ReadOptions2());
  EXPECT_EQ(DisplayOptions.Table, 4);
  EXPECT_EQ(TextureFolder, 2);

  // A record that never had a window size: silent 640 x 480 window.
  TDisplayOptions fresh = DefaultDisplayOptions();
  // A window size of 0 marks a record that was never set up. Unlike other bad sizes, it also
  // switches off full screen and sets SoundLevel 6 and Music 8, whatever the file says.
  fresh.WindowSize = 0;
  fresh.FullScreen = true;
  WriteBytes(dir / "options2.dat", EncodeDisplayOptions(fresh));
  ASSERT_TRUE(ReadOptions2());
  EXPECT_EQ(DisplayOptions.WindowSize, 4);
  EXPECT_FALSE(DisplayOptions.FullScreen);
  EXPECT_EQ(DisplayOptions.SoundLevel, 6);
  EXPECT_EQ(DisplayOptions.Music, 8);
  EXPECT_TRUE(DisplayOptions.SoundOn);  // left as read
}

// The switch overrides what was read, once per program run, and NoArgResetDone remembers that. The
// file itself is not changed, so a second read brings back the stored values.
TEST_F(SettingsFiles, SwitchNAppliesOnTheFirstReadOnly) {
  SetProgramParams(std::vector<std::string>{"/n"});
  TDisplayOptions full = DefaultDisplayOptions();
  full.FullScreen = true;
  full.WindowSize = 6;
  full.SoundLevel = 2;
  full.Music = 3;
  WriteBytes(dir / "options2.dat", EncodeDisplayOptions(full));

  ASSERT_TRUE(ReadOptions2());
  EXPECT_FALSE(DisplayOptions.FullScreen);
  EXPECT_EQ(DisplayOptions.WindowSize, 4);
  EXPECT_EQ(DisplayOptions.SoundLevel, 6);
  EXPECT_EQ(DisplayOptions.Music, 8);
  EXPECT_TRUE(NoArgResetDone);

  ASSERT_TRUE(ReadOptions2());
  EXPECT_TRUE(DisplayOptions.FullScreen);
  EXPECT_EQ(DisplayOptions.WindowSize, 6);
  EXPECT_EQ(DisplayOptions.SoundLevel, 2);
  EXPECT_EQ(DisplayOptions.Music, 3);

  // Only as the first parameter, and only exactly "/n".
  NoArgResetDone = false;
  SetProgramParams(std::vector<std::string>{"/N"});
  ASSERT_TRUE(ReadOptions2());
  // Full screen as stored in the file is the sign that no reset took place, though NoArgResetDone
  // was cleared.
  EXPECT_TRUE(DisplayOptions.FullScreen);
  SetProgramParams(std::vector<std::string>{"x", "/n"});
  ASSERT_TRUE(ReadOptions2());
  EXPECT_TRUE(DisplayOptions.FullScreen);
}

TEST_F(SettingsFiles, NoDisplayWritesAfterAFailedModeSwitch) {
  DisplayOptions.WindowSize = 4;
  ASSERT_TRUE(WriteOptions2());
  // Kept to compare with, since the refused write must leave the file as it is, byte for byte.
  const auto fallback = ReadBytes(dir / "options2.dat");
  DisplayModeFailed = true;
  DisplayOptions.WindowSize = 6;
  // These settings differ from the saved ones, so a write that went through would change the file.
  DisplayOptions.FullScreen = true;
  EXPECT_FALSE(WriteOptions2());
  EXPECT_EQ(ReadBytes(dir / "options2.dat"), fallback);
  // options.dat is not affected
  EXPECT_TRUE(WriteOptions());
}

TEST_F(SettingsFiles, FailedWriteIsLoggedAndKeepsTheOldFile) {
  ASSERT_TRUE(WriteOptions());
  const auto before = ReadBytes(dir / "options.dat");
  // Writing fails because the folder does not exist. The path of the error log was set on its own
  // in SetUp and still leads to the existing folder, so the failure can be logged.
  DataDir = (dir / "no such folder").string();
  GameOptions.GameCount = 72;
  EXPECT_FALSE(WriteOptions());
  std::vector<std::uint8_t> log;
  ASSERT_TRUE(ReadFileBytes((dir / "errors.txt").string(), log));
  EXPECT_NE(std::string(log.begin(), log.end()).find("options.dat"), std::string::npos);
  EXPECT_EQ(ReadBytes(dir / "options.dat"), before);
}
