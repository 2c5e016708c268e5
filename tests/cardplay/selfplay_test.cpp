// Whole deals and series played by three computer seats: every card legal,
// all 32 cards and 120 card points accounted for, every value following
// from its factors, the totals moving as the scoring says.
#include <gtest/gtest.h>

#include <unistd.h>

#include "bench/selfplay.h"

namespace {

class SelfPlay : public ::testing::Test {
protected:
  std::filesystem::path dir;
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() /
          ("skat_selfplay_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    selfplay::PrepareFolder(dir);
  }
  void TearDown() override {
    ResetEngineHooks();
    CloseProtocolFile();
    ResetRuleTables();
    GameState = gsGameStart;
    std::filesystem::remove_all(dir);
  }
  static void Expect(const selfplay::Report& r) {
    EXPECT_TRUE(r.ok()) << r.firstError;
    EXPECT_EQ(r.illegalCards, 0);
    EXPECT_EQ(r.cardErrors, 0);
    EXPECT_EQ(r.valueErrors, 0);
    EXPECT_EQ(r.scoreErrors, 0);
    EXPECT_EQ(r.stuck, 0);
  }
};

TEST_F(SelfPlay, StandardRulesTenThousandDeals) {
  selfplay::Driver d;
  d.Configure(selfplay::StandardRules(2), 1, 2, 3);
  d.Play(278, 36, 20261219);  // 10008 deals
  Expect(d.report);
  EXPECT_EQ(d.report.deals, 278 * 36);
  // Every kind of game comes up.
  for (int t : {gtKreuz, gtPik, gtHerz, gtKaro, gtGrand, gtNull, gtEingepasst})
    EXPECT_GT(d.report.games[t], 0) << "game type " << t;
  EXPECT_GT(d.report.cards, 250000);
}

TEST_F(SelfPlay, HouseRulesTenThousandDealsUnderEveryScoring) {
  for (int scoring = 1; scoring <= 4; ++scoring) {
    SCOPED_TRACE(scoring);
    selfplay::Driver d;
    d.Configure(selfplay::HouseRules(scoring), 3, 2, 1);
    // Each series starts with Bock games and queued Ramsch games.
    d.Play(70, 36, 7000 + scoring, "BBBRRR");  // 2520 deals
    Expect(d.report);
    EXPECT_GT(d.report.games[gtRamsch], 0);
    EXPECT_GT(d.report.bock, 0);
    EXPECT_GT(d.report.kontra, 0);
    EXPECT_GT(d.report.pushes, 0);
    EXPECT_GT(d.report.earlyEnds, 0);
  }
}

TEST_F(SelfPlay, RandomSeatsAndAllStrengthsPlayLegally) {
  for (int smart : {0, 1, 2, 4}) {
    SCOPED_TRACE(smart);
    selfplay::Driver d;
    d.Configure(selfplay::HouseRules(1), 1, 3, 2);
    SmartSeats = smart;
    d.Play(10, 36, 99 + smart, "R");
    Expect(d.report);
  }
  SmartSeats = 3;
}

}  // namespace
