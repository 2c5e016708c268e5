// The score sheet (cells, standing, money, the filled dialog) and the
// Bock/Ramsch triggers with the queue of special games.
#include "engine/scoresheet.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/unitgame.h"
#include "panelux/Panelux.h"
#include "shell/dialogs.h"
#include "shell/options.h"
#include "shell/paths.h"

namespace {

// A played game of the given kind with its facts of the evaluation.
void Played(TGameType type, bool won, int declarerPoints, int value) {
  // The kind goes into both the running game and its record, so a case can change the record alone
  // afterwards: the overbid suit game keeps gtHerz in Game while GameRecord turns to gtUeberreizt.
  Game.GameType = type;
  GameRecord.GameType = type;
  GameRecord.Won = won;
  GameRecord.DeclarerPoints = declarerPoints;
  GameRecord.Value = value;
}

// The engine keeps its state in globals, so SetUp rebuilds everything these tests read. Tests that
// loop over cases call it again by hand, because gtest runs it only once per test.
class ScoreSheetTest : public ::testing::Test {
protected:
  std::vector<std::string> boxes;

  void SetUp() override {
    boxes.clear();
    ResetEngineHooks();
    // The hook stands in for the message box and records its text, so a test can count the boxes
    // and check their order. It captures this, so TearDown has to drop it before the fixture is
    // destroyed.
    Hooks.ShowOkBox = [this](const std::string& caption, const std::string& text) {
      EXPECT_EQ(caption, "");
      boxes.push_back(text);
    };
    GameOptions = DefaultGameOptions();
    // Bock setting 3 queues three games and Ramsch setting 2 queues one. A round is therefore four
    // games, "BBBR", unless a test changes the settings.
    GameOptions.GameCount = 36;
    GameOptions.BockRamsch = true;
    GameOptions.BockRounds = 3;    // "Eine Runde"
    GameOptions.RamschRounds = 2;  // "Ein Spiel"
    RoundQueue.clear();
    ScoreList = TListe{};
    // Row 0 is a placeholder: games are numbered from 1, and RowCount does not include it. AddRow
    // relies on this, since its push_back must land at index RowCount + 1.
    ScoreList.Rows.assign(1, TScoreRow{});
    GameRecord = TGameRecord{};
    Game = TGame{};
  }
  void TearDown() override { ResetEngineHooks(); }

