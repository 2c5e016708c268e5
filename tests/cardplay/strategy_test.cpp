// The card decision point and the strategy: positions set up at the table,
// then one card chosen. The seats' profiles are all zero, so every seat
// reasons from the real hands and no profile draw changes the card.
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "fixture.h"
#include "players/cardchoice.h"
#include "players/strategy.h"
#include "shell/options.h"

using namespace ctest;

namespace {

class Strategy : public CardPlayTest {
protected:
  std::vector<std::pair<int, std::string>> sent;  // seat, label

  void SetUp() override {
    CardPlayTest::SetUp();
    for (int s = 1; s <= 3; ++s) {
      auto& seat = GameOptions.Seats[s];
      seat.wahrs = seat.wahr0 = seat.wafe = seat.krafe = 0;
    }
    Hooks.SendDecision = [this](int seat, int, bool, const std::string& label) {
      sent.push_back({seat, label});
    };
  }

  // Hands as dealt; `table` the cards already in the trick, leader first.
  void Position(int gameType, int declarer, const std::string& h1, const std::string& h2,
                const std::string& h3, const std::string& skat,
                const std::vector<std::pair<int, std::string>>& table = {}) {
    Game.GameType = gameType;
    Game.Declarer = declarer;
    GameRecord.GameType = gameType;
    GameRecord.Declarer = declarer;
    GameRecord.GameBid = 18;
    SetRankTables(gameType);
    const std::string hands[3] = {h1, h2, h3};
    for (int s = 1; s <= 3; ++s) {
      ClearCardList(Players[s]);
      AddAllCards(Players[s], L(hands[s - 1]));
      Players[s].SeatNo = s;
      Players[s].Kind = skComputer;
    }
    for (const auto& [seat, card] : table) AddCard(Players[seat], C(card));
    for (int s = 1; s <= 3; ++s) DealtPlayers[s] = Players[s];
    Skat = L(skat);
    SkatCopy = Skat;
    ClearCardList(TrickCards);
    TrickCards.Count = 3;
    for (int s = 1; s <= 3; ++s) TrickCards.Cards[s] = TCard{};
    ClearCardList(CurrentTrick);
    ClearCardList(AllTricks);
    ClearCardList(DeclarerTricks);
    ClearCardList(DefenderTricks);
    for (const auto& [seat, card] : table) {
      RemoveCard(Players[seat], C(card));
      TrickCards.Cards[seat] = C(card);
      AddCard(CurrentTrick, C(card));
    }
    GameState = gsTrickPlay;
  }
  TCard Choose(int seat, bool hintOnly = false) {
    return ChooseCard(Players[seat], 2 - CurrentTrick.Count, hintOnly);
  }
};

// --- Leading in suit games ----------------------------------------------------------

// Seat 1 holds the top trumps; Karo lies with seat 1 and the skat only.
const char* kTopTrumps = "Bk Bp Ak Zk Ad Zd Kd Dd 9d 7p";
const char* kTopTrumps2 = "Bh Kk 9k Ap Zp Kp Ah Zh Kh Dh";
const char* kTopTrumps3 = "Bd Dk 8k 7k Dp 9p 8p 9h 8h 7h";

TEST_F(Strategy, TheDeclarerWithTheTopTrumpsDrawsTrumpsBeforeAFreeSuit) {
  Position(gtKreuz, 1, kTopTrumps, kTopTrumps2, kTopTrumps3, "8d 7d");
  // Its top Bube takes both other Buben: it leads the run from below.
  EXPECT_EQ(Choose(1), C("Bp"));
}

TEST_F(Strategy, ASuitNobodyElseHoldsIsLedFromTheTop) {
  // Kreuz Bube with seat 3: no trump lead; Karo is held by nobody else,
  // though both could ruff it.
  Position(gtKreuz, 1, "Bp Bh Ak Zk Ad Zd Kd Dd 9d 7p", "Bd Kk 9k Ap Zp Kp Ah Zh Kh Dh",
           "Bk Dk 8k 7k Dp 9p 8p 9h 8h 7h", "8d 7d");
  EXPECT_EQ(Choose(1), C("Ad"));
}

TEST_F(Strategy, WithoutAGoodLeadTheCheapestCardButNoTrumpBube) {
  // Every suit is beaten elsewhere; the lowest value is the Karo Bube, so a
  // Dame goes instead.
  Position(gtKreuz, 2, "Bd Zp Kp Dp Zh Kh Dh Zd Kd Dd", "Bk Bp Ak Zk Kk Ap 9p Ah 9h Ad",
           "Bh Dk 9k 8k 7k 8p 7p 8h 7h 9d", "8d 7d");
  const TCard c = Choose(1);
  EXPECT_EQ(c.Wert, WertDame);
}

TEST_F(Strategy, AnAsLeadBecomesASmallCardAboutHalfTheTime) {
  int small = 0;
  for (int k = 0; k < 400; ++k) {
    SeedRandom(1000 + k);
    Position(gtGrand, 2, "Ah 7h 7p 8p 9p 7d 8d 9d 7k 8k", "Bk Zh Kh Ap Zp Ad Zd Ak Zk Kk",
             "Bp Dh 9h Kp Dp Kd Dd Dk 9k Bh", "Bd 8h");
    const TCard c = Choose(1);
    if (c == C("7h")) ++small;
    else
      EXPECT_EQ(c, C("Ah"));
  }
  EXPECT_GT(small, 150);
  EXPECT_LT(small, 250);
}

// --- Second and third seat ------------------------------------------------------------

TEST_F(Strategy, ADefenderPutsItsRichestCardIntoItsPartnersTrick) {
  Position(gtKreuz, 1, "Bk Bp Bh Bd Ak Zk Kk 8p 9p", "Kh Dh Ap Zp Kp Dp Ad Zd Kd",
           "Zh 8h 9k 8k 7k 7p 9d 8d 9h Dk", "7d Dd",
           {{1, "7h"}, {2, "Ah"}});
  EXPECT_EQ(Choose(3), C("Zh"));
}

TEST_F(Strategy, TheDeclarerTakesTheTrickThatWouldGiveTheDefendersSixty) {
  // Seat 1, declarer, third to a cheap Herz trick it can only ruff.
  auto set = [&] {
    Position(gtKreuz, 1, "Bk Bp 7k 8p 9p Kk Dk 9k 8k 7d", "Bh Bd Zk Kp Dp 9h Zd Kd 9d 8d",
             "Dh Ak 7p Ah Zh Kh Ap Zp Ad Dd", "",
             {{2, "7h"}, {3, "8h"}});
  };
  set();
  const TCard cheap = Choose(1);
  EXPECT_FALSE(IsTrump(cheap)) << cheap.Wert << "/" << cheap.Farbe;
  // The defenders already hold 60 card points: now it ruffs.
  set();
  AddAllCards(DefenderTricks, L("Ap Zp Ah Zh Ad Kh Dd"));
  for (const char* c : {"Ap", "Zp", "Ah", "Zh", "Ad", "Kh", "Dd"}) RemoveCard(Players[3], C(c));
  EXPECT_EQ(HandPoints(DefenderTricks), 60);
  EXPECT_TRUE(IsTrump(Choose(1)));
}

TEST_F(Strategy, TheDeclarerOfAnAnnouncedSchneiderTakesWhatItCan) {
  auto set = [&] {
    Position(gtKreuz, 1, "Bk Bp 7k 8p 9p Kk Dk 9k 8k 7d", "Bh Bd Zk Kp Dp 9h Zd Kd 9d 8d",
             "Dh Ak 7p Ah Zh Kh Ap Zp Ad Dd", "", {{2, "7h"}, {3, "8h"}});
  };
  set();
  EXPECT_FALSE(IsTrump(Choose(1)));
  set();
  GameRecord.Level = alSchneiderAngesagt;
  EXPECT_TRUE(IsTrump(Choose(1)));
}

TEST_F(Strategy, InNullASeatThatCannotFollowThrowsItsHighestCard) {
  Position(gtNull, 1, "8h 9h 7p 8p 9p 7d 8d 9d 7k", "Ap 8k 9k Zk Bk Dk Zp Bp Dp 9p",
           "Ah Kh Dh Zh Bh Ak Kk Ad Kd Dd", "Kp Zd", {{1, "7h"}});
  EXPECT_EQ(Choose(2), C("Ap"));
}

TEST_F(Strategy, InNullTheThirdSeatStaysBelowTheBestCard) {
  // The declarer's 9 leads, the partner's Dame lies above it: the third seat
  // plays its highest Herz that stays below the Dame.
  Position(gtNull, 1, "8h 7h 7p 8p 9p 7d 8d 9d 7k", "Ap 8k 9k Zk Bk Dk Zp Bp Dp",
           "Ah Kh Zh Bh Ak Kk Ad Kd Dd 9p", "Kp Zd", {{1, "9h"}, {2, "Dh"}});
  EXPECT_EQ(Choose(3), C("Bh"));
}

// --- What a card tells the table ---------------------------------------------------------

TEST_F(Strategy, ASeatThatCannotFollowShowsItsVoidAndAHintShowsNothing) {
  Position(gtKreuz, 1, "Bk Bp Ak Zk Kk 8p 9p 7d 8d", "Bh Dk Ap Zp Kp Dp Ad Zd Kd Dd",
           "Bd 9k 8k Ah Zh Kh Dh 9h 8h 7p", "7k 9d", {{1, "7h"}});
  Choose(2, true);
  EXPECT_FALSE(Players[2].Voids[FarbeHerz]);
  EXPECT_TRUE(sent.empty());
  const TCard c = Choose(2);
  EXPECT_TRUE(Players[2].Voids[FarbeHerz]);
  EXPECT_FALSE(Players[2].Voids[SuitTrump]);
  EXPECT_TRUE(HasCard(Players[2], c));  // the engine takes it from the hand
  EXPECT_EQ(sent, (std::vector<std::pair<int, std::string>>{{2, "Karte1"}, {2, "Karte2"}}));
}

TEST_F(Strategy, FollowingSuitClearsWhatTheOthersInferred) {
  Position(gtKreuz, 1, "Bk Bp Ak Zk Kk 8p 9p 7d 8d", "Bh Dk Ap Zp Kp Dp Ad Zd Kd 8h",
           "Bd 9k 8k Ah Zh Kh Dh 9h Dd 7p", "7k 9d", {{1, "7h"}});
  Players[2].Inferred[FarbeHerz].fill(true);
  EXPECT_EQ(Choose(2), C("8h"));
  for (int o = 1; o <= 3; ++o) EXPECT_FALSE(Players[2].Inferred[FarbeHerz][o]);
  EXPECT_FALSE(Players[2].Voids[FarbeHerz]);
}

TEST_F(Strategy, AgainstAnOpenGameTheModelIsTheOpenHand) {
  Position(gtKreuz, 1, "Bk Bp Ak Zk Kk 8p 9p 7d 8d 7h", "Bh Dk Ap Zp Kp Dp Ad Zd Kd 8h",
           "Bd 9k 8k Ah Zh Kh Dh 9h Dd 7p", "7k 9d");
  GameRecord.Level = alOffen;
  GameRecord.Hand = true;
  PlayContext ctx;
  ctx.Seat = 2;
  ctx.NextSeat = 3;
  ctx.AfterNextSeat = 1;
  ctx.Partner = 3;
  ctx.Own = Players[2];
  ctx.NextHand = Players[3];
  ctx.AfterNextHand = Players[1];
  BuildUnseenModel(ctx, true);
  ASSERT_EQ(ctx.AfterNextModel.Count, 10);
  for (int i = 1; i <= 10; ++i) EXPECT_EQ(ctx.AfterNextModel.Cards[i], Players[1].Cards[i]);
  TCardList partner;
  MergeLists(Players[3], Skat, partner);
  ASSERT_EQ(ctx.NextModel.Count, 12);
  for (int i = 1; i <= 12; ++i) EXPECT_EQ(ctx.NextModel.Cards[i], partner.Cards[i]);
}

TEST_F(Strategy, TheModelHonoursAVoidUnlessTheProfileForgetsIt) {
  auto pikInNextModel = [&](int wafe) {
    int hits = 0;
    for (int k = 0; k < 60; ++k) {
      SeedRandom(500 + k);
      Position(gtGrand, 1, "Bk Bp Ak Zk Kk 8p 9p 7d 8d 7h", "Bh Dk Ap Zp Kp Dp Ad Zd Kd 8h",
               "Bd 9k 8k Ah Zh Kh Dh 9h Dd 7k", "7p 9d");
      Players[3].Voids[FarbePik] = true;
      GameOptions.Seats[2].wafe = wafe;
      PlayContext ctx;
      ctx.Seat = 2;
      ctx.NextSeat = 3;
      ctx.AfterNextSeat = 1;
      ctx.Partner = 3;
      ctx.Own = Players[2];
      ctx.NextHand = Players[3];
      ctx.AfterNextHand = Players[1];
      BuildUnseenModel(ctx, true);
      if (CountSuitPlain(ctx.NextModel, FarbePik) > 0) ++hits;
    }
    return hits;
  };
  EXPECT_EQ(pikInNextModel(0), 0);
  EXPECT_GT(pikInNextModel(100), 10);
}

TEST_F(Strategy, ARemoteSeatsCardIsTakenOnlyWhenTheSeatMayPlayIt) {
  std::vector<TRemoteDecision> answers;
  std::vector<std::string> labels;
  Hooks.WaitRemoteDecision = [&](const std::string& label) {
    labels.push_back(label);
    const TRemoteDecision d = answers.front();
    answers.erase(answers.begin());
    return d;
  };
  auto set = [&] {
    Position(gtKreuz, 1, "Bk Bp Ak Zk Kk 8p 9p 7d 8d", "Bh Dk Ap Zp Kp Dp Ad Zd Kd 8h",
             "Bd 9k 8k Ah Zh Kh Dh 9h Dd 7p", "7k 9d", {{1, "7h"}});
    Players[2].Kind = skRemote;
  };
  // Seat 2 must follow with its Herz 8; the Pik As from the network is refused.
  set();
  answers = {{false, FarbePik}, {false, WertAs}};
  EXPECT_EQ(Choose(2), C("8h"));
  EXPECT_EQ(labels, (std::vector<std::string>{"Karte1", "Karte2"}));
  set();
  answers = {{false, FarbeHerz}, {false, Wert8}};
  EXPECT_EQ(Choose(2), C("8h"));
  // A lead may be any card of the hand.
  Position(gtKreuz, 2, "Bk Bp Ak Zk Kk 8p 9p 7d 8d 7h", "Bh Dk Ap Zp Kp Dp Ad Zd Kd 8h",
           "Bd 9k 8k Ah Zh Kh Dh 9h Dd 7p", "7k 9d");
  Players[1].Kind = skRemote;
  answers = {{false, FarbePik}, {false, Wert9}};
  EXPECT_EQ(Choose(1), C("9p"));
}

TEST(PresumedTrumps, ByTheTrumpsUnseenAndTheBid) {
  struct Case { int trumps, pool, bid, k; };
  for (const Case& c : {Case{4, 20, 24, 2}, {4, 20, 25, 1}, {1, 20, 30, 0}, {1, 20, 18, 1},
                        {2, 20, 30, 1}, {3, 20, 18, 1}, {5, 20, 18, 2}, {7, 20, 18, 3},
                        {7, 20, 27, 2}, {0, 20, 18, 0}, {3, 1, 18, 0}, {4, 2, 18, 1}})
    EXPECT_EQ(PresumedTrumpCount(c.trumps, c.pool, c.bid), c.k)
        << c.trumps << " trumps, " << c.pool << " unseen, bid " << c.bid;
}

TEST_F(Strategy, WhichSeatsPlayByStrategy) {
  // The declarer's lead from the top trumps is always the same by strategy
  // and varies when it plays at random.
  auto leads = [&](int smart, std::uint8_t declarerKind) {
    SmartSeats = smart;
    std::set<int> seen;
    for (int k = 0; k < 30; ++k) {
      SeedRandom(77 + k);
      Position(gtKreuz, 1, kTopTrumps, kTopTrumps2, kTopTrumps3, "8d 7d");
      Players[1].Kind = declarerKind;
      const TCard c = Choose(1, declarerKind == skHuman);
      seen.insert(c.Wert * 10 + c.Farbe);
    }
    SmartSeats = 3;
    return seen.size();
  };
  EXPECT_EQ(leads(3, skComputer), 1u);
  EXPECT_EQ(leads(1, skComputer), 1u);
  EXPECT_EQ(leads(4, skComputer), 1u);
  EXPECT_GT(leads(0, skComputer), 3u);
  EXPECT_GT(leads(2, skComputer), 3u);
  // A human's hint is the random card too when its seat is not smart.
  EXPECT_GT(leads(0, skHuman), 3u);
  EXPECT_EQ(leads(1, skHuman), 1u);
}

}  // namespace
