// Whole deals from the deal to the first trick with three computer seats,
// across many seeded deals and rule sets.

#include "driver.h"
#include "shell/options.h"

using namespace btest;

namespace {

// Both helpers use ASSERT macros, which return from the enclosing function and therefore need it
// to be void.
class DealsTest : public TableTest {
protected:
  // The seed fixes the random numbers and also moves the dealer round: seeds 1, 2 and 3 give
  // dealers 2, 3 and 1. The states listed are those before the first trick, so a run is expected
  // to stop in gsTrickPlay, or in gsEvaluation when all have passed. The callers check which of
  // the two it was.
  void PlayToFirstTrick(int seed) {
    SeedRandom(static_cast<std::uint64_t>(seed));
    DealerSeat = seed % 3 + 1;
    PrepareDeal();
    Game.EvaluateHands();
    ASSERT_EQ(GameState, gsGameStart);
    StepWhile({gsGameStart, gsBidding, gsSkatPhase, gsDruecken, gsDeclaration}, 300);
  }

  // The state wanted is the one just before the first card: three hands of ten and two cards in
  // the skat make up the 32, the current trick is empty, and the seat in ReizenStart.Hoeren leads.
  // It also holds the working copy in Game against GameRecord, since both carry the game type and
  // the declarer.
  void CheckFirstTrick() {
    const int d = Game.Declarer;
    ASSERT_GE(d, 1);
    ASSERT_LE(d, 3);
    for (int s = 1; s <= 3; ++s) EXPECT_EQ(Players[s].Count, 10) << "seat " << s;
    EXPECT_EQ(Skat.Count, 2);
    EXPECT_EQ(Game.ToPlay, ReizenStart.Hoeren);
    EXPECT_EQ(Game.CardsToCome, 2);
    EXPECT_EQ(TrickCards.Count, 3);
    EXPECT_EQ(CurrentTrick.Count, 0);
    EXPECT_EQ(Game.GameType, GameRecord.GameType);
    EXPECT_EQ(GameRecord.Declarer, d);
    ExpectWholeDeck();
  }
};

}  // namespace

TEST_F(DealsTest, ComputerSeatsBidOutEveryDeal) {
  InstallPlayers();
  SetKinds(skComputer);
  GameOptions.KontraRe = true;
  GameOptions.KontraLevel3 = true;
  GameOptions.KontraAfterAnnounce = true;
  GameOptions.MitRum = true;
  GameOptions.MitSpitze = true;
  int declared = 0, passed = 0, hand = 0, nullGames = 0;
  for (int seed = 1; seed <= 400; ++seed) {
    SCOPED_TRACE(seed);
    PlayToFirstTrick(seed);
    // A deal passed out has no declarer's game to check, so the checks below are for declared
    // deals only.
    if (GameState == gsEvaluation) {
      ++passed;
      EXPECT_EQ(GameRecord.GameType, gtEingepasst);
      continue;
    }
    ASSERT_EQ(GameState, gsTrickPlay);
    ++declared;
    CheckFirstTrick();
    const int d = Game.Declarer;
    EXPECT_GE(GameRecord.GameBid, 18);
    EXPECT_LE(GameRecord.GameBid, 216);
    EXPECT_EQ(GameRecord.Bids[d], GameRecord.GameBid);
    bool inTable = false;
    // BidValues counts from 1 up to and including BidCount.
    for (int i = 1; i <= SkatTables.BidCount; ++i)
      inTable = inTable || SkatTables.BidValues[i] == GameRecord.GameBid;
    EXPECT_TRUE(inTable) << GameRecord.GameBid;
    const int t = Game.GameType;
    EXPECT_TRUE(IsSuitGame(t) || t == gtGrand || t == gtNull) << t;
    // Null is left out because it can be played open after taking the skat; the other games need
    // Hand for an announcement.
    if (!GameRecord.Hand && t != gtNull) EXPECT_EQ(GameRecord.Level, alNormal);
    EXPECT_LE(GameRecord.KontraLevel, 4);
    if (GameRecord.Spitze) EXPECT_TRUE(IsSuitGame(t));
    if (GameRecord.Hand) {
      ++hand;
      // The skat as dealt stays where it lay.
      EXPECT_EQ(Skat.Cards[1], SkatCopy.Cards[1]);
      EXPECT_EQ(Skat.Cards[2], SkatCopy.Cards[2]);
    }
    if (t == gtNull) ++nullGames;
  }
  // Keeps the test from succeeding on a run in which nearly every deal was passed out and the
  // checks above were hardly reached.
  EXPECT_GT(declared, 100);
  EXPECT_GT(passed, 0);
  // These counts go into the test report only; nothing is required of the number of Hand or Null
  // games.
  RecordProperty("declared", declared);
  RecordProperty("hand", hand);
  RecordProperty("null", nullGames);
}