  // The totals are running sums per seat after this game, not the points of the game alone.
  // Nothing is worked out from value here, so the caller must pass figures that agree.
  void AddRow(int value, int t1, int t2, int t3, const std::string& remark = "") {
    TScoreRow r;
    r.Value = r.GameValue = value;
    r.Totals[1] = t1;
    r.Totals[2] = t2;
    r.Totals[3] = t3;
    r.Remark = remark;
    ScoreList.Rows.push_back(r);
    ScoreList.RowCount += 1;
  }
};

TEST_F(ScoreSheetTest, FormatScoreCell) {
  // The sign is written even for zero, and the text is padded on the left to six characters.
  // -99999 fills the width exactly, while 1234567 needs eight characters and is not cut.
  const std::pair<int, const char*> cases[] = {
      {24, "   +24"}, {-136, "  -136"}, {0, "    +0"}, {1234567, "+1234567"}, {-99999, "-99999"}};
  for (auto [n, text] : cases) EXPECT_EQ(FormatScoreCell(n), text) << n;
}

// The remark is longer in memory than in the row: "Überreizt" takes ten bytes as UTF-8 but nine in
// Windows-1252, so the length byte must be counted after the conversion.
TEST_F(ScoreSheetTest, ScoreRowTakes285BytesAtItsOffsets) {
  TScoreRow row;
  row.Value = row.GameValue = -96;
  row.Remark = "Überreizt";
  row.Totals[1] = 1;
  row.Totals[3] = -70000;
  ByteWriter w;
  EncodeScoreRow(w, row);
  ASSERT_EQ(w.bytes.size(), kScoreRowSize);
  EXPECT_EQ(w.bytes[16], 9);  // the remark's length byte
  EXPECT_EQ(w.bytes[17], 0xDC);  // "Ü" in Windows-1252
  // Totals[1] starts here with its low byte first. Three totals of four bytes each run from 273 up
  // to the row's end at 285.
  EXPECT_EQ(w.bytes[273], 1);
  ByteReader r(w.bytes);
  const TScoreRow back = DecodeScoreRow(r);
  // The way back has to restore the UTF-8 text and the negative numbers, and leave no byte unread,
  // or the next row in a sequence would start at the wrong place.
  EXPECT_EQ(back.Remark, row.Remark);
  EXPECT_EQ(back.GameValue, -96);
  EXPECT_EQ(back.Totals[3], -70000);
  EXPECT_EQ(r.remaining(), 0u);
}

TEST_F(ScoreSheetTest, QueuedGamesBySetting) {
  // Indexed by the setting, which counts from 1; entry 0 only fills the gap. Setting 3 for Bock
  // and 2 for Ramsch give 3 + 1 = 4 games.
  const int games[] = {0, 0, 1, 3, 6, 9};
  for (int b = 1; b <= 5; ++b)
    for (int r = 1; r <= 5; ++r) {
      GameOptions.BockRounds = b;
      GameOptions.RamschRounds = r;
      EXPECT_EQ(QueuedRoundGames(), games[b] + games[r]);
    }
  GameOptions.BockRounds = 0;  // as a damaged file could leave it
  // A setting outside 1 to 5 adds no games on either side, so 0 and 7 together give 0.
  GameOptions.RamschRounds = 7;
  EXPECT_EQ(QueuedRoundGames(), 0);
}

TEST_F(ScoreSheetTest, ARoundShowsItsBoxAndQueuesBockThenRamsch) {
  RoundQueue = "R";
  StartBockRamschRound("Kontra verloren");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], "Kontra verloren - Neue Bock/Ramschrunde");
  // The new games go behind those already waiting: the old "R" stays at the head, followed by
  // three Bock games and one Ramsch.
  EXPECT_EQ(RoundQueue, "RBBBR");

  // The queue holds 200 games; the rest of a round is dropped.
  GameOptions.BockRounds = 5;
  GameOptions.RamschRounds = 5;
  // Both settings ask for nine games, so 195 + 18 would make 213. Only five places are free, and
  // they go to the first five Bock games; the other four and all nine Ramsch games are lost.
  RoundQueue = std::string(195, 'B');
  StartBockRamschRound("x");
  EXPECT_EQ(RoundQueue.size(), RoundQueueCapacity);
  EXPECT_EQ(RoundQueue.substr(195), "BBBBB");

  // Bock/Ramsch off: no box, nothing queued.
  GameOptions.BockRamsch = false;
  RoundQueue.clear();
  boxes.clear();
  StartBockRamschRound("x");
  EXPECT_TRUE(boxes.empty());
  EXPECT_TRUE(RoundQueue.empty());
}

