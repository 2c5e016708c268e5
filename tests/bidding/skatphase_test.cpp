// The skat phase, the pushing round, the declaration and the Kontra round.
#include "driver.h"
#include "shell/options.h"

using namespace btest;

namespace {

constexpr int K = FarbeKreuz, P = FarbePik, H = FarbeHerz, R = FarbeKaro;

// Tests call Deal, then Declarer, and then override single fields. Neither helper clears
// GameRecord as a whole or touches Kind, so a test that loops over cases must reset what an
// earlier case left there.
class SkatPhaseTest : public TableTest {
protected:
  // A dealt table: seats 1..3 ten cards each, the skat two.
  void Deal() {
    TStapel deck;
    FillDeck(deck);
    TCardList h[3], skat;
    // The deck is not shuffled, so the deal is the same each time. Card 10 gives index 0, card 11
    // index 1 and card 30 index 2; cards 31 and 32 are left for the skat.
    for (int i = 1; i <= 30; ++i) AddCard(h[(i - 1) / 10], deck.List.Cards[i]);
    AddCard(skat, deck.List.Cards[31]);
    AddCard(skat, deck.List.Cards[32]);
    SetHands(h[0], h[1], h[2], skat);
    // Keeps the dealt skat, so that PushingRound can tell whether the two cards were ever
    // exchanged.
    SkatCopy = Skat;
    Reizen.Start(1);
    for (int s = 1; s <= 3; ++s) Players[s].BubbleText.clear();
  }
  // Declarer d after the bidding at the given bid.
  void Declarer(int d, int bid, int game) {
    // Declarer and game type are held in both Game and GameRecord and have to agree. The state is
    // set to the start of the skat phase; tests of the declaration overwrite GameState and
    // DeclareStep afterwards.
    Game.Declarer = d;
    GameRecord.Declarer = d;
    GameRecord.GameBid = bid;
    GameRecord.Bids[d] = bid;
    Players[d].PlannedGame = game;
    Game.GameType = game;
    GameRecord.GameType = game;
    Game.SkatPhase = 0;
    GameState = gsSkatPhase;
  }
  std::vector<std::string> Labels() const {
    std::vector<std::string> v;
    for (const Sent& s : rec.sent) v.push_back(s.label);
    return v;
  }
};

}  // namespace

// A computer's pick-up is spread over two steps: the first moves the cards to places 11 and 12
// behind the ten, the second only changes to gsDruecken. InstallPlayers is not called, so the
// third step uses the default discard.
TEST_F(SkatPhaseTest, ComputerTakesTheSkatInTwoSteps) {
  Deal();
  Declarer(1, 18, gtKreuz);
  Hooks.AskTakeSkat = [](int, bool) { return true; };
  Game.Step();
  EXPECT_EQ(GameState, gsSkatPhase);
  EXPECT_EQ(Players[1].Count, 12);
  EXPECT_EQ(Skat.Count, 0);
  // A Count of 0 is not enough: the slot itself must be emptied too, as a Wert of 0 there marks a
  // skat that was taken up.
  EXPECT_EQ(Skat.Cards[1].Wert, 0);
  EXPECT_FALSE(GameRecord.Hand);
  ASSERT_EQ(rec.moves.size(), 2u);
  EXPECT_EQ(rec.moves[0].toPlace, cpLeftHand);
  EXPECT_EQ(rec.moves[0].toIndex, 11);
  EXPECT_EQ(rec.moves[1].toIndex, 12);
  EXPECT_TRUE(rec.moves[0].concealed);
  Game.Step();
  EXPECT_EQ(GameState, gsDruecken);
  Game.Step();  // the default discard lays the skat back
  EXPECT_EQ(GameState, gsDeclaration);
  EXPECT_EQ(Players[1].Count, 10);
  EXPECT_EQ(Skat.Count, 2);
  ExpectWholeDeck();
}

