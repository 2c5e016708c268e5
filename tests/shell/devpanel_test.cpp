// The developer panel's model: the self-play run, its report and the
// panel's step and info actions.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/rules.h"
#include "events_fixture.h"
#include "shell/devpanel.h"
#include "view/menuscene.h"

namespace {

class DevPanelTest : public EventsTest {
protected:
  // A self-play run leaves its mode flag and counters in globals. All five records are cleared,
  // the three seats as well as the one for all games, so that no later test counts on top of them.
  void TearDown() override {
    StatisticsMode = false;
    for (int k = 1; k <= 5; ++k) PlayerStats[k] = TPlayerStats{};
    EventsTest::TearDown();
  }
};

TEST(Float2ToStrTest, TwoDecimalsHalvesToEvenAndTheSeparator) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case { float x; char sep; const char* text; };
  // 0.125 and 0.375 are exact in binary and therefore real ties: they go to the even digit, 0.12
  // and 0.38. Trailing zeros are dropped, a tiny negative number loses its sign, and a value that
  // is not finite becomes a dash.
  for (Case c : {Case{100.0f / 3, ',', "33,33"}, {100.0f / 3, '.', "33.33"}, {100, ',', "100"},
                 {0, '.', "0"}, {-0.001f, '.', "0"}, {66.666664f, '.', "66.67"},
                 {0.125f, '.', "0.12"}, {0.375f, '.', "0.38"}, {-12.5f, ',', "-12,5"},
                 {nan, '.', "-"}, {inf, '.', "-"}}) {
    EXPECT_EQ(Float2ToStr(c.x, c.sep), c.text) << c.x;
  }
}

// Record 1 is a seat that declared three games, record 5 holds the totals over all games, and
// records 2 to 4 keep their defaults.
CheckedArray<TPlayerStats, 1, 5> SampleStats() {
  CheckedArray<TPlayerStats, 1, 5> s;
  TPlayerStats& r = s[1];
  r.Score = 40;
  r.Games = 3;
  r.Won = 2;
  r.Lost = 1;
  r.SuitGames = 2;
  r.SuitWon = 2;
  r.NullGames = 1;
  r.NullLost = 1;
  r.Overbids = 1;
  r.JacksDealt = 5;
  r.AcesDealt = 4;
  r.TensDealt = 3;
  TPlayerStats& t = s[5];
  t.Games = 7;
  t.PassedGames = 1;
  t.Won = 2;
  t.Lost = 4;
  t.RamschGames = 1;
  t.RamschValues = -30;
  return s;
}

TEST(StatisticsReport, BlocksForSeatsOneToThreeAndAllGames) {
  const std::string text = StatisticsReportText(SampleStats(), 3, ',');
  // The head line gives the games of the record, the second argument and the record's number. In
  // the percent line, 66,67 and 33,33 are 2 and 1 of the seat's 3 games, and 50 is those 3 against
  // the 6 games won or lost in record 5. Grand was not played, so its shares are dashes instead of
  // a division by zero.
  const std::string seat1 =
      "3,3\t1\r\n"
      "40\tAnz\tGew\tVerl\r\n"
      "Ges%\t50\t66,67\t33,33\r\n"
      "Ges\t3\t2\t1\r\n"
      "Eing\t0\t0\t0\r\n"
      "Farbe\t2\t100\t0\r\n"
      "Grand\t0\t-\t-\r\n"
      "Null\t1\t0\t100\r\n"
      "Überr\t1\r\n"
      "Ramsch\t0\t0\r\n"
      "J,As,10\t5\t4\t3\r\n"
      "\r\n\r\n";
  ASSERT_EQ(text.substr(0, seat1.size()), seat1);
  // Seats 2 and 3 never declared; record 4 gets no block.
  EXPECT_NE(text.find("0,3\t2\r\n0\tAnz"), std::string::npos);
  EXPECT_NE(text.find("0,3\t3\r\n"), std::string::npos);
  int blocks = 0;
  // The empty lines that close a block are counted. The search moves on by 6, the length of the
  // mark, so that no mark is counted twice.
  for (std::size_t p = text.find("\r\n\r\n\r\n"); p != std::string::npos;
       p = text.find("\r\n\r\n\r\n", p + 6))
    ++blocks;
  EXPECT_EQ(blocks, 4);
  const std::string all = text.substr(text.find("7,3\t5\r\n"));
  // Of 7 games 6 were won or lost, which is 85,71 percent. The other two shares are taken from
  // those 6: 2 won give 33,33 and 4 lost give 66,67.
  EXPECT_NE(all.find("Ges%\t85,71\t33,33\t66,67\r\n"), std::string::npos);
  // One passed game out of 7 gives 14,29; the Ramsch share below comes out the same way.
  EXPECT_NE(all.find("Eing\t14,29\t0\t0\r\n"), std::string::npos);
  EXPECT_NE(all.find("Ramsch\t14,29\t-30\r\nJ,As,10\t0\t0\t0\r\n\r\n\r\n"), std::string::npos);
  // The last end mark must also be the end of the text, so nothing may follow the block for all
  // games.
  EXPECT_EQ(all.size(), all.rfind("\r\n\r\n\r\n") + 6);
}

