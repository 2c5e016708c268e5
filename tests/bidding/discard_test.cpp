// The discard: the computer's heuristic, the human's picks, the remote
// seat's cards, and the Drücken step that lays them away.
#include <set>

#include "driver.h"
#include "players/discard.h"
#include "shell/options.h"

using namespace btest;

namespace {

constexpr int K = FarbeKreuz, P = FarbePik, H = FarbeHerz, R = FarbeKaro;

class DiscardTest : public TableTest {
protected:
  void SetGame(int t) {
    Game.GameType = t;
    SetRankTables(t);
  }
  TSpieler Hand(const TCardList& cards, int kind = skComputer, int no = 1) {
    TSpieler s;
    static_cast<TCardList&>(s) = cards;
    s.Kind = static_cast<std::uint8_t>(kind);
    s.SeatNo = no;
    s.PlannedGame = Game.GameType;
    return s;
  }
  static std::set<std::pair<int, int>> AsSet(const TCardList& l) {
    std::set<std::pair<int, int>> s;
    for (int i = 1; i <= l.Count; ++i) s.insert({l.Cards[i].Wert, l.Cards[i].Farbe});
    return s;
  }
};

}  // namespace

TEST_F(DiscardTest, ShortSuitsGoFirst) {
  SetGame(gtHerz);
  // Only short suits: a blank Kreuz 10 and a blank Pik König; Karo has three.
  TSpieler a = Hand(List({C(WertBube, K), C(WertBube, P), C(WertAs, H), C(Wert10, H), C(WertKoenig, H),
                          C(WertDame, H), C(Wert9, H), C(Wert10, K), C(WertKoenig, P), C(WertAs, R),
                          C(Wert10, R), C(WertKoenig, R)}));
  TCardList d = ChooseDiscard(a, false);
  ASSERT_EQ(d.Count, 2);
  EXPECT_EQ(d.Cards[1], C(WertKoenig, P));  // the suit with a 10 goes behind
  EXPECT_EQ(d.Cards[2], C(Wert10, K));

  // A blank As is no short suit in a suit game; the shorter suit goes first.
  TSpieler b = Hand(List({C(WertBube, K), C(WertBube, P), C(WertBube, H), C(WertBube, R), C(WertAs, H),
                          C(Wert10, H), C(WertKoenig, H), C(WertDame, H), C(WertAs, K), C(Wert7, P),
                          C(Wert8, P), C(Wert9, R)}));
  d = ChooseDiscard(b, false);
  ASSERT_EQ(d.Count, 2);
  EXPECT_EQ(d.Cards[1], C(Wert9, R));
  EXPECT_EQ(d.Cards[2], C(Wert7, P));
  // Sent to the other machines as Farbe, Wert, Farbe, Wert.
  ASSERT_EQ(rec.sent.size(), 8u);
  EXPECT_EQ(rec.sent[4].number, R);
  EXPECT_EQ(rec.sent[5].number, Wert9);
  EXPECT_EQ(rec.sent[6].number, P);
  EXPECT_EQ(rec.sent[7].number, Wert7);
  EXPECT_EQ(rec.sent[7].label, "Dr\xFC" "cken");
  // hintOnly sends nothing.
  ChooseDiscard(b, true);
  EXPECT_EQ(rec.sent.size(), 8u);
}

TEST_F(DiscardTest, NullCountsABlankAsAsShortButNotALowCard) {
  SetGame(gtNull);
  TSpieler a = Hand(List({C(WertAs, K), C(Wert7, P), C(Wert7, H), C(Wert8, H), C(Wert9, H), C(Wert10, H),
                          C(WertBube, H), C(WertDame, H), C(Wert7, R), C(Wert8, R), C(Wert9, R),
                          C(WertKoenig, R)}));
  a.NullLosers = 0;
  TCardList d = ChooseDiscard(a, true);
  ASSERT_EQ(d.Count, 2);
  EXPECT_EQ(d.Cards[1], C(WertAs, K));
  EXPECT_NE(d.Cards[2], C(Wert7, P));
}

TEST_F(DiscardTest, OneNonTrumpGoesWithTheSmallestOfTheRest) {
  SetGame(gtHerz);
  TSpieler a = Hand(List({C(WertBube, K), C(WertBube, P), C(WertBube, H), C(WertBube, R), C(WertAs, H),
                          C(Wert10, H), C(WertKoenig, H), C(WertDame, H), C(Wert9, H), C(Wert8, H),
                          C(Wert7, H), C(Wert7, K)}));
  TCardList d = ChooseDiscard(a, true);
  ASSERT_EQ(d.Count, 2);
  EXPECT_EQ(d.Cards[1], C(Wert7, K));
  EXPECT_NE(d.Cards[2], d.Cards[1]);
  EXPECT_TRUE(IsTrump(d.Cards[2]));
}

