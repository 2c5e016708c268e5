// The evaluation of finished deals: every case is dealt and played trick by
// trick, then evaluated.
#include <gtest/gtest.h>

#include <functional>

#include "deals.h"
#include "shell/options.h"

using namespace ctest;

namespace {

// One row of the case table: what to deal, what to change in the engine before play, and what the
// evaluation must then report. The deal and the setup are functions because the table is built
// before any SetUp runs, while the engine may be changed only inside the running test. The
// expected value is the signed value of the game and can differ from the booked totals: MinusWon
// has value 24 but totals 0, -24, -24.
struct EvalCase {
  const char* name;
  std::function<ScriptedDeal()> deal;
  std::function<void()> setup;  // after the deal is laid
  const char* resultText;
  const char* valueText;
  int value;
  const char* remark;
  // Seat s stands at index s - 1 here, while the engine's Totals start at 1. The totals {0, 0,
  // -120} of DeclarerSchwarz therefore mean that seat 3 lost 120.
  std::array<int, 3> totals;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of EvalCase. Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const EvalCase& c, std::ostream* os) { *os << c.name; }

// Joins the engine set-up of CardPlayTest with the table: SetUp and TearDown run around every
// single case, so no case sees the options or score rows of the one before.
class Evaluation : public CardPlayTest, public ::testing::WithParamInterface<EvalCase> {};

// Takes the deal by value and returns the changed copy, so a call can wrap a deal function
// directly. The bid has to be given along with the other two, and it replaces the default of 18.
ScriptedDeal With(ScriptedDeal d, bool hand, TAnnounceLevel level, int bid) {
  d.hand = hand;
  d.level = level;
  d.bid = bid;
  return d;
}
// Changes the bid alone. The bid matters even in a won game: the 24 given to Kreuz61 is just
// covered by 2 x 12 = 24, while one more would be overbid.
ScriptedDeal Bid(ScriptedDeal d, int bid) {
  d.bid = bid;
  return d;
}
// Stands in for a setup that changes nothing. The test calls setup without checking it, and
// calling an empty std::function would throw.
void Nothing() {}

// Plays one case to its end and compares the result in three places: the texts and value the
// engine keeps, the texts handed to the score sheet dialog, and the row booked in the score list.
TEST_P(Evaluation, ValueTextsAndRow) {
  const EvalCase& c = GetParam();
  Lay(c.deal());
  // Must come after Lay, which overwrites fields that a setup may change: RamschJungfrauAnnounced
  // sets JungfrauSaid[1], and Lay clears that flag for each seat. It must also come before
  // PlayOut, which does not return until the deal has been evaluated or the step limit is used up.
  c.setup();
  PlayOut();
  EXPECT_EQ(ScoreList.ResultText, c.resultText);
  EXPECT_EQ(ScoreList.ValueText, c.valueText);
  EXPECT_EQ(GameRecord.Value, c.value);
  // These two strings were caught by the ShowScoreSheetDialog hook that SetUp installs. They stay
  // empty if the dialog is never called, so the comparison also proves the call.
  EXPECT_EQ(seen.sheetResult, c.resultText);
  EXPECT_EQ(seen.sheetValue, c.valueText);
  // An ASSERT rather than an EXPECT, because the next line binds a reference to row 1, which must
  // exist. SetUp leaves a single placeholder at index 0, so the first booked game is row 1.
  ASSERT_EQ(ScoreList.RowCount, 1);
  const TScoreRow& row = ScoreList.Rows[1];
  EXPECT_EQ(row.Remark, c.remark);
  EXPECT_EQ(row.GameValue, c.value);
  // Both row fields carry the plain game value whatever the scoring is. The scoring shows up in
  // the totals alone: TurnierWon books 24 + 50 = 74 for a value of 24.
  EXPECT_EQ(row.Value, c.value);
  for (int s = 1; s <= 3; ++s) EXPECT_EQ(row.Totals[s], c.totals[s - 1]) << "seat " << s;
  EXPECT_EQ(GameState, gsScoreSheet);
}

// Calling this while the table is built merely stores the number; the returned function assigns
// the option later, inside the test. Setting it at once would have no effect, since SetUp puts
// Scoring back to 1 before each case.
const auto kScoring = [](int scoring) { return [scoring] { GameOptions.Scoring = scoring; }; };

// The value is the last level times the base value, and a lost game counts double. With an
// overbid, the smallest multiple of the base value that reaches the bid is doubled instead: bid 66
// in Kreuz gives 72, lost 144, and bid 24 in Null gives 46, lost 92. In Ramsch each push and each
// Jungfrau doubles the loser's points: 62 with two pushes is 248, and one Jungfrau makes it 496.
// The lambda at the end turns the case name into the test name, so names must be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Games, Evaluation,
    ::testing::Values(
        EvalCase{"Won61", [] { return Bid(Kreuz61(), 24); }, Nothing,
                 "Spieler 1 gewinnt mit 61 Augen", "Mit 1 - Spiel 2 - mal Kreuz ergibt 24", 24,
                 "", {24, 0, 0}},
        EvalCase{"Lost60", Kreuz60, Nothing, "Spieler 1 verliert mit 60 Augen",
                 "Ohne 2 - Spiel 3 - mal Kreuz ergibt 36 - Verloren 72", -72, "", {-72, 0, 0}},
        EvalCase{"HandSchneider", [] { return With(Kreuz92(), true, alNormal, 18); }, Nothing,
                 "Spieler 1 gewinnt mit 92 Augen",
                 "Mit 1 - Spiel 2 - Hand 3 - Schneider 4 - mal Kreuz ergibt 48", 48, "",
                 {48, 0, 0}},
        EvalCase{"SchneiderAnnouncedAndReached",
                 [] { return With(Kreuz92(), true, alSchneiderAngesagt, 60); }, Nothing,
                 "Spieler 1 gewinnt mit 92 Augen",
                 "Mit 1 - Spiel 2 - Hand 3 - Schneider angesagt 5 - mal Kreuz ergibt 60", 60, "",
                 {60, 0, 0}},
        // Reaching the announced Schneider does not count it twice: 60 is
        // below the bid of 66.
        EvalCase{"SchneiderAnnouncedOverbid",
                 [] { return With(Kreuz92(), true, alSchneiderAngesagt, 66); }, Nothing,
                 "Spieler 1 hat überreizt", "Gereizt 66 - Verloren 144", -144, "Überreizt",
                 {-144, 0, 0}},
        EvalCase{"SchneiderAnnouncedMissed",
                 [] { return With(Kreuz61(), true, alSchneiderAngesagt, 18); }, Nothing,
                 "Spieler 1 verliert mit 61 Augen",
                 "Mit 1 - Spiel 2 - Hand 3 - Schneider angesagt 5 - mal Kreuz ergibt 60 - "
                 "Verloren 120",
                 -120, "", {-120, 0, 0}},
        EvalCase{"SchwarzReached", [] { return AllTricksSeat1(gtKreuz); }, Nothing,
                 "Spieler 1 gewinnt mit 120 Augen",
                 "Mit 10 - Spiel 11 - Schwarz 13 - mal Kreuz ergibt 156", 156, "",
                 {156, 0, 0}},
        // An unannounced Schwarz in a Hand game counts three levels.
        EvalCase{"GrandHandSchwarz",
                 [] { return With(AllTricksSeat1(gtGrand), true, alNormal, 18); }, Nothing,
                 "Spieler 1 gewinnt mit 120 Augen",
                 "Mit 4 - Spiel 5 - Hand 6 - Schwarz 9 - mal Grand ergibt 216", 216, "",
                 {216, 0, 0}},
        EvalCase{"SchwarzAnnounced",
                 [] { return With(AllTricksSeat1(gtKreuz), true, alSchwarzAngesagt, 18); },
                 Nothing, "Spieler 1 gewinnt mit 120 Augen",
                 "Mit 10 - Spiel 11 - Hand 12 - Schwarz angesagt 16 - mal Kreuz ergibt 192", 192,
                 "", {192, 0, 0}},
        // A won Ouvert keeps its level; it does not become Schwarz.
        EvalCase{"OuvertWon",
                 [] { return With(AllTricksSeat1(gtKreuz), true, alOffen, 18); }, Nothing,
                 "Spieler 1 gewinnt mit 120 Augen",
                 "Mit 10 - Spiel 11 - Hand 12 - Offen 17 - mal Kreuz ergibt 204", 204, "",
                 {204, 0, 0}},
        // Lost at the first trick, still at the Ouvert level.
        EvalCase{"OuvertLostAtFirstTrick",
                 [] { return With(DeclarerNoTrick(), true, alOffen, 18); }, Nothing,
                 "Spieler 3 verliert mit 0 Augen",
                 "Ohne 2 - Spiel 3 - Hand 4 - Offen 9 - mal Kreuz ergibt 108 - Verloren 216",
                 -216, "", {0, 0, -216}},
        // No trick for the declarer while both defenders take tricks: Schwarz.
        EvalCase{"DeclarerSchwarz", DeclarerNoTrick, Nothing, "Spieler 3 verliert mit 0 Augen",
                 "Ohne 2 - Spiel 3 - Schwarz 5 - mal Kreuz ergibt 60 - Verloren 120", -120, "",
                 {0, 0, -120}},
        EvalCase{"GrandHand", [] { return With(GrandOhne4(), true, alNormal, 120); }, Nothing,
                 "Spieler 2 gewinnt mit 81 Augen",
                 "Ohne 4 - Spiel 5 - Hand 6 - mal Grand ergibt 144", 144, "", {0, 144, 0}},
        EvalCase{"GrandOverbid", [] { return With(GrandOhne4(), true, alNormal, 168); }, Nothing,
                 "Spieler 2 hat überreizt", "Gereizt 168 - Verloren 336", -336, "Überreizt",
                 {0, -336, 0}},
        EvalCase{"NullWon", NullClean, Nothing, "Spieler 1 gewinnt das Nullspiel", "Null 23", 23,
                 "", {23, 0, 0}},
        EvalCase{"NullHandLost",
                 [] { return With(AllTricksSeat1(gtNull), true, alNormal, 18); }, Nothing,
                 "Spieler 1 verliert das Nullspiel", "Null Hand 35 - Verloren 70", -70, "",
                 {-70, 0, 0}},
        EvalCase{"NullOuvert", [] { return With(NullClean(), false, alOffen, 46); }, Nothing,
                 "Spieler 1 gewinnt das Nullspiel", "Null Offen 46", 46, "", {46, 0, 0}},
        EvalCase{"NullHandOuvert", [] { return With(NullClean(), true, alOffen, 59); }, Nothing,
                 "Spieler 1 gewinnt das Nullspiel", "Null Hand Offen 59", 59, "", {59, 0, 0}},
        EvalCase{"NullOverbid", [] { return Bid(NullClean(), 24); }, Nothing,
                 "Spieler 1 hat überreizt", "Gereizt 24 - Verloren 92", -92, "Überreizt",
                 {-92, 0, 0}},
        EvalCase{"BockKontraRe", [] { return Bid(Kreuz61(), 24); },
                 [] {
                   // The doublings apply one after the other: 24, Bock 48, Kontra 96, Re 192. The
                   // B at the head of the queue makes this a Bock game, and the option has to be
                   // on for that. Lay touches neither the queue nor KontraLevel, so both values
                   // last until the evaluation.
                   GameOptions.BockRamsch = true;
                   GameOptions.KontraRe = true;
                   RoundQueue = "BR";
                   GameRecord.KontraLevel = 2;
                 },
                 "Spieler 1 gewinnt mit 61 Augen",
                 "Mit 1 - Spiel 2 - mal Kreuz ergibt 24 - Bock 48 - Kontra 96 - Re 192", 192,
                 "Bock", {192, 0, 0}},
        EvalCase{"KontraLost", Kreuz60,
                 [] {
                   // Level 1 is Kontra without Re. The doubling for the loss comes on top of it:
                   // 36, Kontra 72, lost 144.
                   GameOptions.KontraRe = true;
                   GameRecord.KontraLevel = 1;
                 },
                 "Spieler 1 verliert mit 60 Augen",
                 "Ohne 2 - Spiel 3 - mal Kreuz ergibt 36 - Kontra 72 - Verloren 144", -144, "",
                 {-144, 0, 0}},
        EvalCase{"SpitzeWon",
                 [] {
                   // The 7k moves from the skat into the last trick and the 8k takes its place.
                   // Seat 1 then wins the tenth trick with the lowest trump, as a Spitze demands.
                   // Sevens and eights count no card points, so the result stays at 61.
                   ScriptedDeal d = Kreuz61();
                   d.tricks[9] = "7k 7p 7h";
                   d.skat = "8k 7d";
                   return d;
                 },
                 [] { GameRecord.Spitze = 1; }, "Spieler 1 gewinnt mit 61 Augen",
                 "Mit 1 - Spiel 2 - Spitze 3 - mal Kreuz ergibt 36", 36, "", {36, 0, 0}},
        EvalCase{"SpitzeFailed",
                 [] {
                   // Seat 2 now holds the 8k and beats the 7k in the last trick. Seat 1 still has
                   // its 61 card points, because that trick is worth nothing, so the failed Spitze
                   // alone loses the game.
                   ScriptedDeal d = Kreuz61();
                   d.tricks[9] = "7k 8k 7h";
                   d.skat = "7p 7d";
                   return d;
                 },
                 [] { GameRecord.Spitze = 1; },
                 "Spieler 1 verliert, weil die 1. Spitze falsch benutzt wurde",
                 "Mit 1 - Spiel 2 - Spitze 3 - mal Kreuz ergibt 36 - Verloren 72", -72, "",
                 {-72, 0, 0}},
        EvalCase{"Rum", [] { return Bid(Kreuz61(), 24); }, [] { GameRecord.Rum = true; },
                 "Spieler 1 gewinnt mit 61 Augen", "Mit 1 - Spiel 2 - Rum 3 - mal Kreuz ergibt 36",
                 36, "", {36, 0, 0}},
        // The four scorings, won and lost; an unknown scoring is Standard.
        EvalCase{"TurnierWon", [] { return Bid(Kreuz61(), 24); }, kScoring(2),
                 "Spieler 1 gewinnt mit 61 Augen", "Mit 1 - Spiel 2 - mal Kreuz ergibt 24", 24,
                 "", {74, 0, 0}},
        EvalCase{"TurnierLost", Kreuz60, kScoring(2), "Spieler 1 verliert mit 60 Augen",
                 "Ohne 2 - Spiel 3 - mal Kreuz ergibt 36 - Verloren 72", -72, "",
                 {-122, 40, 40}},
        EvalCase{"MinusWon", [] { return Bid(Kreuz61(), 24); }, kScoring(3),
                 "Spieler 1 gewinnt mit 61 Augen", "Mit 1 - Spiel 2 - mal Kreuz ergibt 24", 24,
                 "", {0, -24, -24}},
        EvalCase{"MinusLost", Kreuz60, kScoring(3), "Spieler 1 verliert mit 60 Augen",
                 "Ohne 2 - Spiel 3 - mal Kreuz ergibt 36 - Verloren 72", -72, "", {-72, 0, 0}},
        EvalCase{"PlusWon", [] { return Bid(Kreuz61(), 24); }, kScoring(4),
                 "Spieler 1 gewinnt mit 61 Augen", "Mit 1 - Spiel 2 - mal Kreuz ergibt 24", 24,
                 "", {24, 0, 0}},
        EvalCase{"PlusLost", Kreuz60, kScoring(4), "Spieler 1 verliert mit 60 Augen",
                 "Ohne 2 - Spiel 3 - mal Kreuz ergibt 36 - Verloren 72", -72, "", {0, 72, 72}},
        EvalCase{"UnknownScoringIsStandard", Kreuz60, kScoring(7),
                 "Spieler 1 verliert mit 60 Augen",
                 "Ohne 2 - Spiel 3 - mal Kreuz ergibt 36 - Verloren 72", -72, "", {-72, 0, 0}},
        // Ramsch: the same booking under every scoring.
        EvalCase{"RamschTieLowerSeatLoses", RamschTie, kScoring(2),
                 "Spieler 1 verliert den Ramsch mit 56 Augen", "Ramsch 56", -56, "Ramsch",
                 {-56, 0, 0}},
        EvalCase{"RamschJungfrauAndPushes", RamschJungfrau, [] { GameRecord.Pushes = 2; },
                 "Spieler 1 verliert den Ramsch mit 62 Augen",
                 "Ramsch 62 - 2x geschoben 248 - Spieler 2 ist Jungfrau 496", -496, "Ramsch",
                 {-496, 0, 0}},
        EvalCase{"RamschJungfrauAnnounced", RamschJungfrau,
                 [] { GameRecord.JungfrauSaid[1] = true; },
                 "Spieler 1 verliert, weil Jungfrau angesagt und ein Stich gemacht wurde",
                 "Ramsch 120 - Spieler 1 hat Jungfrau angesagt 240", -240, "Ramsch",
                 {-240, 0, 0}},
        EvalCase{"Durchmarsch", [] { return AllTricksSeat1(gtRamsch); },
                 [] { GameOptions.DurchmarschAllowed = true; }, "Spieler 1 gewinnt wegen Durchmarsch",
                 "Durchmarsch 120", 120, "Ramsch", {120, 0, 0}},
        EvalCase{"AllTricksWithoutDurchmarsch", [] { return AllTricksSeat1(gtRamsch); }, Nothing,
                 "Spieler 1 verliert den Ramsch mit 120 Augen",
                 "Ramsch 120 - Spieler 2 ist Jungfrau 240 - Spieler 3 ist Jungfrau 480", -480,
                 "Ramsch", {-480, 0, 0}},
        // 120 card points are no Durchmarsch while another seat took a trick.
        EvalCase{"AllPointsIsNoDurchmarsch", RamschAllPointsNotAllTricks,
                 [] { GameOptions.DurchmarschAllowed = true; },
                 "Spieler 1 verliert den Ramsch mit 120 Augen",
                 "Ramsch 120 - Spieler 3 ist Jungfrau 240", -240, "Ramsch", {-240, 0, 0}},
        EvalCase{"RamschSkatToMostPoints", RamschTie,
                 [] { GameOptions.RamschSkatToMostPoints = true; },
                 "Spieler 1 verliert den Ramsch mit 56 Augen", "Ramsch 56", -56, "Ramsch",
                 {-56, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// Holds the cases that do not fit the table: games evaluated without play, statistics, several
// games in a row, and hooks.
class EvaluationFlow : public CardPlayTest {
protected:
  // Evaluates a game that is never played. Lay supplies consistent hands and a clean record, then
  // the type, declarer and bid are replaced in both Game and GameRecord, which have to agree.
  // Setting the state to gsEvaluation lets a single Step do the evaluation.
  void EvaluateNow(int gameType, int declarer, int bid) {
    Lay(Kreuz61());
    Game.GameType = gameType;
    GameRecord.GameType = gameType;
    Game.Declarer = declarer;
    GameRecord.Declarer = declarer;
    GameRecord.Bids[declarer] = bid;
    GameRecord.GameBid = bid;
    GameState = gsEvaluation;
    Game.Step();
  }
};

// With this type there is no base value to build a multiple from, so the bid itself is doubled: 23
// becomes a loss of 46. It still counts as a lost and overbid game for seat 2.
TEST_F(EvaluationFlow, KeinSpielLosesTwiceTheBid) {
  EvaluateNow(gtUeberreizt, 2, 23);
  EXPECT_EQ(ScoreList.ResultText, "Spieler 2 hat überreizt");
  EXPECT_EQ(ScoreList.ValueText, "Gereizt 23 - Verloren 46");
  EXPECT_EQ(GameRecord.Value, -46);
  EXPECT_EQ(ScoreList.Rows[1].Remark, "Überreizt");
  EXPECT_EQ(PlayerStats[2].Overbids, 1);
  EXPECT_EQ(PlayerStats[2].Lost, 1);
}

TEST_F(EvaluationFlow, PassedGameScoresNothing) {
  // Under this scoring a won or lost game books extra points, such as 50 for the declarer. Zero
  // totals therefore show that a passed game skips the booking altogether, which the standard
  // scoring would not prove.
  GameOptions.Scoring = 2;
  EvaluateNow(gtEingepasst, 1, 0);
  EXPECT_EQ(ScoreList.ResultText, "Spiel wurde eingepasst");
  EXPECT_EQ(ScoreList.ValueText, "");
  EXPECT_EQ(GameRecord.Value, 0);
  EXPECT_EQ(GameRecord.Declarer, 1);
  EXPECT_EQ(ScoreList.Rows[1].Remark, "Eingepasst");
  // A value-initialized array with bounds 1 to 3 is all zeros, so this checks the three seats at
  // once.
  EXPECT_EQ(ScoreList.Rows[1].Totals, (CheckedArray<std::int32_t, 1, 3>{}));
  // Entry 5 counts the game although no seat has declared it. The declarer's own entry stays at
  // zero, even though the record still names seat 1.
  EXPECT_EQ(PlayerStats[5].Games, 1);
  EXPECT_EQ(PlayerStats[5].PassedGames, 1);
  EXPECT_EQ(PlayerStats[5].Won + PlayerStats[5].Lost, 0);
  EXPECT_EQ(PlayerStats[1].Games, 0);
  // No remark on a passed game.
  EXPECT_TRUE(seen.remarks.empty());
}

TEST_F(EvaluationFlow, StatisticsOfAWonSuitGame) {
  Lay(Bid(Kreuz61(), 24));
  PlayOut();
  const TPlayerStats& d = PlayerStats[1];
  EXPECT_EQ(d.Score, 24);
  EXPECT_EQ(d.Games, 1);
  EXPECT_EQ(d.Won, 1);
  EXPECT_EQ(d.SuitGames, 1);
  EXPECT_EQ(d.SuitWon, 1);
  EXPECT_EQ(d.SuitWonValues, 24);
  // Seat 1 is dealt Bk and Bd, one ace (Ap) and no ten. A change to the cards of Kreuz61 must be
  // carried over to these counts.
  EXPECT_EQ(d.JacksDealt, 2);
  EXPECT_EQ(d.AcesDealt, 1);
  EXPECT_EQ(d.TensDealt, 0);
  // The common entry takes part in the game counts and the won values, but its Score stays 0.
  EXPECT_EQ(PlayerStats[5].Games, 1);
  EXPECT_EQ(PlayerStats[5].SuitWonValues, 24);
  EXPECT_EQ(PlayerStats[5].Score, 0);
  EXPECT_EQ(PlayerStats[2].Games, 0);
  // Card counts are kept for defenders too: seat 2 was dealt Ak and Ah, though its number of games
  // remains 0.
  EXPECT_EQ(PlayerStats[2].AcesDealt, 2);
}

TEST_F(EvaluationFlow, TheScoreListRunsOnAndSelfPlayReusesItsLastRow) {
  int sheets = 0, continues = 0;
  // The head of the round queue is used up by each game.
  RoundQueue = "BBR";
  // The counters are locals captured by reference, so these hooks may run only during this test
  // body. TearDown resets them before the next test.
  Hooks.ShowScoreSheet = [&] { ++sheets; };
  Hooks.ScoreSheetContinue = [&] { ++continues; };
  for (int g = 0; g < 2; ++g) {
    Play(Bid(Kreuz61(), 24));
  }
  EXPECT_EQ(ScoreList.RowCount, 2);
  // Two games of 24 add up to 48, so the B at the head of the queue doubled neither of them.
  // Unlike BockKontraRe, this test does not switch BockRamsch on; the queue is used up all the
  // same.
  EXPECT_EQ(ScoreList.Rows[2].Totals[1], 48);
  EXPECT_EQ(RoundQueue, "R");
  EXPECT_EQ(sheets, 2);
  EXPECT_EQ(continues, 0);

  StatisticsMode = true;
  // The two games already played count towards this limit, so the run ends with the second of the
  // two games below.
  SelfPlayGames = 4;
  Play(Bid(Kreuz61(), 24));
  EXPECT_EQ(ScoreList.RowCount, 2);  // the last row is reused
  EXPECT_EQ(continues, 1);
  Play(RamschTie());                 // a Ramsch always appends, booked without value
  EXPECT_EQ(ScoreList.RowCount, 3);
  EXPECT_EQ(ScoreList.Rows[3].Value, 0);
  EXPECT_EQ(ScoreList.Rows[3].Remark, "");
  EXPECT_EQ(ScoreList.Rows[3].Totals, ScoreList.Rows[2].Totals);
  // The fourth game ends the run.
  EXPECT_FALSE(StatisticsMode);
  EXPECT_EQ(continues, 1);
  // SetUp does not assign this variable, so the test puts it back itself for those that follow.
  // The checks above are EXPECTs, which do not leave the function, so this line is reached even
  // when one fails.
  SelfPlayGames = 10000;
}

TEST_F(EvaluationFlow, TheHumanDeclarerHearsItsTune) {
  std::vector<int> tunes;
  Hooks.SelectMusic = [&](bool force, int kind) {
    EXPECT_TRUE(force);
    tunes.push_back(kind);
  };
  ScriptedDeal d = Kreuz61();
  d.bid = 24;
  Play(d);                       // seat 1 declares: no tune
  d = DeclarerNoTrick();         // seat 3 declares and loses
  Play(d);
  // Comparing the whole vector proves that there was exactly one call. A tune for seat 1's game
  // would add an entry and fail the test too.
  EXPECT_EQ(tunes, std::vector<int>{2});
}

// Grand counts 24, so 168 is exactly 7 x 24, while 169 needs 8 x 24 = 192. An exact hit is enough
// and is not raised to the next multiple.
TEST_F(EvaluationFlow, OverbidValueIsTheSmallestMultipleReachingTheBid) {
  GameRecord.OverbidType = gtGrand;
  EXPECT_EQ(OverbidValue(168), 168);
  EXPECT_EQ(OverbidValue(169), 192);
  GameRecord.OverbidType = gtKaro;
  EXPECT_EQ(OverbidValue(18), 18);
  // Karo counts 9, and 18 x 9 = 162 falls just short of 163. Factor 19 is not used, so the result
  // is 9999, the mark for a bid that cannot be reached.
  EXPECT_EQ(OverbidValue(163), 9999);
  GameRecord.OverbidType = gtUeberreizt;
  // A type without a base value has no multiples at all and gives the same mark, even for the
  // lowest bid.
  EXPECT_EQ(OverbidValue(18), 9999);
}

}  // namespace