TEST(StatisticsReport, SummaryOfAllGamesWithRoundedAverages) {
  TPlayerStats t;
  t.Games = 9;
  t.Won = 5;
  t.Lost = 3;
  t.SuitGames = 4;
  t.SuitWon = 3;
  t.SuitLost = 1;
  t.SuitWonValues = 110;  // 36.67
  t.SuitLostValues = -72;
  t.PassedGames = 1;
  t.Overbids = 2;
  t.RamschGames = 0;
  // WonW is the mean value of the won games, rounded to a whole number: 110 over 3 games gives 37.
  // Kinds without a game show dashes. The lines end in \n\r, unlike the \r\n of the report.
  EXPECT_EQ(StatisticsSummaryText(t),
            "Gesamt: 9 Won: 5 Lost: 3\n\r"
            "Farbe: 4 Won: 3 Lost: 1 WonW: 37 LostW: -72\n\r"
            "Grand: 0 Won: 0 Lost: 0 WonW: - LostW: -\n\r"
            "Null: 0 Won: 0 Lost: 0 WonW: - LostW: -\n\r"
            "Eingepasst: 1\n\r"
            "Ueberreizt: 2\n\r"
            "Ramsch: 0");
}

TEST_F(DevPanelTest, SelfPlayFromTheMenuStartsADealWithTheCountersAtZero) {
  GameState = gsMenu;
  // Counters are filled in both the total and a seat's record, so that clearing only one of them
  // would be noticed.
  PlayerStats[5].Games = 12;
  PlayerStats[2].AcesDealt = 7;
  StartSelfPlayRun();
  EXPECT_TRUE(StatisticsMode);
  EXPECT_EQ(PlayerStats[5].Games, 0);
  EXPECT_EQ(PlayerStats[2].AcesDealt, 0);
  EXPECT_EQ(GameState, gsGameStart);
  // Ten cards in seat 3's hand show that the deal has really taken place.
  EXPECT_EQ(Players[3].Count, 10);
}