TEST_F(ScoreSheetTest, EachTriggerFiresOnItsGame) {
  struct Case {
    const char* name;
    // A pointer to member lets each row of the table name the one option it switches on, so the
    // loop below can set it without a branch per trigger.
    bool TGameOptions::*option;
    std::function<void(ScoreSheetTest&)> game;
    const char* reason;  // nullptr: no round
  };
  auto suit = [](bool won, int pts, int value) {
    // The values are captured by copy because the returned lambda runs long after suit has
    // returned.
    return [=](ScoreSheetTest& t) { Played(gtKreuz, won, pts, value); };
  };
  const Case cases[] = {
      {"passed", &TGameOptions::BockOnPassed,
       [](ScoreSheetTest& t) { Played(gtEingepasst, false, 0, 0); }, "Spiel wurde eingepasst"},
      {"passed, no 60:60", &TGameOptions::BockOn6060,
       [](ScoreSheetTest& t) { Played(gtEingepasst, false, 0, 0); }, nullptr},
      {"passed, no Schneider", &TGameOptions::BockOnSchneider,
       [](ScoreSheetTest& t) { Played(gtEingepasst, false, 0, 0); }, nullptr},
      {"Kein Spiel, no Schneider", &TGameOptions::BockOnSchneider,
       [](ScoreSheetTest& t) { Played(gtUeberreizt, false, 0, -46); }, nullptr},
      {"overbid suit game left Schneider", &TGameOptions::BockOnSchneider,
       [](ScoreSheetTest& t) {
         // 25 points are within the Schneider limit of 30. The record says overbid, yet the
         // trigger must still fire; the "Kein Spiel" case above has the same record type but Game
         // also says gtUeberreizt, and it must stay silent.
         Played(gtHerz, false, 25, -60);
         GameRecord.GameType = gtUeberreizt;
       },
       "Spieler ist Schneider"},
      {"Schneider at 30", &TGameOptions::BockOnSchneider, suit(false, 30, -48),
       "Spieler ist Schneider"},
      {"no Schneider at 31", &TGameOptions::BockOnSchneider, suit(false, 31, -48), nullptr},
      {"Null never Schneider", &TGameOptions::BockOnSchneider,
       [](ScoreSheetTest& t) { Played(gtNull, true, 0, 23); }, nullptr},
      {"60:60", &TGameOptions::BockOn6060, suit(false, 60, -48), "Augenzahl 60:60"},
      {"Ramsch never 60:60", &TGameOptions::BockOn6060,
       [](ScoreSheetTest& t) {
         // 60 points would meet the 60:60 rule, but in a Ramsch there is no declarer's party to
         // tie with, so the flag in the record has to suppress it.
         Played(gtRamsch, false, 60, -60);
         GameRecord.Ramsch = true;
       },
       nullptr},
      {"over 100 at -102", &TGameOptions::BockOver100, suit(false, 50, -102), "Spiel über 100"},
      {"not at -100", &TGameOptions::BockOver100, suit(false, 50, -100), nullptr},
      {"over 100 at 101", &TGameOptions::BockOver100, suit(true, 90, 101), "Spiel über 100"},
      {"Kontra lost", &TGameOptions::BockOnKontraLost,
       [](ScoreSheetTest& t) {
         Played(gtPik, false, 50, -88);
         GameRecord.KontraLevel = 1;
       },
       "Kontra verloren"},
      {"Kontra won", &TGameOptions::BockOnKontraLost,
       [](ScoreSheetTest& t) {
         // Same suit, Kontra level and size of value as the lost game above; the winner decides
         // whether the round starts.
         Played(gtPik, true, 70, 88);
         GameRecord.KontraLevel = 1;
       },
       nullptr},
      {"Grand Hand won", &TGameOptions::BockOnGrandHandWon,
       [](ScoreSheetTest& t) {
         Played(gtGrand, true, 70, 72);
         GameRecord.Hand = true;
       },
       "Grand Hand gewonnen"},
      {"Grand Hand won, not the lost box", &TGameOptions::BockOnGrandHandLost,
       [](ScoreSheetTest& t) {
         Played(gtGrand, true, 70, 72);
         GameRecord.Hand = true;
       },
       nullptr},
      {"Grand Hand lost", &TGameOptions::BockOnGrandHandLost,
       [](ScoreSheetTest& t) {
         Played(gtGrand, false, 50, -144);
         GameRecord.Hand = true;
       },
       "Grand Hand verloren"},
      {"Grand with the skat", &TGameOptions::BockOnGrandHandWon,
       [](ScoreSheetTest& t) { Played(gtGrand, true, 70, 48); }, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs a fresh start, since the boxes, the queue and the option switched on by the
    // previous case would otherwise carry over.
    SetUp();
    GameOptions.*c.option = true;
    c.game(*this);
    // The game counts as booked, though no row is added for it.
    ScoreList.RowCount = 1;
    CheckBockRamschTriggers();
    if (c.reason) {
      // This must be an ASSERT: with no box recorded, reading boxes[0] below would be out of
      // bounds.
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_EQ(boxes[0], std::string(c.reason) + " - Neue Bock/Ramschrunde");
      EXPECT_EQ(RoundQueue, "BBBR");
    } else {
      EXPECT_TRUE(boxes.empty());
      EXPECT_TRUE(RoundQueue.empty());
    }
    // With Bock/Ramsch off the same game starts nothing.
    SetUp();
    GameOptions.BockRamsch = false;
    GameOptions.*c.option = true;
    c.game(*this);
    CheckBockRamschTriggers();
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(RoundQueue.empty());
  }
}

TEST_F(ScoreSheetTest, OneGameMayStartSeveralRoundsAndUsesUpTheQueueHead) {
  GameOptions.BockOver100 = true;
  GameOptions.BockOnGrandHandLost = true;
  GameOptions.BockOnSchneider = true;
  RoundQueue = "BR";
  // One lost Grand Hand meets three conditions at once: it is lost from the hand, 288 is over 100,
  // and 20 points are at most 30.
  Played(gtGrand, false, 20, -288);
  GameRecord.Hand = true;
  CheckBockRamschTriggers();
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[0], "Grand Hand verloren - Neue Bock/Ramschrunde");
  EXPECT_EQ(boxes[1], "Spiel über 100 - Neue Bock/Ramschrunde");
  EXPECT_EQ(boxes[2], "Spieler ist Schneider - Neue Bock/Ramschrunde");
  // The head "B" belongs to the game just played and goes first, leaving "R". Then each of the
  // three triggers appends its own "BBBR". The boxes follow the order of the checks, not the order
  // in which the options were set above.
  EXPECT_EQ(RoundQueue, "RBBBRBBBRBBBR");
}