// For a human declarer one step covers both the pick-up and the change to gsDruecken, and the
// cards are not concealed.
TEST_F(SkatPhaseTest, HumanTakesTheSkatFaceUpAndLaysAwayAtOnce) {
  Deal();
  SetKinds(skHuman);
  Declarer(3, 18, gtKreuz);
  Hooks.AskTakeSkat = [](int, bool) { return true; };
  Game.Step();
  EXPECT_EQ(GameState, gsDruecken);
  EXPECT_FALSE(rec.moves[0].concealed);
  EXPECT_EQ(rec.moves[0].toPlace, cpOwnHand);
}

// Refusing the skat skips gsDruecken: the same step leads to gsDeclaration, and the two cards stay
// in the skat without a move being queued.
TEST_F(SkatPhaseTest, HandLeavesTheSkat) {
  Deal();
  Declarer(2, 18, gtGrand);
  Game.Step();  // AskTakeSkat unanswered: Hand
  EXPECT_EQ(GameState, gsDeclaration);
  EXPECT_TRUE(GameRecord.Hand);
  EXPECT_EQ(DeclareStep, 0);
  EXPECT_EQ(Skat.Count, 2);
  EXPECT_TRUE(rec.moves.empty());
  EXPECT_TRUE(rec.speech.empty());  // "Schiebt" only in a pushing round
}

// Four moves instead of two: the skat first goes face up to the trick places, stays for one
// second, and moves 2 and 3 then carry it from there to hand places 11 and 12. The trick slots
// must be empty again afterwards.
TEST_F(SkatPhaseTest, MitRumShowsTheSkat) {
  Deal();
  GameOptions.MitRum = true;
  Declarer(1, 18, gtKreuz);
  // Copied before the step, which empties Skat, so that the order of the two cards in the hand can
  // be checked.
  const TCardList skat = Skat;
  Hooks.AskTakeSkat = [](int, bool) { return true; };
  Hooks.AskMitRum = [](int, bool) { return true; };
  Game.Step();
  EXPECT_TRUE(GameRecord.Rum);
  ASSERT_EQ(rec.moves.size(), 4u);
  EXPECT_EQ(rec.moves[0].toPlace, cpTrick);
  EXPECT_FALSE(rec.moves[0].concealed);
  EXPECT_EQ(rec.moves[2].fromPlace, cpTrick);
  EXPECT_EQ(rec.moves[2].toIndex, 11);
  EXPECT_EQ(rec.speech, (std::vector<std::pair<int, std::string>>{{1, "Rum"}}));
  EXPECT_EQ(rec.oneSeconds, 1);
  EXPECT_EQ(Players[1].Count, 12);
  EXPECT_EQ(Players[1].Cards[11], skat.Cards[1]);
  EXPECT_EQ(Players[1].Cards[12], skat.Cards[2]);
  EXPECT_EQ(TrickCards.Cards[1].Wert, 0);
  EXPECT_EQ(Skat.Count, 0);
  // Never in a Ramsch.
  Deal();
  rec.moves.clear();
  // Clears the Rum noted by the first half, which would otherwise still be set at the last check.
  // AskTakeSkat keeps answering yes, so the skat is taken up again and only the Rum question has
  // to stay away.
  GameRecord = TGameRecord{};
  GameRecord.Ramsch = true;
  Declarer(1, 18, gtKreuz);
  bool asked = false;
  Hooks.AskMitRum = [&](int, bool) { return asked = true; };
  Game.Step();
  EXPECT_FALSE(asked);
  EXPECT_FALSE(GameRecord.Rum);
}

