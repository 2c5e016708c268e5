#include "players/evaluate.h"

#include <vector>

#include "fixture.h"
#include "players/rulefiles.h"
#include "shell/options.h"
#include "shell/paths.h"

using namespace ptest;

namespace {

// The rule files come from the authored data, as the game ships them.
class Evaluation : public Tables {
protected:
  void SetUp() override {
    Tables::SetUp();
    DataDir = std::string(SKAT_SOURCE_DIR) + "/data";
    for (int s = 1; s <= 3; ++s) {
      GameOptions.Seats[s].reizen = 50;
      GameOptions.Seats[s].reizenr = 50;
      GameOptions.Seats[s].wafe = 0;
    }
  }
  // Seat 1 gets `mine` and the skat; the other 20 cards go to seats 2 and 3
  // alternately in deck order.
  void Deal(std::vector<TCard> mine, std::vector<TCard> skat) {
    for (int s = 1; s <= 3; ++s) {
      Players[s] = TSpieler{};
      Players[s].SeatNo = s;
    }
    Skat = TCardList{};
    for (const TCard& c : mine) AddCard(Players[1], c);
    for (const TCard& c : skat) AddCard(Skat, c);
    int next = 2;
    FillDeck(Deck);
    for (int i = 1; i <= 32; ++i) {
      const TCard& c = Deck.List.Cards[i];
      if (HasCard(Players[1], c) || HasCard(Skat, c)) continue;
      AddCard(Players[next], c);
      next = next == 2 ? 3 : 2;
    }
    ASSERT_EQ(Players[1].Count, 10);
    ASSERT_EQ(Players[2].Count, 10);
    ASSERT_EQ(Players[3].Count, 10);
  }
};

const TCard KreuzBube{WertBube, FarbeKreuz}, PikBube{WertBube, FarbePik},
    HerzBube{WertBube, FarbeHerz}, KaroBube{WertBube, FarbeKaro};

}  // namespace

const std::vector<TCard> kGrandOuvert = {KreuzBube, PikBube, HerzBube, KaroBube,
                                         C(WertAs, 3), C(Wert10, 3), C(WertKoenig, 3),
                                         C(WertDame, 3), C(Wert9, 3), C(WertAs, 1)};

