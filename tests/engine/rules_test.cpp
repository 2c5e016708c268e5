// The rules: trumps, the trick rule and the trick winner over every game
// type, legal cards, matadors, multipliers, card points and the tables.
#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>
#include <fstream>
#include <vector>

#include <unistd.h>

#include "engine/unitgame.h"
#include "shell/paths.h"

namespace {
// The value comes first and the suit second. Both are plain ints, so the compiler does not notice
// a swap.
TCard C(int w, int f) { return TCard{w, f}; }

// Cards are appended in the order given, starting at slot 1. For tricks the slot is the seat
// number, so the order of the arguments carries meaning.
TCardList L(std::initializer_list<TCard> cards) {
  TCardList l;
  for (TCard c : cards) AddCard(l, c);
  return l;
}

std::vector<TCard> V(const TCardList& l) {
  std::vector<TCard> v;
  for (int i = 1; i <= l.Count; ++i) v.push_back(l.Cards[i]);
  return v;
}

// A trick by seat, led by seat 1.
TCardList Trick(TCard a, TCard b, TCard c) { return L({a, b, c}); }

// Many rules come in two forms: one takes the game type as an argument, the other reads it from
// Game or GameRecord. The tests run both on the same cases so that the two cannot drift apart.
class RulesTest : public ::testing::Test {
protected:
  void SetUp() override {
    ResetEngineHooks();
    Game.GameType = 0;
    ClearCardList(CurrentTrick);
    // The point table is filled by hand because these tests do not run InitGameTables first; card
    // points would otherwise depend on what another test left behind.
    for (int w = 1; w <= 8; ++w) SkatTables.CardPoints[w] = std::vector<int>{0, 0, 0, 2, 3, 4, 10, 11}[w - 1];
  }
};
}  // namespace

TEST_F(RulesTest, Trumps) {
  // The cases separate three groups: suit games with the Buben and one suit as trumps, Grand and
  // Ramsch with the Buben alone, and Null, overbid or passed games with no trumps.
  struct Case { TCard card; int game; bool trump; };
  const std::vector<Case> cases = {
      {C(WertBube, FarbeHerz), gtKreuz, true},   {C(WertBube, FarbeHerz), gtGrand, true},
      {C(WertBube, FarbeHerz), gtRamsch, true},  {C(WertBube, FarbeHerz), gtNull, false},
      {C(WertAs, FarbeHerz), gtHerz, true},      {C(WertAs, FarbeHerz), gtKreuz, false},
      {C(WertAs, FarbeHerz), gtGrand, false},    {C(Wert7, FarbeKaro), gtKaro, true},
      {C(WertBube, FarbeKaro), gtUeberreizt, false}, {C(WertBube, FarbeKaro), gtEingepasst, false},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(IsTrumpIn(k.card, k.game), k.trump) << k.card.Wert << "/" << k.card.Farbe << " in " << k.game;
    Game.GameType = k.game;
    EXPECT_EQ(IsTrump(k.card), k.trump);
  }
  Game.GameType = gtNull;
  EXPECT_TRUE(IsNullOrRamsch());
  Game.GameType = gtRamsch;
  EXPECT_TRUE(IsNullOrRamsch());
  Game.GameType = gtGrand;
  EXPECT_FALSE(IsNullOrRamsch());
}

