// The developer options file, the typed key sequences and the score sheet
// that continues by itself.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "events_fixture.h"
#include "shell/devoptions.h"
#include "shell/devpanel.h"
#include "shell/scoresheet.h"

namespace {

// Every switch back at its value before the file is read.
void InitialSwitches() {
  ShowAllCards = false;
  HumanPlays = true;
  ShowFps = false;
  DevPanel.SetVisible(false);
  TurnDelay = 100;
  ClickToContinue = false;
  SmartSeats = 3;
  Zaehl1 = false;
  SelfPlayGames = 10000;
  NoWait = false;
  TableTurn = false;
  TableAngle = 0;
  TypedKeys.clear();
}

// The switches are globals that outlive a test, so they are put back both before and after each
// one. A test then starts from known values whatever ran before it, and leaves none of them
// changed for other suites in the same process.
class DevOptions : public EventsTest {
protected:
  void SetUp() override {
    EventsTest::SetUp();
    InitialSwitches();
  }
  void TearDown() override {
    InitialSwitches();
    EventsTest::TearDown();
  }
  std::string ErrorLog() const {
    std::ifstream in(dir_ / "errors.txt", std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  // Counts how often the options file is named in the log, not how many line breaks there are. The
  // tests rely on one mention per logged problem, so two refused entries give 2.
  static int Lines(const std::string& log) {
    int n = 0;
    for (std::size_t p = log.find("xoptions.zsd"); p != std::string::npos;
         p = log.find("xoptions.zsd", p + 1))
      ++n;
    return n;
  }
  static void Type(const std::string& keys) {
    for (char c : keys) {
      // The cast keeps a character above 127 from turning into a negative key code where char is
      // signed.
      int key = static_cast<unsigned char>(c);
      glApp->FormKeyDown(key, 0);
    }
  }
};

TEST_F(DevOptions, EntriesInBracesOrQuotesSetTheirSwitch) {
  struct Case { const char* text; bool shown; };
  // Where a key comes twice, the later entry wins: 0 then 1 ends shown, 1 then 0 ends hidden. Text
  // outside braces or quotes is skipped, and an entry may open with a brace and close with a
  // quote.
  for (Case c : {Case{"{ALLVSB=1}", true}, {"\"ALLVSB=1\"", true}, {"{ALLVSB=2}", false},
                 {"{allvsb=1}", true}, {"x{ALLVSB=1\"y", true}, {"{ALLVSB=0}{ALLVSB=1}", true},
                 {"{ALLVSB=1}{ALLVSB=0}", false}, {"ALLVSB=1", false},
                 // a delimiter in the key neither ends the entry nor joins the key
                 {"{ALL\"VSB=1}", true}, {"{ALL}VSB=1}", true},
                 // an equals sign in the value is dropped
                 {"{ALLVSB==1}", true}}) {
    // Reset for each case, so that a true left by the case before cannot pass for this one's
    // result.
    ShowAllCards = false;
    ApplyXOptionsText(c.text);
    EXPECT_EQ(ShowAllCards, c.shown) << c.text;
  }
  // The log gathers over all cases, so one check covers them: neither the value 2 nor the text
  // without delimiters counts as an error.
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(DevOptions, EveryKeyReachesItsSwitch) {
  // Almost every value differs from the one set by InitialSwitches, so a key that did not reach
  // its switch shows up. The unknown key at the end must pass without a log line.
  ApplyXOptionsText(
      "{menschp=0}{SHOWFPS=1}{CBAR=1}{ZEIT=50}{CWAIT=1}{INTEL=1}{ZAEHL1=1}{TANZ=25}{NOWAIT=1}"
      "{UNBEKANNT=7}");
  EXPECT_FALSE(HumanPlays);
  EXPECT_TRUE(ShowFps);
  EXPECT_TRUE(DevPanel.Visible());
  EXPECT_EQ(TurnDelay, 50);
  EXPECT_TRUE(ClickToContinue);
  EXPECT_EQ(SmartSeats, 1);
  EXPECT_TRUE(Zaehl1);
  EXPECT_EQ(SelfPlayGames, 25);
  EXPECT_TRUE(NoWait);
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(DevOptions, TheFilterPassesOnlyItsOwnSection) {
  // {X=} opens section X; a quoted entry keeps the section of the last
  // braced one.
  ApplyXOptionsText("{VEIN=x}{ZEIT=50}{X=}\"ZEIT=60\"{INTEL=0}\"TANZ=9\"{X=1}\"CWAIT=1\"");
  // ZEIT=60 and CWAIT=1 each follow a braced X entry and take effect. TANZ=9 follows {INTEL=0},
  // which has left section X, so the count stays at 10000.
  EXPECT_EQ(TurnDelay, 60);
  EXPECT_EQ(SmartSeats, 3);
  EXPECT_EQ(SelfPlayGames, 10000);
  EXPECT_TRUE(ClickToContinue);
}

TEST_F(DevOptions, BadNumbersAreLoggedAndLeaveTheSwitch) {
  ApplyXOptionsText(
      "{ZEIT=abc}{ZEIT=}{ZEIT=50 }{ZEIT=-1}{INTEL=5}{TANZ=0}{ALLVSB=1\r\n}{SHOWFPS=99999999999}");
  EXPECT_EQ(TurnDelay, 100);
  EXPECT_EQ(SmartSeats, 3);
  EXPECT_EQ(SelfPlayGames, 10000);
  EXPECT_FALSE(ShowAllCards);
  EXPECT_FALSE(ShowFps);
  // Eight entries went in and each one is logged once: a blank or line break after the digits, an
  // empty value, a number out of range and one too large for an int are all refused.
  EXPECT_EQ(Lines(ErrorLog()), 8);
  // Values at the ends of the ranges are accepted, where INTEL=5 and TANZ=0 were refused above.
  // The leading plus sign is allowed too.
  ApplyXOptionsText("{ZEIT=0}{ZEIT=+10000}{INTEL=4}{TANZ=1}");
  EXPECT_EQ(TurnDelay, 10000);
  EXPECT_EQ(SmartSeats, 4);
  EXPECT_EQ(SelfPlayGames, 1);
}

TEST(DecimalInt, SignAndDigitsOnly) {
  struct Case { const char* text; bool ok; int value; };
  // The smallest int is written as -2147483647 - 1 because the literal 2147483648 does not fit an
  // int, and the braces would refuse the narrowing.
  for (Case c : {Case{"50", true, 50}, {"-3", true, -3}, {"+7", true, 7}, {"007", true, 7},
                 {"2147483647", true, 2147483647}, {"-2147483648", true, -2147483647 - 1},
                 {"2147483648", false, 0}, {"", false, 0}, {"-", false, 0}, {" 5", false, 0},
                 {"5 ", false, 0}, {"5\r", false, 0}, {"$10", false, 0}, {"1e3", false, 0}}) {
    int v = 0;
    EXPECT_EQ(ParseDecimalInt(c.text, v), c.ok) << c.text;
    // The value is compared only after a success; the test fixes nothing about what v holds after
    // a refusal.
    if (c.ok) {
      EXPECT_EQ(v, c.value) << c.text;
    }
  }
}

TEST_F(DevOptions, TheFileIsReadFromTheDataFolderAndAMissingOneIsLogged) {
  // No options file has been written yet, so this read logs one line and leaves the switches
  // alone.
  ReadXOptions();
  EXPECT_EQ(Lines(ErrorLog()), 1);
  EXPECT_EQ(TurnDelay, 100);
  // The stream is a temporary and closes at the end of this statement, so the text is on disk
  // before the next read. The line break between the entries and the unknown quoted key must add
  // nothing to the log, whose count stays at 1.
  std::ofstream(dir_ / "data/xoptions.zsd", std::ios::binary) << "{ZEIT=70}\r\n\"QZ=1\"";
  ReadXOptions();
  EXPECT_EQ(TurnDelay, 70);
  EXPECT_EQ(Lines(ErrorLog()), 1);
}

TEST_F(DevOptions, TheShippedFileHoldsTheInitialValues) {
  DataDir = std::string(SKAT_GAME_DIR) + "/data";
  ASSERT_TRUE(std::filesystem::exists(XOptionsPath()));
  // Each switch gets a value other than its initial one, so the checks below hold only if the file
  // itself sets every one of them.
  ShowAllCards = ShowFps = ClickToContinue = Zaehl1 = NoWait = true;
  HumanPlays = false;
  DevPanel.SetVisible(true);
  TurnDelay = SmartSeats = SelfPlayGames = 1;
  ReadXOptions();
  EXPECT_EQ(ErrorLog(), "");
  EXPECT_FALSE(ShowAllCards || ShowFps || ClickToContinue || Zaehl1 || NoWait ||
               DevPanel.Visible());
  EXPECT_TRUE(HumanPlays);
  EXPECT_EQ(TurnDelay, 100);
  EXPECT_EQ(SmartSeats, 3);
  EXPECT_EQ(SelfPlayGames, 10000);
}

TEST_F(DevOptions, SequencesToggleWhereverTheyEndTheTypedKeys) {
  // The sequence sits in the middle of other letters: it acts as soon as its last key arrives, and
  // the keys after it do not undo that.
  Type("HALLOQZKWELT");
  EXPECT_TRUE(ShowFps);
  Type("QZK");
  EXPECT_FALSE(ShowFps);
  Type("KLAPTIV");
  EXPECT_TRUE(ShowAllCards);
  Type("BRUMZEL");
  EXPECT_TRUE(NoWait);
  Type("VORTIQ");
  EXPECT_TRUE(DevPanel.Visible());
  Type("VORTIQ");
  EXPECT_FALSE(DevPanel.Visible());
  TableAngle = 33;
  Type("GLOMKA");
  EXPECT_TRUE(TableTurn);
  EXPECT_EQ(TableAngle, 0);
  // Only the last ten keys are kept: of VORTIQGLOMKA, twelve letters, the first two have dropped
  // out. A finished sequence is not removed from the buffer.
  EXPECT_EQ(TypedKeys, "RTIQGLOMKA");
  // Any other key between the letters breaks the sequence.
  Type("QZ");
  Type("\x0d");
  Type("K");
  EXPECT_FALSE(ShowFps);
}

TEST_F(DevOptions, SeatThreeChangesKindAtOnce) {
  // The seat's kind decides the change, not the switch: HumanPlays is already true here and stays
  // true while the seat goes from computer to human.
  Players[3].Kind = skComputer;
  Type("7DRUX");
  EXPECT_EQ(Players[3].Kind, skHuman);
  EXPECT_TRUE(HumanPlays);
  Type("7DRUX");
  EXPECT_EQ(Players[3].Kind, skComputer);
  EXPECT_FALSE(HumanPlays);
  // A remote seat is treated like a human one and becomes a computer.
  Players[3].Kind = skRemote;
  Type("7DRUX");
  EXPECT_EQ(Players[3].Kind, skComputer);
}

TEST_F(DevOptions, TheHighscoreResetWritesAndShowsTheEmptyList) {
  Highscores.Names[1] = "Anna";
  Highscores.Scores[1] = 120;
  // The entry goes to disk first, so the reset has a filled file to overwrite.
  WriteHighscores();
  Type("WENDOLAMP");
  // Read back from the file rather than from the Highscores global, which would not show whether
  // the reset was written.
  const THighscoreTable t = ReadHighscoresFrom(HighscorePath());
  for (int k = 1; k <= kHighscoreEntries; ++k) {
    EXPECT_EQ(t.Names[k], kEmptyHighscoreName);
    EXPECT_EQ(t.Scores[k], 0);
  }
  EXPECT_EQ(glApp->Element(DlgHighscore, HighscoreElements::List).Strings[1],
            HighscoreLine(1, kEmptyHighscoreName, 0));
}

TEST_F(DevOptions, NoWaitContinuesTheSheetOnceOutsideSelfPlay) {
  struct Case { bool noWait, statistics; int dealer; };
  // The dealer moving from seat 3 on to seat 1 is the sign that the sheet continued, and it moves
  // one seat only. In the other two cases the dealer stays and the sheet remains open.
  for (Case c : {Case{false, false, 3}, {true, false, 1}, {true, true, 3}}) {
    NoWait = c.noWait;
    StatisticsMode = c.statistics;
    GameOptions.GameCount = 6;
    ScoreList.RowCount = 2;
    DealerSeat = 3;
    GameState = gsScoreSheet;
    glApp->ShowDialog(DlgScoreSheet);
    ShowScoreSheet();
    // InitialSwitches does not cover this flag, so it is cleared here before the next case and
    // before the test ends.
    StatisticsMode = false;
    EXPECT_EQ(DealerSeat, c.dealer) << c.noWait << c.statistics;
    EXPECT_EQ(glApp->Dialog(DlgScoreSheet).Visible, c.dealer == 3) << c.noWait << c.statistics;
  }
}

}  // namespace