TEST_F(ScoreSheetTest, SeriesEndFillsTheLastGames) {
  GameOptions.BockAtSeriesEnd = true;
  Played(gtKreuz, true, 70, 24);
  // Of 36 games, 4 are left after 32, exactly the length of one round. After 33 or 34 a full round
  // no longer fits, so nothing may be queued.
  for (int rows : {32, 34, 33}) {
    SetUp();
    GameOptions.BockAtSeriesEnd = true;
    Played(gtKreuz, true, 70, 24);
    ScoreList.RowCount = rows;
    CheckBockRamschTriggers();
    if (rows == 32) {  // 4 games left, a round is 4 games
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_EQ(boxes[0], "Spielabschluss (Noch 4 Spiele) - Neue Bock/Ramschrunde");
      EXPECT_EQ(RoundQueue, "BBBR");
    } else {
      EXPECT_TRUE(boxes.empty()) << rows;
    }
  }
  // A round of no games never fires, not even at the very end.
  SetUp();
  GameOptions.BockAtSeriesEnd = true;
  // Both settings now queue nothing, so a round has length 0. After 36 games 0 are left, which
  // equals that length, so comparing the two numbers alone would fire here.
  GameOptions.BockRounds = 1;
  GameOptions.RamschRounds = 1;
  Played(gtKreuz, true, 70, 24);
  ScoreList.RowCount = 36;
  CheckBockRamschTriggers();
  EXPECT_TRUE(boxes.empty());
}