// The trick rule as one table: lead, follow, trump, the Buben order.
TEST_F(RulesTest, TakesOverEveryGameType) {
  // Card a is the later one and b the card it has to beat. The relation is not symmetric: between
  // two different plain suits neither card takes the other, so the earlier one stays on top.
  struct Case { int game; TCard a, b; bool takes; };
  const std::vector<Case> cases = {
      // Plain suits in a suit game.
      {gtHerz, C(WertKoenig, FarbePik), C(Wert10, FarbePik), false},
      {gtHerz, C(WertAs, FarbePik), C(Wert10, FarbePik), true},
      {gtHerz, C(WertAs, FarbeKreuz), C(Wert10, FarbePik), false},  // other plain suit
      {gtHerz, C(Wert7, FarbeHerz), C(WertAs, FarbePik), true},     // trump on plain
      {gtHerz, C(WertAs, FarbePik), C(Wert7, FarbeHerz), false},    // plain on trump
      {gtHerz, C(Wert10, FarbeHerz), C(WertKoenig, FarbeHerz), true},
      {gtHerz, C(WertAs, FarbeHerz), C(WertBube, FarbeKaro), false},  // Bube over As
      {gtHerz, C(WertBube, FarbeKaro), C(WertAs, FarbeHerz), true},
      {gtHerz, C(WertBube, FarbeKreuz), C(WertBube, FarbePik), true},
      {gtHerz, C(WertBube, FarbeKaro), C(WertBube, FarbeHerz), false},
      {gtKreuz, C(Wert9, FarbeKreuz), C(Wert8, FarbeKreuz), true},
      // Grand: only Buben are trumps.
      {gtGrand, C(WertBube, FarbePik), C(WertBube, FarbeKaro), true},
      {gtGrand, C(Wert7, FarbeKreuz), C(WertBube, FarbeKaro), false},
      {gtGrand, C(Wert10, FarbeKreuz), C(WertKoenig, FarbeKreuz), true},
      {gtGrand, C(WertBube, FarbeKaro), C(WertAs, FarbeKreuz), true},
      // Null: no trumps, the 10 between 9 and Bube.
      {gtNull, C(WertBube, FarbeHerz), C(Wert10, FarbeHerz), true},
      {gtNull, C(Wert10, FarbeHerz), C(Wert9, FarbeHerz), true},
      {gtNull, C(Wert10, FarbeHerz), C(WertBube, FarbeHerz), false},
      {gtNull, C(WertDame, FarbeHerz), C(WertBube, FarbeHerz), true},
      {gtNull, C(WertBube, FarbeKreuz), C(Wert7, FarbeHerz), false},
      // Ramsch: the trick rule is not reversed.
      {gtRamsch, C(WertBube, FarbeKreuz), C(WertBube, FarbeKaro), true},
      {gtRamsch, C(WertBube, FarbeKaro), C(WertBube, FarbeKreuz), false},
      {gtRamsch, C(WertAs, FarbeHerz), C(Wert7, FarbeHerz), true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "game " << k.game << " a " << k.a.Wert << "/" << k.a.Farbe
                                    << " b " << k.b.Wert << "/" << k.b.Farbe);
    EXPECT_EQ(TakesIn(k.a, k.b, k.game), k.takes);
    // Takes has no game argument and reads the type from Game, so it must be set before the call.
    Game.GameType = k.game;
    EXPECT_EQ(Takes(k.a, k.b), k.takes);
  }
}

TEST_F(RulesTest, TrickWinner) {
  // The cards are stored by seat, not by order of play; first says who led. In the Kreuz case led
  // by seat 3, the Herz 10 is beaten by seat 1's As and then trumped by seat 2's Kreuz 7.
  struct Case { int game; TCardList trick; int first, winner; };
  const std::vector<Case> cases = {
      // Seat 1 leads the Pik 10; König and Kreuz As do not take it.
      {gtHerz, Trick(C(Wert10, FarbePik), C(WertKoenig, FarbePik), C(WertAs, FarbeKreuz)), 1, 1},
      {gtHerz, Trick(C(Wert10, FarbePik), C(WertKoenig, FarbePik), C(Wert7, FarbeHerz)), 1, 3},
      {gtGrand, Trick(C(WertBube, FarbeKaro), C(Wert7, FarbeKreuz), C(WertBube, FarbePik)), 1, 3},
      {gtNull, Trick(C(Wert10, FarbeHerz), C(WertBube, FarbeHerz), C(Wert9, FarbeHerz)), 1, 2},
      // Seat 3 leads: the order of play is 3, 1, 2.
      {gtKreuz, Trick(C(WertAs, FarbeHerz), C(Wert7, FarbeKreuz), C(Wert10, FarbeHerz)), 3, 2},
      {gtKreuz, Trick(C(Wert7, FarbeHerz), C(Wert8, FarbeHerz), C(Wert10, FarbeHerz)), 3, 3},
      // Seat 2 leads; seat 1's higher card comes last and takes.
      {gtPik, Trick(C(WertAs, FarbeKaro), C(Wert9, FarbeKaro), C(Wert10, FarbeKaro)), 2, 1},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(TrickWinnerIn(k.trick, k.first, k.game), k.winner) << k.game << " first " << k.first;
    Game.GameType = k.game;
    // The form with one argument reads the table from TrickCards, while the other form gets the
    // trick passed in. Both take the game type from Game.
    TrickCards = k.trick;
    EXPECT_EQ(TrickWinner(k.first), k.winner);
    EXPECT_EQ(TrickWinner(k.trick, k.first), k.winner);
  }
  // A leading seat outside 1 to 3 raises an error instead of yielding a winner.
  EXPECT_THROW(TrickWinner(0), ERangeError);
  EXPECT_THROW(TrickWinner(4), ERangeError);
}

