/*
 * Checks the helpers that compare cards and those built on the comparison: picking, filtering,
 * counting and stepping through cards. Most of them take no game argument and read the game that
 * SetGame stored, so the last SetGame call decides what a check means, and the same list can give
 * opposite answers in Grand and in Null. Results come back through an output parameter, and card
 * lists count from 1. Some tests also set globals such as GameRecord, GameState, Skat, Players and
 * the hooks, which the helpers or their error reports depend on.
 */
#include "players/cardhelpers.h"

#include <functional>

#include "fixture.h"
#include "platform/msgbox.h"
#include "shell/options.h"

using namespace ptest;

namespace {

// Named because they leave their suits in all games but Null: they are the top trumps, Kreuz
// highest, then Pik, Herz and Karo.
const TCard KreuzBube = C(WertBube, FarbeKreuz), PikBube = C(WertBube, FarbePik),
            HerzBube = C(WertBube, FarbeHerz), KaroBube = C(WertBube, FarbeKaro);

class Helpers : public Tables {};

// Prints the raw codes, so cards that do not exist, such as 9/1, can be shown too.
std::string Str(const TCard& c) { return std::to_string(c.Wert) + "/" + std::to_string(c.Farbe); }

}  // namespace

// False does not mean that the second card wins. In Null the Herz 7 and the Kreuz As do not
// outrank each other in either order, as they share no suit. Null and Ramsch turn the order round
// within a suit, and Ramsch does so among the Buben too.
TEST_F(Helpers, OutranksFollowsTheTrickRuleOrItsReverse) {
  struct Case {
    int game;
    TCard a, b;
    bool want;
  } cases[] = {
      {gtPik, PikBube, C(WertAs, FarbePik), true},
      {gtPik, C(WertAs, FarbePik), C(Wert10, FarbePik), true},
      {gtPik, C(WertAs, FarbeHerz), C(Wert7, FarbePik), false},
      {gtPik, KreuzBube, PikBube, true},
      {gtPik, C(WertAs, FarbePik), HerzBube, false},
      {gtPik, C(Wert7, FarbePik), C(WertAs, FarbeHerz), true},
      {gtPik, C(Wert10, FarbeHerz), C(WertKoenig, FarbeHerz), true},
      {gtGrand, KaroBube, C(WertAs, FarbeKreuz), true},
      {gtGrand, C(WertAs, FarbeKreuz), C(Wert7, FarbeHerz), false},
      {gtNull, C(Wert7, FarbeHerz), C(WertAs, FarbeHerz), true},
      {gtNull, C(WertAs, FarbeHerz), C(Wert7, FarbeHerz), false},
      {gtNull, C(Wert7, FarbeHerz), C(WertAs, FarbeKreuz), false},
      {gtNull, C(WertAs, FarbeKreuz), C(Wert7, FarbeHerz), false},
      {gtNull, C(Wert10, FarbeHerz), HerzBube, true},  // the 10 lies below the Bube
      {gtRamsch, KaroBube, KreuzBube, true},
      {gtRamsch, KreuzBube, KaroBube, false},
      {gtRamsch, C(Wert7, FarbeHerz), C(WertAs, FarbeHerz), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.game) + ": " + Str(c.a) + " over " + Str(c.b));
    SetGame(c.game);
    EXPECT_EQ(Outranks(c.a, c.b), c.want);
  }
  // Outranks2 keeps the usual order of the Buben in Ramsch, so it cannot stand in for Outranks
  // there.
  SetGame(gtRamsch);
  EXPECT_FALSE(Outranks2(KaroBube, KreuzBube));
  EXPECT_TRUE(Outranks2(KreuzBube, KaroBube));
}

