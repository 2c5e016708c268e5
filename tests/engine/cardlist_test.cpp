// Card lists: the list operations, the trump-aware filters, the display sort
// and the random draw.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/unitgame.h"

namespace {
// Only shorthand for a literal card: no range check, so tests can also build cards that no deck
// contains, such as C(20, 120) in the shuffle test.
TCard C(int w, int f) { return TCard{w, f}; }

// Goes through AddCard instead of writing slots, so Count is kept by the code under test. The
// cards land in slots 1, 2, 3 and so on, in the order written, and the flags keep their defaults.
TCardList L(std::initializer_list<TCard> cards) {
  TCardList l;
  for (TCard c : cards) AddCard(l, c);
  return l;
}

// Reads slots 1 to Count, since slot 0 is no card and slots above Count may hold leftovers.
// Comparing two results checks cards and order but not the flags, which is why tests look at Voids
// and Inferred separately.
std::vector<TCard> V(const TCardList& l) {
  std::vector<TCard> v;
  for (int i = 1; i <= l.Count; ++i) v.push_back(l.Cards[i]);
  return v;
}

// A hand with cards of every kind the suit filters tell apart.
TCardList Mixed() {
  // Eight cards, so that a suit's total and its non-trump count differ. In Kreuz the trumps are
  // both Buben, the As and the 7; Herz then has three cards by Farbe but only two that are not
  // trumps.
  return L({C(WertBube, FarbeKreuz), C(WertBube, FarbeHerz), C(WertAs, FarbeKreuz),
            C(Wert7, FarbeKreuz), C(Wert10, FarbeHerz), C(WertDame, FarbeHerz),
            C(Wert9, FarbePik), C(WertKoenig, FarbeKaro)});
}

// The filters take the trumps from the global Game.GameType. Each test therefore starts in Kreuz
// and puts 0 back, so a game type set midway does not leak into the next test.
class CardListTest : public ::testing::Test {
protected:
  void SetUp() override { Game.GameType = gtKreuz; }
  void TearDown() override { Game.GameType = 0; }
};
}  // namespace

TEST_F(CardListTest, FillDeckIsValueMajorAndKeepsTheFlags) {
  TStapel deck;
  deck.List.Voids[2] = true;
  FillDeck(deck);
  ASSERT_EQ(deck.List.Count, 32);
  int i = 0;
  // Value is the outer loop, so card (w, f) belongs in slot 4 * (w - 1) + f: the card (3, 2) is in
  // slot 10. The index is raised before use because slots start at 1.
  for (int w = 1; w <= 8; ++w)
    for (int f = 1; f <= 4; ++f) EXPECT_EQ(deck.List.Cards[++i], C(w, f)) << i;
  EXPECT_TRUE(deck.List.Voids[2]);
  DeckHook(deck);
  EXPECT_EQ(deck.List.Count, 32);
}

TEST_F(CardListTest, ClearKeepsCardsAndEvaluationButDropsFlags) {
  TCardList l = L({C(1, 1), C(2, 2)});
  l.PlannedGame = gtGrand;
  l.Voids[6] = true;
  l.Inferred[3][2] = true;
  // Clearing sets Count to 0 without wiping the slots: the second card can still be read below.
  // Code that walks a list must stop at Count and not look for blank cards.
  ClearCardList(l);
  EXPECT_EQ(l.Count, 0);
  EXPECT_FALSE(l.Voids[6]);
  EXPECT_FALSE(l.Inferred[3][2]);
  EXPECT_EQ(l.PlannedGame, gtGrand);
  EXPECT_EQ(l.Cards[2], C(2, 2));
}

TEST_F(CardListTest, SlotGuards) {
  TCardList l;
  TCard c;
  // A failed call must leave the list as it was: Count stays 0 here instead of dropping to -1, and
  // stays at MaxListCards after the refused add.
  EXPECT_THROW(PopCard(l, c), ERangeError);
  EXPECT_EQ(l.Count, 0);
  // The same card fills every slot, so this also shows that AddCard accepts duplicates and that
  // only the capacity stops it.
  for (int i = 0; i < MaxListCards; ++i) AddCard(l, C(1, 1));
  EXPECT_THROW(AddCard(l, C(1, 1)), ERangeError);
  EXPECT_EQ(l.Count, MaxListCards);
  EXPECT_THROW(DeleteCardAt(l, 0, c), ERangeError);
  EXPECT_THROW(DeleteCardAt(l, 81, c), ERangeError);
  TCardList two = L({C(1, 1), C(2, 2)});
  // Slot 3 exists in the storage but holds no card of this list, so the bound is Count and not the
  // capacity.
  EXPECT_THROW(DeleteCardAt(two, 3, c), ERangeError);  // above Count
  EXPECT_EQ(two.Count, 2);
}

