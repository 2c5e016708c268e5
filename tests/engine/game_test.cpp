// The game state, the bidding roles, the game step, and the series and deal.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/unitgame.h"
#include "shell/options.h"

namespace {
// Records what the engine asks of the outside world.
struct Recorder {
  // Hook names in call order, so a test can check both how often the step paused and whether a
  // pause came before or after "info".
  std::vector<std::string> calls;
  std::vector<std::pair<int, std::string>> speech;  // non-empty SaySpeech texts
  // Seats in the order the question reached them; the order matters as much as the set, because
  // the round starts at the dealer and ends at the first yes.
  std::vector<int> grandHandAsked;
  int grandHandYesSeat = 0;  // seat that answers yes
  std::vector<std::string> sent;
  // The game as the step hands it to the phase routine (taken at the
  // seat-info update that comes right before the dispatch).
  struct Snapshot {
    // The numeric defaults of -1 are values the tests do not expect, so a check for phase or step
    // 0 fails if the seat-info hook never ran.
    TGameState state = 0;
    int skatPhase = -1;
    int declareStep = -1;
    std::size_t speechCount = 0;
    std::size_t callCount = 0;
  } atDispatch;

  // Assigning a fresh Recorder also clears grandHandYesSeat, so a test that loops over cases has
  // to set the yes seat after this call. The hooks capture this object's address, which means the
  // recorder must stay in place while they are installed.
  void Install() {
    *this = Recorder{};
    ResetEngineHooks();
    Hooks.WaitTurnDelay = [this] { calls.push_back("turn"); };
    Hooks.WaitPhaseDelay = [this] { calls.push_back("phase"); };
    Hooks.WaitBidDelay = [this] { calls.push_back("bid"); };
    Hooks.UpdateSeatInfoBoxes = [this] {
      calls.push_back("info");
      // The "info" entry is pushed before the snapshot is taken, so callCount includes it. Cutting
      // calls at callCount therefore keeps "info" as the last entry and drops whatever the phase
      // routine added.
      atDispatch = {GameState, Game.SkatPhase, DeclareStep, speech.size(), calls.size()};
    };
    Hooks.PlayCardMoves = [this] { calls.push_back("play"); };
    // Only non-empty bubble texts are recorded, so calls that blank a seat's text do not disturb
    // the speech order. The false result stands for "no sample played", which makes the engine
    // fall back to its turn pauses.
    Hooks.SaySpeech = [this](int seat, const std::string& b, const std::string&, bool) {
      if (!b.empty()) speech.push_back({seat, b});
      return false;
    };
    Hooks.AskGrandHand = [this](int seat, bool aiOnly) {
      EXPECT_FALSE(aiOnly);
      grandHandAsked.push_back(seat);
      // Seats count from 1, so the default yes seat 0 matches nobody and each seat asked declines.
      return seat == grandHandYesSeat;
    };
    Hooks.SendNetMessage = [this](const std::string& p) { sent.push_back(p); };
  }
  int Count(const std::string& what) const {
    return static_cast<int>(std::count(calls.begin(), calls.end(), what));
  }
};

// The engine keeps its state in globals, so this fixture puts the ones these tests depend on into
// a known state before each test and detaches the hooks afterwards.
class GameTest : public ::testing::Test {
protected:
  Recorder rec;
  void SetUp() override {
    rec.Install();
    GameOptions = DefaultGameOptions();
    DisplayOptions = DefaultDisplayOptions();
    // Sound on, Animations 2 and Dealing 3 is the quiet setup: a step then makes no pause before
    // its phase routine, and a deal plays no card moves. Tests about pauses or packets override
    // these values.
    DisplayOptions.SoundOn = true;
    DisplayOptions.Animations = 2;
    DisplayOptions.Dealing = 3;
    GameState = gsGameStart;
    RoundQueue.clear();
    ReplayDeal = false;
    NetworkActive = false;
    NetSeatsAssigned = false;
    HumanPlays = true;
    GrandHandTaken = false;
    Game = TGame{};
    GameRecord = TGameRecord{};
    // Values run from 1 to 8, so the braces are read at w - 1. The Bube sits at 4 with 2 points
    // and the 10 at 7 with 10 points; one suit adds up to 30 and the deck to 120.
    for (int w = 1; w <= 8; ++w)
      SkatTables.CardPoints[w] = std::vector<int>{0, 0, 0, 2, 3, 4, 10, 11}[w - 1];
    // A fixed seed makes the shuffles and the random first dealer repeat from run to run.
    SeedRandom(1234);
  }
  void TearDown() override {
    // Hooks installed by a test refer to the fixture or to the test's own locals, so they must be
    // gone before another test touches the engine.
    ResetEngineHooks();
    GameState = gsGameStart;
    NetworkActive = false;
  }
  // Both the option and the queue entry are needed: a queued "R" is ignored while BockRamsch is
  // off.
  void QueueRamsch(int dealer) {
    GameOptions.BockRamsch = true;
    RoundQueue = "R";
    Reizen.Geben = dealer;
    GameState = gsGameStart;
  }
};

// TCardList counts its cards from slot 1, hence the loop from 1 up to and including Count.
std::vector<TCard> AllCards(const TCardList& l) {
  std::vector<TCard> v;
  for (int i = 1; i <= l.Count; ++i) v.push_back(l.Cards[i]);
  return v;
}
}  // namespace