// Outranks is the yardstick: the keys and the bit sets are faster forms of the same relation and
// must agree with it for all 1024 ordered pairs in each of the eight games.
TEST_F(Helpers, OrderKeysGiveTheOrderOfEveryPairInEveryGame) {
  const int games[] = {gtUeberreizt, gtKreuz, gtPik, gtHerz, gtKaro, gtNull, gtGrand, gtRamsch};
  for (int game : games) {
    SetGame(game);
    for (int a = 0; a < 32; ++a)
      for (int b = 0; b < 32; ++b) {
        // Splits 0..31 into value 1..8 and suit 1..4: 0 gives 1/1, 31 gives 8/4.
        const TCard x = C(a / 4 + 1, a % 4 + 1), y = C(b / 4 + 1, b % 4 + 1);
        SCOPED_TRACE(std::to_string(game) + ": " + Str(x) + " over " + Str(y));
        // The key of y must lie from the floor of x up to, but not including, the key of x. A key
        // below the floor marks a card that x cannot beat although its key is smaller, such as one
        // of another plain suit.
        const bool byKeys = OrderFloor(x, game) <= OrderKey(y, game) && OrderKey(y, game) < OrderKey(x, game);
        ASSERT_EQ(byKeys, Outranks(x, y));
        if (BitOrderHolds(game)) {
          // BitsBelow holds the cards that x beats, BitsAbove those that beat y, so both must give
          // the same answer for the pair.
          ASSERT_EQ((BitsBelow(x, game) >> DeckBit(y) & 1u) != 0, Outranks(x, y));
          ASSERT_EQ((BitsAbove(y, game) >> DeckBit(x) & 1u) != 0, Outranks(x, y));
        }
      }
  }
  // The bits hold for the suit games and Grand only, and only with their ranks.
  SetGame(gtNull);
  EXPECT_FALSE(BitOrderHolds(gtNull));
  EXPECT_FALSE(BitOrderHolds(gtRamsch));
  SetGame(gtGrand);
  EXPECT_TRUE(BitOrderHolds(gtGrand));
  // True for gtKaro while Grand is set: the argument need not be the game in play.
  EXPECT_TRUE(BitOrderHolds(gtKaro));
}

TEST_F(Helpers, DeckSetsTakeDeckCardsOnce) {
  std::uint32_t set = 0;
  ASSERT_TRUE(ToDeckSet(List({C(Wert7, FarbeKreuz), C(WertAs, FarbeKaro)}), set));
  // The Kreuz 7 takes bit 0 and the Karo As bit 31, the two ends of the 32 bits.
  EXPECT_EQ(set, 1u | 1u << 31);
  EXPECT_EQ(CountDeckBits(set), 2);
  EXPECT_EQ(CountDeckBits(0xFFFFFFFFu), 32);
  // A set cannot hold a card twice, so a repeated card is refused instead of being merged. Value 9
  // and suit 0 are refused because they name no deck card.
  EXPECT_FALSE(ToDeckSet(List({C(Wert7, FarbeKreuz), C(Wert7, FarbeKreuz)}), set));
  EXPECT_FALSE(ToDeckSet(List({C(9, FarbeKreuz)}), set));
  EXPECT_FALSE(ToDeckSet(List({C(Wert7, 0)}), set));
}

TEST_F(Helpers, Selections) {
  SetGame(gtGrand);
  TCard c;
  MostPointsCard(List({C(Wert7, 1), C(Wert10, 1), C(WertAs, 3)}), c);
  EXPECT_EQ(c, C(WertAs, 3));
  // Both sevens count nothing; on a tie the earlier card stays.
  MostPointsCard(List({C(Wert7, 1), C(Wert7, 3)}), c);
  EXPECT_EQ(c, C(Wert7, 1));
  // The two eights tie on value and the suit does not break the tie, so the first one in the list
  // wins.
  LowestValueCard(List({C(WertDame, 2), C(Wert8, 3), C(Wert8, 1)}), c);
  EXPECT_EQ(c, C(Wert8, 3));

  TCardList mixed = List({C(WertAs, 3), C(Wert7, 3), C(Wert9, 1)});
  SmallestCard(mixed, c);
  EXPECT_EQ(c, C(Wert7, 3));  // the Kreuz 9 cannot be compared with it
  HighestCard(List({C(WertAs, 3), KaroBube, C(Wert10, 1)}), c);
  EXPECT_EQ(c, KaroBube);
  // The same list now gives the As, because in Null the 7 outranks it.
  SetGame(gtNull);
  SmallestCard(mixed, c);
  EXPECT_EQ(c, C(WertAs, 3));
  HighestCard(List({C(WertAs, 3), C(Wert7, 3), C(Wert9, 3)}), c);
  EXPECT_EQ(c, C(Wert7, 3));

  // Laying away in a Ramsch with pushing: the highest Bube first.
  SetGame(gtRamsch);
  // The special choice needs the pushing option and the laying-away state together. Once the state
  // changes to trick play, the same list gives the KaroBube.
  GameRecord.Schieben = true;
  GameState = gsDruecken;
  SmallestCard(List({KaroBube, PikBube, C(Wert7, 3)}), c);
  EXPECT_EQ(c, PikBube);
  GameState = gsTrickPlay;
  SmallestCard(List({KaroBube, PikBube, C(Wert7, 3)}), c);
  EXPECT_EQ(c, KaroBube) << Str(c);  // the first of the smallest rank

  // Empty lists are not meant to come here; they give no card.
  HighestCard(TCardList{}, c);
  EXPECT_EQ(c, TCard{});
}

