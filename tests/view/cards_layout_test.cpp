// Where each card lies: the poses of every place in both layouts, which side
// is shown, and which cards the human may pick.
#include <gtest/gtest.h>

#include "engine/unitgame.h"
#include "shell/Unit1.h"
#include "shell/options.h"
#include "view/cards.h"
#include "view/glunit.h"

namespace {

TCardList Hand(std::initializer_list<TCard> cards) {
  TCardList l;
  for (TCard c : cards) AddCard(l, c);
  return l;
}

// Ten different cards of one seat.
void GiveTen(int seat, int farbe) {
  ClearCardList(Players[seat]);
  for (int w = 1; w <= 8; ++w) AddCard(Players[seat], TCard{w, farbe});
  AddCard(Players[seat], TCard{WertBube, farbe % 4 + 1});
  AddCard(Players[seat], TCard{WertAs, farbe % 4 + 1});
}

class CardLayout : public ::testing::Test {
protected:
  void SetUp() override {
    GameState = gsTrickPlay;
    ShowAllCards = false;
    Game.Declarer = 1;
    Game.GameType = gtGrand;
    GameRecord = TGameRecord{};
    DisplayOptions.CardLayout = true;
    CardMoves.Count = 0;
    MovesPlaying = false;
    for (int s = 1; s <= 3; ++s) GiveTen(s, s);
    Skat = Hand({{Wert7, FarbeKaro}, {Wert8, FarbeKaro}});
    ClearCardList(TrickCards);
    ClearCardList(CurrentTrick);
    for (int s = 1; s <= 3; ++s) TrickCards.Cards[s] = TCard{};
    FillDeck(Deck);
  }
  void TearDown() override {
    GameState = gsReset;
    DisplayOptions.CardLayout = false;
    for (int s = 1; s <= 3; ++s) ClearCardList(Players[s]);
    ClearCardList(Skat);
    ClearCardList(Deck.List);
    ClearCardList(CurrentTrick);
  }
  static TCardPose Pose(int place, int index, float cameraZ = 0) {
    TCardPose p;
    p.Place = place;
    p.Index = index;
    ComputeCardTarget(p, cameraZ, DisplayOptions.CardLayout ? 1.2f : 1.0f);
    return p;
  }
};

TEST_F(CardLayout, OwnHandFanCurvesAndTilts) {
  struct Row { int x, y, angle, depth; };
  const Row fan[10] = {{80, 340, 20, -2},  {145, 320, 16, -3},  {209, 307, 11, -4},
                       {274, 302, 7, -5},  {338, 300, 2, -6},   {403, 300, -2, -7},
                       {467, 302, -7, -8}, {532, 307, -11, -9}, {596, 320, -16, -10},
                       {661, 340, -20, -11}};
  for (int i = 1; i <= 10; ++i) {
    const TCardPose p = Pose(cpOwnHand, i);
    const Row& r = fan[i - 1];
    EXPECT_EQ(p.X, r.x) << i;
    EXPECT_EQ(p.Y, r.y) << i;
    EXPECT_EQ(p.RotZ, r.angle) << i;
    EXPECT_EQ(p.Depth, r.depth) << i;
    EXPECT_TRUE(p.FaceUp);
    EXPECT_EQ(p.RotY, 0);
    EXPECT_FLOAT_EQ(p.Scale, 1.2f);
    EXPECT_EQ(p.Card, Players[3].Cards[i]);
    EXPECT_FALSE(p.Hidden);
  }
  // The picked-up skat lies apart above the hand, at the formula's depth.
  AddCard(Players[3], TCard{Wert9, FarbeKaro});
  AddCard(Players[3], TCard{Wert10, FarbeKaro});
  const TCardPose a = Pose(cpOwnHand, 11), b = Pose(cpOwnHand, 12);
  EXPECT_EQ(a.X, 330);
  EXPECT_EQ(a.Y, 150);
  EXPECT_EQ(a.RotZ, 10);
  EXPECT_EQ(a.Depth, -12);
  EXPECT_EQ(b.X, 430);
  EXPECT_EQ(b.RotZ, -20);
}

TEST_F(CardLayout, FlatLayoutLiesInRowsWithoutAngles) {
  DisplayOptions.CardLayout = false;
  const int own[10] = {45, 117, 189, 262, 334, 406, 478, 550, 622, 695};
  const int left[10] = {256, 237, 219, 201, 182, 164, 146, 127, 109, 91};
  const int right[10] = {497, 516, 534, 552, 571, 589, 607, 626, 644, 662};
  for (int i = 1; i <= 10; ++i) {
    const TCardPose o = Pose(cpOwnHand, i), l = Pose(cpLeftHand, i), r = Pose(cpRightHand, i);
    EXPECT_EQ(o.X, own[i - 1]) << i;
    EXPECT_EQ(o.Y, 320);
    EXPECT_EQ(o.Depth, -2);
    EXPECT_EQ(l.X, left[i - 1]) << i;
    EXPECT_EQ(r.X, right[i - 1]) << i;
    EXPECT_EQ(l.Y, (i - 1) * 26 - 80);
    EXPECT_EQ(r.Depth, -i - 1);
    for (const TCardPose& p : {o, l, r}) EXPECT_EQ(p.RotZ, 0);
    EXPECT_FLOAT_EQ(o.Scale, 1.0f);
  }
  // Every other place loses its angle too.
  for (const TCardPose& p : {Pose(cpSkat, 1), Pose(cpDeck, 3), Pose(cpTrick, 1)})
    EXPECT_EQ(p.RotZ, 0) << p.Place;
  EXPECT_EQ(Pose(cpSkat, 2).X, 415);
  EXPECT_EQ(Pose(cpSkat, 2).Y, -60);
  EXPECT_EQ(Pose(cpTrick, 3).X, 370);
  EXPECT_EQ(Pose(cpTrick, 3).Y, 200);
}

TEST_F(CardLayout, OpponentsHandsAreFannedFaceDown) {
  const int leftAngles[10] = {79, 73, 66, 60, 53, 47, 40, 34, 27, 21};
  const int rightAngles[10] = {101, 107, 114, 120, 127, 133, 140, 146, 153, 159};
  for (int i = 1; i <= 10; ++i) {
    const TCardPose l = Pose(cpLeftHand, i), r = Pose(cpRightHand, i);
    EXPECT_FALSE(l.FaceUp);
    EXPECT_EQ(l.RotY, 180);
    EXPECT_EQ(l.RotZ, -leftAngles[i - 1]) << i;
    EXPECT_EQ(r.RotZ, -rightAngles[i - 1]) << i;
    EXPECT_FLOAT_EQ(l.X, 170 - 0.7f * i * i);
    EXPECT_FLOAT_EQ(r.X, 0.7f * i * i + 570);
    EXPECT_EQ(l.Y, (i - 5) * 20);
  }
  // The declarer of an open game shows his hand; the other opponent not.
  GameRecord.Level = alOffen;
  EXPECT_TRUE(Pose(cpLeftHand, 4).FaceUp);
  EXPECT_EQ(Pose(cpLeftHand, 4).RotZ, 60);
  EXPECT_FALSE(Pose(cpRightHand, 4).FaceUp);
  // "Alle Karten zeigen" shows everything but the hidden skat.
  GameRecord.Level = alNormal;
  ShowAllCards = true;
  EXPECT_TRUE(Pose(cpRightHand, 4).FaceUp);
  EXPECT_TRUE(Pose(cpSkat, 1).FaceUp);
  EXPECT_FALSE(Pose(cpSkatHidden, 1).FaceUp);
}

TEST_F(CardLayout, SkatTrickDeckAndPiles) {
  // The skat is face down, face up only while the human lays cards away.
  TCardPose s1 = Pose(cpSkat, 1);
  EXPECT_EQ(s1.X, 380);
  EXPECT_EQ(s1.Y, -70);
  EXPECT_EQ(s1.Depth, -11);
  EXPECT_FALSE(s1.FaceUp);
  EXPECT_EQ(s1.RotZ, -80);
  EXPECT_EQ(Pose(cpSkat, 2).Y, -90);
  GameState = gsDruecken;
  Game.Declarer = 3;
  EXPECT_TRUE(Pose(cpSkat, 1).FaceUp);
  EXPECT_EQ(Pose(cpSkat, 1).RotZ, 80);
  EXPECT_FALSE(Pose(cpSkatHidden, 1).FaceUp);
  Game.Declarer = 2;
  EXPECT_FALSE(Pose(cpSkat, 1).FaceUp);
  GameState = gsTrickPlay;

  // An empty trick slot is not drawn; a played card lies face up.
  EXPECT_TRUE(Pose(cpTrick, 2).Hidden);
  TrickCards.Cards[2] = TCard{WertAs, FarbeHerz};
  const TCardPose t = Pose(cpTrick, 2);
  EXPECT_FALSE(t.Hidden);
  EXPECT_TRUE(t.FaceUp);
  EXPECT_EQ(t.X, 435);
  EXPECT_EQ(t.Y, 50);
  EXPECT_EQ(t.RotZ, -57);
  EXPECT_EQ(t.Depth, -2);
  EXPECT_EQ(Pose(cpTrick, 1).RotZ, -120);
  EXPECT_EQ(Pose(cpTrick, 3).Y, 160);

  const TCardPose d = Pose(cpDeck, 5);
  EXPECT_EQ(d.X, 380);
  EXPECT_EQ(d.Y, 80);
  EXPECT_EQ(d.Depth, -14);
  EXPECT_EQ(Pose(cpDeck, 32).Depth, -52);  // Round(-51.8)
  EXPECT_FALSE(d.FaceUp);
  EXPECT_EQ(d.RotZ, -70);

  const int piles[3][2] = {{-100, 200}, {900, 200}, {400, 600}};
  for (int i = 1; i <= 3; ++i) {
    const TCardPose p = Pose(cpTrickPile, i);
    EXPECT_EQ(p.X, piles[i - 1][0]);
    EXPECT_EQ(p.Y, piles[i - 1][1]);
    EXPECT_EQ(p.RotZ, 0);
  }
}

TEST_F(CardLayout, CameraPushesCardsAwayAndStopLeavesThePose) {
  EXPECT_EQ(Pose(cpOwnHand, 1, -0.5f).Depth, -2 + 50);
  TCardPose p;
  p.Place = cpOwnHand;
  p.Index = 1;
  p.X = 12345;
  GameState = gsAbortGame;
  ComputeCardTarget(p, 0, 1.2f);
  EXPECT_EQ(p.X, 12345);
}

TEST_F(CardLayout, PoseNamesTheMoveThatStartsThere) {
  CardMoves.Count = 3;
  CardMoves.From[1].Place = cpOwnHand;
  CardMoves.From[1].Index = 4;
  CardMoves.From[2].Place = cpLeftHand;
  CardMoves.From[2].Index = 4;
  CardMoves.From[3].Place = cpOwnHand;
  CardMoves.From[3].Index = 4;
  EXPECT_EQ(Pose(cpOwnHand, 4).Slot, 3);  // the last such move
  EXPECT_EQ(Pose(cpOwnHand, 5).Slot, 0);
  CardMoves.Count = 0;
}

// Pick names: only the cards the human may take carry one.
TEST_F(CardLayout, PickNamesOfTheHumansCards) {
  Players[3] = TSpieler{};
  static_cast<TCardList&>(Players[3]) =
      Hand({{WertBube, FarbeKreuz}, {WertAs, FarbeHerz}, {Wert7, FarbeHerz}, {WertKoenig, FarbePik}});
  Game.GameType = gtPik;
  // Nothing led: every card.
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(CardPickName(cpOwnHand, i, Players[3].Cards[i]), i);
  // Hearts led in a Pik game: only the hearts.
  AddCard(CurrentTrick, TCard{Wert10, FarbeHerz});
  const int want[4] = {0, 2, 3, 0};
  for (int i = 1; i <= 4; ++i)
    EXPECT_EQ(CardPickName(cpOwnHand, i, Players[3].Cards[i]), want[i - 1]) << i;
  ClearCardList(CurrentTrick);
  // Cards elsewhere never carry a name outside laying away.
  EXPECT_EQ(CardPickName(cpSkat, 1, Skat.Cards[1]), 0);
  EXPECT_EQ(CardPickName(cpLeftHand, 1, Players[1].Cards[1]), 0);

  // Laying away.
  GameState = gsDruecken;
  Game.Declarer = 3;
  ClearCardList(Skat);
  GameRecord.Schieben = true;
  GameOptions.PushJacksAllowed = false;
  EXPECT_EQ(CardPickName(cpOwnHand, 1, Players[3].Cards[1]), 0);  // a Bube may not be pushed
  EXPECT_EQ(CardPickName(cpOwnHand, 2, Players[3].Cards[2]), 2);
  GameOptions.PushJacksAllowed = true;
  EXPECT_EQ(CardPickName(cpOwnHand, 1, Players[3].Cards[1]), 1);
  GameRecord.Schieben = false;
  GameOptions.PushJacksAllowed = false;
  EXPECT_EQ(CardPickName(cpOwnHand, 1, Players[3].Cards[1]), 1);
  // Two cards in the skat: only they can be taken back.
  Skat = Hand({{Wert7, FarbeKaro}, {Wert8, FarbeKaro}});
  EXPECT_EQ(CardPickName(cpOwnHand, 2, Players[3].Cards[2]), 0);
  EXPECT_EQ(CardPickName(cpSkat, 1, Skat.Cards[1]), 13);
  EXPECT_EQ(CardPickName(cpSkat, 2, Skat.Cards[2]), 14);
  Game.Declarer = 1;
  EXPECT_EQ(CardPickName(cpSkat, 2, Skat.Cards[2]), 0);
}

}  // namespace