// A stop set in the middle of a step must survive the step's own state changes, otherwise the next
// phase would overwrite the user's wish to leave. SetGameState therefore does nothing while one of
// the three stop states is pending.
TEST_F(GameTest, SetGameStateKeepsAPendingStop) {
  for (TGameState stop : {gsQuitRequested, gsLoopEnd, gsAbortGame}) {
    GameState = stop;
    EXPECT_TRUE(StopRequested());
    SetGameState(gsBidding);
    EXPECT_EQ(GameState, stop);
  }
  for (TGameState s : {gsMenu, gsScoreSheet, gsTrickPlay, gsDestroyed}) {
    // Written directly rather than through SetGameState, because after the loop above the state is
    // still a stop and the setter would refuse the change.
    GameState = s;
    EXPECT_FALSE(StopRequested());
    SetGameState(gsEvaluation);
    EXPECT_EQ(GameState, gsEvaluation);
  }
}

TEST_F(GameTest, BiddingRolesOfANewDeal) {
  struct Case { int dealer, geben, hoeren, sagen; };
  // The roles follow the dealer in seat order and wrap from 3 to 1: dealer 2 gives Hoeren 3 and
  // Sagen 1. Dealers outside 1 to 3, here 0 and 7, are taken as seat 1.
  for (Case k : std::vector<Case>{{1, 1, 2, 3}, {2, 2, 3, 1}, {3, 3, 1, 2}, {0, 1, 2, 3}, {7, 1, 2, 3}}) {
    for (int s = 1; s <= 3; ++s) {
      Players[s].BubbleText = "alt";
      Players[s].BubbleActive = true;
    }
    // Leftovers from an earlier bidding, each different from its start value, so the checks below
    // show that Start resets them and does not merely find them right.
    Reizen.Bid = 40;
    Reizen.SagenTurn = false;
    Reizen.Round = 3;
    SkatTables.NextBid = 9;
    Reizen.Start(k.dealer);
    EXPECT_EQ(Reizen.Geben, k.geben);
    EXPECT_EQ(Reizen.Hoeren, k.hoeren);
    EXPECT_EQ(Reizen.Sagen, k.sagen);
    EXPECT_EQ(Reizen.Bid, 0);
    EXPECT_TRUE(Reizen.SagenTurn);
    EXPECT_EQ(Reizen.Round, 1);
    EXPECT_EQ(SkatTables.NextBid, 0);
    // ReizenStart holds the roles as dealt, separate from the Reizen fields that the bidding works
    // on.
    EXPECT_EQ(ReizenStart.Geben, k.geben);
    EXPECT_EQ(ReizenStart.Hoeren, k.hoeren);
    EXPECT_EQ(ReizenStart.Sagen, k.sagen);
    EXPECT_EQ(Players[k.geben].BubbleText, "Geben");
    EXPECT_EQ(Players[k.hoeren].BubbleText, "H\xF6ren");
    EXPECT_EQ(Players[k.sagen].BubbleText, "Sagen");
    for (int s = 1; s <= 3; ++s) EXPECT_FALSE(Players[s].BubbleActive);
  }
}

TEST_F(GameTest, FirstStepStartsTheBiddingUnlessARamschIsQueued) {
  struct Case { bool bockRamsch; std::string queue; TGameState state; };
  // Only the first letter of the queue decides the coming round: "RB" starts a Ramsch, while "BR"
  // has a Bock round in front and goes to the bidding. With the option off, even "R" is bid
  // normally.
  for (const Case& k : std::vector<Case>{{false, "R", gsBidding},
                                         {true, "", gsBidding},
                                         {true, "BR", gsBidding},
                                         {true, "RB", gsSkatPhase}}) {
    GameOptions.BockRamsch = k.bockRamsch;
    GameOptions.GrandHandAllowed = false;
    RoundQueue = k.queue;
    Reizen.Geben = 2;
    GameRecord.Ramsch = false;
    GameState = gsGameStart;
    Game.Step();
    // The state is compared as it was at the dispatch, because the phase routine that runs
    // afterwards may already have moved GameState on.
    EXPECT_EQ(rec.atDispatch.state, k.state) << k.queue;
    if (k.state == gsSkatPhase) {
      EXPECT_TRUE(GameRecord.Ramsch);
      EXPECT_TRUE(GameRecord.Schieben);
      // In a Ramsch nobody has bid, so the dealer fills the declarer field and is the first to act
      // in the skat phase.
      EXPECT_EQ(Game.Declarer, 2);
      EXPECT_EQ(GameRecord.Declarer, 2);
      EXPECT_EQ(rec.atDispatch.skatPhase, 0);
    }
  }
  EXPECT_TRUE(rec.grandHandAsked.empty());  // "Grand Hand erlaubt" off: no question
}