// The aim depends on the game: in Null the pick tries to stay below the reference, in a suit game
// it tries to beat it.
TEST_F(Helpers, PickAgainstCard) {
  TCard c;
  SetGame(gtNull);
  // The highest card that stays below the reference.
  PickAgainstCard(List({C(Wert7, 3), C(Wert9, 3), C(WertKoenig, 3)}), C(WertDame, 3), c);
  EXPECT_EQ(c, C(Wert9, 3));
  // None stays below: the one ranked lowest, the As.
  PickAgainstCard(List({C(WertKoenig, 3), C(WertAs, 3)}), C(WertDame, 3), c);
  EXPECT_EQ(c, C(WertAs, 3));
  SetGame(gtHerz);
  // The cheapest card that beats it.
  PickAgainstCard(List({C(Wert7, 2), C(WertAs, 2), C(Wert9, 3), C(WertKoenig, 2)}),
                  C(Wert10, 2), c);
  // Herz is trump, so the Herz 9 beats the Pik 10 and costs no points, while the Pik As would cost
  // 11. The Pik King counts less than the As but ranks below the 10.
  EXPECT_EQ(c, C(Wert9, 3));
}

// WinningCards keeps the cards that outrank the reference, LosingCards the rest, and CardsTakenBy
// those the reference outranks. The last two can differ, since cards of two plain suits do not
// outrank each other.
TEST_F(Helpers, FiltersAndCounts) {
  SetGame(gtKreuz);
  TCardList l = List({C(Wert7, 1), C(WertAs, 3), PikBube});
  // Different flags on input and output show whether a filter copies them along with the cards.
  l.Voids[3] = true;
  TCardList out;
  out.Voids[2] = true;
  WinningCards(l, C(WertAs, 1), out);
  ASSERT_EQ(out.Count, 1);
  EXPECT_EQ(out.Cards[1], PikBube);
  EXPECT_TRUE(out.Voids[2]);   // the output keeps its own flags
  EXPECT_FALSE(out.Voids[3]);
  LosingCards(l, C(WertAs, 1), out);
  EXPECT_EQ(out.Count, 2);
  CardsTakenBy(l, C(WertAs, 1), out);
  ASSERT_EQ(out.Count, 2);
  EXPECT_EQ(out.Cards[1], C(Wert7, 1));
  EXPECT_EQ(out.Cards[2], C(WertAs, 3));
  // Only the PikBube beats the Kreuz 8: the 7 is lower and the Herz As is no trump. Reading and
  // writing one list must not lose cards not yet looked at.
  WinningCards(l, C(Wert8, 1), l);  // the output may be the input
  ASSERT_EQ(l.Count, 1);
  EXPECT_EQ(l.Cards[1], PikBube);
  WinningCards(TCardList{}, C(Wert8, 1), out);
  EXPECT_EQ(out.Count, 0);

  SetGame(gtNull);
  TCardList n = List({C(Wert7, 1), C(Wert10, 2), C(WertAs, 3)});
  // The flag picks the side of the given value: 1 card below and 2 others make up the list of 3.
  EXPECT_EQ(CountRanked(n, WertBube, true), 1);   // only the As ranks below the Bube
  EXPECT_EQ(CountRanked(n, WertBube, false), 2);
  EXPECT_EQ(CountRanked(TCardList{}, WertBube, false), 0);
}

