// The card-move queue: what is queued, how long a move plays, the poses on
// the way, and the picking state that follows pointer, keyboard and hint.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/unitgame.h"
#include "platform/ticks.h"
#include "shell/Unit1.h"
#include "shell/options.h"
#include "view/cards.h"

namespace {

// Drives the card-move queue through global state: a test queues moves with QueueCardMove, then
// either plays them with PlayCardMoves or sets a progress with AdvanceCardMoves and reads the
// poses in CardMoves. The fixture gives seat 3 eight hearts and installs a virtual clock that its
// frame hook moves on, so play time can be counted in passes. The last two tests need no fixture
// and feed hit records and pick results straight to ChoosePickHit and ApplyPickResult.
class CardMovesTest : public ::testing::Test {
protected:
  void SetUp() override {
    GameState = gsTrickPlay;
    ShowAllCards = false;
    Game.Declarer = 1;
    // A limit of 46 or 59 left by an earlier test could lift concealment, so each test starts from
    // 0.
    for (int s = 0; s <= 3; ++s) Players[s].BidLimit = 0;
    DisplayOptions.CardLayout = true;
    DisplayOptions.Animations = 2;
    DisplayOptions.AnimationSpeed = 5;
    CardMoves.Count = 0;
    MovesPlaying = false;
    ClearCardList(Players[3]);
    for (int w = 1; w <= 8; ++w) AddCard(Players[3], TCard{w, FarbeHerz});
    ClearCardList(TrickCards);
    for (int s = 1; s <= 3; ++s) TrickCards.Cards[s] = TCard{};
    InstallVirtualClock(0, 0);
    // PlayCardMoves calls this once per pass, and the clock step at its end is what lets the move
    // time run out. The default stopAt of -1 never matches, since steps is at least 1 when
    // compared.
    Hooks.MainLoopStep = [this] {
      ++steps;
      if (stopAt == steps) GameState = gsAbortGame;
      AdvanceVirtualClock(step);
    };
  }
  // The hook captures this and the clock is global, so both must go before the fixture is
  // destroyed.
  void TearDown() override {
    RemoveVirtualClock();
    ResetEngineHooks();
    GameState = gsReset;
    CardMoves.Count = 0;
    DisplayOptions.CardLayout = false;
    ClearCardList(Players[3]);
  }
  int steps = 0, stopAt = -1;
  std::uint64_t step = 10;
};

TEST_F(CardMovesTest, DurationFollowsSpeedAndMode) {
  const int simple[5] = {800, 550, 350, 250, 150};
  const int complex[5] = {1200, 825, 525, 375, 225};
  for (int s = 1; s <= 5; ++s) {
    EXPECT_EQ(CardMoveDuration(2, s), simple[s - 1]);
    EXPECT_EQ(CardMoveDuration(3, s), complex[s - 1]);
  }
  // Speeds outside 1 to 5 are held to the nearest end: 0 plays like 1 and 9 like 5.
  EXPECT_EQ(CardMoveDuration(2, 0), 800);
  EXPECT_EQ(CardMoveDuration(2, 9), 150);

  // Played with a clock of 10 ms per frame: the loop ends on the first
  // pass past the time, 150 ms -> 16 passes, 225 ms -> 23.
  QueueCardMove(cpOwnHand, 2, cpTrick, 3, false, false);
  PlayCardMoves();
  EXPECT_EQ(steps, 16);
  EXPECT_EQ(CardMoves.Count, 0);
  EXPECT_FALSE(MovesPlaying);
  DisplayOptions.Animations = 3;
  steps = 0;
  QueueCardMove(cpOwnHand, 2, cpTrick, 3, false, false);
  PlayCardMoves();
  EXPECT_EQ(steps, 23);
}

TEST_F(CardMovesTest, NoAnimationsQueueNothingAndPlayNothing) {
  DisplayOptions.Animations = 1;
  QueueCardMove(cpOwnHand, 2, cpTrick, 3, false, false);
  EXPECT_EQ(CardMoves.Count, 0);
  PlayCardMoves();
  EXPECT_EQ(steps, 0);
}

TEST_F(CardMovesTest, PendingStopEndsTheAnimationAndEmptiesTheQueue) {
  // The third pass sets gsAbortGame when the clock is at 20 ms, far short of the 150 ms, and the
  // loop leaves without a fourth pass.
  stopAt = 3;
  QueueCardMove(cpOwnHand, 2, cpTrick, 3, false, false);
  PlayCardMoves();
  EXPECT_EQ(steps, 3);
  EXPECT_EQ(CardMoves.Count, 0);
  EXPECT_FALSE(MovesPlaying);
}

TEST_F(CardMovesTest, WithoutAFrameStepTheMovesEndAtOnce) {
  ResetEngineHooks();
  QueueCardMove(cpOwnHand, 2, cpTrick, 3, false, false);
  PlayCardMoves();  // with a clock that never moves this would never end
  EXPECT_EQ(CardMoves.Count, 0);
}

TEST_F(CardMovesTest, QueueTakesPosesAndOptions) {
  QueueCardMove(cpOwnHand, 2, cpTrick, 3, true, true);
  ASSERT_EQ(CardMoves.Count, 1);
  const TCardPose& from = CardMoves.From[1];
  EXPECT_EQ(from.X, 145);
  EXPECT_EQ(from.Card, (TCard{Wert8, FarbeHerz}));
  EXPECT_TRUE(from.Concealed);
  EXPECT_TRUE(from.NoSpin);
  EXPECT_EQ(from.SpinKind, 2);
  EXPECT_EQ(CardMoves.To[1].X, 350);
  EXPECT_EQ(CardMoves.To[1].Place, cpTrick);

  // "Komplex" spins one of 3..9.
  DisplayOptions.Animations = 3;
  SeedRandom(1);
  bool seen[10] = {};
  for (int k = 0; k < 200; ++k) {
    // Emptying the queue each time keeps the new move in slot 1 and away from the limit of 50.
    CardMoves.Count = 0;
    QueueCardMove(cpOwnHand, 1, cpTrick, 3, false, false);
    const int kind = CardMoves.From[1].SpinKind;
    ASSERT_GE(kind, 3);
    ASSERT_LE(kind, 9);
    seen[kind] = true;
  }
  for (int k = 3; k <= 9; ++k) EXPECT_TRUE(seen[k]) << k;

  // The queue holds 50; a move beyond it is dropped.
  CardMoves.Count = 0;
  for (int k = 0; k < 55; ++k) QueueCardMove(cpOwnHand, 1, cpTrick, 3, false, false);
  EXPECT_EQ(CardMoves.Count, MaxCardMoves);
}

TEST_F(CardMovesTest, ConcealedIsLiftedForAllCardsDealtAndForOpenNull) {
  ShowAllCards = true;
  GameState = gsReset;
  QueueCardMove(cpDeck, 1, cpLeftHand, 1, true, true);
  EXPECT_FALSE(CardMoves.From[1].Concealed);
  GameState = gsTrickPlay;
  QueueCardMove(cpLeftHand, 2, cpLeftHand, 1, true, false);
  EXPECT_TRUE(CardMoves.From[2].Concealed);
  ShowAllCards = false;
  // A computer declarer's Null ouvert (bid limit 46 or 59) shows its cards
  // moving to another place; within the hand they stay hidden.
  for (int limit : {46, 59}) {
    CardMoves.Count = 0;
    Players[1].BidLimit = limit;
    QueueCardMove(cpLeftHand, 2, cpTrick, 1, true, false);
    QueueCardMove(cpLeftHand, 3, cpLeftHand, 2, true, false);
    EXPECT_FALSE(CardMoves.From[1].Concealed) << limit;
    EXPECT_TRUE(CardMoves.From[2].Concealed) << limit;
  }
  // Players[1] still has its limit of 59, so the change of declarer alone keeps the left hand's
  // card hidden.
  Game.Declarer = 3;
  Players[3].BidLimit = 46;
  CardMoves.Count = 0;
  QueueCardMove(cpLeftHand, 2, cpTrick, 1, true, false);
  EXPECT_TRUE(CardMoves.From[1].Concealed);
}

TEST_F(CardMovesTest, PosesOnTheWayArcTurnAndReachTheTarget) {
  // A face-down opponent card to the trick turns over; a concealed one
  // slides flat and sinks to the target's depth at the end.
  ClearCardList(Players[1]);
  for (int w = 1; w <= 8; ++w) AddCard(Players[1], TCard{w, FarbePik});
  QueueCardMove(cpLeftHand, 4, cpTrick, 1, false, true);
  QueueCardMove(cpLeftHand, 5, cpLeftHand, 4, true, false);
  const TCardPose from = CardMoves.From[1], to = CardMoves.To[1];
  const TCardPose cfrom = CardMoves.From[2], cto = CardMoves.To[2];
  TrickCards.Cards[1] = TCard{Wert7, FarbeKreuz};  // trick slot 1 differs from the target's card

  AdvanceCardMoves(0.5);
  const TCardPose& half = CardMoves.Current[1];
  EXPECT_FLOAT_EQ(half.X, (from.X + to.X) / 2);
  // Half way the sine is about 1, so Depth is some 200 below its start; the target's Depth plays
  // no part here.
  EXPECT_NEAR(half.Depth, from.Depth - 200 * std::sin(3.14 * 0.5), 1e-3);
  EXPECT_FLOAT_EQ(half.RotY, (from.RotY + to.RotY) / 2);
  EXPECT_FLOAT_EQ(CardMoves.Current[2].RotY, 180);  // concealed: never turns
  EXPECT_FLOAT_EQ(CardMoves.Current[2].Depth, cfrom.Depth);

  AdvanceCardMoves(1.0);
  const TCardPose& end = CardMoves.Current[1];
  EXPECT_FLOAT_EQ(end.X, to.X);
  EXPECT_FLOAT_EQ(end.Y, to.Y);
  EXPECT_FLOAT_EQ(end.RotY, to.RotY);
  EXPECT_FLOAT_EQ(end.RotZ, to.RotZ);
  const TCardPose& cend = CardMoves.Current[2];
  EXPECT_FLOAT_EQ(cend.X, cto.X);
  EXPECT_FLOAT_EQ(cend.Depth, cto.Depth);
  EXPECT_FLOAT_EQ(cend.RotZ, cto.RotZ);

  // Going where the card of trick slot 1 is, the card turns the other way.
  TrickCards.Cards[1] = to.Card;
  // The progress is absolute: going back from 1.0 to 0.5 works the pose out again from From and
  // To. A turn from 180 to 0 would now stand at -90 instead of 90.
  AdvanceCardMoves(0.5);
  EXPECT_FLOAT_EQ(CardMoves.Current[1].RotY, (-from.RotY + to.RotY) / 2);
}

TEST_F(CardMovesTest, SpinAddsAFullTurnOverTheMove) {
  // Kinds 3 to 5 turn backwards about X, Y and Z, 6 to 8 forwards, and 9 and 2 add nothing. A
  // whole turn of 360 leaves the card looking as it does in the target pose.
  const struct { int kind; float dx, dy, dz; } spins[] = {
      {3, -360, 0, 0}, {4, 0, -360, 0}, {5, 0, 0, -360}, {6, 360, 0, 0},
      {7, 0, 360, 0},  {8, 0, 0, 360},  {9, 0, 0, 0},    {2, 0, 0, 0}};
  for (const auto& s : spins) {
    CardMoves.Count = 0;
    QueueCardMove(cpOwnHand, 2, cpOwnHand, 1, false, false);
    // Set after queueing, because mode 2 would give the move kind 2.
    CardMoves.From[1].SpinKind = s.kind;
    const TCardPose to = CardMoves.To[1];
    AdvanceCardMoves(1.0);
    EXPECT_FLOAT_EQ(CardMoves.Current[1].RotX, to.RotX + s.dx) << s.kind;
    EXPECT_FLOAT_EQ(CardMoves.Current[1].RotY, to.RotY + s.dy) << s.kind;
    EXPECT_FLOAT_EQ(CardMoves.Current[1].RotZ, to.RotZ + s.dz) << s.kind;
    // No spin when asked for none.
    CardMoves.From[1].NoSpin = true;
    AdvanceCardMoves(1.0);
    EXPECT_FLOAT_EQ(CardMoves.Current[1].RotZ, to.RotZ) << s.kind;
  }
}

TEST_F(CardMovesTest, ClearEmptiesQueueAndTrick) {
  QueueCardMove(cpOwnHand, 2, cpTrick, 3, false, false);
  TrickCards.Cards[2] = TCard{WertAs, FarbeKreuz};
  // The slots of Cards are filled by seat, apart from Count, so clearing has to reset each slot to
  // Wert 0 as well as the count.
  TrickCards.Count = 3;
  AddCard(CurrentTrick, TCard{WertAs, FarbeKreuz});
  MovesPlaying = true;
  ClearCardMoves();
  EXPECT_EQ(CardMoves.Count, 0);
  EXPECT_FALSE(MovesPlaying);
  EXPECT_EQ(TrickCards.Count, 0);
  EXPECT_EQ(CurrentTrick.Count, 0);
  for (int s = 1; s <= 3; ++s) EXPECT_EQ(TrickCards.Cards[s].Wert, 0);
}

// --- picking state ---------------------------------------------------------------

TEST(PickHit, NearestRecordWinsAndOverflowIsNoHit) {
  // Records: names count, min depth, max depth, name.
  const unsigned buf[12] = {1, 0x90000000u, 0x90000000u, 3,  //
                            1, 0x10000000u, 0x20000000u, 0,  // nearest, unpickable
                            1, 0x10000000u, 0x10000000u, 4};
  // Twelve values are three records of four. Records two and three share the least depth, and the
  // first of them carries name 0, so name 4 behind it is not taken.
  EXPECT_EQ(ChoosePickHit(buf, 12, 3), 0);  // equal depth: the first wins
  EXPECT_EQ(ChoosePickHit(buf, 12, 1), 3);
  const unsigned two[8] = {1, 0x90000000u, 0, 3, 1, 0x8FFFFFFFu, 0, 5};
  EXPECT_EQ(ChoosePickHit(two, 8, 2), 5);  // compared unsigned
  EXPECT_EQ(ChoosePickHit(buf, 12, 0), 0);
  // OpenGL reports an overflowing selection buffer as a hit count of -1.
  EXPECT_EQ(ChoosePickHit(buf, 12, -1), 0);
  EXPECT_EQ(ChoosePickHit(buf, 12, 7), 0);  // records past the buffer are not read
}

TEST(PickState, PointerKeyboardAndHint) {
  // The fields hovered, last, hinted and kcon are the state before the pick, found and h its
  // result, and the want fields the state expected after it.
  struct Case {
    const char* what;
    int hovered, last, hinted;
    bool kcon;
    bool found;
    int h;
    int wantHovered, wantLast, wantHinted;
    bool wantKcon;
  };
  const Case cases[] = {
      {"pointer on a card", 0, 0, 0, false, true, 5, 5, 5, 0, false},
      {"pointer moves on", 5, 5, 0, false, true, 6, 6, 6, 0, false},
      {"pointer leaves", 5, 5, 0, false, false, 0, 0, 0, 0, false},
      {"keyboard stays while the pointer rests", 3, 5, 0, true, true, 5, 3, 5, 0, true},
      {"keyboard stays while the pointer is off", 3, 0, 0, true, false, 0, 3, 0, 0, true},
      {"pointer on a new card ends keyboard mode", 3, 5, 0, true, true, 6, 6, 6, 0, false},
      {"hint shows once whatever the pointer", 0, 0, 7, false, true, 5, 7, 5, 0, false},
      {"hint with no hit", 0, 0, 7, true, false, 0, 7, 0, 0, true},
      {"unpickable card hides", 5, 5, 0, false, true, 0, 0, 0, 0, false},
  };
  for (const Case& c : cases) {
    HoveredCard = c.hovered;
    LastPickHit = c.last;
    HintedCard = c.hinted;
    bool kcon = c.kcon;
    // A pointer move is judged by h against LastPickHit, not HoveredCard. In keyboard mode with
    // card 3 chosen and last hit 5, a hit on 5 leaves 3 alone, while a hit on 6 takes over and
    // clears kcon. A hint wins for one call and is then zeroed, while LastPickHit still follows
    // the pointer.
    ApplyPickResult(c.found, c.h, kcon);
    EXPECT_EQ(HoveredCard, c.wantHovered) << c.what;
    EXPECT_EQ(LastPickHit, c.wantLast) << c.what;
    EXPECT_EQ(HintedCard, c.wantHinted) << c.what;
    EXPECT_EQ(kcon, c.wantKcon) << c.what;
  }
  // These globals outlive the test, and no TearDown resets them here.
  HoveredCard = LastPickHit = HintedCard = 0;
}

}  // namespace