TEST_F(GameTest, GrandHandRoundBeforeARamsch) {
  struct Case { int dealer, yesSeat; std::vector<int> asked; std::vector<int> gesund; };
  const std::vector<Case> cases = {
      // The dealer declines, the next seat takes it: the third is not asked.
      {2, 3, {2, 3}, {2}},
      // Nobody takes it: "Gesund" from dealer, dealer + 1, dealer + 2.
      {3, 0, {3, 1, 2}, {3, 1, 2}},
      {1, 1, {1}, {}},
  };
  for (const Case& k : cases) {
    rec.Install();
    // This must follow Install, which sets the yes seat back to 0.
    rec.grandHandYesSeat = k.yesSeat;
    GameOptions.GrandHandAllowed = true;
    QueueRamsch(k.dealer);
    GameRecord.Hand = false;
    GrandHandTaken = false;
    for (int s = 1; s <= 3; ++s) Players[s].PlannedGame = 0;
    Game.Step();
    EXPECT_EQ(rec.grandHandAsked, k.asked);
    std::vector<int> gesund;
    // Only speeches made before the dispatch belong to the question round; anything said later
    // comes from the phase routine.
    for (std::size_t i = 0; i < rec.atDispatch.speechCount; ++i) {
      EXPECT_EQ(rec.speech[i].second, "Gesund");
      gesund.push_back(rec.speech[i].first);
    }
    EXPECT_EQ(gesund, k.gesund);
    // Seat 0 means that nobody accepts. With a yes the queued Ramsch is dropped and the game goes
    // straight to the declaration as a Grand Hand; otherwise the Ramsch starts with its skat
    // phase.
    if (k.yesSeat) {
      EXPECT_EQ(rec.atDispatch.state, gsDeclaration);
      EXPECT_FALSE(GameRecord.Ramsch);
      EXPECT_FALSE(GameRecord.Schieben);
      EXPECT_TRUE(GameRecord.Hand);
      EXPECT_TRUE(GrandHandTaken);
      EXPECT_EQ(Game.GameType, gtGrand);
      EXPECT_EQ(GameRecord.GameType, gtGrand);
      EXPECT_EQ(GameRecord.Declarer, k.yesSeat);
      EXPECT_EQ(Game.Declarer, k.yesSeat);
      EXPECT_EQ(Players[k.yesSeat].PlannedGame, gtGrand);
      EXPECT_EQ(rec.atDispatch.declareStep, 0);
    } else {
      EXPECT_EQ(rec.atDispatch.state, gsSkatPhase);
      EXPECT_TRUE(GameRecord.Ramsch);
      EXPECT_TRUE(GameRecord.Schieben);
      EXPECT_EQ(Game.Declarer, k.dealer);
      EXPECT_FALSE(GrandHandTaken);
      // Sound is on but no sample was found: four turn pauses per "Gesund".
      rec.calls.resize(rec.atDispatch.callCount);
      EXPECT_EQ(rec.Count("turn"), 12);
    }
  }
}

TEST_F(GameTest, StopDuringTheGrandHandRoundEndsItAfterTheQuestion) {
  GameOptions.GrandHandAllowed = true;
  QueueRamsch(1);
  // This replaces the recorder's hook, so it has to log the seat itself. It answers no, yet the
  // next seat must not be asked, because the stop is checked after each answer.
  Hooks.AskGrandHand = [this](int seat, bool) {
    rec.grandHandAsked.push_back(seat);
    GameState = gsAbortGame;  // the user leaves the table meanwhile
    return false;
  };
  Game.Step();
  EXPECT_EQ(rec.grandHandAsked, std::vector<int>{1});
  EXPECT_EQ(GameState, gsAbortGame);
}