// In the trump games 9 steps up to Dame, since the Bube is a trump and the 10 sits between King
// and As. At an end of the order the card itself comes back, except below the trump 7, where the
// value becomes 0. Callers have to stop on both.
TEST_F(Helpers, NeighbourCards) {
  struct Case {
    int game;
    TCard card, want;
    bool higher;
  } cases[] = {
      {gtHerz, C(Wert9, 3), C(WertDame, 3), true},
      {gtHerz, C(WertAs, 3), KaroBube, true},
      {gtHerz, KaroBube, HerzBube, true},
      {gtHerz, KreuzBube, KreuzBube, true},
      {gtHerz, C(Wert9, 2), C(WertDame, 2), true},
      {gtHerz, C(WertAs, 2), C(WertAs, 2), true},
      {gtHerz, KreuzBube, PikBube, false},
      {gtHerz, KaroBube, C(WertAs, 3), false},
      {gtHerz, C(WertDame, 3), C(Wert9, 3), false},
      {gtHerz, C(Wert7, 3), C(0, 3), false},
      {gtHerz, C(Wert10, 2), C(WertKoenig, 2), false},
      {gtHerz, C(Wert7, 2), C(Wert7, 2), false},
      {gtHerz, C(WertDame, 2), C(Wert9, 2), false},
      {gtGrand, KaroBube, KaroBube, false},
      {gtGrand, C(Wert9, 1), C(WertDame, 1), true},
      {gtNull, C(Wert9, 1), C(WertBube, 1), true},  // value codes; the 10 is not moved
      {gtRamsch, KaroBube, C(WertAs, gtRamsch), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.game) + ": " + Str(c.card) + (c.higher ? " up" : " down"));
    SetGame(c.game);
    TCard next;
    if (c.higher)
      NextHigherCard(c.card, next);
    else
      NextLowerCard(c.card, next);
    EXPECT_EQ(next, c.want) << Str(next);
  }
}

// A walk along the order ends where a card is its own neighbour.
TEST_F(Helpers, WalksAlongTheOrderEnd) {
  for (int game : {gtKreuz, gtPik, gtHerz, gtKaro, gtGrand, gtNull}) {
    SetGame(game);
    for (int w = 1; w <= 8; ++w)
      for (int f = 1; f <= 4; ++f) {
        for (bool up : {true, false}) {
          TCard c = C(w, f);
          int steps = 0;
          // The limit only makes a circular walk end. The longest proper one passes the 11 trumps
          // of a suit game, 10 steps from the 7 to the KreuzBube, hence the bound of 12 below.
          while (steps < 40) {
            TCard n;
            up ? NextHigherCard(c, n) : NextLowerCard(c, n);
            // Stops at a card that is its own neighbour and at a result that is no deck card, such
            // as 0/3 below the trump 7.
            if (n == c || n.Wert < 1 || n.Wert > 8 || n.Farbe < 1 || n.Farbe > 4) break;
            c = n;
            ++steps;
          }
          EXPECT_LT(steps, 12) << game << " " << w << "/" << f << (up ? " up" : " down");
        }
      }
  }
}

// The result joins the two given lists and adds the skat if this player has not seen it. With one
// card in each list and two in the skat, the count is 2 or 4.
TEST_F(Helpers, UnseenCardsAndOthersHoldCard) {
  SetGame(gtHerz);
  Skat = List({C(Wert7, 1), C(Wert8, 1)});
  TCardList a = List({C(WertAs, 2)}), b = List({C(WertAs, 3)});
  GameRecord.Declarer = 1;
  GameRecord.Hand = false;
  TCardList u;
  UnseenCards(1, a, b, u);
  EXPECT_EQ(u.Count, 2);  // the declarer has had the skat in his hands
  UnseenCards(2, a, b, u);
  ASSERT_EQ(u.Count, 4);
  EXPECT_EQ(u.Cards[1], C(WertAs, 2));
  // The skat follows both lists, so its first card is the third entry.
  EXPECT_EQ(u.Cards[3], C(Wert7, 1));
  // In a Hand game the declarer has not picked up the skat, so it is unseen for him too.
  GameRecord.Hand = true;
  UnseenCards(1, a, b, u);
  EXPECT_EQ(u.Count, 4);
  GameRecord.Rum = true;
  UnseenCards(2, a, b, u);
  EXPECT_EQ(u.Count, 2);  // the skat was shown to all

  // UnseenCards was prepared through GameRecord.Declarer; the checks on OthersHoldCard set the one
  // in Game.
  Game.Declarer = 1;
  Players[1] = TSpieler{};
  Players[2] = TSpieler{};
  Players[3] = TSpieler{};
  AddCard(Players[1], C(WertAs, 1));
  AddCard(Players[2], C(WertAs, 2));
  AddCard(Players[3], C(WertAs, 3));
  // For the declarer both other players count; for player 2 only the declarer does, as player 3 is
  // the partner.
  EXPECT_TRUE(OthersHoldCard(1, C(WertAs, 3)));
  EXPECT_FALSE(OthersHoldCard(1, C(WertAs, 1)));
  EXPECT_TRUE(OthersHoldCard(2, C(WertAs, 1)));
  EXPECT_FALSE(OthersHoldCard(2, C(WertAs, 3)));  // only the partner holds it
}

