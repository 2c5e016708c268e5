// The bidding: bid tables with scripted limits, the outcomes, the speech,
// the heads, and whole deals bid out by three computer seats.
#include <algorithm>
#include <set>

#include "driver.h"
#include "shell/options.h"

using namespace btest;

namespace {

class BiddingTest : public TableTest {
protected:
  std::array<int, 4> limit{};  // per seat: the highest bid it says yes to
  std::vector<std::pair<int, int>> asked;  // seat, bid

  void Start(int dealer, int l1, int l2, int l3) {
    limit = {0, l1, l2, l3};
    Hooks.AskBid = [this](int seat, int bid, bool aiOnly) {
      EXPECT_FALSE(aiOnly);
      asked.push_back({seat, bid});
      return limit[seat] >= bid;
    };
    BuildBidTable(24);
    for (int s = 1; s <= 3; ++s) Players[s].PlannedGame = gtKreuz;
    Reizen.Start(dealer);
    GameState = gsGameStart;
    StepWhile({gsGameStart, gsBidding}, 400);
  }
};

}  // namespace

TEST_F(BiddingTest, Outcomes) {
  // Dealer 1: Vorhand 2 listens, Mittelhand 3 bids first, then the dealer.
  struct Case {
    const char* name;
    int l1, l2, l3;
    int declarer;  // 0: all passed
    int bid;
  };
  const std::vector<Case> cases = {
      {"all pass", 0, 0, 0, 0, 0},
      {"Mittelhand and dealer pass, Vorhand 18 alone", 0, 18, 0, 2, 18},
      {"Mittelhand passes, dealer bids 18, Vorhand passes", 18, 0, 0, 1, 18},
      {"Mittelhand bids, Vorhand passes, dealer passes", 0, 0, 30, 3, 18},
      {"the holder keeps the game at equal limits", 0, 30, 30, 2, 30},
      {"the higher limit wins over the holder", 0, 30, 33, 3, 33},
      {"dealer outbids the survivor", 50, 40, 20, 1, 44},
      {"the survivor of round 1 holds the dealer", 40, 40, 20, 2, 40},
      {"nobody stops: the top of the table", 999, 999, 999, 2, 216},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    asked.clear();
    rec.turnDelays = 0;
    GameRecord = TGameRecord{};
    Start(1, k.l1, k.l2, k.l3);
    if (k.declarer == 0) {
      EXPECT_EQ(GameState, gsEvaluation);
      EXPECT_EQ(GameRecord.GameType, gtEingepasst);
      EXPECT_EQ(GameRecord.Declarer, 1);
      continue;
    }
    EXPECT_EQ(GameState, gsSkatPhase);
    EXPECT_EQ(Game.Declarer, k.declarer);
    EXPECT_EQ(GameRecord.Declarer, k.declarer);
    EXPECT_EQ(GameRecord.GameBid, k.bid);
    EXPECT_EQ(GameRecord.Bids[k.declarer], GameRecord.GameBid);
    EXPECT_EQ(GameRecord.GameType, gtKreuz);
    EXPECT_EQ(Game.SkatPhase, 0);
    EXPECT_EQ(rec.turnDelays, 3);
    // Every bid asked is a value of the table; never past its end.
    for (auto [seat, bid] : asked) {
      bool inTable = false;
      for (int i = 1; i <= SkatTables.BidCount; ++i) inTable = inTable || SkatTables.BidValues[i] == bid;
      EXPECT_TRUE(inTable) << bid;
      EXPECT_NE(bid, 59);
    }
    EXPECT_LE(SkatTables.NextBid, SkatTables.BidCount);
  }
}

TEST_F(BiddingTest, BidsFollowTheTableAndTheListenerHolds) {
  Start(1, 0, 48, 999);  // Mittelhand 3 bids against Vorhand 2
  // The bidder names 18, 20, 22, ... ; the listener is asked the value just named.
  std::vector<int> bidderBids, listenerBids;
  for (auto [seat, bid] : asked) {
    if (seat == 3) bidderBids.push_back(bid);
    if (seat == 2) listenerBids.push_back(bid);
  }
  for (std::size_t i = 0; i < bidderBids.size(); ++i)
    EXPECT_EQ(bidderBids[i], SkatTables.BidValues[static_cast<int>(i) + 1]);
  for (std::size_t i = 0; i < listenerBids.size() && i < bidderBids.size(); ++i)
    EXPECT_EQ(listenerBids[i], bidderBids[i]);
  EXPECT_EQ(listenerBids.back(), 50);  // 48 held, 50 passed
  EXPECT_EQ(Game.Declarer, 3);
  EXPECT_EQ(GameRecord.GameBid, 50);
  // The listener's entry is the bid it held, the bidder's the final bid.
  EXPECT_EQ(GameRecord.Bids[2], 48);
  EXPECT_EQ(GameRecord.Bids[3], 50);
  // The dealer was asked 54 once and passed.
  EXPECT_EQ(asked.back(), std::make_pair(1, 54));
}

TEST_F(BiddingTest, SpeechOfTheBidding) {
  Start(1, 0, 18, 20);
  // Vorhand passes at 20, the dealer cannot go on to 22.
  EXPECT_EQ(rec.SpeechOf(3), (std::vector<std::string>{"18 sind gereizt", "20 sind gereizt"}));
  EXPECT_EQ(rec.SpeechOf(2), (std::vector<std::string>{"18 sind hier", "Passe bei 20"}));
  EXPECT_EQ(rec.SpeechOf(1), (std::vector<std::string>{"Passe bei 20"}));
  EXPECT_EQ(Game.Declarer, 3);
}

TEST_F(BiddingTest, RamschWhenNobodyBids) {
  GameOptions.BockRamsch = true;
  GameOptions.RamschIfNoBid = true;
  GameRecord.Hand = true;  // left over from the last deal
  Start(2, 0, 0, 0);
  EXPECT_EQ(GameState, gsDeclaration);
  EXPECT_TRUE(GameRecord.Ramsch);
  EXPECT_FALSE(GameRecord.Schieben);
  EXPECT_FALSE(GameRecord.Hand);
  EXPECT_EQ(GameRecord.GameType, gtEingepasst);
  for (int s = 1; s <= 3; ++s) EXPECT_EQ(Players[s].BubbleText, "");
  // Each seat passed before any bid was made.
  for (int s = 1; s <= 3; ++s) EXPECT_EQ(rec.SpeechOf(s), std::vector<std::string>{"Passe bei 0"});
}

TEST_F(BiddingTest, HeadsLookAtTheBiddingPair) {
  Start(2, 0, 0, 0);  // Vorhand 3, Mittelhand 1, then the dealer 2 against 3
  ASSERT_GE(rec.heads.size(), 2u);
  EXPECT_EQ(rec.heads[0], std::make_pair(10, 15));  // pair 1 and 3
  EXPECT_EQ(rec.heads2[0], std::make_pair(0, 0));
  EXPECT_EQ(rec.heads2[1], std::make_pair(-5, 15));  // pair 2 and 3
  EXPECT_EQ(rec.heads[1], std::make_pair(0, 0));
  rec.heads.clear();
  rec.heads2.clear();
  Start(3, 0, 0, 0);  // Mittelhand 2 against Vorhand 1
  EXPECT_EQ(rec.heads[0], std::make_pair(20, 0));
  EXPECT_EQ(rec.heads2[0], std::make_pair(-15, 0));
}