// Seat 2 deals, so the skat is offered to 2, 3 and 1 in turn. Pushes counts only the seats that
// pass it on: 3 if nobody takes it, 2 if seat 3 does. SkatPasses is 3 both times, as it counts the
// offers. Declarer ends as 3 in either case, whoever took the skat.
TEST_F(SkatPhaseTest, PushingRound) {
  struct Case {
    const char* name;
    int takingSeat;  // 0: nobody takes
    int jungfrauSeat;
    int pushes;
  };
  for (const Case& k : std::vector<Case>{{"all push", 0, 2, 3}, {"the second takes", 3, 0, 2}}) {
    SCOPED_TRACE(k.name);
    // Assigned in place, so the hooks installed by SetUp go on writing to the same rec.
    rec = Recorder{};
    Deal();
    GameOptions.BockRamsch = true;
    GameOptions.GrandHandAllowed = false;
    GameOptions.JungfrauAllowed = true;
    GameRecord = TGameRecord{};
    RoundQueue = "R";
    Reizen.Geben = 2;
    GameState = gsGameStart;
    std::vector<int> askedSkat;
    Hooks.AskTakeSkat = [&](int seat, bool) {
      askedSkat.push_back(seat);
      return seat == k.takingSeat;
    };
    Hooks.AskJungfrau = [&](int seat, bool) { return seat == k.jungfrauSeat; };
    // All four states are listed because the round goes through the skat phase once per seat, with
    // gsDruecken in between when a seat takes the skat.
    StepWhile({gsGameStart, gsSkatPhase, gsDruecken, gsDeclaration});
    EXPECT_EQ(GameState, gsTrickPlay);
    EXPECT_EQ(askedSkat, (std::vector<int>{2, 3, 1}));  // the dealer first
    EXPECT_EQ(GameRecord.Pushes, k.pushes);
    EXPECT_EQ(GameRecord.SkatPasses, 3);
    EXPECT_EQ(Game.Declarer, 3);
    EXPECT_EQ(GameRecord.Declarer, 3);
    EXPECT_EQ(Game.GameType, gtRamsch);
    // Leaving the skat does not count as Hand here, unlike in a game with a single declarer.
    EXPECT_FALSE(GameRecord.Hand);
    EXPECT_EQ(Skat.Count, 2);
    for (int s = 1; s <= 3; ++s) EXPECT_EQ(Players[s].Count, 10);
    if (k.takingSeat == 0) {
      EXPECT_EQ(Skat.Cards[1], SkatCopy.Cards[1]);  // the skat untouched
      EXPECT_EQ(Skat.Cards[2], SkatCopy.Cards[2]);
    }
    int schiebt = 0;
    for (auto& [seat, text] : rec.speech) schiebt += text == "Schiebt";
    EXPECT_EQ(schiebt, k.pushes);
    for (int s = 1; s <= 3; ++s) EXPECT_EQ(GameRecord.JungfrauSaid[s], s == k.jungfrauSeat);
    ExpectWholeDeck();
  }
}

// A plain game takes four steps and each further word two more: "Kreuz" 4, with "Hand" 6, with
// "Schneider" or "Offen" 8. An open game says "Offen" alone, without Schneider or Schwarz before
// it.
TEST_F(SkatPhaseTest, DeclarationStepsAndSpeech) {
  struct Case {
    bool hand;
    TAnnounceLevel level;
    int calls;
    std::vector<std::string> said;
  };
  const std::vector<Case> cases = {
      {false, alNormal, 4, {"Kreuz"}},
      {true, alNormal, 6, {"Kreuz", "Hand"}},
      {true, alSchneiderAngesagt, 8, {"Kreuz", "Hand", "Schneider"}},
      {true, alOffen, 8, {"Kreuz", "Hand", "Offen"}},
  };
  for (const Case& k : cases) {
    rec.speech.clear();
    Deal();
    Declarer(2, 18, gtKreuz);
    GameRecord.Hand = k.hand;
    GameRecord.Level = k.level;
    DeclareStep = 0;
    GameState = gsDeclaration;
    int calls = 0;
    // The bound of 20 ends a declaration that never leaves its state; the exact count below then
    // fails.
    while (GameState == gsDeclaration && calls < 20) {
      Game.Step();
      ++calls;
    }
    EXPECT_EQ(calls, k.calls);
    EXPECT_EQ(GameState, gsTrickPlay);
    EXPECT_EQ(rec.SpeechOf(2), k.said);
    EXPECT_EQ(Game.ToPlay, ReizenStart.Hoeren);
    EXPECT_EQ(Game.CardsToCome, 2);
    EXPECT_EQ(TrickCards.Count, 3);
    // The computer's choice goes out as "Ansage" and "Ansage2".
    ASSERT_GE(rec.sent.size(), 2u);
    // Read from the back because rec.sent keeps growing over the cases. The level travels as its
    // value plus one.
    EXPECT_EQ(rec.sent[rec.sent.size() - 2].label, "Ansage");
    EXPECT_EQ(rec.sent[rec.sent.size() - 2].number, gtKreuz);
    EXPECT_EQ(rec.sent.back().label, "Ansage2");
    EXPECT_EQ(rec.sent.back().number, k.level + 1);
  }
}