TEST_F(GameTest, PausesOfAStep) {
  // The calls column lists the pauses up to and including "info", followed by "bid" if the step
  // ended with the bid pause.
  struct Case { int animations; bool sound; TGameState state; std::vector<std::string> calls; };
  const std::vector<Case> cases = {
      {1, true, gsSkatPhase, {"phase", "info"}},
      {1, true, gsDruecken, {"phase", "info"}},
      {1, true, gsTrickPlay, {"phase", "info"}},
      {1, true, gsDeclaration, {"turn", "info"}},
      {1, true, gsBidding, {"info"}},
      {1, false, gsBidding, {"info", "bid"}},  // no voice: the bid pause
      {2, false, gsBidding, {"info", "bid"}},
      {2, true, gsTrickPlay, {"info"}},
      {1, true, gsScoreSheet, {"info"}},
      {2, false, gsScoreSheet, {"info"}},
  };
  for (const Case& k : cases) {
    // Install drops the log of the previous case, but it does not touch the display options, which
    // are set anew for each case.
    rec.Install();
    DisplayOptions.Animations = k.animations;
    DisplayOptions.SoundOn = k.sound;
    Reizen.Start(1);  // a bidding step that passes in round 1 stays in the bidding
    // The trick phase cannot run on empty hands, so a minimal trick is set up: one card in seat 1,
    // that seat to play and nothing on the table yet.
    if (k.state == gsTrickPlay) {
      // A trick step needs a seat to play: seat 1 leads its one card.
      ClearCardList(Players[1]);
      AddCard(Players[1], TCard{Wert7, FarbeKreuz});
      Players[1].SeatNo = 1;
      Game.ToPlay = 1;
      Game.CardsToCome = 2;
      ClearCardList(CurrentTrick);
      TrickCards.Count = 3;
    }
    GameState = k.state;
    Game.Step();
    // The pauses before the phase routine, and the bid pause after it; what
    // the phase routine itself waits for is not this test's matter.
    std::vector<std::string> calls(rec.calls.begin(),
                                   rec.calls.begin() + static_cast<long>(rec.atDispatch.callCount));
    // The bid pause comes after the dispatch and so falls outside the slice above. It is added
    // back when it was the last call: with sound off in the bidding, {"info"} becomes {"info",
    // "bid"}.
    if (!rec.calls.empty() && rec.calls.back() == "bid") calls.push_back("bid");
    EXPECT_EQ(calls, k.calls) << int(k.state) << " anim " << k.animations;
  }
}

TEST_F(GameTest, BidPauseOnlyWhenTheStepLeavesTheBidding) {
  DisplayOptions.SoundOn = false;
  GameState = gsBidding;
  // A bidding step that ends the bidding leaves no bid pause behind.
  Hooks.UpdateSeatInfoBoxes = [] { SetGameState(gsSkatPhase); };
  Game.Step();
  EXPECT_EQ(rec.Count("bid"), 0);
}

// The count starts at the seat after the dealer and wraps at 3, so 3 gives the dealer back. With
// dealer 2, SeatFromDealer(1) is 3 and SeatFromDealer(2) is 1.
TEST_F(GameTest, SeatFromDealer) {
  Reizen.Geben = 3;
  EXPECT_EQ(SeatFromDealer(1), 1);
  EXPECT_EQ(SeatFromDealer(2), 2);
  EXPECT_EQ(SeatFromDealer(3), 3);
  Reizen.Geben = 2;
  EXPECT_EQ(SeatFromDealer(1), 3);
  EXPECT_EQ(SeatFromDealer(2), 1);
  EXPECT_EQ(SeatFromDealer(3), 2);
}

TEST_F(GameTest, ADealGivesTenTenTenAndTwoEveryCardOnce) {
  for (int dealing : {1, 2, 3}) {
    rec.Install();
    DisplayOptions.Dealing = dealing;
    DealerSeat = 1;
    PrepareDeal();
    EXPECT_EQ(GameState, gsGameStart);
    // Pairs of value and suit in a set: together with the counts of 10, 10, 10 and 2, a size of 32
    // proves that no card was dealt twice or lost.
    std::set<std::pair<int, int>> seen;
    for (int s = 1; s <= 3; ++s) {
      ASSERT_EQ(Players[s].Count, 10) << dealing;
      for (TCard c : AllCards(Players[s])) seen.insert({c.Wert, c.Farbe});
    }
    ASSERT_EQ(Skat.Count, 2);
    for (TCard c : AllCards(Skat)) seen.insert({c.Wert, c.Farbe});
    EXPECT_EQ(seen.size(), 32u);
    EXPECT_EQ(Deck.List.Count, 0);
    EXPECT_EQ(HandPoints(Players[1]) + HandPoints(Players[2]) + HandPoints(Players[3]) +
                  HandPoints(Skat), 120);
    // Dealing 1 plays one animation per packet: three rounds of three seats plus the skat make 10.
    // Dealing 2 plays the whole deal as one animation, and Dealing 3 plays none.
    EXPECT_EQ(rec.Count("play"), dealing == 1 ? 10 : dealing == 2 ? 1 : 0);
  }
}