TEST_F(ScoreSheetTest, StandingMoneyAndQueueText) {
  AddRow(30, 30, 0, 0);
  AddRow(-10, 30, -10, 0);
  // A standing is three times the seat's own total less the sum of all three. The last row holds
  // 30, -10 and 0 with sum 20, giving 90 - 20 = 70, -30 - 20 = -50 and 0 - 20 = -20. The three
  // always add up to zero.
  const TStanding st = SeriesStanding(ScoreList);
  EXPECT_EQ(st.Score[1], 70);
  EXPECT_EQ(st.Score[2], -50);
  EXPECT_EQ(st.Score[3], -20);
  // An empty list has no last row to read, so the standing must come out as zeros.
  EXPECT_EQ(SeriesStanding(TListe{}).Score[3], 0);

  GameOptions.PlayForMoney = true;
  GameOptions.MoneyTariff = 2;  // 1/4 Cent: Round(-12.5) = -12
  EXPECT_EQ(MoneyLine(-50), "Ihr Spielverlust beträgt -0,12 EURO");
  GameOptions.MoneyTariff = 1;
  // Tariff 1 pays a tenth of a cent per point: 1234 points are 123.4 cents, rounded to 123.
  EXPECT_EQ(MoneyLine(1234), "Ihr Spielgewinn beträgt 1,23 EURO");
  GameOptions.MoneyTariff = 4;
  // A standing of exactly zero is worded as a win.
  EXPECT_EQ(MoneyLine(0), "Ihr Spielgewinn beträgt 0,00 EURO");
  GameOptions.MoneyTariff = 3;
  EXPECT_EQ(MoneyLine(-1001), "Ihr Spielverlust beträgt -5,00 EURO");  // Round(-500.5)
  GameOptions.PlayForMoney = false;
  EXPECT_EQ(MoneyLine(100), "");

  RoundQueue = std::string(21, 'B');
  // Up to 21 games are shown in full. From 22 on the text is cut to the first 21, with two dots to
  // mark the rest.
  EXPECT_EQ(RoundQueueText(), RoundQueue);
  RoundQueue += "R";
  EXPECT_EQ(RoundQueueText(), std::string(21, 'B') + "..");
}

TEST_F(ScoreSheetTest, CellsOfTheSheet) {
  AddRow(24, 24, 0, 0);
  AddRow(-136, 24, -136, 0, "Bock");
  AddRow(0, 24, -136, 0, "Eingepasst");
  AddRow(-60, 24, -136, -60, "Ramsch");
  GameOptions.GameCount = 4;
  std::vector<std::string> c = ScoreSheetCells();
  // Six cells make a row: round, the three running totals, the game's value and the remark. Four
  // games, the separator and the standing make six rows.
  ASSERT_EQ(c.size(), 6u * 6);
  // The second and third totals are indented by one and two more spaces than the first, and the
  // value by one, on top of the six characters of FormatScoreCell.
  const std::vector<std::string> second = {" 1", "   +24", "   -136", "      +0", "   -136",
                                           "Bock"};
  EXPECT_EQ(std::vector<std::string>(c.begin() + 6, c.begin() + 12), second);
  EXPECT_EQ(c[18], " 2");  // the fourth game opens the second round
  EXPECT_EQ(c[24], std::string(52, '_'));
  // Totals 24, -136, -60: s = -172, standings 244, -236, -8.
  const std::vector<std::string> standing = {"", "  +244", "   -236", "      -8", "   Endstand",
                                             ""};
  EXPECT_EQ(std::vector<std::string>(c.begin() + 30, c.end()), standing);

  // With 4 of 36 games played the series is still running, so the label changes from "Endstand" to
  // "Zwischenstand". Playing for money adds two rows, a blank one and the money line, which makes
  // eight.
  GameOptions.GameCount = 36;
  GameOptions.PlayForMoney = true;
  GameOptions.MoneyTariff = 4;
  c = ScoreSheetCells();
  ASSERT_EQ(c.size(), 8u * 6);
  EXPECT_EQ(c[34], "   Zwischenstand");
  EXPECT_EQ(c[36], " ");
  // The money is worked out for seat 3, whose standing is -8, at one cent a point.
  EXPECT_EQ(c[42], "Ihr Spielverlust beträgt -0,08 EURO");
  EXPECT_EQ(c[47], " ");

  // No games: the separator and a standing of zeros.
  ScoreList = TListe{};
  GameOptions.PlayForMoney = false;
  c = ScoreSheetCells();
  ASSERT_EQ(c.size(), 12u);
  EXPECT_EQ(c[7], "    +0");
}