TEST_F(DevPanelTest, TheReportIsWrittenIntoTheDataFolderOrRaises) {
  PlayerStats = SampleStats();
  WriteStatisticsReport();
  std::ifstream in(StatisticsReportPath(), std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  // The expected text is built with the current SmartSeats and the user's own separator, so the
  // comparison holds under any regional setting.
  EXPECT_EQ(ss.str(), StatisticsReportText(PlayerStats, SmartSeats, UserDecimalSeparator()));
  // Neither this folder nor its parent is created by the test, so the report cannot be opened for
  // writing.
  DataDir = (dir_ / "kein/ordner").string();
  EXPECT_THROW(WriteStatisticsReport(), EInOutError);
}

TEST_F(DevPanelTest, LightingValuesFromTheTrackBars) {
  TDevPanelModel panel;
  TLightingTest t = LightingTestValues(panel);
  EXPECT_EQ(t.Position, (std::array<float, 4>{2.25f, -1.0f, 10.0f, 1.0f}));
  EXPECT_EQ(t.SpotDirection, (std::array<float, 4>{0.0f, 0.0f, -5.0f, 1.0f}));
  EXPECT_EQ(t.SpotExponent, 100);
  EXPECT_EQ(t.SpotCutoff, 20);
  // The bar counts in tenths and the result is rounded with halves to even: 205 is 20.5 and gives
  // 20, while 215 is 21.5 and gives 22.
  for (auto [pos, cutoff] : {std::pair{205, 20}, {215, 22}, {0, 0}, {400, 40}}) {
    panel.TrackBars[4].Position = pos;
    EXPECT_EQ(LightingTestValues(panel).SpotCutoff, cutoff) << pos;
  }
}

TEST_F(DevPanelTest, SeatInfoAndTheFirstCardOfSeatTwo) {
  int changed = 0;
  // The callback holds a reference to a local variable, and DevPanel outlives the test. It has to
  // be taken off again before the test returns.
  DevPanel.OnTextsChanged = [&] { ++changed; };
  for (int s = 1; s <= 3; ++s) {
    Players[s].PlannedGame = gtGrand;
    Players[s].HandStrength = 10 * s;
    Players[s].BidLimit = 18 + s;
    Players[s].GameValue = 48 + s;
  }
  DevShowSeatInfo(TSeatInfo::HandStrength);
  // Each seat got its own numbers above, so a line that took the wrong seat or the wrong field
  // would differ: seat 2 has strength 20, seat 3 limit 21, seat 1 value 49.
  EXPECT_EQ(DevPanel.SeatLines[2], GameNames[gtGrand] + " 20");
  DevShowSeatInfo(TSeatInfo::BidLimit);
  EXPECT_EQ(DevPanel.SeatLines[3], GameNames[gtGrand] + " 21");
  DevShowSeatInfo(TSeatInfo::GameValue);
  EXPECT_EQ(DevPanel.SeatLines[1], GameNames[gtGrand] + " 49");
  // One notice per call, not one per seat line.
  EXPECT_EQ(changed, 3);
  DevPanel.OnTextsChanged = nullptr;
  Players[2].Cards[1] = TCard{8, 3};
  EXPECT_EQ(FirstCardOfSeat2Text(), "8#3");
}

TEST_F(DevPanelTest, StepsToTheSkatPhaseEndInTheMenuAndFlightsStartOnlyThere) {
  GameState = gsMenu;
  CameraFlight = false;
  DevRunToSkatPhase();
  EXPECT_EQ(GameState, gsMenu);
  DevStartCameraFlight();
  EXPECT_TRUE(CameraFlight);
  // Cleared by hand, so that the flag can only be true below if the second call set it.
  CameraFlight = false;
  GameState = gsTrickPlay;
  DevStartCameraFlight();
  EXPECT_FALSE(CameraFlight);
  GameState = gsMenu;
}

}  // namespace

#include <cstdlib>

#include "shell/devpanelwindow.h"

namespace {

TEST_F(DevPanelTest, TheWindowComesWithTheFirstShowAndItsButtonsAct) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
  DevPanel.SetVisible(false);
  // Installing only connects the panel's model with the window; the window itself is not created
  // until the model becomes visible.
  InstallDevPanelWindow();
  EXPECT_FALSE(DevPanelWindowExists());
  DevPanel.SetVisible(true);
  ASSERT_TRUE(DevPanelWindowExists());
  EXPECT_TRUE(DevPanelWindowShown());
  Application::ProcessMessages();

  GameState = gsMenu;
  PlayerStats[5].Games = 3;
  // The result tells whether a control of that name was found, not whether its action succeeded.
  // The unknown name at the end gives false.
  EXPECT_TRUE(PressDevPanelControl("10StatZ"));
  EXPECT_TRUE(StatisticsMode);
  EXPECT_EQ(PlayerStats[5].Games, 0);
  StatisticsMode = false;
  EXPECT_TRUE(PressDevPanelControl("ShowStatZ"));
  EXPECT_TRUE(std::filesystem::exists(StatisticsReportPath()));
  // A failing report goes to the error log; the panel stays usable.
  DataDir = (dir_ / "kein/ordner").string();
  // The press still reports true although writing fails: the exception is caught on the way and
  // does not reach the caller.
  EXPECT_TRUE(PressDevPanelControl("ShowStatZ"));
  EXPECT_TRUE(std::filesystem::exists(dir_ / "errors.txt"));
  EXPECT_FALSE(PressDevPanelControl("gibt es nicht"));

  DevPanel.SetVisible(false);
  EXPECT_FALSE(DevPanelWindowShown());
  DevPanel.SetVisible(true);
  EXPECT_TRUE(DevPanelWindowShown());
  // Hidden while the callbacks are still attached, so that the window follows. After that the
  // global model is cut off from the window for the tests that come later.
  DevPanel.SetVisible(false);
  DevPanel.OnVisibleChanged = nullptr;
  DevPanel.OnTextsChanged = nullptr;
}

}  // namespace