TEST_F(RulesTest, LegalCards) {
  // The two result lists differ when the hand cannot follow: following is then empty, while legal
  // falls back to the whole hand. With nothing led, both hold the whole hand.
  struct Case { int game; TCard led; TCardList hand; std::vector<TCard> legal, following; };
  const TCardList herzNoBube = L({C(Wert7, FarbeHerz), C(WertAs, FarbeKreuz), C(Wert9, FarbePik)});
  // The Karo Bube shows where a Bube belongs: a Karo lead in Herz or Grand does not call for it,
  // but in Null it is an ordinary Karo card and must be played.
  const TCardList withBube = L({C(WertBube, FarbeKaro), C(WertAs, FarbeKreuz), C(Wert9, FarbePik)});
  const TCardList noKreuz = L({C(Wert7, FarbeHerz), C(Wert9, FarbePik)});
  const std::vector<Case> cases = {
      // A led Bube in a Herz game asks for trumps: the Herz card.
      {gtHerz, C(WertBube, FarbePik), herzNoBube, {C(Wert7, FarbeHerz)}, {C(Wert7, FarbeHerz)}},
      // Buben belong to the trumps, not to their suit.
      {gtHerz, C(Wert10, FarbeKaro), withBube, V(withBube), {}},
      {gtHerz, C(Wert10, FarbeHerz), withBube, {C(WertBube, FarbeKaro)}, {C(WertBube, FarbeKaro)}},
      {gtGrand, C(WertBube, FarbeHerz), withBube, {C(WertBube, FarbeKaro)}, {C(WertBube, FarbeKaro)}},
      {gtGrand, C(Wert7, FarbeKaro), withBube, V(withBube), {}},
      // In Null the Bube follows its own suit.
      {gtNull, C(Wert7, FarbeKaro), withBube, {C(WertBube, FarbeKaro)}, {C(WertBube, FarbeKaro)}},
      // Void in the led suit: anything.
      {gtGrand, C(WertKoenig, FarbeKreuz), noKreuz, V(noKreuz), {}},
      // Nothing led: the whole hand.
      {gtKreuz, C(0, 0), noKreuz, V(noKreuz), V(noKreuz)},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "game " << k.game << " led " << k.led.Wert << "/" << k.led.Farbe);
    TCardList out;
    PlayableCardsIn(k.hand, k.led, k.game, out);
    EXPECT_EQ(V(out), k.legal);
    FollowingCardsIn(k.hand, k.led, k.game, out);
    EXPECT_EQ(V(out), k.following);

    // The game's forms read the led card from CurrentTrick.
    Game.GameType = k.game;
    ClearCardList(CurrentTrick);
    // A led value of 0 means that no card is on the table, which the game's forms recognise by an
    // empty CurrentTrick.
    if (k.led.Wert != 0) AddCard(CurrentTrick, k.led);
    // AddAllCards appends, so the previous case's hand has to be removed first.
    ClearCardList(Players[2]);
    AddAllCards(Players[2], k.hand);
    SeatPlayableCards(2, out);
    EXPECT_EQ(V(out), k.legal);
    SeatFollowingCards(2, out);
    EXPECT_EQ(V(out), k.following);
    PlayableCards(k.hand, out);
    EXPECT_EQ(V(out), k.legal);

    // The single-card test agrees with the list for every card of the deck.
    for (int w = 1; w <= 8; ++w)
      for (int f = 1; f <= 4; ++f) {
        const bool listed = std::find(k.legal.begin(), k.legal.end(), C(w, f)) != k.legal.end();
        // All 32 cards are tried, including those the hand does not hold; the single-card test
        // must refuse these too.
        EXPECT_EQ(IsPlayableIn(k.hand, C(w, f), k.led, k.game), listed) << w << "/" << f;
      }
  }
  TCardList out;
  EXPECT_THROW(SeatPlayableCards(0, out), ERangeError);
}