TEST_F(CardListTest, AddPopDeleteRemove) {
  TCardList l = L({C(1, 1), C(2, 1), C(3, 2), C(2, 1), C(8, 4)});
  TCard c;
  // Deleting slot 2 takes the first of the two equal cards and closes the gap, so the other one
  // moves from slot 4 to slot 3. PopCard then takes the last card, and RemoveCard finds the
  // remaining duplicate.
  DeleteCardAt(l, 2, c);
  EXPECT_EQ(c, C(2, 1));
  EXPECT_EQ(V(l), (std::vector<TCard>{C(1, 1), C(3, 2), C(2, 1), C(8, 4)}));
  PopCard(l, c);
  EXPECT_EQ(c, C(8, 4));
  RemoveCard(l, C(2, 1));
  EXPECT_EQ(V(l), (std::vector<TCard>{C(1, 1), C(3, 2)}));
  TCardList m = L({C(4, 1), C(5, 2), C(4, 3)});
  // Removes the value in every suit: the cards in slots 1 and 3 both go, although the list shrinks
  // while it is being searched.
  RemoveValue(m, 4);
  EXPECT_EQ(V(m), (std::vector<TCard>{C(5, 2)}));
}

TEST_F(CardListTest, QueriesOnEmptyAndRepeatedCards) {
  TCardList empty;
  EXPECT_FALSE(HasCard(empty, C(1, 1)));
  EXPECT_FALSE(HasValue(empty, 1));
  // Slots start at 1, which leaves 0 free to mean "not found". Callers must test for it before
  // using the result as a slot.
  EXPECT_EQ(IndexOfCard(empty, C(1, 1)), 0);
  EXPECT_EQ(CountValue(empty, 1), 0);
  EXPECT_EQ(CountSuit(empty, SuitTrump), 0);
  TCardList l = L({C(3, 2), C(1, 1), C(3, 2), C(4, 4)});
  EXPECT_EQ(IndexOfCard(l, C(3, 2)), 3);  // the later slot
  EXPECT_EQ(IndexOfCard(l, C(8, 1)), 0);
  EXPECT_TRUE(HasValue(l, 4));
  EXPECT_EQ(CountValue(l, 3), 2);
}

// Suit counts and filters in three games over the same hand.
TEST_F(CardListTest, SuitFiltersFollowTheTrumps) {
  // countSuit goes by the printed Farbe and includes trumps; countPlain leaves trumps out unless
  // SuitTrump is asked for. kept is what KeepSuit and CopySuit must both deliver, in hand order.
  struct Case {
    int game, suit;
    int countSuit, countPlain;
    std::vector<TCard> kept;
  };
  const std::vector<Case> cases = {
      // Kreuz: Buben and Kreuz are trumps.
      {gtKreuz, FarbeKreuz, 3, 0, {}},
      {gtKreuz, FarbeHerz, 3, 2, {C(Wert10, FarbeHerz), C(WertDame, FarbeHerz)}},
      {gtKreuz, SuitTrump, 4, 4,
       {C(WertBube, FarbeKreuz), C(WertBube, FarbeHerz), C(WertAs, FarbeKreuz), C(Wert7, FarbeKreuz)}},
      // Herz: every Herz card is a trump.
      {gtHerz, FarbeHerz, 3, 0, {}},
      {gtHerz, FarbeKreuz, 3, 2, {C(WertAs, FarbeKreuz), C(Wert7, FarbeKreuz)}},
      // Grand: only the Buben.
      {gtGrand, SuitTrump, 2, 2, {C(WertBube, FarbeKreuz), C(WertBube, FarbeHerz)}},
      {gtGrand, FarbeHerz, 3, 2, {C(Wert10, FarbeHerz), C(WertDame, FarbeHerz)}},
      // Null: no trumps, Buben in their suits.
      {gtNull, FarbeHerz, 3, 3,
       {C(WertBube, FarbeHerz), C(Wert10, FarbeHerz), C(WertDame, FarbeHerz)}},
      {gtNull, SuitTrump, 0, 0, {}},
  };
  for (const Case& k : cases) {
    // Set again for each case, because the end of the loop body puts the global to 0.
    Game.GameType = k.game;
    const TCardList hand = Mixed();
    SCOPED_TRACE(testing::Message() << "game " << k.game << " suit " << k.suit);
    EXPECT_EQ(CountSuit(hand, k.suit), k.countSuit);
    EXPECT_EQ(CountSuitPlain(hand, k.suit), k.countPlain);
    TCardList kept = hand;
    KeepSuit(kept, k.suit);
    EXPECT_EQ(V(kept), k.kept);
    TCardList removed = hand;
    RemoveSuit(removed, k.suit);
    // KeepSuit and RemoveSuit must split the hand with no card lost or counted twice. For Kreuz in
    // a Kreuz game nothing is kept, so all eight cards must survive the removal.
    EXPECT_EQ(removed.Count + kept.Count, hand.Count);
    for (TCard c : k.kept) EXPECT_FALSE(HasCard(removed, c));
    TCardList copy;
    CopySuit(hand, k.suit, copy);
    EXPECT_EQ(V(copy), k.kept);
    // The pure form with the game type as argument agrees.
    Game.GameType = 0;
    // With the global at 0, the right count can only come from the game type passed in.
    EXPECT_EQ(CountSuitPlainIn(hand, k.suit, k.game), k.countPlain);
  }
}

