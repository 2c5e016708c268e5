// The decision points: the computer rules, the human's questions from the
// driver's table, and the remote seat's answers.
#include "driver.h"
#include "players/decisions.h"
#include "shell/options.h"

using namespace btest;

namespace {
// The seat asked is a free-standing TSpieler and not an entry of Players. A test therefore sets in
// Players only what the rules look up about other seats, such as the declarer's strength.
class DecisionsTest : public TableTest {
protected:
  TSpieler Seat(int kind, int no = 1) {
    TSpieler s;
    s.Kind = static_cast<std::uint8_t>(kind);
    s.SeatNo = no;
    return s;
  }
};
}  // namespace

// The limit itself is still bid: with 20 the seat says yes to 18 and 20 and no to 22.
TEST_F(DecisionsTest, ComputerBidsUpToItsLimit) {
  TSpieler s = Seat(skComputer);
  s.BidLimit = 0;
  EXPECT_FALSE(AskBid(s, 18, false));
  s.BidLimit = 20;
  EXPECT_TRUE(AskBid(s, 18, false));
  EXPECT_TRUE(AskBid(s, 20, false));
  EXPECT_FALSE(AskBid(s, 22, false));
  // Every answer of a seat decided here goes out as the flag with number 0.
  ASSERT_EQ(rec.sent.size(), 4u);
  EXPECT_EQ(rec.sent[0].label, "Reizen");
  EXPECT_EQ(rec.sent[0].number, 0);
  EXPECT_FALSE(rec.sent[0].flag);
  EXPECT_TRUE(rec.sent[1].flag);
  // aiOnly sends nothing.
  EXPECT_TRUE(AskBid(s, 18, true));
  EXPECT_EQ(rec.sent.size(), 4u);
}

// A Null plan turns on the limit: an open Null is played from the hand at 59 but takes the skat at
// 46. For the other plans the four flags stand for Hand, Schneider, Schwarz and Offen, and the
// last one set decides the level. In a Ramsch the strength decides, with 95 as the lowest that
// takes the skat, unless the plan is Null.
TEST_F(DecisionsTest, ComputerSkatDecision) {
  struct Case {
    const char* name;
    bool ramsch;
    int planned, nullKind, bidLimit, strength;
    std::array<bool, 4> flags;
    bool takes;
    TAnnounceLevel level;
  };
  const std::vector<Case> cases = {
      {"plain hand takes it", false, gtKreuz, 0, 30, 120, {false, false, false, false}, true, alNormal},
      {"Null ouvert Hand", false, gtNull, 2, 59, 100, {}, false, alOffen},
      {"Null ouvert with the skat", false, gtNull, 2, 46, 100, {}, true, alOffen},
      {"Null Hand", false, gtNull, 1, 35, 100, {}, false, alNormal},
      {"Hand plan", false, gtGrand, 0, 48, 150, {true, false, false, false}, false, alNormal},
      {"Schwarz over Schneider", false, gtGrand, 0, 48, 150, {true, true, true, false}, false,
       alSchwarzAngesagt},
      {"Offen last", false, gtGrand, 0, 48, 150, {true, true, true, true}, false, alOffen},
      {"Ramsch: weak hand pushes", true, gtKreuz, 0, 0, 94, {}, false, alNormal},
      {"Ramsch: 95 takes", true, gtKreuz, 0, 0, 95, {}, true, alNormal},
      {"Ramsch: Null plan pushes", true, gtNull, 1, 0, 130, {}, false, alNormal},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    GameRecord.Ramsch = k.ramsch;
    // Level is reset so that no row inherits the one before. Hand starts as true, so a row that
    // takes the skat shows that the decision clears it.
    GameRecord.Level = alNormal;
    GameRecord.Hand = true;
    TSpieler s = Seat(skComputer);
    s.PlannedGame = k.planned;
    s.NullKind = k.nullKind;
    s.BidLimit = k.bidLimit;
    s.HandStrength = k.strength;
    // PlanFlags counts from 1, the row's flags from 0.
    for (int i = 1; i <= 4; ++i) s.PlanFlags[i] = k.flags[i - 1];
    EXPECT_EQ(AskTakeSkat(s, false), k.takes);
    EXPECT_EQ(GameRecord.Hand, !k.takes);
    EXPECT_EQ(GameRecord.Level, k.level);
  }
}

