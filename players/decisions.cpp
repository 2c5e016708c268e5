/*
 * The computer's answer is handed to one of two helpers, which lets it stand, offers it to the
 * human as the suggestion or, for a remote seat, replaces it. Bidding and taking the skat go
 * through BarQuestion, which also sends the answer on; the other questions go through BoxQuestion,
 * which asks nobody but a human. The rules read the plan and strength kept in the seat, so the
 * hand must have been evaluated before. ComputerTakesSkat also writes the Hand and Level of
 * GameRecord that ComputerDoubles reads.
 */
#include "players/decisions.h"

#include <string>

#include "engine/unitgame.h"
#include "shell/options.h"

namespace {

// The question bar (bid, skat) for the human, or the remote seat's answer;
// the answer of a seat decided here goes out to the other machines.
bool BarQuestion(const TSpieler& seat, bool computerAnswer, const std::string& text,
                 const std::string& label) {
  bool answer = computerAnswer;
  if (seat.Kind == skHuman)
    answer = hook::AskQuestionBar(text, computerAnswer);
  else if (seat.Kind == skRemote)
    answer = hook::WaitRemoteDecision(label).Flag;
  hook::SendDecision(seat.SeatNo, 0, answer, label);
  return answer;
}

// The yes/no box for the human; a remote seat is decided by the computer
// rule on every machine.
bool BoxQuestion(const TSpieler& seat, bool computerAnswer, const char* text, bool aiOnly) {
  if (aiOnly || seat.Kind != skHuman) return computerAnswer;
  return hook::AskYesNo(text, computerAnswer);
}

// A seat number outside 1 to 3 falls back to the settings of seat 3, which keeps the index in
// range.
int SeatKont(const TSpieler& seat) {
  const int no = seat.SeatNo >= 1 && seat.SeatNo <= 3 ? seat.SeatNo : 3;
  return GameOptions.Seats[no].kont;
}

bool SuitOrGrand(int t) { return IsSuitGame(t) || t == gtGrand; }

// In a Ramsch, a planned Null or a strength below 95 declines the skat. Level is written only
// where NullKind or a plan flag asks for it and otherwise keeps its former value.
bool ComputerTakesSkat(const TSpieler& seat) {
  GameRecord.Hand = false;
  if (GameRecord.Ramsch) {
    if (seat.PlannedGame == gtNull || seat.HandStrength < 95) GameRecord.Hand = true;
  } else {
    if (seat.NullKind > 0) GameRecord.Hand = true;
    if (seat.NullKind == 2) GameRecord.Level = alOffen;
    // Must follow the NullKind tests because it takes back the Hand they set: NullKind 2 with
    // BidLimit 46 takes the skat and keeps alOffen, while with 59 Hand stays on.
    if (seat.BidLimit == 46) GameRecord.Hand = false;  // Null ouvert with the skat
    if (seat.PlannedGame != gtNull) {
      if (seat.PlanFlags[1]) GameRecord.Hand = true;
      // The levels are written from the lowest up, so the last flag set decides.
      if (seat.PlanFlags[2]) GameRecord.Level = alSchneiderAngesagt;
      if (seat.PlanFlags[3]) GameRecord.Level = alSchwarzAngesagt;
      if (seat.PlanFlags[4]) GameRecord.Level = alOffen;
    }
  }
  return !GameRecord.Hand;
}

// At levels 0 and 2 the answer is yes against a weak declarer, at the others for a strong one.
// Both comparisons are strict, so a strength equal to the limit does not double.
bool ComputerDoubles(const TSpieler& seat) {
  if (!SuitOrGrand(Game.GameType)) return false;
  const int level = GameRecord.KontraLevel;
  const int declarerStrength = Players[Game.Declarer].HandStrength;
  const int kont = SeatKont(seat);
  const bool offen = GameRecord.Level == alOffen;
  if (level == 0 || level == 2) {
    double t = 85 - 10 * level;
    if (SuitOrGrand(seat.PlannedGame) && declarerStrength < seat.HandStrength) t += 20;
    if (GameRecord.Hand) t += 10;
    if (offen) t += 40;
    // A kont of 50 changes nothing and 0 skips the scaling. At level 0 without additions, a kont
    // of 70 lifts the limit from 85 to 102.
    if (kont != 0) t = static_cast<double>(Round(t * ((kont - 50) / 100.0 + 1)));
    return t > declarerStrength;
  }
  double t = 10 * level + 105;
  if (GameRecord.Hand) t += 11;
  if (offen) t += 41;
  // The sign is reversed here, so a higher kont again doubles sooner: at level 1, 70 lowers the
  // limit from 115 to 92.
  if (kont != 0) t = static_cast<double>(Round(t * ((50 - kont) / 100.0 + 1)));
  return t < declarerStrength;
}

}  // namespace