TEST_F(ScoreSheetTest, FillsTheDialogAndTheSeriesScores) {
  TPLXApplication form;
  // The dialog's elements must exist before FillScoreSheet can write captions and rows into them.
  CreateShellDialogs(form, false, nullptr);
  namespace E = ScoreSheetElements;
  const int d = DlgScoreSheet;
  GameOptions.Seats[1].Name = "Anna";
  GameOptions.Seats[3].Name = "Ich";
  ScoreList.ResultText = "Ich gewinnt mit 61 Augen";
  ScoreList.ValueText = "Mit 1 - Spiel 2 - mal Kreuz ergibt 24";
  // Seat 3 wins all 14 games, so the last row reads 0, 0, 336. Its standing is 3 x 336 - 336 =
  // 672, and each of the others gets -336.
  for (int k = 1; k <= 14; ++k) AddRow(24, 0, 0, 24 * k);
  RoundQueue = "BBR";

  FillScoreSheet(form, d);
  EXPECT_EQ(form.ReadCaption(d, E::HeadSeat1), "Anna");
  EXPECT_EQ(form.ReadCaption(d, E::HeadSeat3), "Ich");
  EXPECT_EQ(form.ReadCaption(d, E::ResultLine), ScoreList.ResultText);
  EXPECT_EQ(form.ReadCaption(d, E::ValueLine), ScoreList.ValueText);
  EXPECT_EQ(form.ReadCaption(d, E::SpecialGames), "BBR");
  EXPECT_EQ(form.ReadCaption(d, E::Remaining), "22");
  EXPECT_TRUE(form.Element(d, E::SpecialGamesLabel).Visible);
  EXPECT_EQ(GameOptions.Seats[3].SeriesScore, 2 * 336);
  EXPECT_EQ(GameOptions.Seats[1].SeriesScore, -336);

  // 16 rows in a table that shows 10: scrolled to the end.
  const TPLXElement& table = form.Element(d, E::Table);
  EXPECT_EQ(table.RowCount, 16);
  // Fourteen games, the separator and the standing make 16 rows. The first visible one is 16 - 10
  // = 6, so that the standing is in view.
  EXPECT_EQ(table.TopIndex, 6);
  const TPLXElement& scroller = form.Element(d, E::TableScroller);
  EXPECT_EQ(scroller.KnobLength, 126);  // Round(202 x 10 / 16)
  EXPECT_EQ(scroller.TopIndex, scroller.Height - 126);

  // Refilled completely; with an empty queue the special games are hidden.
  RoundQueue.clear();
  // Only the count is lowered; the 14 rows stay in the vector. The sheet must follow RowCount and
  // show 2 + 2 rows with nothing left over from the first filling.
  ScoreList.RowCount = 2;
  FillScoreSheet(form, d);
  EXPECT_EQ(form.Element(d, E::Table).RowCount, 4);
  EXPECT_FALSE(form.Element(d, E::SpecialGamesLabel).Visible);
  EXPECT_FALSE(form.Element(d, E::SpecialGames).Visible);
}

}  // namespace

namespace {

// Whole games through the evaluation: the rows it books, the triggers that
// follow and the sheet filled from them.
class SeriesSheetTest : public ::testing::Test {
protected:
  std::filesystem::path dir;
  std::vector<std::string> boxes;