// Null stays open up to the value of an open Null: 46 with the skat taken, 59 from the Hand. At 48
// or 60 no Null can reach the bid, so button 9 is refused and the planned Pik stands, just as with
// an id that belongs to no game.
TEST_F(SkatPhaseTest, HumanGameChoice) {
  struct Case {
    const char* name;
    bool hand;
    int bid;
    int answer;
    bool nullEnabled;
    int game;  // the game afterwards; gtUeberreizt for "Kein Spiel"
  };
  const std::vector<Case> cases = {
      {"Kreuz", false, 18, 4, true, gtKreuz},
      {"Grand", false, 18, 8, true, gtGrand},
      {"Karo", false, 18, 7, true, gtKaro},
      {"Null at 46", false, 46, 9, true, gtNull},
      {"Null at 48 is refused", false, 48, 9, false, gtPik},
      {"Hand Null at 59", true, 59, 9, true, gtNull},
      {"Hand Null at 60 is refused", true, 60, 9, false, gtPik},
      {"no click keeps the planned game", false, 18, 0, true, gtPik},
      {"a foreign id keeps it", false, 18, 42, true, gtPik},
      {"Kein Spiel", false, 18, 3, true, gtUeberreizt},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    rec.speech.clear();
    rec.sent.clear();
    Deal();
    SetKinds(skHuman);
    Declarer(3, k.bid, gtPik);
    GameRecord.Hand = k.hand;
    DeclareStep = 0;
    GameState = gsDeclaration;
    human.gameChoice = {k.answer};
    // The announcement is asked for a Null or a Hand game, so an answer is needed for those alone.
    // In the refused Hand Null at 60 the game falls back to Pik but is still Hand, and the
    // question comes.
    if (k.game == gtNull || (k.game != gtUeberreizt && k.hand)) human.announce = {6};
    GameOptions.HintsOn = true;
    GameOptions.SuggestGame = true;
    Game.Step();
    EXPECT_EQ(rec.gameChoiceLabel, std::to_string(k.bid) + " sind gereizt");
    EXPECT_EQ(rec.nullEnabled, k.nullEnabled);
    EXPECT_EQ(rec.gameChoiceFocus, 5);  // the planned Pik
    EXPECT_EQ(Game.GameType, k.game);
    EXPECT_EQ(GameRecord.GameType, k.game);
    EXPECT_EQ(Players[3].PlannedGame, k.game);
    ASSERT_GE(rec.sent.size(), 1u);
    EXPECT_EQ(rec.sent[0].label, "Ansage");
    EXPECT_EQ(rec.sent[0].number, k.game);
    // "Kein Spiel" gives the game up: no tricks are played, and the step goes straight to the
    // evaluation.
    if (k.game == gtUeberreizt) {
      EXPECT_EQ(GameState, gsEvaluation);
      EXPECT_EQ(DeclareStep, 0);
      EXPECT_TRUE(rec.speech.empty());  // no game name is said
    } else {
      EXPECT_EQ(rec.SpeechOf(3), std::vector<std::string>{GameNames[k.game]});
    }
  }
}