TEST_F(CardListTest, CopiesCarryFlagsAndOutputsMayBeInputs) {
  TCardList a = L({C(1, 1), C(2, 3)});
  a.Voids[4] = true;
  a.Inferred[2][3] = true;
  a.BidLimit = 46;
  TCardList b = L({C(8, 2)});
  b.Voids[1] = true;
  // The result is a's cards followed by b's, with flags and evaluation from a alone; b's own
  // Voids[1] is lost. Writing the output before b has been read would lose its card.
  MergeLists(a, b, b);  // output is an input
  EXPECT_EQ(V(b), (std::vector<TCard>{C(1, 1), C(2, 3), C(8, 2)}));
  EXPECT_TRUE(b.Voids[4]);
  EXPECT_FALSE(b.Voids[1]);
  EXPECT_TRUE(b.Inferred[2][3]);
  EXPECT_EQ(b.BidLimit, 46);

  TCardList c = L({C(5, 1)});
  // A loop running up to the live Count would chase its own additions until the list was full and
  // AddCard threw.
  AddAllCards(c, c);  // appends the cards as they were at the call
  EXPECT_EQ(V(c), (std::vector<TCard>{C(5, 1), C(5, 1)}));

  Game.GameType = gtHerz;
  TCardList d = L({C(1, 3), C(2, 2)});
  d.Voids[6] = true;
  // Filtering in place: the Herz card goes, the Pik card moves down to slot 1, and the flags
  // survive.
  CopySuit(d, FarbePik, d);
  EXPECT_EQ(V(d), (std::vector<TCard>{C(2, 2)}));
  EXPECT_TRUE(d.Voids[6]);

  // A seat is a list: its hand part can be copied and filtered.
  TSpieler seat;
  // Value 4 is the Bube, so this card is a trump in the Herz game still set from above.
  AddCard(seat, C(4, 1));
  seat.Voids[3] = true;
  TCardList e;
  CopySuit(seat, SuitTrump, e);
  EXPECT_EQ(e.Count, 1);
  EXPECT_TRUE(e.Voids[3]);
}

TEST_F(CardListTest, SplitTrumps) {
  Game.GameType = gtPik;
  const TCardList hand = L({C(WertBube, FarbeHerz), C(WertAs, FarbePik), C(Wert7, FarbeHerz),
                            C(Wert9, FarbeKaro)});
  TCardList r;
  // Mode 2 splits by trump, mode 0 by the Farbe digit in the string. The bool chooses the selected
  // cards (true) or the rest (false), so each pair of calls shares out the four cards, in hand
  // order.
  SplitTrumps(hand, 2, "", false, r);  // the non-trump cards
  EXPECT_EQ(V(r), (std::vector<TCard>{C(Wert7, FarbeHerz), C(Wert9, FarbeKaro)}));
  SplitTrumps(hand, 2, "", true, r);
  EXPECT_EQ(V(r), (std::vector<TCard>{C(WertBube, FarbeHerz), C(WertAs, FarbePik)}));
  SplitTrumps(hand, 0, "3", true, r);  // by Farbe, the Herz Bube included
  EXPECT_EQ(V(r), (std::vector<TCard>{C(WertBube, FarbeHerz), C(Wert7, FarbeHerz)}));
  SplitTrumps(hand, 0, "3", false, r);
  EXPECT_EQ(V(r), (std::vector<TCard>{C(WertAs, FarbePik), C(Wert9, FarbeKaro)}));
  SplitTrumps(hand, 1, "3", true, r);  // any other mode selects nothing
  EXPECT_EQ(r.Count, 0);
  SplitTrumps(hand, 1, "3", false, r);
  EXPECT_EQ(r.Count, 4);
}