TEST_F(DealsTest, QueuedRamschRunsItsPushingRound) {
  InstallPlayers();
  SetKinds(skComputer);
  GameOptions.BockRamsch = true;
  GameOptions.GrandHandAllowed = true;
  GameOptions.JungfrauAllowed = true;
  int ramsch = 0, grandHand = 0;
  for (int seed = 1; seed <= 150; ++seed) {
    SCOPED_TRACE(seed);
    // Queued afresh before each deal, so that all 150 are Ramsch rounds. There is no bidding to
    // pass out, so unlike above every deal must reach the trick play.
    RoundQueue = "R";
    PlayToFirstTrick(seed);
    ASSERT_EQ(GameState, gsTrickPlay);
    CheckFirstTrick();
    // A Grand Hand replaces the Ramsch: it is recorded with a bid of 18 although nobody has bid.
    if (GrandHandTaken) {
      ++grandHand;
      EXPECT_EQ(Game.GameType, gtGrand);
      EXPECT_TRUE(GameRecord.Hand);
      EXPECT_EQ(GameRecord.GameBid, 18);
      EXPECT_EQ(GameRecord.Bids[Game.Declarer], 18);
      continue;
    }
    ++ramsch;
    EXPECT_EQ(Game.GameType, gtRamsch);
    // A Ramsch has no real declarer; seat 3 is entered whoever dealt.
    EXPECT_EQ(Game.Declarer, 3);
    EXPECT_EQ(GameRecord.SkatPasses, 3);
    EXPECT_FALSE(GameRecord.Hand);
    EXPECT_EQ(GameRecord.Level, alNormal);
    EXPECT_LE(GameRecord.Pushes, 3);
  }
  EXPECT_GT(ramsch, 0);
}

TEST_F(DealsTest, AHumanSeatPlaysThroughEveryPhase) {
  InstallPlayers();
  HumanPlays = true;
  NetSeatsAssigned = false;
  GameOptions.KontraRe = true;
  GameOptions.KontraLevel2 = true;
  GameOptions.KontraAfterAnnounce = true;
  GameOptions.MitRum = true;
  GameOptions.BockRamsch = true;
  GameOptions.JungfrauAllowed = true;
  GameOptions.HintsOn = true;
  GameOptions.SuggestCard = true;
  GameOptions.SuggestGame = true;
  // The human bids to 30, takes every skat, plays Grand and announces nothing.
  Hooks.AskQuestionBar = [](const std::string& text, bool) {
    if (text == "Skat aufnehmen ?") return true;
    // stoi reads the leading number and ignores the rest, so "24 reizen?" gives 24. It throws on a
    // text without one, so any other question put to this bar needs its own branch above.
    return std::stoi(text) <= 30;
  };
  Hooks.AskYesNo = [](const std::string&, bool suggestYes) { return suggestYes; };
  Hooks.GameChoice = [](const std::string&, bool, int) { return 8; };
  // The answer is 3 plus the index of the first enabled entry, so 3 to 6, or 0 when none is
  // enabled.
  Hooks.Announce = [](const std::array<bool, 4>& enabled, int) {
    for (int i = 0; i < 4; ++i)
      if (enabled[i]) return 3 + i;
    return 0;
  };
  // Lays away the hinted card twice, then confirms.
  Hooks.WaitDiscardPick = [](bool confirmEnabled, int hint, bool) {
    if (confirmEnabled) return 0;
    return hint;
  };
  int humanDeclarer = 0;
  for (int seed = 1; seed <= 200; ++seed) {
    SCOPED_TRACE(seed);
    // Every fourth deal is queued as a Ramsch, 50 of the 200, so both kinds of round meet the
    // human's answers.
    RoundQueue = seed % 4 == 0 ? "R" : "";
    PlayToFirstTrick(seed);
    if (GameState == gsEvaluation) continue;
    ASSERT_EQ(GameState, gsTrickPlay);
    CheckFirstTrick();
    // Ramsch has to be excluded, because seat 3 is entered as its declarer without having chosen a
    // game.
    if (Game.Declarer == 3 && !GameRecord.Ramsch) {
      ++humanDeclarer;
      EXPECT_EQ(Game.GameType, gtGrand);
    }
  }
  EXPECT_GT(humanDeclarer, 0);
}

// The hook changes the state in the middle of a question and then returns an ordinary answer. The
// engine must not carry on from that answer and write its own next state over gsAbortGame.
TEST_F(DealsTest, AStopDuringAQuestionChangesTheStateNoMore) {
  InstallPlayers();
  HumanPlays = true;
  NetSeatsAssigned = false;
  Hooks.AskQuestionBar = [](const std::string&, bool) {
    GameState = gsAbortGame;  // the user leaves the table meanwhile
    return false;
  };
  // Runs until a deal puts a question to the human. If none of the 30 did, the check after the
  // loop would fail.
  for (int seed = 1; seed <= 30; ++seed) {
    GameState = gsGameStart;
    PlayToFirstTrick(seed);
    if (GameState == gsAbortGame) break;
  }
  EXPECT_EQ(GameState, gsAbortGame);
  // A further step must leave the aborted state alone too.
  Game.Step();
  EXPECT_EQ(GameState, gsAbortGame);
}