TEST_F(DiscardTest, EveryHandLaysAwayTwoDifferentCardsOfItsOwn) {
  // Random hands of every game; a Null plan's losers replace the choice.
  for (int seed = 1; seed <= 300; ++seed) {
    SCOPED_TRACE(seed);
    SeedRandom(static_cast<std::uint64_t>(seed));
    TStapel deck;
    FillDeck(deck);
    ShuffleCards(deck.List);
    TCardList cards;
    for (int i = 1; i <= 12; ++i) AddCard(cards, deck.List.Cards[i]);
    const int games[] = {gtKreuz, gtPik, gtHerz, gtKaro, gtGrand, gtNull};
    SetGame(games[seed % 6]);
    TSpieler s = Hand(cards);
    if (Game.GameType == gtNull) {
      s.NullLosers = seed % 3;
      s.NullDiscard[1] = cards.Cards[1 + seed % 12];
      s.NullDiscard[2] = cards.Cards[1 + (seed + 5) % 12];
    }
    const TCardList d = ChooseDiscard(s, true);
    ASSERT_TRUE(IsLegalDiscard(s, d));
    if (Game.GameType == gtNull && s.NullLosers == 2)
      EXPECT_EQ(AsSet(d), AsSet(List({s.NullDiscard[1], s.NullDiscard[2]})));
    if (Game.GameType == gtNull && s.NullLosers == 1) EXPECT_TRUE(HasCard(d, s.NullDiscard[1]));
  }
}

TEST_F(DiscardTest, NullLosersNotInTheHandAreNotLaidAway) {
  SetGame(gtNull);
  TSpieler a = Hand(List({C(WertAs, K), C(Wert7, P), C(Wert7, H), C(Wert8, H), C(Wert9, H), C(Wert10, H),
                          C(WertBube, H), C(WertDame, H), C(Wert7, R), C(Wert8, R), C(Wert9, R),
                          C(WertKoenig, R)}));
  a.NullLosers = 2;
  a.NullDiscard[1] = C(WertAs, P);  // went elsewhere in a pushing round
  a.NullDiscard[2] = C(0, 0);
  EXPECT_TRUE(IsLegalDiscard(a, ChooseDiscard(a, true)));
}

TEST_F(DiscardTest, DrueckenStepOfAComputerDeclarer) {
  SetGame(gtHerz);
  TStapel deck;
  FillDeck(deck);
  TCardList h1, h2, h3, skat;
  for (int i = 1; i <= 32; ++i) AddCard(i <= 12 ? h1 : i <= 22 ? h2 : i <= 32 ? h3 : skat, deck.List.Cards[i]);
  SetHands(h1, h2, h3, TCardList{});
  InstallPlayers();
  Game.Declarer = 1;
  GameState = gsDruecken;
  const TCardList before = Players[1];
  Game.Step();
  EXPECT_EQ(GameState, gsDeclaration);
  EXPECT_EQ(DeclareStep, 0);
  EXPECT_EQ(Players[1].Count, 10);
  ASSERT_EQ(Skat.Count, 2);
  for (int k = 1; k <= 2; ++k) {
    EXPECT_TRUE(HasCard(before, Skat.Cards[k]));
    EXPECT_FALSE(HasCard(Players[1], Skat.Cards[k]));
  }
  // Two cards fly to the skat face down, the other ten close the gaps.
  ASSERT_EQ(rec.moves.size(), 12u);
  EXPECT_EQ(rec.moves[0].toPlace, cpSkat);
  EXPECT_EQ(rec.moves[0].toIndex, 1);
  EXPECT_EQ(rec.moves[1].toIndex, 2);
  for (const Move& m : rec.moves) EXPECT_TRUE(m.concealed);
  for (std::size_t i = 2; i < rec.moves.size(); ++i) {
    EXPECT_EQ(rec.moves[i].fromPlace, cpLeftHand);
    EXPECT_EQ(rec.moves[i].toPlace, cpLeftHand);
    EXPECT_LE(rec.moves[i].toIndex, 10);
  }
}

