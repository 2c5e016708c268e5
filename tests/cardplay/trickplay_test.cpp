// Trick play: who wins a trick, the piles, the early ends, the Spitze, the
// remarks, the shuffle of computer hands and the human's pick.
#include <gtest/gtest.h>

#include "deals.h"
#include "players/cardchoice.h"
#include "shell/options.h"

using namespace ctest;

namespace {

class TrickPlay : public CardPlayTest {
protected:
  // Plays the deal step by step until `tricks` tricks are complete.
  void PlayTricks(int tricks) {
    for (int i = 0; i < 400 && AllTricks.Count < 3 * tricks && GameState == gsTrickPlay; ++i)
      Game.Step();
  }
};

TEST_F(TrickPlay, RuffingWinsAndTheWinnerLeads) {
  ScriptedDeal d = Kreuz61();
  Lay(d);
  PlayTricks(9);
  // Trick 9 went to seat 2 (Karo Dame); seat 2 leads Pik 7 into the last
  // trick, seat 1 cannot follow and trumps with Kreuz 8.
  EXPECT_EQ(Game.ToPlay, 2);
  PlayOut();
  EXPECT_EQ(Game.ToPlay, 1);
  EXPECT_EQ(SeatTricks[1].Count, 15);
  EXPECT_EQ(SeatTricks[2].Count, 9);
  EXPECT_EQ(SeatTricks[3].Count, 6);
  EXPECT_EQ(AllTricks.Count, 30);
  // The skat joins the declarer's tricks after the last trick.
  EXPECT_EQ(DeclarerTricks.Count, 17);
  EXPECT_EQ(DefenderTricks.Count, 15);
  EXPECT_EQ(HandPoints(DeclarerTricks) + HandPoints(DefenderTricks), 120);
  EXPECT_TRUE(seen.okBoxes.empty());
  EXPECT_FALSE(EarlyLoss);
  EXPECT_EQ(TrickEndKind, 1);
  for (int s = 1; s <= 3; ++s) EXPECT_EQ(Players[s].Count, 0);
}

TEST_F(TrickPlay, CardsTakeTheirWayThroughTheTable) {
  std::vector<std::string> moves;
  Hooks.QueueCardMove = [&](int fp, int fi, int tp, int ti, bool concealed, bool) {
    moves.push_back(std::to_string(fp) + "." + std::to_string(fi) + ">" + std::to_string(tp) +
                    "." + std::to_string(ti) + (concealed ? "c" : ""));
  };
  Lay(Kreuz61());
  Game.Step();  // seat 1 leads from its hand of 10
  ASSERT_GE(moves.size(), 1u);
  EXPECT_EQ(moves[0].substr(moves[0].find('>')), ">6.1");
  // The gap in the hand closes: one concealed move per card after the slot.
  const int slot = std::stoi(moves[0].substr(2, moves[0].find('>') - 2));
  EXPECT_EQ(static_cast<int>(moves.size()), 1 + (10 - slot));
  EXPECT_EQ(TrickCards.Cards[1], C("Bk"));
  EXPECT_EQ(CurrentTrick.Count, 1);
  EXPECT_EQ(Game.ToPlay, 2);
  EXPECT_EQ(Game.CardsToCome, 1);
  Game.Step();
  Game.Step();
  moves.clear();
  Game.Step();  // the complete trick flies to seat 1's pile
  EXPECT_EQ(moves, (std::vector<std::string>{"6.1>7.1", "6.2>7.1", "6.3>7.1"}));
  EXPECT_EQ(Game.CardsToCome, 2);
  EXPECT_EQ(CurrentTrick.Count, 0);
  for (int s = 1; s <= 3; ++s) EXPECT_EQ(TrickCards.Cards[s].Wert, 0);
}

TEST_F(TrickPlay, AnIllegalCardNeverReachesTheTable) {
  Lay(Kreuz61());
  // Seat 2 would discard a Pik on the trump lead although it holds trumps.
  script[1][2] = C("Zp");
  for (int i = 0; i < 3; ++i) Game.Step();
  EXPECT_EQ(seen.illegalCards, 1);
  EXPECT_TRUE(IsTrump(TrickCards.Cards[2]));
  EXPECT_EQ(Players[2].Count, 9);
}

struct EarlyEndCase {
  const char* name;
  ScriptedDeal deal;
  int jungfrauSeat;
  bool spitze;
  int tricksPlayed;
  int kind;
  const char* message;
};

void PrintTo(const EarlyEndCase& c, std::ostream* os) { *os << c.name; }

class EarlyEnd : public TrickPlay, public ::testing::WithParamInterface<EarlyEndCase> {};

TEST_P(EarlyEnd, EndsTheGameAtOnce) {
  const EarlyEndCase& c = GetParam();
  Lay(c.deal);
  if (c.jungfrauSeat) GameRecord.JungfrauSaid[c.jungfrauSeat] = true;
  if (c.spitze) GameRecord.Spitze = 1;
  PlayOut();
  EXPECT_EQ(AllTricks.Count, 3 * c.tricksPlayed);
  EXPECT_EQ(TrickEndKind, c.kind);
  if (c.kind >= 2) {
    EXPECT_TRUE(EarlyLoss);
    EXPECT_EQ(seen.okBoxes, std::vector<std::string>{c.message});
  } else {
    EXPECT_FALSE(EarlyLoss);
    EXPECT_TRUE(seen.okBoxes.empty());
  }
}

ScriptedDeal WithLevel(ScriptedDeal d, TAnnounceLevel level) {
  d.level = level;
  d.hand = true;
  return d;
}
ScriptedDeal As(ScriptedDeal d, int gameType) {
  d.gameType = gameType;
  return d;
}
// Kreuz61 with the trump 7 in the third trick.
ScriptedDeal SpitzeEarly() {
  ScriptedDeal d = Kreuz61();
  d.tricks[2] = "Kk Dk 7k";
  d.tricks[9] = "8k 7p 9k";
  d.skat = "7h 7d";
  return d;
}
// Kreuz61 whose last trick the declarer wins with the trump 7.
ScriptedDeal SpitzeLast(bool won) {
  ScriptedDeal d = Kreuz61();
  d.tricks[9] = won ? "7k 7p 7h" : "7k 8k 7h";
  d.skat = won ? "8k 7d" : "7p 7d";
  return d;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EarlyEnd,
    ::testing::Values(
        EarlyEndCase{"NullLostAtFirstTrick", AllTricksSeat1(gtNull), 0, false, 1, 3,
                     "Nullspiel ist verloren"},
        EarlyEndCase{"NullCleanRunsTenTricks", NullClean(), 0, false, 10, 1, ""},
        EarlyEndCase{"NullOuvertLosesByTheNullRule",
                     WithLevel(AllTricksSeat1(gtNull), alOffen), 0, false, 1, 3,
                     "Nullspiel ist verloren"},
        EarlyEndCase{"SchwarzAnnouncedLostAtFirstDefenderTrick",
                     WithLevel(Kreuz61(), alSchwarzAngesagt), 0, false, 5, 2,
                     "Spiel mit Schwarz-Ansage ist verloren"},
        EarlyEndCase{"OffenLost", WithLevel(Kreuz61(), alOffen), 0, false, 5, 2,
                     "Offenes Spiel ist verloren"},
        EarlyEndCase{"SchwarzAnnouncedWon", WithLevel(AllTricksSeat1(gtKreuz), alSchwarzAngesagt),
                     0, false, 10, 1, ""},
        EarlyEndCase{"JungfrauBroken", RamschJungfrau(), 3, false, 4, 4,
                     "Jungfrau angesagt und einen Stich gemacht"},
        EarlyEndCase{"SpitzePlayedEarly", SpitzeEarly(), 0, true, 3, 5,
                     "Spitze-Spiel ist verloren"},
        EarlyEndCase{"SpitzeLostInTheLastTrick", SpitzeLast(false), 0, true, 10, 5,
                     "Spitze-Spiel ist verloren"},
        EarlyEndCase{"SpitzeWonInTheLastTrick", SpitzeLast(true), 0, true, 10, 1, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TrickPlay, BrokenJungfrauMakesThatSeatTheLoser) {
  Lay(RamschJungfrau());
  GameRecord.JungfrauSaid[1] = true;
  PlayOut();
  EXPECT_EQ(AllTricks.Count, 3);
  EXPECT_EQ(GameRecord.JungfrauLoser, 1);
  EXPECT_EQ(GameRecord.Declarer, 1);
}

TEST_F(TrickPlay, RichTricksDrawARemarkExceptTheLast) {
  Lay(Kreuz61());
  PlayOut();
  // Tricks of 20 card points or more: 2 (23), 4, 6 and 8 (25 each).
  ASSERT_EQ(seen.remarks.size(), 4u + 1u);  // and the declarer's word on the result
  const int winners[4] = {1, 1, 2, 3};
  for (int k = 0; k < 4; ++k) {
    const auto [seat, cat] = seen.remarks[k];
    if (cat == 4) {
      EXPECT_EQ(seat, winners[k]);
    } else {
      ASSERT_EQ(cat, 3);
      // The losing side: a defender after a declarer trick, else the declarer.
      EXPECT_EQ(seat, winners[k] == 1 ? 2 : 1);
    }
  }
  EXPECT_EQ(seen.remarks.back(), std::make_pair(1, 6));
}

TEST_F(TrickPlay, ComputerHandsAreShuffledBeforeACardLeavesThemTheHumanNever) {
  std::vector<TCardList> before;
  Lay(Kreuz61());
  Players[3].Kind = skHuman;
  int shuffles = 0;
  // The order the hand is in when the move is queued tells whether it was
  // shuffled; it is sorted again afterwards.
  Hooks.QueueCardMove = [&](int fp, int, int tp, int, bool, bool) {
    if (tp != cpTrick) return;
    TCardList sorted = Players[fp];
    SortHand(sorted, Game.GameType);
    bool same = true;
    for (int i = 1; i <= sorted.Count; ++i) same = same && sorted.Cards[i] == Players[fp].Cards[i];
    if (!same) ++shuffles;
    if (fp == 3) EXPECT_TRUE(same);
  };
  PlayOut();
  EXPECT_GT(shuffles, 5);
  for (int s = 1; s <= 2; ++s) EXPECT_EQ(Players[s].Count, 0);
}

TEST_F(TrickPlay, TheHumanPicksBySlotAndAnIllegalPickIsRefused) {
  Lay(Kreuz61());
  InstallCardChoiceHook();
  Players[3].Kind = skHuman;
  GameOptions.HintsOn = true;
  GameOptions.SuggestCard = true;
  std::vector<int> hints;
  Hooks.ShowCardHint = [&](int slot) { hints.push_back(slot); };
  int frames = 0;
  std::vector<bool> slotsShown;
  Hooks.ShowHandSlots = [&](bool v) { slotsShown.push_back(v); };
  Hooks.MainLoopStep = [&] {
    ++frames;
    ASSERT_TRUE(AwaitingPick);
    const TCard want = script[AllTricks.Count / 3 + 1][3];
    // First an empty slot and a card that may not be played, then the card.
    if (frames % 3 == 1) {
      PickedCard = 11;
    } else if (frames % 3 == 2) {
      TCardList legal;
      SeatPlayableCards(3, legal);
      for (int i = 1; i <= Players[3].Count; ++i)
        if (!HasCard(legal, Players[3].Cards[i])) PickedCard = i;
    } else {
      PickedCard = IndexOfCard(Players[3], want);
    }
  };
  // The other seats keep playing the script.
  auto computer = Hooks.ChooseCard;
  Hooks.ChooseCard = [&, computer](const TSpieler& p, int toCome, bool hintOnly) {
    if (p.SeatNo == 3) return ChooseCard(p, toCome, hintOnly);
    return script[AllTricks.Count / 3 + 1][p.SeatNo];
  };
  PlayOut();
  EXPECT_EQ(frames, 30);
  EXPECT_EQ(hints.size(), 10u);
  EXPECT_EQ(slotsShown.size(), 20u);
  EXPECT_FALSE(AwaitingPick);
  EXPECT_EQ(PickedCard, 0);
  EXPECT_EQ(SeatTricks[3].Count, 6);
}

}  // namespace

namespace {

TEST_F(TrickPlay, KontraAfterTheFirstTrickOnlyWhenThatTrickDidNotDecide) {
  GameOptions.KontraRe = true;
  GameOptions.KontraAfterAnnounce = false;
  std::vector<int> asked;
  std::vector<int> tricksDoneWhenAsked;
  Hooks.AskDoubling = [&](int seat, bool) {
    asked.push_back(seat);
    tricksDoneWhenAsked.push_back(AllTricks.Count / 3);
    return false;
  };
  Play(Kreuz61());
  // Both defenders are asked once, after the first trick.
  EXPECT_EQ(asked, (std::vector<int>{2, 3}));
  EXPECT_EQ(tricksDoneWhenAsked, (std::vector<int>{1, 1}));

  asked.clear();
  Play(AllTricksSeat1(gtNull));  // the first trick already lost the Null
  EXPECT_TRUE(asked.empty());

  GameOptions.KontraAfterAnnounce = true;
  Play(Kreuz61());
  EXPECT_TRUE(asked.empty());
}

}  // namespace