// The order of the cards from the deck: the last card of the shuffled deck
// is dealt first, three to Vorhand into slots 3, 2, 1, ...
TEST_F(GameTest, DealOrderAndCardMoves) {
  DisplayOptions.Dealing = 1;
  struct Move { int from, fromIndex, to, toIndex; bool concealed, noSpin; };
  std::vector<Move> moves;
  Hooks.QueueCardMove = [&](int f, int fi, int t, int ti, bool c, bool n) {
    moves.push_back({f, fi, t, ti, c, n});
  };
  std::vector<std::string> order;  // seat or skat, counts seen at each PlayCardMoves
  // A packet's moves are queued before they are played, so the target of the last queued move
  // names the packet now in flight.
  Hooks.PlayCardMoves = [&] { order.push_back(std::to_string(moves.back().to)); };
  // With the dealer in seat 1, Vorhand is seat 2, which is why each round of packets runs 2, 3, 1.
  Reizen.Geben = 1;
  SeedRandom(99);
  DealCards();
  // Replay the shuffle to know the deck.
  SeedRandom(99);
  // This rebuild matches only while DealCards fills and shuffles the deck in the same way and
  // draws no other random number before the shuffle.
  TStapel deck;
  FillDeck(deck);
  ShuffleCards(deck.List);

  ASSERT_EQ(moves.size(), 32u);
  // Packets: 2, 3, 1 (3 cards), skat, 2, 3, 1 (4), 2, 3, 1 (3).
  EXPECT_EQ(order, (std::vector<std::string>{"2", "3", "1", "5", "2", "3", "1", "2", "3", "1"}));
  // Target and slot of each move. Slots fill downwards within a packet: the three-card packet
  // lands in 3 to 1, the four-card packet in 7 to 4 and the last one in 10 to 8.
  const std::vector<std::pair<int, int>> want = {
      {2, 3}, {2, 2}, {2, 1}, {3, 3}, {3, 2}, {3, 1}, {1, 3}, {1, 2}, {1, 1},
      {cpSkat, 2}, {cpSkat, 1},
      {2, 7}, {2, 6}, {2, 5}, {2, 4}, {3, 7}, {3, 6}, {3, 5}, {3, 4}, {1, 7}, {1, 6}, {1, 5}, {1, 4},
      {2, 10}, {2, 9}, {2, 8}, {3, 10}, {3, 9}, {3, 8}, {1, 10}, {1, 9}, {1, 8}};
  for (int i = 0; i < 32; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(moves[i].from, cpDeck);
    // Cards leave from the end of the deck: move 0 takes slot 32 and move 31 takes slot 1.
    EXPECT_EQ(moves[i].fromIndex, 32 - i);
    EXPECT_EQ(moves[i].to, want[i].first);
    EXPECT_EQ(moves[i].toIndex, want[i].second);
    // Seat 3 is the human's place at the table, so only its cards travel face up; the other hands
    // and the skat stay concealed.
    EXPECT_EQ(moves[i].concealed, moves[i].to != 3);
    EXPECT_TRUE(moves[i].noSpin);
    // Looking the card up by its slot works because DealCards leaves the hands in dealt order.
    // PrepareDeal sorts them, so the same check after it would fail.
    const TCard dealt = moves[i].to == cpSkat ? Skat.Cards[moves[i].toIndex]
                                              : Players[moves[i].to].Cards[moves[i].toIndex];
    EXPECT_EQ(dealt, deck.List.Cards[32 - i]);
  }
}

TEST_F(GameTest, SingleDealingGrowsTheCountsPacketByPacket) {
  DisplayOptions.Dealing = 1;
  std::vector<std::vector<int>> counts;
  // The hook runs while a packet is still moving, so each entry shows the counts before that
  // packet lands. Entry 3 has nine cards dealt and 23 left, and the two skat cards appear only in
  // entry 4.
  Hooks.PlayCardMoves = [&] {
    counts.push_back({Players[1].Count, Players[2].Count, Players[3].Count, Skat.Count, Deck.List.Count});
  };
  Reizen.Geben = 3;  // Vorhand is seat 1
  DealCards();
  ASSERT_EQ(counts.size(), 10u);
  EXPECT_EQ(counts[0], (std::vector<int>{0, 0, 0, 0, 32}));  // before seat 1's first packet lands
  EXPECT_EQ(counts[1], (std::vector<int>{3, 0, 0, 0, 29}));
  EXPECT_EQ(counts[3], (std::vector<int>{3, 3, 3, 0, 23}));  // skat packet playing
  EXPECT_EQ(counts[4], (std::vector<int>{3, 3, 3, 2, 21}));
  EXPECT_EQ(Players[1].Count + Players[2].Count + Players[3].Count, 30);
  EXPECT_EQ(Deck.List.Count, 0);
}