TEST_F(DiscardTest, HumanPicksTakesBackAndConfirms) {
  SetGame(gtGrand);
  TStapel deck;
  FillDeck(deck);
  TCardList h1, h2, h3;
  for (int i = 1; i <= 32; ++i) AddCard(i <= 10 ? h1 : i <= 20 ? h2 : h3, deck.List.Cards[i]);
  SetHands(h1, h2, h3, TCardList{});
  SetKinds(skHuman);
  InstallPlayers();
  GameOptions.HintsOn = true;
  GameOptions.SuggestCard = true;
  Skat.Cards[1].Wert = Skat.Cards[2].Wert = 0;  // the skat was taken up
  Game.Declarer = 3;
  GameState = gsDruecken;
  const TCardList start = Players[3];
  const TCard c5 = start.Cards[5], c12 = start.Cards[12], c2 = start.Cards[2];
  // 5 in, "Ja" with one card (refused), back out, 2 in, 14 (empty place:
  // refused), 12 in, 3 (skat full: refused), "Ja".
  human.picks = {5, 0, 13, 2, 14, 1, 3, 0};
  Game.Step();
  EXPECT_EQ(GameState, gsDeclaration);
  EXPECT_FALSE(rec.discardBarOpen);
  EXPECT_EQ(Players[3].Count, 10);
  ASSERT_EQ(Skat.Count, 2);
  EXPECT_FALSE(HasCard(Players[3], Skat.Cards[1]));
  EXPECT_FALSE(HasCard(Players[3], Skat.Cards[2]));
  EXPECT_TRUE(HasCard(Skat, c2));
  EXPECT_FALSE(HasCard(Skat, c5));
  (void)c12;
  // "Ja" is enabled only with two cards in the skat; the hint marks a hand
  // slot until then, after that the focus goes to "Ja".
  ASSERT_EQ(rec.discardPasses.size(), 8u);
  const bool enabled[] = {false, false, false, false, false, false, true, true};
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(rec.discardPasses[i].confirmEnabled, enabled[i]) << i;
    EXPECT_EQ(rec.discardPasses[i].focusConfirm, enabled[i]) << i;
    if (!enabled[i]) {
      EXPECT_GE(rec.discardPasses[i].hintSlot, 1) << i;
    }
  }
  // The human's skat is laid aside face down.
  ASSERT_FALSE(rec.moves.empty());
  EXPECT_EQ(rec.moves.back().toPlace, cpSkatHidden);
  EXPECT_FALSE(rec.moves.back().concealed);
  EXPECT_TRUE(rec.moves.back().noSpin);
  ExpectWholeDeck();
}

TEST_F(DiscardTest, NoBubePushedUnlessAllowed) {
  SetGame(gtRamsch);
  GameRecord.Schieben = true;
  GameOptions.PushJacksAllowed = false;
  TSpieler s = Hand(List({C(WertBube, K), C(Wert7, H), C(Wert8, H)}), skHuman, 3);
  ClearCardList(Skat);
  EXPECT_FALSE(DiscardPickAllowed(s, 1));
  EXPECT_TRUE(DiscardPickAllowed(s, 2));
  EXPECT_FALSE(DiscardPickAllowed(s, 4));   // no card in that slot
  EXPECT_FALSE(DiscardPickAllowed(s, 13));  // nothing in the skat
  EXPECT_FALSE(IsLegalDiscard(s, List({C(WertBube, K), C(Wert7, H)})));
  GameOptions.PushJacksAllowed = true;
  EXPECT_TRUE(DiscardPickAllowed(s, 1));
  EXPECT_TRUE(IsLegalDiscard(s, List({C(WertBube, K), C(Wert7, H)})));
  // The computer's heuristic keeps its Buben too.
  GameOptions.PushJacksAllowed = false;
  for (int seed = 1; seed <= 50; ++seed) {
    SeedRandom(static_cast<std::uint64_t>(seed));
    TStapel deck;
    FillDeck(deck);
    ShuffleCards(deck.List);
    TCardList cards;
    for (int i = 1; i <= 12; ++i) AddCard(cards, deck.List.Cards[i]);
    TSpieler c = Hand(cards);
    EXPECT_TRUE(IsLegalDiscard(c, ChooseDiscard(c, true))) << seed;
  }
}

TEST_F(DiscardTest, RemoteDiscardIsCheckedAgainstTheHand) {
  SetGame(gtKreuz);
  TStapel deck;
  FillDeck(deck);
  TCardList h1, h2, h3;
  for (int i = 1; i <= 32; ++i) AddCard(i <= 10 ? h1 : i <= 22 ? h2 : h3, deck.List.Cards[i]);
  SetHands(h1, h2, h3, TCardList{});
  Players[2].Kind = skRemote;
  InstallPlayers();
  Game.Declarer = 2;
  GameState = gsDruecken;
  const TCard own = Players[2].Cards[3];
  const TCard foreign = Players[1].Cards[1];
  // A card of another hand, then the same card twice: refused, nothing moves.
  rec.remote = {{false, own.Farbe}, {false, own.Wert}, {false, foreign.Farbe}, {false, foreign.Wert},
                {false, own.Farbe}, {false, own.Wert}, {false, own.Farbe}, {false, own.Wert}};
  Game.Step();
  Game.Step();
  EXPECT_EQ(GameState, gsDruecken);
  EXPECT_EQ(Players[2].Count, 12);
  EXPECT_EQ(Skat.Count, 0);
  EXPECT_TRUE(rec.moves.empty());
  const TCard other = Players[2].Cards[7];
  rec.remote = {{false, own.Farbe}, {false, own.Wert}, {false, other.Farbe}, {false, other.Wert}};
  Game.Step();
  EXPECT_EQ(GameState, gsDeclaration);
  EXPECT_EQ(Players[2].Count, 10);
  EXPECT_TRUE(HasCard(Skat, own));
  EXPECT_TRUE(HasCard(Skat, other));
  EXPECT_TRUE(rec.sent.empty());  // nothing goes back for a remote seat
}