TEST_F(RulesTest, Matadors) {
  // The Buben from highest to lowest, in suit order 1 to 4: Kreuz, Pik, Herz, Karo. Matadors are
  // counted down this row and then on through the trump suit from the As.
  const TCard KB = C(WertBube, 1), PB = C(WertBube, 2), HB = C(WertBube, 3), CB = C(WertBube, 4);
  // n is the length of the unbroken run from the Kreuz Bube, held if with is true and missing
  // otherwise. A hand with only the Herz Bube lacks the Kreuz and Pik Bube, so it is without 2.
  struct Case { int game; TCardList hand; int n; bool with; };
  const std::vector<Case> cases = {
      {gtKreuz, L({KB, PB, HB, CB, C(8, 1), C(7, 1), C(6, 1), C(5, 1), C(3, 1)}), 9, true},
      {gtKreuz, L({PB, C(8, 1)}), 1, false},
      {gtKreuz, L({C(3, 1), C(2, 2)}), 8, false},  // ohne 8: no Bube, no As to Dame
      {gtKreuz, L({KB}), 1, true},
      {gtKreuz, L({KB, PB}), 2, true},
      {gtKreuz, L({KB, PB, HB}), 3, true},
      {gtKreuz, L({KB, PB, HB, CB}), 4, true},
      {gtKreuz, L({HB}), 2, false},
      {gtKreuz, L({CB}), 3, false},
      {gtKreuz, L({C(8, 1)}), 4, false},
      // All eleven trumps.
      {gtHerz, L({KB, PB, HB, CB, C(8, 3), C(7, 3), C(6, 3), C(5, 3), C(3, 3), C(2, 3), C(1, 3)}), 11, true},
      // Without all eleven: a hand with no trump at all.
      {gtHerz, L({C(8, 1), C(7, 2)}), 11, false},
      // Grand counts only the Buben.
      {gtGrand, L({KB, PB, HB, CB, C(8, 1)}), 4, true},
      {gtGrand, L({C(8, 1)}), 4, false},
      {gtGrand, L({KB, HB}), 1, true},
      {gtGrand, L({HB, CB}), 2, false},
  };
  for (const Case& k : cases) {
    // Preset to the wrong answer, so the check fails if CountMatadors leaves its output parameter
    // untouched.
    bool with = !k.with;
    EXPECT_EQ(CountMatadors(k.hand, with, k.game), k.n) << "case with n " << k.n;
    EXPECT_EQ(with, k.with) << "case with n " << k.n;
  }
}