TEST_F(GameTest, StopDuringTheDealSkipsTheRest) {
  DisplayOptions.Dealing = 1;
  int plays = 0;
  Hooks.PlayCardMoves = [&] {
    // The second packet belongs to seat 3, since dealer 1 makes seat 2 Vorhand. The stop therefore
    // arrives after seat 2 has its three cards and before seat 1 gets any.
    if (++plays == 2) GameState = gsQuitRequested;
  };
  DealerSeat = 1;
  PrepareDeal();
  // The deal normally ends in gsGameStart; a pending stop has to outlast that.
  EXPECT_EQ(GameState, gsQuitRequested);
  EXPECT_EQ(plays, 2);
  // The packet in flight lands; the rest is not dealt.
  EXPECT_EQ(Players[2].Count, 3);
  EXPECT_EQ(Players[3].Count, 3);
  EXPECT_EQ(Players[1].Count, 0);
  EXPECT_EQ(Skat.Count, 0);
}

TEST_F(GameTest, PrepareDealResetsTheDeal) {
  // From here on the state is filled with leftovers that differ from the expected start values, so
  // a reset missing from PrepareDeal shows up below.
  GameRecord.Level = alSchwarz;
  GameRecord.Ramsch = GameRecord.Rum = GameRecord.Schieben = GameRecord.Bock = true;
  GameRecord.SkatPasses = 2;
  GameRecord.DeclarerPoints = GameRecord.DefenderPoints = 60;
  GameRecord.Pushes = 2;
  GameRecord.JungfrauLoser = 3;
  GameRecord.KontraLevel = 2;
  GameRecord.SpitzeFailed = true;
  GameRecord.Spitze = 1;
  GameRecord.Value = -48;  // not reset
  GameRecord.Declarer = 2;  // not reset
  for (int s = 1; s <= 3; ++s) {
    GameRecord.NoTrick[s] = false;
    GameRecord.JungfrauSaid[s] = true;
    AddCard(SeatTricks[s], TCard{1, 1});
    Players[s].Voids[2] = true;
    Players[s].SeatNo = 0;
    Players[s].Kind = skRemote;
  }
  AddCard(DeclarerTricks, TCard{1, 1});
  AddCard(CurrentTrick, TCard{1, 1});
  // A card is put into the slot without raising Count, because PrepareDeal has to blank the slots
  // as well as the count.
  TrickCards.Cards[2] = TCard{5, 5};
  DeclareStep = 4;
  GrandHandTaken = true;
  EarlyLoss = true;
  Game.GameType = gtNull;
  // The option takes effect through the deal: PrepareDeal carries it into the base value table,
  // where the Grand then counts 20.
  GameOptions.GrandCounts20 = true;
  bool cleared = false, speechReset = false;
  Hooks.ClearCardMoves = [&] { cleared = true; };
  Hooks.ResetSpeechState = [&] { speechReset = true; };
  std::vector<int> secondLines;
  Hooks.SaySecondLine = [&](int seat, const std::string& b, const std::string& v) {
    EXPECT_EQ(b, "");
    EXPECT_EQ(v, "");
    secondLines.push_back(seat);
  };
  DealerSeat = 2;
  PrepareDeal();

  EXPECT_TRUE(cleared);
  EXPECT_TRUE(speechReset);
  EXPECT_EQ(secondLines, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(GameBaseValues[gtGrand], 20);
  EXPECT_EQ(SkatTables.NextBid, 0);
  EXPECT_EQ(Game.GameType, gtUeberreizt);
  EXPECT_EQ(GameRecord.Level, alNormal);
  EXPECT_FALSE(GameRecord.Ramsch || GameRecord.Rum || GameRecord.Schieben || GameRecord.Bock);
  // The seeded values are all positive, so a single field left over would keep this sum above
  // zero.
  EXPECT_EQ(GameRecord.SkatPasses + GameRecord.DeclarerPoints + GameRecord.DefenderPoints +
                GameRecord.Pushes + GameRecord.JungfrauLoser + GameRecord.KontraLevel + GameRecord.Spitze,
            0);
  EXPECT_FALSE(GameRecord.SpitzeFailed);
  EXPECT_EQ(GameRecord.Value, -48);
  EXPECT_EQ(GameRecord.Declarer, 2);
  for (int s = 1; s <= 3; ++s) {
    EXPECT_TRUE(GameRecord.NoTrick[s]);
    EXPECT_FALSE(GameRecord.JungfrauSaid[s]);
    EXPECT_EQ(SeatTricks[s].Count, 0);
    EXPECT_FALSE(Players[s].Voids[2]);
    EXPECT_EQ(Players[s].SeatNo, s);
    EXPECT_EQ(TrickCards.Cards[s], (TCard{0, 0}));
  }
  EXPECT_EQ(Players[1].Kind, skComputer);
  EXPECT_EQ(Players[2].Kind, skComputer);
  EXPECT_EQ(Players[3].Kind, skHuman);
  EXPECT_EQ(DeclarerTricks.Count + CurrentTrick.Count + TrickCards.Count, 0);
  EXPECT_EQ(DeclareStep, 0);
  EXPECT_FALSE(GrandHandTaken);
  EXPECT_FALSE(EarlyLoss);
  EXPECT_EQ(Reizen.Geben, 2);
  EXPECT_EQ(SortGameType, gtGrand);
  EXPECT_EQ(GameState, gsGameStart);
  // The hands are in Grand display order: the Buben first.
  for (int s = 1; s <= 3; ++s) {
    // Sorting a copy once more must change nothing, which shows that the dealt hand was already in
    // Grand order.
    TCardList sorted = Players[s];
    SortHand(sorted, gtGrand);
    EXPECT_EQ(AllCards(sorted), AllCards(Players[s]));
  }

  // Seat kinds: three computers without the human; network seats are kept.
  HumanPlays = false;
  PrepareDeal();
  EXPECT_EQ(Players[3].Kind, skComputer);
  // Once the network has assigned the seats, a deal must not turn a remote player back into a
  // computer.
  NetSeatsAssigned = true;
  Players[1].Kind = skRemote;
  PrepareDeal();
  EXPECT_EQ(Players[1].Kind, skRemote);
  NetSeatsAssigned = false;
}

TEST_F(GameTest, ReplayedDealRepeatsTheHandsAndSendsNothing) {
  DealerSeat = 1;
  PrepareDeal();
  for (int s = 1; s <= 3; ++s) {
    DealtPlayers[s] = Players[s];
    // PlannedGame serves as a marker: finding gtHerz after the replay shows that the stored seat
    // was restored with more than its cards.
    DealtPlayers[s].PlannedGame = gtHerz;
  }
  SkatCopy = Skat;
  const TSpieler first = Players[2];
  ReplayDeal = true;
  NetworkActive = true;  // a guest: no deck is sent
  // The dealer moves on while the hands stay with their seats, so a replay gives the same cards
  // under new bidding roles.
  DealerSeat = 2;
  TStapel net;
  Hooks.NetDeck = [&] { return &net; };
  int queued = 0;
  Hooks.QueueCardMove = [&](int, int, int, int, bool, bool) { ++queued; };
  PrepareDeal();
  EXPECT_EQ(queued, 0);
  EXPECT_TRUE(rec.sent.empty());
  EXPECT_EQ(AllCards(Players[2]), AllCards(first));
  EXPECT_EQ(Players[2].PlannedGame, gtHerz);
  EXPECT_EQ(AllCards(Skat), AllCards(SkatCopy));
  // The deal leaves the flag set, so whoever asked for the replay has to clear it.
  EXPECT_TRUE(ReplayDeal);
  EXPECT_EQ(Reizen.Geben, 2);
}

TEST_F(GameTest, NetworkHostSendsTheDeckAndEveryMachineDealsIt) {
  NetworkActive = true;
  TStapel net;
  Hooks.NetDeck = [&] { return &net; };
  Hooks.NetIsHost = [] { return true; };
  std::string rolesAtSend;
  Hooks.SendNetMessage = [&](const std::string& p) {
    rec.sent.push_back(p);
    // PrepareDeal changes the bubble texts when it gives out the roles. Finding "vorher" here
    // proves that the message left first.
    rolesAtSend = Players[1].BubbleText;  // the roles are set only after the send
  };
  Players[3].NetId = 5;
  Players[1].BubbleText = "vorher";
  DealerSeat = 3;
  PrepareDeal();
  ASSERT_EQ(rec.sent.size(), 1u);
  EXPECT_EQ(rolesAtSend, "vorher");
  const std::string& m = rec.sent[0];
  ASSERT_EQ(m.size(), 2u + 64 + 1 + 1 + 1);
  EXPECT_EQ(m.substr(0, 2), "k|");
  // The deck text ends at position 66, after the 2 characters of "k|" and 64 for 32 cards. The id
  // follows as one character offset by 100, so NetId 5 becomes 105.
  EXPECT_EQ(m.substr(66), std::string("|") + char(105) + "|");
  // Every machine deals the host's deck: the last card goes first to Vorhand slot 3.
  EXPECT_EQ(Players[1].Count, 10);
  std::set<std::pair<int, int>> seen;
  for (int i = 0; i < 32; ++i) {
    // The suit comes before the value, each as one character offset by 100. The cast keeps codes
    // of 128 and above from turning negative where char is signed.
    const int farbe = static_cast<unsigned char>(m[2 + 2 * i]) - 100;
    const int wert = static_cast<unsigned char>(m[3 + 2 * i]) - 100;
    EXPECT_EQ((TCard{wert, farbe}), net.List.Cards[i + 1]);
    seen.insert({wert, farbe});
  }
  EXPECT_EQ(seen.size(), 32u);
  // Dealer 3 makes seat 1 Vorhand. Its hand is sorted by now, so the card is looked for anywhere
  // in the hand and not in slot 3.
  EXPECT_TRUE(HasCard(Players[1], net.List.Cards[32]));
}

TEST_F(GameTest, DeckMessageText) {
  TCardList deck;
  AddCard(deck, TCard{Wert7, FarbeKreuz});
  AddCard(deck, TCard{WertAs, FarbeKaro});
  // Suit 1 and value 1 become "ee" (101 is 'e'), Karo As with suit 4 and value 8 becomes "hl", and
  // id 1 becomes "e".
  EXPECT_EQ(DeckMessageText(deck, 1), "k|eehl|e|");
}

TEST_F(GameTest, NewSeriesChoosesTheFirstDealer) {
  int applied = 0, written = 0, snap = 0;
  Hooks.ApplySettings = [&](bool onlySeats) {
    EXPECT_FALSE(onlySeats);
    ++applied;
  };
  Hooks.WriteOptions = [&] { ++written; };
  Hooks.SnapshotSeriesRules = [&] { ++snap; };
  RoundQueue = "BBR";
  ScoreList.RowCount = 4;
  // Rows has an unused slot 0, so four rows need a size of 5 and an empty list keeps a size of 1.
  ScoreList.Rows.resize(5);
  GameOptions.FirstDealer = 2;
  NewSeries();
  EXPECT_EQ(DealerSeat, 2);
  EXPECT_TRUE(RoundQueue.empty());
  EXPECT_EQ(ScoreList.RowCount, 0);
  EXPECT_EQ(ScoreList.Rows.size(), 1u);
  EXPECT_EQ(applied, 1);
  EXPECT_EQ(written, 1);
  EXPECT_EQ(snap, 1);
  EXPECT_EQ(GameState, gsGameStart);
  // NewSeries also prepares the first deal, which is how the chosen dealer reaches the bidding
  // roles.
  EXPECT_EQ(Reizen.Geben, 2);

  // "Zufällig": each of the three seats turns up.
  GameOptions.FirstDealer = 0;
  std::set<int> dealers;
  // With even odds, 60 draws miss one of the seats less than once in a billion runs, and the fixed
  // seed makes the outcome repeatable.
  for (int i = 0; i < 60; ++i) {
    NewSeries();
    ASSERT_GE(DealerSeat, 1);
    ASSERT_LE(DealerSeat, 3);
    dealers.insert(DealerSeat);
  }
  EXPECT_EQ(dealers.size(), 3u);

  // A network game writes no options.dat; a guest keeps its dealer.
  NetworkActive = true;
  written = 0;
  // FirstDealer asks for seat 1, so a dealer still at 3 shows that a guest ignores its own option.
  // The same call as host below does apply it.
  DealerSeat = 3;
  GameOptions.FirstDealer = 1;
  NewSeries();
  EXPECT_EQ(written, 0);
  EXPECT_EQ(DealerSeat, 3);
  Hooks.NetIsHost = [] { return true; };
  NewSeries();
  EXPECT_EQ(DealerSeat, 1);
}

// Dealer rotation over a series, as the shell drives it between games.
TEST_F(GameTest, DealerRotatesOverASeries) {
  std::vector<int> evaluated;
  // The hook stands in for the evaluation and logs the seat, which gives both the order 3, 2, 1
  // and the number of runs.
  Hooks.EvaluateHand = [&](TSpieler& seat) { evaluated.push_back(seat.SeatNo); };
  GameOptions.FirstDealer = 3;
  NewSeries();
  Game.EvaluateHands();
  EXPECT_EQ(evaluated, (std::vector<int>{3, 2, 1}));
  std::vector<int> geben{Reizen.Geben};
  for (int game = 0; game < 5; ++game) {
    // The caller moves the dealer on; NextDeal takes DealerSeat as it finds it. Leaving out this
    // line would keep the same dealer for the whole series.
    DealerSeat = NextSeat(DealerSeat);
    Game.NextDeal();
    geben.push_back(Reizen.Geben);
  }
  EXPECT_EQ(geben, (std::vector<int>{3, 1, 2, 3, 1, 2}));
  // One direct EvaluateHands call and five NextDeal calls, with three seats each, make 18.
  EXPECT_EQ(evaluated.size(), 18u);

  // A stop during the deal: no evaluation.
  evaluated.clear();
  // PrepareDeal clears the card moves, so this hook places the stop inside the deal, before
  // NextDeal would reach the evaluation.
  Hooks.ClearCardMoves = [] { GameState = gsAbortGame; };
  Game.NextDeal();
  EXPECT_TRUE(evaluated.empty());
  EXPECT_EQ(GameState, gsAbortGame);
}