  void SetUp() override {
    // Process id and test name keep the directories apart when several tests run at the same time.
    dir = std::filesystem::temp_directory_path() /
          ("skat_sheet_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir / "data");
    ProgramDir = dir.string();
    DataDir = (dir / "data").string();
    InitGameTables();
    ResetEngineHooks();
    Hooks.ShowOkBox = [this](const std::string&, const std::string& t) { boxes.push_back(t); };
    GameOptions = DefaultGameOptions();
    GameOptions.GameCount = 3;
    RoundQueue.clear();
    ScoreList = TListe{};
    ScoreList.Rows.assign(1, TScoreRow{});
    for (auto& p : PlayerStats) p = TPlayerStats{};
    StatisticsMode = false;
    EarlyLoss = false;
  }
  void TearDown() override {
    ResetEngineHooks();
    // The protocol file is closed before its directory is removed, so that no open file stands in
    // the way of the removal.
    CloseProtocolFile();
    GameState = gsGameStart;
    std::filesystem::remove_all(dir);
  }

  // One card of the given rank from each of the first count suits, so the default gives all four.
  static TCardList Cards(int wert, int count = 4) {
    TCardList l;
    for (int f = 1; f <= count; ++f) AddCard(l, TCard{wert, f});
    return l;
  }

  // Kreuz mit 1 by seat d: won with 84 points (value 24), or lost with 36
  // (value -48), doubled per Kontra level.
  void PlayKreuz(int d, bool won, int kontra = 0) {
    // Bidding and play are skipped: the helper writes just the results that the evaluation reads,
    // then calls it directly.
    Game = TGame{};
    Game.Declarer = d;
    Game.GameType = gtKreuz;
    GameRecord = TGameRecord{};
    GameRecord.GameType = gtKreuz;
    GameRecord.Declarer = d;
    // A bid of 18 stays below the game's value of 24, so the game never counts as overbid.
    GameRecord.Bids[d] = 18;
    GameRecord.KontraLevel = kontra;
    for (int s = 1; s <= 3; ++s) ClearCardList(DealtPlayers[s]);
    // The jack of clubs alone makes "mit 1": game 2 times 12 for Kreuz gives 24. The skat holds
    // two low diamonds so that it adds no further top trump.
    AddCard(DealtPlayers[d], TCard{WertBube, FarbeKreuz});
    SkatCopy = TCardList{};
    AddCard(SkatCopy, TCard{Wert7, FarbeKaro});
    AddCard(SkatCopy, TCard{Wert8, FarbeKaro});
    TCardList rich, poor;
    MergeLists(Cards(WertAs), Cards(Wert10), rich);  // 84
    MergeLists(Cards(WertKoenig), Cards(WertDame), poor);
    // poor is both an input and the result here, which relies on MergeLists coping with that. The
    // points are 16 + 12 + 8 = 36, the rest of the 120 after the 84.
    MergeLists(poor, Cards(WertBube), poor);  // 36
    DeclarerTricks = won ? rich : poor;
    DefenderTricks = won ? poor : rich;
    GameState = gsEvaluation;
    Game.Evaluate();
  }

  std::vector<std::array<int, 3>> Totals() const {
    std::vector<std::array<int, 3>> t;
    for (int k = 1; k <= ScoreList.RowCount; ++k) {
      const auto& r = ScoreList.Rows[static_cast<std::size_t>(k)];
      t.push_back({r.Totals[1], r.Totals[2], r.Totals[3]});
    }
    return t;
  }
};

TEST_F(SeriesSheetTest, ShortSeriesUnderEachScoring) {
  using T = std::vector<std::array<int, 3>>;
  struct Case {
    int scoring;
    T totals;
    const char* money;  // 1 Cent a point
  };
  // Seat 1 wins 24, seat 2 loses 48, seat 3 wins 24. Scoring 1 books the value to the declarer; 2
  // adds or takes 50 and gives each opponent 40 for a lost game; 3 books only minus points, to the
  // losers; 4 books only plus points, to the winners. Money for scoring 2: 3 x 114 - 130 = 212
  // cents.
  const Case cases[] = {
      {1, {{24, 0, 0}, {24, -48, 0}, {24, -48, 24}}, "Ihr Spielgewinn beträgt 0,72 EURO"},
      {2, {{74, 0, 0}, {114, -98, 40}, {114, -98, 114}}, "Ihr Spielgewinn beträgt 2,12 EURO"},
      {3, {{0, -24, -24}, {0, -72, -24}, {-24, -96, -24}}, "Ihr Spielgewinn beträgt 0,72 EURO"},
      {4, {{24, 0, 0}, {72, 0, 48}, {72, 0, 72}}, "Ihr Spielgewinn beträgt 0,72 EURO"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("scoring " + std::to_string(c.scoring));
    SetUp();
    GameOptions.Scoring = c.scoring;
    GameOptions.PlayForMoney = true;
    GameOptions.MoneyTariff = 4;
    PlayKreuz(1, true);
    PlayKreuz(2, false);
    PlayKreuz(3, true);
    EXPECT_EQ(Totals(), c.totals);
    // The scoring changes only the totals; the game's own value is the same under all four.
    EXPECT_EQ(ScoreList.Rows[2].GameValue, -48);

    TPLXApplication form;
    CreateShellDialogs(form, false, nullptr);
    FillScoreSheet(form, DlgScoreSheet);
    const TPLXElement& table = form.Element(DlgScoreSheet, ScoreSheetElements::Table);
    ASSERT_EQ(table.RowCount, 7);
    const auto& t = c.totals.back();
    const int s = t[0] + t[1] + t[2];
    EXPECT_EQ(GameOptions.Seats[3].SeriesScore, 3 * t[2] - s);
    EXPECT_EQ(GameOptions.Seats[1].SeriesScore, 3 * t[0] - s);
    // Strings counts its cells from 1, unlike the vector of ScoreSheetCells. Row 4, counted from
    // 0, is the standing after three games and the separator, and its fourth cell belongs to seat
    // 3.
    EXPECT_EQ(table.Strings[4 * 6 + 4], "  " + FormatScoreCell(3 * t[2] - s));
    EXPECT_EQ(table.Strings[4 * 6 + 5], "   Endstand");
    EXPECT_EQ(table.Strings[6 * 6 + 1], c.money);
    EXPECT_EQ(form.ReadCaption(DlgScoreSheet, ScoreSheetElements::Remaining), "0");
    // Each SetUp in the loop is paired with its own TearDown. gtest's final TearDown then finds
    // the directory gone already, which remove_all accepts.
    TearDown();
  }
}

TEST_F(SeriesSheetTest, QueuedGamesArePlayedInOrderAndRamschPlaysARamsch) {
  GameOptions.BockRamsch = true;
  GameOptions.BockRounds = 2;    // "Ein Spiel"
  GameOptions.RamschRounds = 2;  // "Ein Spiel"
  GameOptions.BockOnKontraLost = true;
  GameOptions.KontraRe = true;
  GameOptions.GameCount = 36;
  GameOptions.Scoring = 1;

  // A lost Kontra game starts a round: one Bock game, then one Ramsch.
  PlayKreuz(2, false, 1);
  // One Kontra level doubles the lost game from -48 to -96. The queue was empty when it was
  // played, so it is no Bock game itself and uses up nothing.
  EXPECT_EQ(ScoreList.Rows[1].GameValue, -96);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], "Kontra verloren - Neue Bock/Ramschrunde");
  ASSERT_EQ(RoundQueue, "BR");