// The same seat is changed step by step, so the order matters: the Jungfrau questions are asked
// while the plan is Null, and there only NullKind makes the difference. Mit Rum needs a strength
// above 120, which is why 120 and 121 are both tried.
TEST_F(DecisionsTest, ComputerRulesOfTheBoxQuestions) {
  TSpieler s = Seat(skComputer);
  s.PlannedGame = gtGrand;
  EXPECT_TRUE(AskGrandHand(s, false));
  s.PlannedGame = gtNull;
  EXPECT_FALSE(AskGrandHand(s, false));
  s.NullKind = 0;
  EXPECT_FALSE(AskJungfrau(s, false));
  s.NullKind = 1;
  EXPECT_TRUE(AskJungfrau(s, false));
  EXPECT_FALSE(AskSpitze(s, false));
  s.HandStrength = 120;
  EXPECT_FALSE(AskMitRum(s, false));
  s.HandStrength = 121;
  EXPECT_TRUE(AskMitRum(s, false));
  EXPECT_TRUE(rec.sent.empty());  // none of these is exchanged
}

// The rows come mostly in pairs on either side of a threshold t. A defender doubles while the
// declarer's strength is below t: with t = 85 he does at 84 and not at 85. Additions move t, so an
// open game gives 85 + 40 = 125 and 124 is still a yes. The declarer, whose turn it is at levels 1
// and 3, needs a strength above t instead: 136 against 135. In the Null and Ramsch rows the
// declarer's strength is 0, and the answer is still no.
TEST_F(DecisionsTest, ComputerDoubling) {
  struct Case {
    const char* name;
    int game, level;
    bool hand;
    TAnnounceLevel announce;
    int kont, ownPlan, ownStrength, declarerStrength;
    bool yes;
  };
  // Seat 1 asked, seat 2 the declarer.
  const std::vector<Case> cases = {
      {"defender with a better suit plan: t 105", gtKreuz, 0, false, alNormal, 0, gtPik, 150, 104, true},
      {"... not at 105", gtKreuz, 0, false, alNormal, 0, gtPik, 150, 105, false},
      {"defender, own plan Null: t 85", gtGrand, 0, false, alNormal, 0, gtNull, 150, 84, true},
      {"... 85", gtGrand, 0, false, alNormal, 0, gtNull, 150, 85, false},
      {"Sup: t 65 + 10 Hand", gtHerz, 2, true, alNormal, 0, gtNull, 0, 74, true},
      {"open game: + 40", gtHerz, 0, false, alOffen, 0, gtNull, 0, 124, true},
      {"kont 70 raises the defender: 85 * 1.2 = 102", gtKreuz, 0, false, alNormal, 70, gtNull, 0, 101, true},
      {"... 102", gtKreuz, 0, false, alNormal, 70, gtNull, 0, 102, false},
      {"declarer Re, Hand, kont 70: 101", gtKreuz, 1, true, alNormal, 70, 0, 0, 101, false},
      {"... 102", gtKreuz, 1, true, alNormal, 70, 0, 0, 102, true},
      {"declarer Hirsch: 135", gtGrand, 3, false, alNormal, 0, 0, 0, 136, true},
      {"Null: never", gtNull, 0, false, alNormal, 0, gtKreuz, 200, 0, false},
      {"Ramsch: never", gtRamsch, 0, false, alNormal, 0, gtKreuz, 200, 0, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Game.GameType = k.game;
    Game.Declarer = 2;
    GameRecord.KontraLevel = k.level;
    GameRecord.Hand = k.hand;
    GameRecord.Level = k.announce;
    GameOptions.Seats[1].kont = k.kont;
    // The strength compared comes from Players, in the declarer's own rows as well; there the
    // seat's own plan and strength are left at 0.
    Players[2].HandStrength = k.declarerStrength;
    TSpieler s = Seat(skComputer, 1);
    s.PlannedGame = k.ownPlan;
    s.HandStrength = k.ownStrength;
    EXPECT_EQ(AskDoubling(s, false), k.yes);
  }
}

// The seat's values feed only the suggestion, which follows the computer's rules: a limit of 23
// suggests 23 but not 24, and a strength of 130 suggests Mit Rum. In five of the eight rows the
// answer is the opposite of the suggestion, which proves that the human's answer is the one
// returned.
TEST_F(DecisionsTest, HumanAnswersEveryQuestion) {
  TSpieler s = Seat(skHuman, 3);
  s.BidLimit = 23;
  s.PlannedGame = gtGrand;
  s.HandStrength = 130;
  s.NullKind = 0;
  Game.GameType = gtKreuz;
  Game.Declarer = 1;
  Players[1].HandStrength = 200;
  GameRecord.KontraLevel = 0;
  struct Case {
    std::string text;
    bool answer;
    bool suggestion;
    std::function<bool()> ask;
  };
  // The literals with \xF6 are split in two because a hex escape takes in every hex digit that
  // follows, and the "c" of "chten" is one.
  const std::vector<Case> cases = {
      {"23 reizen?", true, true, [&] { return AskBid(s, 23, false); }},
      {"24 reizen?", false, false, [&] { return AskBid(s, 24, false); }},
      {"Skat aufnehmen ?", false, true, [&] { return AskTakeSkat(s, false); }},
      {"M\xF6" "chten Sie Grand Hand spielen?", true, true, [&] { return AskGrandHand(s, false); }},
      {"M\xF6" "chten Sie Jungfrau ansagen?", true, false, [&] { return AskJungfrau(s, false); }},
      {"Spitze ansagen?", true, false, [&] { return AskSpitze(s, false); }},
      {"Mit Rum?", false, true, [&] { return AskMitRum(s, false); }},
      {"Kontra sagen?", true, false, [&] { return AskDoubling(s, false); }},
  };
  // The answers are queued under the text of the question, so a question with different wording
  // would not find its answer.
  for (const Case& k : cases) human.yesNo[k.text].push_back(k.answer);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.text);
    rec.questions.clear();
    rec.suggestions.clear();
    EXPECT_EQ(k.ask(), k.answer);
    ASSERT_EQ(rec.questions.size(), 1u);
    EXPECT_EQ(rec.questions[0], k.text);
    EXPECT_EQ(rec.suggestions[0], k.suggestion);
  }
  // The level chooses the word: at 0 the question was for Kontra, at 1 it is for Re.
  GameRecord.KontraLevel = 1;
  human.yesNo["Re sagen?"].push_back(false);
  EXPECT_FALSE(AskDoubling(s, false));
  // The bid and the skat answers of the human go out; the others do not.
  ASSERT_EQ(rec.sent.size(), 3u);
  EXPECT_EQ(rec.sent[0].label, "Reizen");
  EXPECT_TRUE(rec.sent[0].flag);
  EXPECT_FALSE(rec.sent[1].flag);
  EXPECT_EQ(rec.sent[2].label, "Skat");
  EXPECT_FALSE(rec.sent[2].flag);
}

// The local values are set against the remote answers: with a limit of 0 the computer rule would
// refuse 18, so the yes can only come from the other machine.
TEST_F(DecisionsTest, RemoteSeatAnswersOnlyTheBidAndTheSkat) {
  TSpieler s = Seat(skRemote, 2);
  Players[2].Kind = skRemote;
  s.BidLimit = 0;     // the local rule would pass
  s.HandStrength = 200;
  // One answer for each question in the order asked, first the bid and then the skat.
  rec.remote = {{true, 1}, {false, 0}};
  EXPECT_TRUE(AskBid(s, 18, false));
  EXPECT_FALSE(AskTakeSkat(s, false));
  EXPECT_EQ(rec.remoteLabels, (std::vector<std::string>{"Reizen", "Skat"}));
  // Mit Rum is decided by the computer rule on every machine.
  EXPECT_TRUE(AskMitRum(s, false));
  // Still two labels: Mit Rum came from the strength of 200 and asked nothing of the remote side.
  EXPECT_EQ(rec.remoteLabels.size(), 2u);
  EXPECT_TRUE(rec.questions.empty());
  EXPECT_TRUE(rec.sent.empty());
}