TEST_F(CardListTest, SortForDisplay) {
  const TCardList five = L({C(WertBube, FarbeHerz), C(Wert10, FarbeKreuz), C(WertAs, FarbeHerz),
                            C(WertBube, FarbePik), C(WertAs, FarbeKreuz)});
  // SortHand reads the global SortKeys as it finds them, so they are put in a known state first.
  SetSortKeys(gtGrand);
  TCardList h = five;
  SortHand(h, gtHerz);
  EXPECT_EQ(V(h), (std::vector<TCard>{C(WertBube, FarbePik), C(WertBube, FarbeHerz),
                                      C(WertAs, FarbeHerz), C(WertAs, FarbeKreuz),
                                      C(Wert10, FarbeKreuz)}));
  h = five;
  SortHand(h, gtNull);
  EXPECT_EQ(V(h), (std::vector<TCard>{C(WertAs, FarbeKreuz), C(Wert10, FarbeKreuz),
                                      C(WertBube, FarbePik), C(WertAs, FarbeHerz),
                                      C(WertBube, FarbeHerz)}));
  // A Null sort leaves the keys in the Grand state.
  EXPECT_EQ(SortKeys[WertBube], 9.0);
  EXPECT_EQ(SortKeys[Wert10], 7.0);
  h = five;
  // No SetSortKeys before this call: it gives the right order only because the Null sort put the
  // Grand keys back.
  SortHand(h, gtGrand);
  EXPECT_EQ(V(h), (std::vector<TCard>{C(WertBube, FarbePik), C(WertBube, FarbeHerz),
                                      C(WertAs, FarbeKreuz), C(Wert10, FarbeKreuz),
                                      C(WertAs, FarbeHerz)}));
}

TEST_F(CardListTest, SortedDeckOrders) {
  TStapel deck;
  FillDeck(deck);
  SetSortKeys(gtGrand);
  TCardList h = deck.List;
  SortHand(h, gtKaro);
  std::vector<TCard> want;
  for (int f = 1; f <= 4; ++f) want.push_back(C(WertBube, f));
  const int plain[7] = {WertAs, Wert10, WertKoenig, WertDame, Wert9, Wert8, Wert7};
  // Karo, the trump suit, comes before the other three, which keep their usual order. The Buben
  // already stand in front and are not repeated in the suits.
  for (int f : {4, 1, 2, 3})
    for (int w : plain) want.push_back(C(w, f));
  EXPECT_EQ(V(h), want);

  h = deck.List;
  SortHand(h, gtNull);
  want.clear();
  // In Null the Bube returns to its suit and the 10 drops to just below it, by key 3.5 between the
  // Bube's 4 and the 9's 3.
  const int null[8] = {WertAs, WertKoenig, WertDame, WertBube, Wert10, Wert9, Wert8, Wert7};
  for (int f = 1; f <= 4; ++f)
    for (int w : null) want.push_back(C(w, f));
  EXPECT_EQ(V(h), want);
}