TEST_F(RulesTest, Multiplier) {
  // Kreuz and Pik Bube without the Herz Bube are "with 2". Adding one for the game gives 3, the
  // smallest multiplier in the table, and Hand makes it 4.
  const TCardList twoMit = L({C(WertBube, 1), C(WertBube, 2)});
  struct Case { int game; bool hand; TAnnounceLevel level; int m; };
  // The same level can count differently with Hand: Schwarz adds 2 to the plain 3 and gives 5, but
  // adds 3 to the 4 of a Hand game and gives 7. Announced levels occur only in Hand games here.
  const std::vector<Case> cases = {
      {gtGrand, true, alSchwarz, 7},  // 2 + 1 + 1 + 2 + 1
      {gtGrand, false, alSchwarz, 5},
      {gtGrand, false, alNormal, 3},
      {gtGrand, true, alNormal, 4},
      {gtGrand, false, alSchneider, 4},
      {gtGrand, true, alSchneiderAngesagt, 6},
      {gtGrand, true, alSchwarzAngesagt, 8},
      {gtGrand, true, alOffen, 9},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(GameMultiplierIn(twoMit, k.game, k.hand, k.level), k.m) << int(k.level) << k.hand;
    // The short form reads type, Hand and level from GameRecord and not from Game, so all three
    // are set before the call.
    GameRecord.GameType = k.game;
    GameRecord.Hand = k.hand;
    GameRecord.Level = k.level;
    EXPECT_EQ(GameMultiplier(twoMit), k.m);
  }
}

TEST_F(RulesTest, CardPoints) {
  TStapel deck;
  FillDeck(deck);
  EXPECT_EQ(HandPoints(deck.List), 120);
  EXPECT_EQ(PointSum(deck.List), 120);
  EXPECT_EQ(HandPoints(TCardList{}), 0);
  // As 11, 10 and Bube 2 make 23; the suit plays no part in the points.
  EXPECT_EQ(HandPoints(L({C(WertAs, 1), C(Wert10, 2), C(WertBube, 3)})), 23);
  // Values outside 1 to 8 raise an error instead of reading past the point table or counting as
  // zero.
  EXPECT_THROW(HandPoints(L({C(9, 1)})), ERangeError);
  EXPECT_THROW(HandPoints(L({C(0, 1)})), ERangeError);
}

TEST_F(RulesTest, BidTable) {
  const std::vector<int> want = {18, 20, 22, 23, 24, 27, 30, 33, 35, 36, 40, 44, 45, 46, 48,
                                 50, 54, 55, 60, 63, 66, 70, 72, 77, 80, 81, 84, 88, 90, 96,
                                 99, 100, 108, 110, 117, 120, 121, 126, 130, 132, 135, 140, 143, 144, 150,
                                 153, 154, 156, 160, 162, 165, 168, 170, 176, 180, 187, 192, 198, 204, 216};
  // A Grand at 24 or at 20 must lead to the same list of bids, since the players' steps should not
  // change with that option. Only the base value for the Grand differs.
  for (int grand : {24, 20}) {
    // A position left over from an earlier bidding; building the table has to set it back to 0.
    SkatTables.NextBid = 7;
    BuildBidTable(grand);
    ASSERT_EQ(SkatTables.BidCount, 60);
    std::vector<int> got;
    for (int i = 1; i <= SkatTables.BidCount; ++i) got.push_back(SkatTables.BidValues[i]);
    // The list is ascending and free of duplicates: 36 is both 4 times 9 and 3 times 12, yet it
    // appears once.
    EXPECT_EQ(got, want);
    // The slots behind the last bid have to be zero, also on the second pass, which builds over an
    // already filled table.
    for (int i = 61; i <= 200; ++i) EXPECT_EQ(SkatTables.BidValues[i], 0) << i;
    EXPECT_EQ(SkatTables.NextBid, 0);
    EXPECT_EQ(GameBaseValues[gtGrand], grand);
  }
}

