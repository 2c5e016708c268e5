// The score sheet (cells, standing, money, the filled dialog) and the
// Bock/Ramsch triggers with the queue of special games.
#include "engine/scoresheet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/unitgame.h"
#include "panelux/Panelux.h"
#include "shell/dialogs.h"
#include "shell/options.h"

namespace {

class ScoreSheetTest : public ::testing::Test {
protected:
  std::vector<std::string> boxes;

  void SetUp() override {
    ResetEngineHooks();
    Hooks.ShowOkBox = [this](const std::string& caption, const std::string& text) {
      EXPECT_EQ(caption, "");
      boxes.push_back(text);
    };
    GameOptions = DefaultGameOptions();
    GameOptions.GameCount = 36;
    GameOptions.BockRamsch = true;
    GameOptions.BockRounds = 3;    // "Eine Runde"
    GameOptions.RamschRounds = 2;  // "Ein Spiel"
    RoundQueue.clear();
    ScoreList = TListe{};
    ScoreList.Rows.assign(1, TScoreRow{});
    GameRecord = TGameRecord{};
    Game = TGame{};
  }
  void TearDown() override { ResetEngineHooks(); }

  // A played game of the given kind with its facts of the evaluation.
  void Played(TGameType type, bool won, int declarerPoints, int value) {
    Game.GameType = type;
    GameRecord.GameType = type;
    GameRecord.Won = won;
    GameRecord.DeclarerPoints = declarerPoints;
    GameRecord.Value = value;
  }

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
  const std::pair<int, const char*> cases[] = {
      {24, "   +24"}, {-136, "  -136"}, {0, "    +0"}, {1234567, "+1234567"}, {-99999, "-99999"}};
  for (auto [n, text] : cases) EXPECT_EQ(FormatScoreCell(n), text) << n;
}

TEST_F(ScoreSheetTest, QueuedGamesBySetting) {
  const int games[] = {0, 0, 1, 3, 6, 9};
  for (int b = 1; b <= 5; ++b)
    for (int r = 1; r <= 5; ++r) {
      GameOptions.BockRounds = b;
      GameOptions.RamschRounds = r;
      EXPECT_EQ(QueuedRoundGames(), games[b] + games[r]);
    }
  GameOptions.BockRounds = 0;  // as a damaged file could leave it
  GameOptions.RamschRounds = 7;
  EXPECT_EQ(QueuedRoundGames(), 0);
}

TEST_F(ScoreSheetTest, ARoundShowsItsBoxAndQueuesBockThenRamsch) {
  RoundQueue = "R";
  StartBockRamschRound("Kontra verloren");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], "Kontra verloren - Neue Bock/Ramschrunde");
  EXPECT_EQ(RoundQueue, "RBBBR");

  // The queue holds 200 games; the rest of a round is dropped.
  GameOptions.BockRounds = 5;
  GameOptions.RamschRounds = 5;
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
    bool TGameOptions::*option;
    std::function<void(ScoreSheetTest&)> game;
    const char* reason;  // nullptr: no round
  };
  auto suit = [](bool won, int pts, int value) {
    return [=](ScoreSheetTest& t) { t.Played(gtKreuz, won, pts, value); };
  };
  const Case cases[] = {
      {"passed", &TGameOptions::BockOnPassed,
       [](ScoreSheetTest& t) { t.Played(gtEingepasst, false, 0, 0); }, "Spiel wurde eingepasst"},
      {"passed, no 60:60", &TGameOptions::BockOn6060,
       [](ScoreSheetTest& t) { t.Played(gtEingepasst, false, 0, 0); }, nullptr},
      {"passed, no Schneider", &TGameOptions::BockOnSchneider,
       [](ScoreSheetTest& t) { t.Played(gtEingepasst, false, 0, 0); }, nullptr},
      {"Kein Spiel, no Schneider", &TGameOptions::BockOnSchneider,
       [](ScoreSheetTest& t) { t.Played(gtUeberreizt, false, 0, -46); }, nullptr},
      {"overbid suit game left Schneider", &TGameOptions::BockOnSchneider,
       [](ScoreSheetTest& t) {
         t.Played(gtHerz, false, 25, -60);
         GameRecord.GameType = gtUeberreizt;
       },
       "Spieler ist Schneider"},
      {"Schneider at 30", &TGameOptions::BockOnSchneider, suit(false, 30, -48),
       "Spieler ist Schneider"},
      {"no Schneider at 31", &TGameOptions::BockOnSchneider, suit(false, 31, -48), nullptr},
      {"Null never Schneider", &TGameOptions::BockOnSchneider,
       [](ScoreSheetTest& t) { t.Played(gtNull, true, 0, 23); }, nullptr},
      {"60:60", &TGameOptions::BockOn6060, suit(false, 60, -48), "Augenzahl 60:60"},
      {"Ramsch never 60:60", &TGameOptions::BockOn6060,
       [](ScoreSheetTest& t) {
         t.Played(gtRamsch, false, 60, -60);
         GameRecord.Ramsch = true;
       },
       nullptr},
      {"over 100 at -102", &TGameOptions::BockOver100, suit(false, 50, -102), "Spiel über 100"},
      {"not at -100", &TGameOptions::BockOver100, suit(false, 50, -100), nullptr},
      {"over 100 at 101", &TGameOptions::BockOver100, suit(true, 90, 101), "Spiel über 100"},
      {"Kontra lost", &TGameOptions::BockOnKontraLost,
       [](ScoreSheetTest& t) {
         t.Played(gtPik, false, 50, -88);
         GameRecord.KontraLevel = 1;
       },
       "Kontra verloren"},
      {"Kontra won", &TGameOptions::BockOnKontraLost,
       [](ScoreSheetTest& t) {
         t.Played(gtPik, true, 70, 88);
         GameRecord.KontraLevel = 1;
       },
       nullptr},
      {"Grand Hand won", &TGameOptions::BockOnGrandHandWon,
       [](ScoreSheetTest& t) {
         t.Played(gtGrand, true, 70, 72);
         GameRecord.Hand = true;
       },
       "Grand Hand gewonnen"},
      {"Grand Hand won, not the lost box", &TGameOptions::BockOnGrandHandLost,
       [](ScoreSheetTest& t) {
         t.Played(gtGrand, true, 70, 72);
         GameRecord.Hand = true;
       },
       nullptr},
      {"Grand Hand lost", &TGameOptions::BockOnGrandHandLost,
       [](ScoreSheetTest& t) {
         t.Played(gtGrand, false, 50, -144);
         GameRecord.Hand = true;
       },
       "Grand Hand verloren"},
      {"Grand with the skat", &TGameOptions::BockOnGrandHandWon,
       [](ScoreSheetTest& t) { t.Played(gtGrand, true, 70, 48); }, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    GameOptions.*c.option = true;
    c.game(*this);
    ScoreList.RowCount = 1;
    CheckBockRamschTriggers();
    if (c.reason) {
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
  Played(gtGrand, false, 20, -288);
  GameRecord.Hand = true;
  CheckBockRamschTriggers();
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[0], "Grand Hand verloren - Neue Bock/Ramschrunde");
  EXPECT_EQ(boxes[1], "Spiel über 100 - Neue Bock/Ramschrunde");
  EXPECT_EQ(boxes[2], "Spieler ist Schneider - Neue Bock/Ramschrunde");
  EXPECT_EQ(RoundQueue, "RBBBRBBBRBBBR");
}

TEST_F(ScoreSheetTest, SeriesEndFillsTheLastGames) {
  GameOptions.BockAtSeriesEnd = true;
  Played(gtKreuz, true, 70, 24);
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
  const TStanding st = SeriesStanding(ScoreList);
  EXPECT_EQ(st.Score[1], 70);
  EXPECT_EQ(st.Score[2], -50);
  EXPECT_EQ(st.Score[3], -20);
  EXPECT_EQ(SeriesStanding(TListe{}).Score[3], 0);

  GameOptions.PlayForMoney = true;
  GameOptions.MoneyTariff = 2;  // 1/4 Cent: Round(-12.5) = -12
  EXPECT_EQ(MoneyLine(-50), "Ihr Spielverlust beträgt -0,12 EURO");
  GameOptions.MoneyTariff = 1;
  EXPECT_EQ(MoneyLine(1234), "Ihr Spielgewinn beträgt 1,23 EURO");
  GameOptions.MoneyTariff = 4;
  EXPECT_EQ(MoneyLine(0), "Ihr Spielgewinn beträgt 0,00 EURO");
  GameOptions.MoneyTariff = 3;
  EXPECT_EQ(MoneyLine(-1001), "Ihr Spielverlust beträgt -5,00 EURO");  // Round(-500.5)
  GameOptions.PlayForMoney = false;
  EXPECT_EQ(MoneyLine(100), "");

  RoundQueue = std::string(21, 'B');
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
  ASSERT_EQ(c.size(), 6u * 6);
  const std::vector<std::string> second = {" 1", "   +24", "   -136", "      +0", "   -136",
                                           "Bock"};
  EXPECT_EQ(std::vector<std::string>(c.begin() + 6, c.begin() + 12), second);
  EXPECT_EQ(c[18], " 2");  // the fourth game opens the second round
  EXPECT_EQ(c[24], std::string(52, '_'));
  // Totals 24, -136, -60: s = -172, standings 244, -236, -8.
  const std::vector<std::string> standing = {"", "  +244", "   -236", "      -8", "   Endstand",
                                             ""};
  EXPECT_EQ(std::vector<std::string>(c.begin() + 30, c.end()), standing);

  GameOptions.GameCount = 36;
  GameOptions.PlayForMoney = true;
  GameOptions.MoneyTariff = 4;
  c = ScoreSheetCells();
  ASSERT_EQ(c.size(), 8u * 6);
  EXPECT_EQ(c[34], "   Zwischenstand");
  EXPECT_EQ(c[36], " ");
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
  CreateShellDialogs(form, false, nullptr);
  namespace E = ScoreSheetElements;
  const int d = DlgScoreSheet;
  GameOptions.Seats[1].Name = "Anna";
  GameOptions.Seats[3].Name = "Ich";
  ScoreList.ResultText = "Ich gewinnt mit 61 Augen";
  ScoreList.ValueText = "Mit 1 - Spiel 2 - mal Kreuz ergibt 24";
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
  EXPECT_EQ(table.TopIndex, 6);
  const TPLXElement& scroller = form.Element(d, E::TableScroller);
  EXPECT_EQ(scroller.KnobLength, 126);  // Round(202 x 10 / 16)
  EXPECT_EQ(scroller.TopIndex, scroller.Height - 126);

  // Refilled completely; with an empty queue the special games are hidden.
  RoundQueue.clear();
  ScoreList.RowCount = 2;
  FillScoreSheet(form, d);
  EXPECT_EQ(form.Element(d, E::Table).RowCount, 4);
  EXPECT_FALSE(form.Element(d, E::SpecialGamesLabel).Visible);
  EXPECT_FALSE(form.Element(d, E::SpecialGames).Visible);
}

}  // namespace