// The display order written out as the three stable passes it is defined
// by: key, then suit (a Bube never behind another card), then the trump
// suit to the front. The sort must agree with it for every hand.
std::vector<TCard> SortedByPasses(std::vector<TCard> v, int gameType) {
  // Neighbours swap only when the first strictly belongs after the second, so ties keep their
  // order and each pass builds on the one before. Writing i + 1 < size keeps the unsigned bound
  // from wrapping on an empty hand.
  auto passes = [&v](auto after) {
    for (std::size_t p = 1; p < v.size(); ++p)
      for (std::size_t i = 0; i + 1 < v.size(); ++i)
        if (after(v[i], v[i + 1])) std::swap(v[i], v[i + 1]);
  };
  // Indexed by Wert, with entry 0 unused. The Bube's 9 beats the As at 8 and the 10 at 7.
  double key[9] = {0, 1, 2, 3, 9, 5, 6, 7, 8};
  passes([&](TCard a, TCard b) { return key[a.Wert] < key[b.Wert]; });
  if (gameType == gtNull) {
    key[WertBube] = 4;
    key[Wert10] = 3.5;
    passes([&](TCard a, TCard b) { return key[a.Wert] < key[b.Wert]; });
    passes([](TCard a, TCard b) { return a.Farbe > b.Farbe; });
    return v;
  }
  // The first pass has put the Buben in front. Without the exception the Karo Bube (Farbe 4) would
  // fall behind a Kreuz As (Farbe 1); among themselves the Buben still sort by Farbe.
  passes([](TCard a, TCard b) {
    return a.Farbe > b.Farbe && !(a.Wert == WertBube && b.Wert != WertBube);
  });
  // A suit game's number is also its Farbe, so the two can be compared directly. Other game types
  // have no suit to bring forward.
  if (IsSuitGame(gameType))
    passes([gameType](TCard a, TCard b) {
      return b.Farbe == gameType && a.Farbe != gameType && a.Wert != WertBube;
    });
  return v;
}

TEST_F(CardListTest, SortAgreesWithItsPassesForRandomHands) {
  SeedRandom(7);
  for (int round = 0; round < 400; ++round) {
    TStapel deck;
    FillDeck(deck);
    ShuffleCards(deck.List);
    TCardList h;
    // Hand sizes run from 0 to 12, each at least 30 times in 400 rounds, so empty and one-card
    // hands are covered too.
    const int n = round % 13;
    for (int i = 1; i <= n; ++i) AddCard(h, deck.List.Cards[i]);
    for (int g : {gtKreuz, gtPik, gtHerz, gtKaro, gtNull, gtGrand, gtRamsch}) {
      // The passes above always begin with the Grand keys, so the real sort must as well or the
      // two could not be compared.
      SetSortKeys(gtGrand);
      TCardList sorted = h;
      SortHand(sorted, g);
      ASSERT_EQ(V(sorted), SortedByPasses(V(h), g)) << "game " << g << ", " << n << " cards";
    }
  }
  // A card twice (never in a dealt hand, but a list may hold it) keeps both.
  const TCardList twice = L({C(Wert7, FarbeHerz), C(WertBube, FarbePik), C(Wert7, FarbeHerz),
                             C(WertAs, FarbeKreuz)});
  for (int g : {gtHerz, gtNull, gtGrand}) {
    SetSortKeys(gtGrand);
    TCardList sorted = twice;
    SortHand(sorted, g);
    EXPECT_EQ(V(sorted), SortedByPasses(V(twice), g)) << "game " << g;
  }
}

// The first pass uses the keys as they stand: after the Null rank tables a
// Grand sort does not lift the Buben to the front.
TEST_F(CardListTest, SortUsesTheKeysAsTheyStand) {
  SetRankTables(gtNull);
  // The Bube comes first here only through its suit, Kreuz before Herz. The next hand has both
  // cards in Herz, so there the key alone decides: As 8 against Bube 4.
  TCardList h = L({C(WertAs, FarbeHerz), C(WertBube, FarbeKreuz)});
  SortHand(h, gtGrand);
  EXPECT_EQ(V(h), (std::vector<TCard>{C(WertBube, FarbeKreuz), C(WertAs, FarbeHerz)}));
  h = L({C(WertBube, FarbeHerz), C(WertAs, FarbeHerz)});
  SortHand(h, gtGrand);  // Null keys: the As before the Bube
  EXPECT_EQ(V(h), (std::vector<TCard>{C(WertAs, FarbeHerz), C(WertBube, FarbeHerz)}));
  SetSortKeys(gtGrand);
  SortHand(h, gtGrand);
  EXPECT_EQ(V(h), (std::vector<TCard>{C(WertBube, FarbeHerz), C(WertAs, FarbeHerz)}));
}

TEST_F(CardListTest, SortKeysOfNullAndOthers) {
  SetSortKeys(gtNull);
  EXPECT_EQ(SortKeys[Wert10], 3.5);
  EXPECT_EQ(SortKeys[WertBube], 4.0);
  SetSortKeys(gtRamsch);
  EXPECT_EQ(SortKeys[Wert10], 7.0);
  EXPECT_EQ(SortKeys[WertBube], 9.0);
}

