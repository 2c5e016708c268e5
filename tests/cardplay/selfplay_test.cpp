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

// The same seeds play the same games, card for card: a change meant only to
// make play faster must leave these digests alone.
TEST_F(SelfPlay, SeededDealsPlayTheRecordedGames) {
  struct Case {
    bool house;
    int s1, s2, s3;
    std::uint64_t seed;
    std::uint64_t digest;
  };
  const Case cases[] = {
      {false, 1, 1, 1, 11, 0x4ad182f286931dd4ull},
      {false, 2, 2, 2, 12, 0x46dd06c38f19ebb8ull},
      {false, 3, 3, 3, 13, 0x9ea33076919cc1fcull},
      {false, 1, 2, 3, 14, 0x6cccaa246492ea76ull},
      {true, 1, 1, 1, 21, 0x742fe08e5f10251aull},
      {true, 2, 2, 2, 22, 0xf8eabf576f61dd12ull},
      {true, 3, 3, 3, 23, 0x0bf49e352f699cc8ull},
      {true, 3, 2, 1, 24, 0x0ee6b900032419b6ull},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seed);
    // A series starts from whatever the last deal left (the seats' hands
    // are evaluated first): start each case from a fresh table.
    for (int s = 0; s <= 3; ++s) Players[s] = DealtPlayers[s] = TSpieler{};
    Skat = SkatCopy = TrickCards = CurrentTrick = TCardList{};
    DeclarerTricks = DefenderTricks = AllTricks = TCardList{};
    for (int s = 1; s <= 3; ++s) SeatTricks[s] = TCardList{};
    GameRecord = TGameRecord{};
    Reizen = ReizenStart = TReizen{};
    SortGameType = 0;
    DeclareStep = 0;
    GrandHandTaken = false;
    TrickEndKind = 0;
    EarlyLoss = false;
    selfplay::Driver d;
    d.Configure(c.house ? selfplay::HouseRules(1 + c.seed % 4) : selfplay::StandardRules(2),
                c.s1, c.s2, c.s3);
    d.Play(28, 36, c.seed, c.house ? "BBBRRR" : "");  // 1008 deals
    Expect(d.report);
    EXPECT_EQ(d.report.digest, c.digest);
  }
}

}  // namespace