bool AskBid(const TSpieler& seat, int bid, bool aiOnly) {
  // The limit itself is still bid: a BidLimit of 19 accepts 18 and refuses 20.
  const bool computer = seat.BidLimit >= bid;
  if (aiOnly) return computer;
  // Only a human is shown the question.
  static const std::string kLabel = "Reizen";
  const std::string text = seat.Kind == skHuman ? std::to_string(bid) + " reizen?" : std::string();
  return BarQuestion(seat, computer, text, kLabel);
}

bool AskTakeSkat(const TSpieler& seat, bool aiOnly) {
  // A remote seat's machine decides; its Level arrives with the declaration.
  const bool computer = !aiOnly && seat.Kind == skRemote ? false : ComputerTakesSkat(seat);
  // The rule has already written Hand and Level by now, even when only the suggestion was wanted.
  if (aiOnly) return computer;
  static const std::string kText = "Skat aufnehmen ?", kLabel = "Skat";
  return BarQuestion(seat, computer, kText, kLabel);
}

bool AskGrandHand(const TSpieler& seat, bool aiOnly) {
  return BoxQuestion(seat, seat.PlannedGame == gtGrand, "Möchten Sie Grand Hand spielen?", aiOnly);
}

bool AskJungfrau(const TSpieler& seat, bool aiOnly) {
  return BoxQuestion(seat, seat.PlannedGame == gtNull && seat.NullKind > 0,
                     "Möchten Sie Jungfrau ansagen?", aiOnly);
}

bool AskSpitze(const TSpieler& seat, bool aiOnly) {
  return BoxQuestion(seat, false, "Spitze ansagen?", aiOnly);
}

bool AskMitRum(const TSpieler& seat, bool aiOnly) {
  return BoxQuestion(seat, seat.HandStrength > 120, "Mit Rum?", aiOnly);
}

bool AskDoubling(const TSpieler& seat, bool aiOnly) {
  if (aiOnly || seat.Kind != skHuman) return ComputerDoubles(seat);
  const int level = GameRecord.KontraLevel;
  // A level outside 0 to 19 leaves the name empty instead of indexing beyond those entries.
  const std::string name = level >= 0 && level <= 19 ? DoublingNames[level] : std::string();
  return BoxQuestion(seat, ComputerDoubles(seat), (name + " sagen?").c_str(), aiOnly);
}

// Players is indexed at each call, not at installation, so a hook sees the seat's current state.
void InstallDecisionHooks() {
  Hooks.AskBid = [](int s, int bid, bool ai) { return AskBid(Players[s], bid, ai); };
  Hooks.AskTakeSkat = [](int s, bool ai) { return AskTakeSkat(Players[s], ai); };
  Hooks.AskGrandHand = [](int s, bool ai) { return AskGrandHand(Players[s], ai); };
  Hooks.AskJungfrau = [](int s, bool ai) { return AskJungfrau(Players[s], ai); };
  Hooks.AskSpitze = [](int s, bool ai) { return AskSpitze(Players[s], ai); };
  Hooks.AskMitRum = [](int s, bool ai) { return AskMitRum(Players[s], ai); };
  Hooks.AskDoubling = [](int s, bool ai) { return AskDoubling(Players[s], ai); };
}