TEST_F(CardListTest, RandomIndexAtItsEdges) {
  struct Case { double x; int n, index; };
  const std::vector<Case> cases = {
      {0.0, 1, 1},  {0.999999, 1, 1}, {0.0, 32, 1},  {0.999999, 32, 32},
      // x (n - 0.1) + 0.5 = 1.5 rounds to the even 2; 2.5 rounds to 2.
      {1.0 / 31.9, 32, 2}, {2.0 / 31.9, 32, 2}, {0.5, 2, 1}, {0.6, 2, 2},
  };
  // The 0.1 keeps the top end in range: for n = 32 the sum stays below 32.4 and rounds to 32. At x
  // = 0 the sum is 0.5, which would round to the even 0, yet the index must still be 1.
  for (const Case& k : cases)
    EXPECT_EQ(RandomCardIndex(k.x, k.n), k.index) << k.x << " " << k.n;
}

TEST_F(CardListTest, DrawAndShuffle) {
  TCardList empty;
  // Starts as a non-zero card so the check can tell that the draw overwrote it. Unlike PopCard,
  // drawing from an empty list gives the card {0, 0} and does not throw.
  TCard c{5, 5};
  DrawRandomCard(empty, c);
  EXPECT_EQ(c, (TCard{0, 0}));
  EXPECT_EQ(empty.Count, 0);

  TCardList one = L({C(6, 3)});
  DrawRandomCard(one, c);
  EXPECT_EQ(c, C(6, 3));
  EXPECT_EQ(one.Count, 0);

  SeedRandom(7);
  TStapel deck;
  FillDeck(deck);
  deck.List.Voids[5] = true;
  TCardList shuffled = deck.List;
  ShuffleCards(shuffled);
  ASSERT_EQ(shuffled.Count, 32);
  EXPECT_TRUE(shuffled.Voids[5]);
  std::vector<TCard> a = V(shuffled), b = V(deck.List);
  // A shuffle may in principle return the same order; the fixed seed makes this check repeatable.
  EXPECT_NE(a, b);
  // Farbe is at most 4, so Wert * 10 + Farbe differs for every card: (3, 2) gives 32. Equal sorted
  // lists then mean that no card was lost or doubled.
  auto less = [](TCard x, TCard y) { return x.Wert * 10 + x.Farbe < y.Wert * 10 + y.Farbe; };
  std::sort(a.begin(), a.end(), less);
  std::sort(b.begin(), b.end(), less);
  EXPECT_EQ(a, b);
}

// Shuffling is drawing every card at random, one after the other, in the
// order drawn; for every length, short lists and long ones.
TEST_F(CardListTest, ShuffleIsTheOrderOfRandomDraws) {
  for (int n : {0, 1, 2, 7, 8, 9, 16, 31, 32, 33, 47, 80}) {
    TCardList list;
    for (int i = 1; i <= n; ++i) AddCard(list, C(i, 100 + i));  // every card different
    for (std::uint64_t seed : {1u, 2u, 3u}) {
      SeedRandom(seed);
      TCardList shuffled = list;
      ShuffleCards(shuffled);
      // The same seed replays the same random numbers. A shuffle that used them in another order
      // or number would fail here, even if its result were just as random.
      SeedRandom(seed);
      TCardList rest = list;
      std::vector<TCard> drawn;
      for (int i = 0; i < n; ++i) {
        TCard c;
        DrawRandomCard(rest, c);
        drawn.push_back(c);
      }
      ASSERT_EQ(V(shuffled), drawn) << n << " cards, seed " << seed;
    }
  }
}

TEST_F(CardListTest, SwapAndMake) {
  TCard a, b;
  MakeCard(3, 4, a);
  MakeCard(8, 1, b);
  SwapCards(a, b);
  EXPECT_EQ(a, C(8, 1));
  EXPECT_EQ(b, C(3, 4));
  TSpieler s;
  s.BubbleText = "Geben";
  s.BubbleActive = true;
  s.BubbleText2 = "zwei";
  ResetPlayerRound(s);
  EXPECT_EQ(s.BubbleText, "");
  EXPECT_FALSE(s.BubbleActive);
  // The round reset clears the first bubble text and its active flag but must leave the second
  // text alone.
  EXPECT_EQ(s.BubbleText2, "zwei");
}