// Answers 3 to 6 belong to the entries of enabled in order: none, Schneider, Schwarz, open. A Null
// has no Schneider or Schwarz. It may stay closed only while its value covers the bid, 23 or 35
// from the Hand; at 24 or 36 just the open one is left. A refused answer leaves Level as it was.
TEST_F(SkatPhaseTest, HumanAnnouncement) {
  struct Case {
    const char* name;
    int game;
    bool hand;
    int bid;
    std::array<bool, 4> enabled;
    int answer;
    TAnnounceLevel level;
  };
  const std::vector<Case> cases = {
      {"Null at 23", gtNull, false, 23, {true, false, false, true}, 3, alNormal},
      {"Null at 24: only open", gtNull, false, 24, {false, false, false, true}, 6, alOffen},
      {"... Nichts refused", gtNull, false, 24, {false, false, false, true}, 3, alSchwarz},
      {"Hand Null at 35", gtNull, true, 35, {true, false, false, true}, 3, alNormal},
      {"Hand Null at 36", gtNull, true, 36, {false, false, false, true}, 6, alOffen},
      {"Hand Kreuz, Schneider", gtKreuz, true, 18, {true, true, true, true}, 4, alSchneiderAngesagt},
      {"Hand Kreuz, Schwarz", gtKreuz, true, 18, {true, true, true, true}, 5, alSchwarzAngesagt},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Deal();
    SetKinds(skHuman);
    Declarer(3, k.bid, k.game);
    GameRecord.Hand = k.hand;
    // Button 5 yields alSchwarzAngesagt, so none of the answers used can produce this marker by
    // itself.
    GameRecord.Level = alSchwarz;  // stands for "unchanged"
    DeclareStep = 0;
    GameState = gsDeclaration;
    human.gameChoice = {k.game == gtNull ? 9 : 4};
    human.announce = {k.answer};
    Game.Step();
    EXPECT_EQ(rec.announceEnabled, k.enabled);
    EXPECT_EQ(rec.announceFocus, 0);  // hints off
    EXPECT_EQ(GameRecord.Level, k.level);
  }
  // Neither Hand nor Null: no announcement, the level is normal.
  Deal();
  // Seat 3 is still human from the last case, since Deal and Declarer leave Kind alone.
  Declarer(3, 18, gtKreuz);
  GameRecord.Hand = false;
  GameRecord.Level = alOffen;
  DeclareStep = 0;
  GameState = gsDeclaration;
  human.gameChoice = {4};
  // With the queue empty, an announcement question would fail the test in Take. The alOffen set
  // above must be overwritten even though nobody is asked.
  human.announce.clear();
  Game.Step();
  EXPECT_EQ(GameRecord.Level, alNormal);
}

// The seven has to be a trump: the Herz 7 leads to the question in a Herz game but not in a Grand,
// where only the Buben are trumps.
TEST_F(SkatPhaseTest, SpitzeOnlyInASuitGameWithTheTrumpSeven) {
  GameOptions.MitSpitze = true;
  struct Case {
    int game;
    bool seven;
    bool asked;
  };
  for (const Case& k : std::vector<Case>{{gtHerz, true, true}, {gtHerz, false, false}, {gtGrand, true, false}}) {
    Deal();
    Declarer(1, 18, k.game);
    // One card is all the hand holds, so the seven alone decides; the deck is no longer complete
    // after this.
    ClearCardList(Players[1]);
    AddCard(Players[1], k.seven ? C(Wert7, H) : C(Wert8, H));
    DeclareStep = 0;
    GameState = gsDeclaration;
    bool asked = false;
    // The hook refers to a local of this pass through the loop, so it has to be set again before
    // the next Step.
    Hooks.AskSpitze = [&](int, bool) { return asked = true; };
    Game.Step();
    EXPECT_EQ(asked, k.asked) << k.game;
    EXPECT_EQ(GameRecord.Spitze, k.asked ? 1 : 0);
    // Deal and Declarer do not reset Spitze, and the next case expects to start from 0.
    GameRecord.Spitze = 0;
  }
}