  // The next game is the Bock game: doubled, and the head is used up.
  PlayKreuz(1, true);
  EXPECT_EQ(ScoreList.Rows[2].GameValue, 48);
  EXPECT_EQ(ScoreList.Rows[2].Remark, "Bock");
  EXPECT_EQ(RoundQueue, "R");

  // The game after it is a Ramsch: the step starts it without bidding.
  Reizen.Geben = 2;
  GameState = gsGameStart;
  Game.Step();
  EXPECT_TRUE(GameRecord.Ramsch);
  EXPECT_NE(GameState, gsBidding);

  // Evaluated, the Ramsch uses up the last queued game.
  GameRecord = TGameRecord{};
  GameRecord.GameType = gtRamsch;
  GameRecord.Ramsch = true;
  Game.GameType = gtRamsch;
  Game.ToPlay = 1;
  Skat = TCardList{};
  for (int s = 1; s <= 3; ++s) ClearCardList(SeatTricks[s]);
  // The tricks hold 44, 40 and 16 points and the skat is empty. Seat 1 has the most and loses its
  // 44 points, taken from the 48 of its Bock game.
  SeatTricks[1] = Cards(WertAs);
  SeatTricks[2] = Cards(Wert10);
  SeatTricks[3] = Cards(WertKoenig);
  GameState = gsEvaluation;
  Game.Evaluate();
  EXPECT_EQ(ScoreList.Rows[3].Remark, "Ramsch");
  EXPECT_EQ(ScoreList.Rows[3].GameValue, -44);
  EXPECT_EQ(ScoreList.Rows[3].Totals[1], 48 - 44);
  EXPECT_TRUE(RoundQueue.empty());
}

}  // namespace