TEST_F(RulesTest, RankTablesAndSortKeys) {
  // The ranks are listed by card value from 7 to As. In Null the 10 gets rank 5, between the 9
  // with 6 and the Bube with 4, although its card value is 7.
  struct Case { int game; std::vector<int> ranks; double bubeKey; };
  const std::vector<Case> cases = {
      {gtKreuz, {1, 2, 3, 4, 5, 6, 7, 8}, 9.0},
      {gtGrand, {1, 2, 3, 4, 5, 6, 7, 8}, 9.0},
      {gtRamsch, {8, 7, 6, 5, 4, 3, 2, 1}, 9.0},
      {gtNull, {8, 7, 6, 4, 3, 2, 5, 1}, 4.0},
      {gtEingepasst, {8, 7, 6, 4, 3, 2, 5, 1}, 9.0},
  };
  for (const Case& k : cases) {
    SetRankTables(k.game);
    std::vector<int> got;
    for (int w = 1; w <= 8; ++w) got.push_back(SkatTables.CardRank[w]);
    EXPECT_EQ(got, k.ranks) << k.game;
    // A key of 9 lifts the Bube above the As in the sorting, as suits a trump. In Null it keeps
    // its plain value of 4 and stays inside its suit.
    EXPECT_EQ(SortKeys[WertBube], k.bubeKey) << k.game;
  }
}

TEST_F(RulesTest, InitGameTablesBuildsTablesAndEmptiesTheProtocol) {
  namespace fs = std::filesystem;
  // The process id in the folder name keeps test runs at the same time from sharing one protocol
  // file.
  const fs::path dir = fs::temp_directory_path() / ("engine_rules_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  // DataDir is global and is pointed at the temporary folder, so the old value is kept to be put
  // back at the end.
  const std::string saved = DataDir;
  DataDir = dir.string();
  { std::ofstream(dir / "protokoll.txt") << "old contents"; }
  bool rulesReset = false;
  Hooks.ResetRuleTables = [&] { rulesReset = true; };

  InitGameTables();
  EXPECT_TRUE(rulesReset);
  // ASSERT rather than EXPECT: without an open file the write below makes no sense.
  ASSERT_NE(ProtocolFile, nullptr);
  // The file held text before the call, so a size of 0 shows that opening it at start empties it
  // and does not append.
  EXPECT_EQ(fs::file_size(dir / "protokoll.txt"), 0u);
  WriteProtocol("zeile\r\n");
  // Five letters plus CR and LF make 7 bytes. The size is read while the file is still open, so
  // WriteProtocol must pass its text on at once and not leave it in a buffer.
  EXPECT_EQ(fs::file_size(dir / "protokoll.txt"), 7u);
  CloseProtocolFile();
  EXPECT_EQ(ProtocolFile, nullptr);

  EXPECT_EQ(SkatTables.BidCount, 60);
  // The literal is split because a hex escape takes in as many hex digits as follow; the "be" of
  // "berreizt" would otherwise become part of the character code.
  EXPECT_EQ(GameNames[0], "\xDC" "berreizt");  // CP1252
  EXPECT_EQ(GameNames[gtGrand], "Grand");
  EXPECT_EQ(GameNames[gtRamsch], "Ramsch");
  // The game type numbers have a gap between the suit games and the later types; the names in it
  // stay empty.
  EXPECT_EQ(GameNames[5], "");
  EXPECT_EQ(ValueNames[WertKoenig], "K\xF6nig");
  EXPECT_EQ(ValueNames[Wert10], "10");
  EXPECT_EQ(DoublingNames[3], "Hirsch");
  EXPECT_EQ(LevelNames[2], "Schneider angesagt");
  EXPECT_EQ(LevelNames[5], "Offen");
  const std::vector<std::pair<int, int>> bases = {{1, 12}, {2, 11}, {3, 10}, {4, 9}, {10, 23}, {11, 24}, {12, 0}};
  for (auto [t, v] : bases) EXPECT_EQ(GameBaseValues[t], v) << t;
  // After start the ranks equal the card values, the same table that SetRankTables builds for a
  // suit game or Grand.
  for (int w = 1; w <= 8; ++w) EXPECT_EQ(SkatTables.CardRank[w], w);
  EXPECT_EQ(SkatTables.CardPoints[Wert10], 10);

  // A folder that cannot hold the file raises at start.
  DataDir = (dir / "missing" / "deeper").string();
  EXPECT_ANY_THROW(InitGameTables());
  // The global path is put back before the folder disappears, so that it does not point to a
  // removed directory.
  DataDir = saved;
  fs::remove_all(dir);
}