// The received level is one higher than the enum value, the same coding the computer's choice is
// sent with: 3 becomes alSchneiderAngesagt, 6 alOffen. Both numbers are taken off the queue even
// when the game is given up or unknown, so later decisions stay in step. The game 57 and level 9
// leave Pik and alNormal standing.
TEST_F(SkatPhaseTest, RemoteDeclarerSendsItsGame) {
  struct Case {
    int game, level;  // as received
    int wantGame;
    TAnnounceLevel wantLevel;
    TGameState state;
  };
  const std::vector<Case> cases = {
      {gtGrand, 3, gtGrand, alSchneiderAngesagt, gsDeclaration},
      {gtNull, 6, gtNull, alOffen, gsDeclaration},
      {57, 9, gtPik, alNormal, gsDeclaration},  // unknown numbers are not taken
      {gtUeberreizt, 1, gtUeberreizt, alNormal, gsEvaluation},
  };
  for (const Case& k : cases) {
    Deal();
    Declarer(2, 18, gtPik);
    Players[2].Kind = skRemote;
    GameRecord.Hand = true;
    GameRecord.Level = alNormal;
    DeclareStep = 0;
    GameState = gsDeclaration;
    rec.remote = {{false, k.game}, {false, k.level}};
    rec.remoteLabels.clear();
    rec.sent.clear();
    Game.Step();
    EXPECT_EQ(rec.remoteLabels, (std::vector<std::string>{"Ansage", "Ansage2"}));
    EXPECT_EQ(Game.GameType, k.wantGame) << k.game;
    EXPECT_EQ(GameRecord.Level, k.wantLevel) << k.game;
    EXPECT_EQ(GameState, k.state) << k.game;
    EXPECT_TRUE(rec.sent.empty());
  }
}

// Defenders are asked in turn until one doubles, then the declarer may answer, and so on up to the
// option's limit. In the last case seat 2 says Kontra and seat 1 Re, seat 2 declines Sup but seat
// 3 says it, and seat 1 declines Hirsch, which leaves level 3.
TEST_F(SkatPhaseTest, KontraRound) {
  struct Case {
    const char* name;
    int option;  // 1 Kontra, 2 Kontra und Re, 3 up to Hirsch
    std::vector<bool> answers;  // in the order asked
    std::vector<int> askedSeats;
    int level;
  };
  // Declarer 1: the defenders are 2 and 3.
  const std::vector<Case> cases = {
      {"nobody", 2, {false, false}, {2, 3}, 0},
      {"Kontra only", 1, {true}, {2}, 1},
      {"second defender, declarer declines", 2, {false, true, false}, {2, 3, 1}, 1},
      {"Kontra und Re", 2, {true, true}, {2, 1}, 2},
      {"up to Hirsch", 3, {true, true, true, true}, {2, 1, 2, 1}, 4},
      {"Sup declined passes to the other defender", 3, {true, true, false, true, false}, {2, 1, 2, 3, 1},
       3},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // All three switches are written for each case, so that exactly one is on and none is left
    // over from the case before.
    GameOptions.KontraLevel1 = k.option == 1;
    GameOptions.KontraLevel2 = k.option == 2;
    GameOptions.KontraLevel3 = k.option == 3;
    GameRecord.KontraLevel = 0;
    Game.Declarer = 1;
    rec.speech.clear();
    std::vector<int> asked;
    std::size_t next = 0;
    Hooks.AskDoubling = [&](int seat, bool) {
      asked.push_back(seat);
      // A question beyond the script is answered with no, but its seat is already in asked and
      // makes the comparison with askedSeats fail.
      return next < k.answers.size() ? static_cast<bool>(k.answers[next++]) : false;
    };
    Game.KontraRound();
    EXPECT_EQ(asked, k.askedSeats);
    EXPECT_EQ(GameRecord.KontraLevel, k.level);
    std::vector<std::string> said;
    for (auto& [seat, text] : rec.speech) said.push_back(text);
    std::vector<std::string> names = {"Kontra", "Re", "Sup", "Hirsch"};
    // Each level reached is spoken once, from the lowest up: level 3 leaves "Kontra", "Re" and
    // "Sup".
    names.resize(static_cast<std::size_t>(k.level));
    EXPECT_EQ(said, names);
  }
}

// Starting at step 7, a single Step reaches trick play, and the Kontra round has to take place
// within it. Both defenders decline, so exactly two questions are counted and the declarer is not
// asked.
TEST_F(SkatPhaseTest, KontraAfterTheAnnouncement) {
  GameOptions.KontraRe = true;
  GameOptions.KontraAfterAnnounce = true;
  Deal();
  Declarer(1, 18, gtKreuz);
  DeclareStep = 7;
  GameState = gsDeclaration;
  int asked = 0;
  Hooks.AskDoubling = [&](int, bool) { return ++asked, false; };
  Game.Step();
  EXPECT_EQ(GameState, gsTrickPlay);
  EXPECT_EQ(asked, 2);
}