TEST_F(Helpers, ProfileChance) {
  GameOptions.Seats[1].wahrs = 0;
  GameOptions.Seats[2].wahrs = 100;
  GameOptions.Seats[3].wahrs = 30;
  int hits = 0;
  for (int i = 0; i < 1000; ++i) {
    EXPECT_FALSE(ProfileChance(1));
    EXPECT_TRUE(ProfileChance(2));
    hits += ProfileChance(3);
  }
  // At 30 percent about 300 of 1000 calls should hit. With independent draws the standard
  // deviation is about 14.5, so the margin of 70 makes a chance failure very rare.
  EXPECT_GT(hits, 230);
  EXPECT_LT(hits, 370);
}

// The tag tells which side of the comparison a card was on: winsu.uk2 is the first argument of
// Outranks, winsu.uk1 the second. So HighestCard puts a later card first, against the best so far,
// and CardsTakenBy puts the list card second. Swapping the arguments inside a helper changes the
// reported tag.
TEST_F(Helpers, BrokenCardsInComparisonsAreReportedAsTheOrderReportsThem) {
  SetNativeMessagesHeadless(true);
  // A report waits for the player to continue; the empty hook lets the test run on.
  Hooks.WaitForContinue = [] {};
  SetGame(gtGrand);
  const TCard broken = C(9, 1), ok = C(WertDame, 2);  // other suits: no rank is read
  struct Case {
    const char* name;
    std::function<void()> run;
    const char* tag;
  } cases[] = {
      {"Outranks, first card", [&] { Outranks(broken, ok); }, "winsu.uk2"},
      {"Outranks, second card", [&] { Outranks(ok, broken); }, "winsu.uk1"},
      {"HighestCard, a later card", [&] { TCard c; HighestCard(List({ok, broken}), c); }, "winsu.uk2"},
      {"HighestCard, the first card", [&] { TCard c; HighestCard(List({broken, ok}), c); }, "winsu.uk1"},
      {"WinningCards, a card of the list", [&] { TCardList w; WinningCards(List({broken}), ok, w); },
       "winsu.uk2"},
      {"CardsTakenBy, a card of the list", [&] { TCardList t; CardsTakenBy(List({broken}), ok, t); },
       "winsu.uk1"},
      {"PickAgainstCard, the reference", [&] { TCard c; PickAgainstCard(List({ok}), broken, c); },
       "winsu.uk2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A report sets ReplayDeal, and while it is set the next broken card passes silently, so each
    // case starts with it cleared.
    ReplayDeal = false;
    testing::internal::CaptureStderr();
    c.run();
    const std::string shown = testing::internal::GetCapturedStderr();
    EXPECT_NE(shown.find(std::string("Caller: ") + c.tag + "\n\rValues t: 9 f: 1"), std::string::npos)
        << shown;
  }
  ReplayDeal = false;
  ResetEngineHooks();
}

// The valid card 5/2 passes quietly. The card 0/0 is reported: it ends statistics mode, asks for
// the deal to be replayed, draws one frame and waits once.
TEST_F(Helpers, BrokenCardIsReportedOncePerDeal) {
  SetNativeMessagesHeadless(true);
  int frames = 0, waits = 0;
  ConstructErrorHooks.RenderTableFrame = [&] { ++frames; };
  Hooks.WaitForContinue = [&] { ++waits; };
  // Switched on so that the check below can see the report switch it off.
  StatisticsMode = true;
  testing::internal::CaptureStderr();
  CheckCard(C(5, 2), "ok");
  CheckCard(C(0, 0), "T");
  std::string shown = testing::internal::GetCapturedStderr();
  EXPECT_NE(shown.find("ConstructError, Caller: T\n\rValues t: 0 f: 0"), std::string::npos)
      << shown;
  EXPECT_FALSE(StatisticsMode);
  EXPECT_TRUE(ReplayDeal);
  EXPECT_EQ(frames, 1);
  EXPECT_EQ(waits, 1);
  testing::internal::CaptureStderr();
  // With ReplayDeal still set, this broken card gives no message and no second wait; it only
  // clears the flag, so a later one would be reported again.
  CheckCard(C(9, 1), "again");
  EXPECT_EQ(testing::internal::GetCapturedStderr().find("ConstructError"), std::string::npos);
  EXPECT_FALSE(ReplayDeal);
  EXPECT_EQ(waits, 1);
  // The hooks capture the local counters by reference and must be gone before the test returns.
  ConstructErrorHooks = TConstructErrorHooks{};
  ResetEngineHooks();
}