TEST_F(Evaluation, HandsWithAnObviousPlan) {
  struct Case {
    const char* name;
    std::vector<TCard> mine, skat;
    int plan, bidLimit, nullKind;
  } cases[] = {
      // Four Buben, Herz from the As down and the Kreuz As: nothing can be
      // taken from it, a Grand Hand ouvert.
      {"four Buben and a long suit", kGrandOuvert, {C(Wert7, 4), C(Wert8, 2)}, gtGrand, 264, 0},
      // Two Buben and six Herz with As and 10: Herz mit 1.
      {"long Herz",
       {KreuzBube, HerzBube, C(WertAs, 3), C(Wert10, 3), C(WertKoenig, 3), C(Wert9, 3),
        C(Wert8, 3), C(Wert7, 3), C(WertAs, 2), C(Wert7, 4)},
       {C(Wert8, 4), C(Wert9, 2)}, gtHerz, 20, 0},
      // Only 7s, 8s and 9s: Null ouvert Hand.
      {"clear Null",
       {C(Wert7, 1), C(Wert8, 1), C(Wert9, 1), C(Wert7, 2), C(Wert8, 2), C(Wert7, 3),
        C(Wert8, 3), C(Wert9, 3), C(Wert7, 4), C(Wert8, 4)},
       {C(WertAs, 1), C(WertAs, 2)}, gtNull, 59, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Deal(c.mine, c.skat);
    for (int s = 3; s >= 1; --s) EvaluateHand(Players[s]);
    const TSpieler& p = Players[1];
    EXPECT_EQ(p.PlannedGame, c.plan);
    EXPECT_EQ(p.BidLimit, c.bidLimit);
    EXPECT_EQ(p.NullKind, c.nullKind);
    TCardList full;
    MergeLists(p, Skat, full);
    EXPECT_EQ(p.Points, PointSum(full));
    EXPECT_EQ(p.CombinedValue, 6 * p.BubenValue + 2 * p.KartenValue + p.Points);
    EXPECT_EQ(DealtPlayers[1].Count, 10);
    EXPECT_EQ(DealtPlayers[1].Cards[1], p.Cards[1]);
    EXPECT_EQ(SkatCopy.Count, 2);
    EXPECT_FALSE(GameRecord.Hand);
    EXPECT_EQ(GameRecord.Level, alNormal);
  }
}

TEST_F(Evaluation, WeakHandPasses) {
  Deal({C(WertDame, 1), C(Wert8, 1), C(WertKoenig, 2), C(Wert9, 2), C(WertDame, 3), C(Wert9, 3),
        C(WertKoenig, 4), C(WertDame, 4), C(Wert8, 4), C(Wert7, 2)},
       {C(WertAs, 1), C(WertAs, 2)});
  EvaluateHand(Players[1]);
  EXPECT_EQ(Players[1].BidLimit, 0);
  EXPECT_EQ(Players[1].NullKind, 0);
  EXPECT_EQ(Players[1].NullLosers, 10);  // the Null check ran and found nothing
  EXPECT_EQ(Game.GameType, gtNull);      // the last game type it tried
}

TEST_F(Evaluation, OnlyAVeryStrongHandKeepsItsSchneiderPlan) {
  // 145 unscaled; 0.96 makes 139 and 0.97 makes 141.
  for (int reizen : {46, 47}) {
    SCOPED_TRACE(reizen);
    GameOptions.Seats[1].reizen = reizen;
    Deal(kGrandOuvert, {C(Wert7, 4), C(Wert8, 2)});
    EvaluateHand(Players[1]);
    const TSpieler& p = Players[1];
    EXPECT_EQ(p.PlanFlags[2], reizen == 47);
    EXPECT_TRUE(p.PlanFlags[1]);
    EXPECT_TRUE(p.PlanFlags[3]);
    EXPECT_TRUE(p.PlanFlags[4]);
    // The multiplier was counted with every plan: Hand, Schneider,
    // Schwarz and Offen on mit 4.
    EXPECT_EQ(p.Multiplier, 4 + 1 + 1 + 2 + 2 + 1);
    EXPECT_EQ(p.BidLimit, 11 * 24);
  }
  // reizenr takes over while Bock/Ramsch and Ramsch after passing are on.
  GameOptions.BockRamsch = true;
  GameOptions.RamschIfNoBid = true;
  GameOptions.Seats[1].reizen = 47;
  GameOptions.Seats[1].reizenr = 46;
  Deal(kGrandOuvert, {C(Wert7, 4), C(Wert8, 2)});
  EvaluateHand(Players[1]);
  EXPECT_FALSE(Players[1].PlanFlags[2]);
}

TEST(EvaluationSteps, StrengthScalingSpreadAndBidLimit) {
  EXPECT_EQ(ProfileScaledStrength(100, 60), 110);
  EXPECT_EQ(ProfileScaledStrength(100, 40), 90);
  EXPECT_EQ(ProfileScaledStrength(100, 50), 100);
  EXPECT_EQ(ProfileScaledStrength(100, 0), 100);
  EXPECT_EQ(StrengthSpread(50, 0.0), -28);
  EXPECT_EQ(StrengthSpread(50, 0.9999999), 42);
  EXPECT_EQ(StrengthSpread(50, 0.4), 0);
  EXPECT_EQ(StrengthSpread(0, 0.9), 0);
  struct Case {
    int strength, gameValue, limit;
  } cases[] = {{102, 30, 0}, {103, 30, 19}, {117, 30, 19}, {117, 18, 18},
               {118, 30, 30}, {160, 48, 48}, {-20, 30, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(BidLimitFor(c.strength, c.gameValue), c.limit) << c.strength << " " << c.gameValue;
}

TEST_F(Evaluation, CountBeatableInNull) {
  SetGame(gtNull);
  TCard first, second;
  // The 7 stays below the 8; the As is covered by the safe 7.
  EXPECT_EQ(CountBeatable(List({C(Wert7, 3), C(WertAs, 3)}), List({C(Wert8, 3), C(Wert9, 3)}),
                          TCardList{}, first, second),
            0);
  EXPECT_EQ(first, TCard{});
  EXPECT_EQ(CountBeatable(List({C(Wert9, 3), C(WertAs, 3), C(Wert7, 1)}),
                          List({C(Wert7, 3), C(Wert8, 3), C(Wert10, 3)}), List({C(Wert8, 1)}),
                          first, second),
            2);
  EXPECT_EQ(first, C(Wert9, 3));
  EXPECT_EQ(second, C(WertAs, 3));
  // Nobody else holds the suit: never a loser.
  EXPECT_EQ(CountBeatable(List({C(WertAs, 1), C(WertKoenig, 1)}), TCardList{}, TCardList{}, first,
                          second),
            0);
}

namespace {

struct Mix {
  int deals = 0, passed = 0, suit = 0, grand = 0, nul = 0;
  double Pct(int n) const { return 100.0 * n / deals; }
};

// Random deals, each seat evaluated, the highest bid limit declares.
// Ten shuffled cards to each seat and two to the skat.
void DealShuffledDeck() {
  FillDeck(Deck);
  ShuffleCards(Deck.List);
  for (int s = 1; s <= 3; ++s) {
    Players[s] = TSpieler{};
    Players[s].SeatNo = s;
    for (int k = 1; k <= 10; ++k) AddCard(Players[s], Deck.List.Cards[(s - 1) * 10 + k]);
  }
  Skat = TCardList{};
  AddCard(Skat, Deck.List.Cards[31]);
  AddCard(Skat, Deck.List.Cards[32]);
}

Mix PlayDeals(int strength, int deals) {
  for (int s = 1; s <= 3; ++s) {
    GameOptions.Seats[s].Strength = strength;
    LoadSeatProfileFrom(std::string(SKAT_SOURCE_DIR) + "/data/ai/ch.zsd", strength,
                        GameOptions.Seats[s]);
  }
  Mix m;
  for (int d = 0; d < deals; ++d) {
    DealShuffledDeck();
    for (int s = 3; s >= 1; --s) EvaluateHand(Players[s]);
    ++m.deals;
    int decl = 0;
    for (int s = 1; s <= 3; ++s)
      if (Players[s].BidLimit >= 18 && (decl == 0 || Players[s].BidLimit > Players[decl].BidLimit))
        decl = s;
    if (decl == 0) {
      ++m.passed;
      continue;
    }
    int g = Players[decl].PlannedGame;
    if (IsSuitGame(g)) ++m.suit;
    else if (g == gtGrand) ++m.grand;
    else if (g == gtNull) ++m.nul;
  }
  return m;
}

}  // namespace

// Wide bounds: the figures themselves are measured by bench_evaluation.
TEST_F(Evaluation, PassRateAndMixOfGamesOverManyDeals) {
  SeedRandom(2024);
  Mix standard = PlayDeals(2, 3000);
  EXPECT_GE(standard.Pct(standard.passed), 3.0);
  EXPECT_LE(standard.Pct(standard.passed), 13.0);
  int declared = standard.deals - standard.passed;
  EXPECT_EQ(standard.suit + standard.grand + standard.nul, declared);
  EXPECT_GT(standard.suit, standard.grand);
  EXPECT_GT(standard.grand, standard.nul);
  EXPECT_GE(100.0 * standard.grand / declared, 10.0);
  EXPECT_GE(100.0 * standard.nul / declared, 1.0);
  SeedRandom(2024);
  Mix beginner = PlayDeals(1, 3000);
  SeedRandom(2024);
  Mix profi = PlayDeals(3, 3000);
  // The beginner bids on weaker hands than the Profi.
  EXPECT_LT(beginner.passed, standard.passed);
  EXPECT_LT(standard.passed, profi.passed);
}

// The engine's deal reaches the evaluation through its entry points.
TEST_F(Evaluation, EngineDealEvaluatesEverySeat) {
  InstallEvaluationHooks();
  RuleTables[1].Loaded = true;
  std::string authored = DataDir;
  DataDir = (dir / "data").string();  // the protocol file goes there
  InitGameTables();  // forgets the rule tables through the hook
  DataDir = authored;
  EXPECT_FALSE(RuleTables[1].Loaded);
  DisplayOptions.Dealing = 3;
  DealerSeat = 1;
  GameState = gsReset;
  Game.NextDeal();
  for (int s = 1; s <= 3; ++s) {
    SCOPED_TRACE(s);
    const TSpieler& p = Players[s];
    EXPECT_EQ(DealtPlayers[s].Count, 10);
    EXPECT_TRUE(IsSuitGame(p.PlannedGame) || p.PlannedGame == gtGrand || p.PlannedGame == gtNull)
        << p.PlannedGame;
    EXPECT_GE(p.BidLimit, 0);
    EXPECT_LE(p.BidLimit, p.PlannedGame == gtNull ? 59 : p.GameValue);
  }
  EXPECT_TRUE(RuleTables[1].Loaded);
  ResetEngineHooks();
}

// Without the Hand plan the matadors come from hand and skat; with it from
// the hand alone, plus one for Hand.
TEST_F(Evaluation, MultiplierOfThePlannedGame) {
  const std::vector<TCard> herz = {HerzBube,           KaroBube,           C(WertAs, 3),
                                   C(Wert10, 3),       C(WertKoenig, 3),   C(Wert9, 3),
                                   C(Wert8, 3),        C(Wert7, 3),        C(WertAs, 2),
                                   C(Wert7, 4)};
  Deal(herz, {C(Wert7, 1), C(Wert8, 2)});
  EvaluateHand(Players[1]);
  const TSpieler& p = Players[1];
  ASSERT_EQ(p.PlannedGame, gtHerz);
  for (int i = 1; i <= 4; ++i) EXPECT_FALSE(p.PlanFlags[i]);
  EXPECT_EQ(p.Multiplier, 3);  // ohne 2, spielt 3
  EXPECT_EQ(p.GameValue, 30);

  // Three Buben with the skat's Kreuz Bube make a Hand plan; its matadors
  // are those of the hand, ohne 2, so Hand gives 3 + 1.
  Deal(herz, {KreuzBube, C(Wert8, 2)});
  EvaluateHand(Players[1]);
  ASSERT_EQ(p.PlannedGame, gtHerz);
  EXPECT_TRUE(p.PlanFlags[1]);
  EXPECT_EQ(p.Multiplier, 4 + (p.PlanFlags[2] ? 2 : 0) + (p.PlanFlags[3] ? 2 : 0) +
                              (p.PlanFlags[4] ? 1 : 0));
}

// One loser with the skat against the real hands, two in the hand alone
// (the skat's Pik 7 lies below the Pik 8): Null ouvert with the skat.
TEST_F(Evaluation, NullOuvertWithTheSkat) {
  auto set = [](int seat, std::vector<TCard> cards) {
    Players[seat] = TSpieler{};
    Players[seat].SeatNo = seat;
    for (const TCard& c : cards) AddCard(Players[seat], c);
  };
  set(1, {C(Wert7, 1), C(Wert8, 1), C(Wert9, 1), C(Wert10, 1), C(Wert8, 2), C(Wert7, 3),
          C(WertAs, 3), C(Wert7, 4), C(Wert8, 4), C(Wert9, 4)});
  set(2, {C(WertDame, 1), C(Wert9, 2), C(WertBube, 2), C(WertKoenig, 2), C(Wert8, 3),
          C(Wert10, 3), C(WertDame, 3), C(Wert10, 4), C(WertBube, 4), C(WertDame, 4)});
  set(3, {C(WertBube, 1), C(WertKoenig, 1), C(WertDame, 2), C(Wert10, 2), C(WertAs, 2),
          C(Wert9, 3), C(WertBube, 3), C(WertKoenig, 3), C(WertKoenig, 4), C(WertAs, 4)});
  Skat = List({C(Wert7, 2), C(WertAs, 1)});
  EvaluateHand(Players[1]);
  const TSpieler& p = Players[1];
  ASSERT_LT(p.HandStrength, 110);
  EXPECT_EQ(p.PlannedGame, gtNull);
  EXPECT_EQ(p.NullKind, 2);
  EXPECT_EQ(p.BidLimit, 46);
  EXPECT_EQ(p.NullLosers, 1);
  EXPECT_EQ(p.NullDiscard[1], C(WertAs, 3));
}

// Grand is planned at a Grand value of 14 even below the best suit value.
TEST_F(Evaluation, GrandValueOfFourteenPlansGrand) {
  const std::vector<TCard> herz = {KreuzBube,    HerzBube,         C(WertAs, 3), C(Wert10, 3),
                                   C(WertKoenig, 3), C(Wert9, 3),  C(Wert8, 3),  C(Wert7, 3),
                                   C(WertAs, 2), C(Wert7, 4)};
  bool seen13 = false, seen14 = false;
  // The karten table alone moves the Grand value: 0.22 per point of the Herz 10.
  for (int w = 0; w <= 127; ++w) {
    TRuleTable buben, karten;
    ParseRuleTable("|data|", buben);
    ParseRuleTable("|data|#1(7,3)" + std::to_string(w) + "#", karten);
    RuleTables[1] = buben;
    RuleTables[2] = karten;
    Deal(herz, {C(Wert8, 4), C(Wert9, 2)});
    EvaluateHand(Players[1]);
    const TSpieler& p = Players[1];
    ASSERT_GT(p.GameValues[3], 14);
    if (p.GameValues[11] == 13) {
      seen13 = true;
      EXPECT_EQ(p.PlannedGame, gtHerz);
    }
    if (p.GameValues[11] == 14) {
      seen14 = true;
      EXPECT_EQ(p.PlannedGame, gtGrand);
    }
  }
  EXPECT_TRUE(seen13);
  EXPECT_TRUE(seen14);
}

// The Null check runs below a strength of 110 only.
TEST_F(Evaluation, NullCheckBelowStrength110) {
  const std::vector<TCard> herz = {KreuzBube,    HerzBube,         C(WertAs, 3), C(Wert10, 3),
                                   C(WertKoenig, 3), C(Wert9, 3),  C(Wert8, 3),  C(Wert7, 3),
                                   C(WertAs, 2), C(Wert7, 4)};
  bool seen[2] = {false, false};
  for (int reizen = 1; reizen <= 100; ++reizen) {
    GameOptions.Seats[1].reizen = reizen;
    Deal(herz, {C(Wert8, 4), C(Wert9, 2)});
    Players[1].NullLosers = 77;
    EvaluateHand(Players[1]);
    const TSpieler& p = Players[1];
    if (p.HandStrength == 109) {
      seen[0] = true;
      EXPECT_NE(p.NullLosers, 77);
      EXPECT_EQ(Game.GameType, gtNull);
    }
    if (p.HandStrength == 110) {
      seen[1] = true;
      EXPECT_EQ(p.NullLosers, 77);  // not written
      EXPECT_EQ(p.NullKind, 0);
      EXPECT_EQ(Game.GameType, gtGrand);
    }
  }
  EXPECT_TRUE(seen[0]);
  EXPECT_TRUE(seen[1]);
}

// Kreuz and Pik held alike on every side: equal values, the smaller suit
// number is planned.
TEST_F(Evaluation, EqualSuitValuesPlanTheSmallerSuit) {
  auto set = [](int seat, std::vector<TCard> cards) {
    Players[seat] = TSpieler{};
    Players[seat].SeatNo = seat;
    for (const TCard& c : cards) AddCard(Players[seat], c);
  };
  set(1, {C(WertAs, 1), C(Wert10, 1), C(WertKoenig, 1), C(WertAs, 2), C(Wert10, 2),
          C(WertKoenig, 2), C(Wert7, 3), C(Wert8, 3), C(Wert7, 4), C(Wert8, 4)});
  set(2, {C(WertDame, 1), C(Wert9, 1), C(WertDame, 2), C(Wert9, 2), KreuzBube, PikBube,
          C(WertAs, 3), C(Wert10, 3), C(WertKoenig, 3), C(WertDame, 3)});
  set(3, {C(Wert8, 1), C(Wert7, 1), C(Wert8, 2), C(Wert7, 2), HerzBube, KaroBube, C(Wert9, 3),
          C(WertAs, 4), C(Wert10, 4), C(WertKoenig, 4)});
  Skat = List({C(WertDame, 4), C(Wert9, 4)});
  EvaluateHand(Players[1]);
  const TSpieler& p = Players[1];
  EXPECT_EQ(p.GameValues[1], p.GameValues[2]);
  EXPECT_GT(p.GameValues[1], p.GameValues[3]);
  EXPECT_GT(p.GameValues[1], p.GameValues[4]);
  EXPECT_LT(p.GameValues[11], 14);
  EXPECT_EQ(p.PlannedGame, gtKreuz);
}

namespace {

void ExpectSameList(const TCardList& a, const TCardList& b) {
  ASSERT_EQ(a.Count, b.Count);
  for (int i = 1; i <= a.Count; ++i) EXPECT_EQ(a.Cards[i], b.Cards[i]) << i;
  EXPECT_EQ(a.PlannedGame, b.PlannedGame);
  EXPECT_EQ(a.CombinedValue, b.CombinedValue);
  EXPECT_EQ(a.BubenValue, b.BubenValue);
  EXPECT_EQ(a.KartenValue, b.KartenValue);
  EXPECT_TRUE(a.GameValues == b.GameValues);
  EXPECT_EQ(a.HandStrength, b.HandStrength);
  EXPECT_EQ(a.Points, b.Points);
  EXPECT_EQ(a.Multiplier, b.Multiplier);
  EXPECT_EQ(a.GameValue, b.GameValue);
  EXPECT_EQ(a.BidLimit, b.BidLimit);
  EXPECT_EQ(a.NullKind, b.NullKind);
  EXPECT_TRUE(a.PlanFlags == b.PlanFlags);
  EXPECT_TRUE(a.NullDiscard == b.NullDiscard);
  EXPECT_EQ(a.NullLosers, b.NullLosers);
}

// What one evaluation of a seat leaves behind.
struct Outcome {
  TSpieler seat, dealt;
  TCardList skatCopy;
  int gameType = 0, recordType = 0;
  bool recordHand = true;
  TAnnounceLevel level = alSchwarz;
  CheckedArray<std::int32_t, 1, 8> rank;
  CheckedArray<double, 1, 8> keys;
  double nextRandom = 0;
};

Outcome EvaluateOnce(int s, const TSpieler& before, std::uint64_t seed, bool fromLists) {
  Players[s] = before;
  DealtPlayers[s] = TSpieler{};
  SkatCopy = TCardList{};
  Game.GameType = gtKaro;
  SetRankTables(gtRamsch);
  GameRecord.Hand = true;
  GameRecord.Level = alSchwarz;
  SeedRandom(seed);
  if (fromLists)
    EvaluateHandFromLists(Players[s]);
  else
    EvaluateHand(Players[s]);
  Outcome o;
  o.seat = Players[s];
  o.dealt = DealtPlayers[s];
  o.skatCopy = SkatCopy;
  o.gameType = Game.GameType;
  o.recordType = GameRecord.GameType;
  o.recordHand = GameRecord.Hand;
  o.level = GameRecord.Level;
  o.rank = SkatTables.CardRank;
  o.keys = SortKeys;
  o.nextRandom = Random();
  return o;
}

}  // namespace

// A proper deal is read as card sets; the card-list reading, kept for
// broken and repeated cards, must agree with it on everything it leaves
// behind, with the shipped rule files and with a table of every kind of
// entry.
TEST_F(Evaluation, CardSetAndCardListReadingsAgree) {
  TRuleTable odd;
  ParseRuleTable("|data|#1(4,0)3#\n#1(8,5)4#\n#1(7,2)2#\n#1(9,5)5#\n#1(1,5)1#\n#1(6,0)-2#", odd);
  int handPlans = 0, nullPlans = 0;
  for (int variant = 0; variant < 2; ++variant) {
    ResetRuleTables();
    if (variant == 1) RuleTables[1] = RuleTables[2] = RuleTables[3] = odd;
    GameOptions.BockRamsch = GameOptions.RamschIfNoBid = variant == 1;
    for (int s = 1; s <= 3; ++s) {
      GameOptions.Seats[s].wafe = 15 * (s - 1);
      GameOptions.Seats[s].reizen = 40 + 10 * s;
      GameOptions.Seats[s].reizenr = 70 - 10 * s;
    }
    SeedRandom(99 + variant);
    for (int d = 0; d < 1500; ++d) {
      DealShuffledDeck();
      for (int s = 3; s >= 1; --s) {
        SCOPED_TRACE(testing::Message() << "variant " << variant << " deal " << d << " seat " << s);
        const TSpieler before = Players[s];
        const Outcome a = EvaluateOnce(s, before, 1000 + d, false);
        const Outcome b = EvaluateOnce(s, before, 1000 + d, true);
        ExpectSameList(a.seat, b.seat);
        ExpectSameList(a.dealt, b.dealt);
        ExpectSameList(a.skatCopy, b.skatCopy);
        EXPECT_EQ(a.gameType, b.gameType);
        EXPECT_EQ(a.recordType, b.recordType);
        EXPECT_EQ(a.recordHand, b.recordHand);
        EXPECT_EQ(a.level, b.level);
        EXPECT_TRUE(a.rank == b.rank);
        EXPECT_TRUE(a.keys == b.keys);
        EXPECT_EQ(a.nextRandom, b.nextRandom);
        if (a.seat.PlanFlags[1]) ++handPlans;
        if (a.gameType == gtNull) ++nullPlans;
        if (HasFailure()) return;
      }
    }
  }
  // Both the announcement plans and the Null check were reached often.
  EXPECT_GT(handPlans, 50);
  EXPECT_GT(nullPlans, 500);
}
