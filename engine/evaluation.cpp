// Evaluation of a finished deal: won or lost, the game value with all its
// factors, the overbid test, the Ramsch, the two text lines, the row of the
// score list under the chosen scoring, and the self-play statistics.
#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <string>

#include "engine/unitgame.h"
#include "shell/options.h"

namespace {

// A seat outside 1..3 yields the empty static string, so the returned reference stays valid.
const std::string& SeatName(int seat) {
  static const std::string kNone;
  return seat >= 1 && seat <= 3 ? GameOptions.Seats[seat].Name : kNone;
}

// The text lines are built by appending in place: every deal writes them,
// and a chain of temporaries costs more than the rest of the evaluation.
void AppendPart(std::string& s, const char* text) { s += text; }
void AppendPart(std::string& s, const std::string& text) { s += text; }
void AppendPart(std::string& s, long long n) {
  // The longest 64-bit number needs 20 characters with its sign, so to_chars cannot run out of
  // room.
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
  s.append(digits, end);
}
void AppendPart(std::string& s, int n) { AppendPart(s, static_cast<long long>(n)); }

// The comma fold appends the parts strictly from left to right. A new kind of part needs its own
// AppendPart overload.
template <class... Parts>
void Append(std::string& s, const Parts&... parts) {
  (AppendPart(s, parts), ...);
}

// The two lines under construction; kept between deals so that their
// buffers are reused.
std::string& ResultLine() {
  // Still holds the previous deal's text, so an evaluation clears it before appending.
  static std::string line;
  return line;
}
std::string& ValueLine() {
  static std::string line;
  return line;
}

// The levels a game adds to its multiplier. The announced level (none,
// Schneider, Schwarz announced, Offen) and the level the tricks reached
// (none, Schneider, Schwarz) are kept apart: an announcement already holds
// Schneider, so reaching it adds nothing twice, and Offen stays Offen.
int LevelAdds(bool hand, TAnnounceLevel announced, TAnnounceLevel reached) {
  switch (announced) {
    case alOffen: return 5;
    case alSchwarzAngesagt: return 4;
    // Schneider and its announcement make 2, Schwarz on top makes 3. With 2 matadors and Hand the
    // caller reaches 2 + 1 + 1 + 3 = 7.
    case alSchneiderAngesagt: return reached == alSchwarz ? 3 : 2;
    default:
      if (reached == alSchwarz) return hand ? 3 : 2;
      return reached == alSchneider ? 1 : 0;
  }
}

// Any other level, such as a merely reached Schneider, becomes alNormal, so LevelAdds does not
// take it for an announcement.
TAnnounceLevel AnnouncedLevel(TAnnounceLevel level) {
  return level == alSchneiderAngesagt || level == alSchwarzAngesagt || level == alOffen ? level
                                                                                       : alNormal;
}

// Schneider when a side has 90 card points, Schwarz when a side took no trick.
TAnnounceLevel ReachedLevel(int declarer) {
  // Looks at both sides, so a declarer who is himself Schneider or Schwarz also raises the
  // multiplier. The point sums must be filled in beforehand. Schwarz is tested last and replaces
  // Schneider; with no valid declarer the points alone decide.
  TAnnounceLevel reached = alNormal;
  if (GameRecord.DeclarerPoints >= 90 || GameRecord.DefenderPoints >= 90) reached = alSchneider;
  if (declarer >= 1 && declarer <= 3) {
    bool defendersNone = true;
    for (int s = 1; s <= 3; ++s)
      if (s != declarer && !GameRecord.NoTrick[s]) defendersNone = false;
    if (GameRecord.NoTrick[declarer] || defendersNone) reached = alSchwarz;
  }
  return reached;
}

// Null has four fixed values without matadors or multiplier. Both the overbid test and the value
// line use them, so GameRecord.Level must still hold the announced level.
int NullValue() {
  const bool offen = GameRecord.Level == alOffen;
  if (GameRecord.Hand && offen) return 59;
  if (GameRecord.Hand) return 35;
  if (offen) return 46;
  return 23;
}

// Uses the copies from the deal, 10 cards plus the 2 of the skat, so neither the discard nor the
// tricks played change the matadors.
TCardList DealtWithSkat(int declarer) {
  TCardList merged;
  MergeLists(DealtPlayers[CheckRange(declarer, 1, 3)], SkatCopy, merged);
  return merged;
}

// The next row of the score list; in self-play from the third game on the
// last row is reused so that a long run does not grow the list.
TScoreRow& NewRow(bool alwaysAppend) {
  // RowCount is also the index of the newest row, since row 0 is the zero base; Rows therefore
  // needs RowCount + 1 entries. The first game moves RowCount from 0 to 1 and takes its totals
  // from row 0. The returned reference holds until Rows is resized again.
  auto& list = ScoreList;
  if (list.Rows.empty()) list.Rows.resize(1);
  if (alwaysAppend || list.RowCount <= 1 || !StatisticsMode) list.RowCount += 1;
  if (static_cast<int>(list.Rows.size()) < list.RowCount + 1) list.Rows.resize(list.RowCount + 1);
  TScoreRow& row = list.Rows[list.RowCount];
  row = TScoreRow{};
  row.Totals = list.Rows[list.RowCount - 1].Totals;
  return row;
}

void StoreTexts(const std::string& result, const std::string& value) {
  // Keeps at most the first 255 bytes; the dialog gets the same shortened text.
  ScoreList.ResultText.assign(result, 0, 255);
  ScoreList.ValueText.assign(value, 0, 255);
  hook::ShowScoreSheetDialog(ScoreList.ResultText, ScoreList.ValueText);
}

// Books the row's value on the running totals and on the self-play scores. A passed deal brings
// value 0 and no bonus.
void BookScore(TScoreRow& row, int d, bool passed, bool won) {
  const int v = row.Value;
  int scoring = GameOptions.Scoring;
  if (scoring < 1 || scoring > 4) scoring = 1;
  switch (scoring) {
    case 3:
      // This scoring hands out minus points alone: a won 48 takes 48 from each opponent, a lost
      // game of -96 goes to the declarer.
      if (v < 0) {
        row.Totals[d] += v;
      } else {
        for (int s = 1; s <= 3; ++s)
          if (s != d) row.Totals[s] -= v;
      }
      break;
    case 4:
      // The mirror image with plus points alone: a won 48 goes to the declarer, a loss of -96
      // gives each opponent 96.
      if (v > 0) {
        row.Totals[d] += v;
      } else {
        for (int s = 1; s <= 3; ++s)
          if (s != d) row.Totals[s] -= v;
      }
      break;
    default: row.Totals[d] += v; break;
  }
  // The statistics credit the declarer with the plain value under every scoring, even where the
  // totals above went to the opponents.
  PlayerStats[d].Score += v;
  // With this scoring a won 48 brings 48 + 50 = 98. A loss of -96 becomes -146, and each opponent
  // gets 40.
  if (scoring == 2 && !passed) {
    if (won) {
      row.Totals[d] += 50;
      PlayerStats[d].Score += 50;
    } else {
      row.Totals[d] -= 50;
      PlayerStats[d].Score -= 50;
      for (int s = 1; s <= 3; ++s)
        if (s != d) {
          row.Totals[s] += 40;
          PlayerStats[s].Score += 40;
        }
    }
  }
}

// Works in a fixed order: points, levels, overbid test, won or lost, value, doublings, then texts
// and score row. Later steps rely on the earlier ones, as the overbid test may change
// GameRecord.GameType and the result step overwrites GameRecord.Level.
void EvaluateGame() {
  const char* remark = "";
  bool overbid = false;
  const int d = Game.Declarer;
  std::string& resultText = ResultLine();
  std::string& valueText = ValueLine();
  resultText.clear();
  valueText.clear();
  Append(resultText, SeatName(d), " ");
  // Both sums must be stored before ReachedLevel, which reads them from GameRecord.
  GameRecord.DeclarerPoints = HandPoints(DeclarerTricks);
  GameRecord.DefenderPoints = HandPoints(DefenderTricks);

  // Taken now, because GameRecord.Level is later replaced by the higher of the announced and the
  // reached level.
  TAnnounceLevel announced = AnnouncedLevel(GameRecord.Level);
  TAnnounceLevel reached = ReachedLevel(d);

  // The overbid test: the value the game reached against the bid. Its
  // matadors serve the value line too: a game that is not overbid keeps its
  // type.
  int matadors = 0;
  bool with = false;
  if (GameRecord.GameType != gtUeberreizt && GameRecord.GameType != gtEingepasst) {
    GameRecord.GameBid = GameRecord.Bids[CheckRange(d, 1, 3)];
    matadors = CountMatadors(DealtWithSkat(d), with, GameRecord.GameType);
    // With 2 matadors and Hand this is 2 + 1 + 1 = 4, so a base value of 12 gives 48. Spitze and
    // Rum are not part of it; they join when the value line sets the multiplier again.
    GameRecord.Multiplier = matadors + 1 + (GameRecord.Hand ? 1 : 0) +
                            LevelAdds(GameRecord.Hand, announced, reached);
    int value = 0;
    if (GameRecord.GameType == gtNull)
      value = NullValue();
    else
      value = GameBaseValues[GameRecord.GameType] * GameRecord.Multiplier;
    // A value equal to the bid is enough; 48 against a bid of 50 is overbid. The real type moves
    // to OverbidType first, since OverbidValue needs its base value after GameType is overwritten.
    if (value < GameRecord.GameBid) {
      GameRecord.OverbidType = GameRecord.GameType;
      GameRecord.GameType = gtUeberreizt;
      overbid = true;
    }
  }

  // Won or lost.
  const TGameType type = GameRecord.GameType;
  if (type == gtUeberreizt) {
    resultText += "hat überreizt";
    GameRecord.Won = false;
    remark = "Überreizt";
  } else if (type == gtNull) {
    // Card points play no part in Null; EarlyLoss alone decides.
    GameRecord.Won = !EarlyLoss;
    resultText += GameRecord.Won ? "gewinnt das Nullspiel" : "verliert das Nullspiel";
  } else {
    // The declarer needs more than half: 61 to 59 wins, 60 to 60 loses.
    bool won = GameRecord.DeclarerPoints > GameRecord.DefenderPoints;
    if (announced == alSchneiderAngesagt && GameRecord.DeclarerPoints < 90) won = false;
    // Announced Schwarz and Offen demand every trick, so a single card in the defenders' pile
    // loses the game whatever the points.
    if ((announced == alSchwarzAngesagt || announced == alOffen) &&
        (DefenderTricks.Count > 0 || EarlyLoss))
      won = false;
    // std::max goes by the order of the enum values, so reordering TAnnounceLevel would change the
    // level named in the value line.
    if (type != gtEingepasst) GameRecord.Level = std::max(announced, reached);
    Append(resultText, won ? "gewinnt mit " : "verliert mit ", GameRecord.DeclarerPoints, " Augen");
    // Overrides the result by points. Both levels are cleared so that LevelAdds gives 0 and no
    // Schneider or Schwarz enters the value.
    if (GameRecord.SpitzeFailed) {
      resultText.clear();
      Append(resultText, SeatName(d), " verliert, weil die 1. Spitze falsch benutzt wurde");
      GameRecord.Level = alNormal;
      announced = reached = alNormal;
      won = false;
    }
    GameRecord.Won = won;
  }

  // The value and its line.
  long long value = 0;
  if (type == gtUeberreizt) {
    Append(valueText, "Gereizt ", GameRecord.GameBid);
    // An overbid found above is charged the next multiple of the base value that covers the bid. A
    // deal that arrived as gtUeberreizt has no such type and is charged the bid itself.
    value = overbid ? OverbidValue(GameRecord.GameBid) : GameRecord.GameBid;
  } else if (type == gtNull) {
    value = NullValue();
    static const char* kNames[] = {"Null Hand Offen ", "Null Offen ", "Null Hand ", "Null "};
    // The four Null values differ, so the value alone identifies the name.
    const char* name = value == 59 ? kNames[0] : value == 46 ? kNames[1] : value == 35 ? kNames[2]
                                                                                       : kNames[3];
    Append(valueText, name, value);
  } else if (type == gtEingepasst) {
    resultText = "Spiel wurde eingepasst";
    valueText.clear();
    value = 0;
    // A passed deal has no declarer, yet the score row needs a seat in 1..3; seat 1 gets the value
    // 0.
    Game.Declarer = 1;
    GameRecord.Declarer = 1;
    Game.GameType = gtEingepasst;
  } else {
    const int m = matadors;
    Append(valueText, with ? "Mit " : "Ohne ", m, " ");
    int mult = 0;
    const TAnnounceLevel level = GameRecord.Level;
    // The line shows the multiplier growing step by step. With 2 matadors, Hand, Schneider reached
    // and base value 12 the numbers read Mit 2, Spiel 3, Hand 4, Schneider 5 and the result 60.
    if (GameRecord.Hand || level != alNormal) {
      if (GameRecord.Hand) {
        mult = m + 2;
        Append(valueText, "- Spiel ", m + 1, " - Hand ");
      } else {
        mult = m + 1;
        valueText += "- Spiel ";
      }
      Append(valueText, mult, " ");
      mult += LevelAdds(GameRecord.Hand, announced, reached);
      if (level != alNormal) Append(valueText, "- ", LevelNames[level], " ", mult, " ");
    } else {
      mult = m + 1;
      Append(valueText, "- Spiel ", mult, " ");
    }
    mult += GameRecord.Spitze;
    if (GameRecord.Spitze != 0) Append(valueText, "- Spitze ", mult, " ");
    if (GameRecord.Rum) {
      mult += 1;
      Append(valueText, "- Rum ", mult, " ");
    }
    GameRecord.Multiplier = mult;
    Append(valueText, "- mal ", GameNames[type]);
    // Widened before the multiplication; the doublings below continue in 64 bits.
    value = static_cast<long long>(GameBaseValues[type]) * mult;
    Append(valueText, " ergibt ", value);
  }

  // Doublings and the loss.
  if (type == gtEingepasst) {
    remark = "Eingepasst";
  } else if (type == gtUeberreizt) {
    // An overbid game counts double against the declarer and takes no Bock or Kontra doubling: a
    // charge of 60 becomes -120.
    value = -2 * value;
    Append(valueText, " - Verloren ", std::llabs(value));
  } else {
    // The front of RoundQueue describes the current deal; 'B' doubles its value.
    if (GameOptions.BockRamsch && !RoundQueue.empty() && RoundQueue[0] == 'B') {
      value *= 2;
      Append(valueText, " - Bock ", value);
      GameRecord.Bock = true;
      remark = "Bock";
    }
    // Each level doubles again, so 48 with two levels becomes 96, then 192. At most four levels
    // count, which also bounds the index into DoublingNames.
    if (GameOptions.KontraRe) {
      const int levels = std::min<int>(GameRecord.KontraLevel, 4);
      for (int k = 1; k <= levels; ++k) {
        value *= 2;
        Append(valueText, " - ", DoublingNames[k - 1], " ", value);
      }
    }
    // A lost game costs twice its value, after all other doublings: 48 becomes -96. The text shows
    // the amount without its sign.
    if (!GameRecord.Won) {
      value = -2 * value;
      Append(valueText, " - Verloren ", std::llabs(value));
    }
  }
  GameRecord.Value = static_cast<std::int32_t>(value);

  StoreTexts(resultText, valueText);

  TScoreRow& row = NewRow(false);
  row.Remark = remark;
  row.GameValue = GameRecord.Value;
  row.Bonus = 0;
  row.Value = row.GameValue + row.Bonus;
  // Reads GameRecord.Declarer rather than d, because a passed deal has just set it to 1.
  BookScore(row, CheckRange(GameRecord.Declarer, 1, 3), type == gtEingepasst, GameRecord.Won);
}

// Finds the losing seat, then applies Durchmarsch, pushes and Jungfrau to its points in that
// order. The value stays positive for a Durchmarsch and is negated otherwise.
void EvaluateRamsch() {
  long long value = 0;
  for (int s = 1; s <= 3; ++s) {
    const int p = RamschPoints(s);
    // The comparison is strict, so on equal points the lower seat number loses: 50, 50, 20 makes
    // seat 1 the loser.
    if (p > value) {
      Game.Declarer = s;
      value = p;
    }
  }
  const int jungfrau = GameRecord.JungfrauLoser;
  // A seat that announced Jungfrau and then took a trick loses regardless of the points.
  if (jungfrau >= 1 && jungfrau <= 3) Game.Declarer = jungfrau;
  const int loser = CheckRange(Game.Declarer, 1, 3);
  GameRecord.Declarer = loser;

  // RamschPoints left the skat out under this option, so it is added here, once the loser is
  // known.
  if (GameOptions.RamschSkatToMostPoints) value = HandPoints(SeatTricks[loser]) + HandPoints(Skat);

  std::string& resultText = ResultLine();
  std::string& valueText = ValueLine();
  resultText.clear();
  valueText.clear();
  if (jungfrau != 0) {
    Append(resultText, SeatName(loser),
           " verliert, weil Jungfrau angesagt und ein Stich gemacht wurde");
    // Replaces the card points with a fixed 120.
    value = 120;
  } else {
    Append(resultText, SeatName(loser), " verliert den Ramsch mit ", value, " Augen");
  }
  Append(valueText, "Ramsch ", value);
  GameRecord.Won = false;

  // Durchmarsch: one seat took every trick.
  bool allTricks = !GameRecord.NoTrick[loser];
  for (int s = 1; s <= 3; ++s)
    if (s != loser && !GameRecord.NoTrick[s]) allTricks = false;
  // Turns the deal into a win, so the Jungfrau doubling and the negation below are skipped.
  if (GameOptions.DurchmarschAllowed && allTricks && jungfrau == 0) {
    GameRecord.Won = true;
    resultText.clear();
    Append(resultText, SeatName(loser), " gewinnt wegen Durchmarsch");
    valueText.clear();
    Append(valueText, "Durchmarsch ", value);
  }

  if (GameRecord.Pushes > 0) {
    // Each push doubles: 70 points pushed twice give 280. The bound of 31 keeps the product within
    // 64 bits.
    for (int k = 0; k < GameRecord.Pushes && k < 31; ++k) value *= 2;
    Append(valueText, " - ", GameRecord.Pushes, "x geschoben ", value);
  }

  if (!GameRecord.Won) {
    // Each seat without a trick doubles the loss, so 70 with one such seat ends as -140. A failed
    // Jungfrau announcement doubles once instead.
    if (jungfrau == 0) {
      for (int s = 1; s <= 3; ++s)
        if (GameRecord.NoTrick[s]) {
          value *= 2;
          Append(valueText, " - ", SeatName(s), " ist Jungfrau ", value);
        }
    } else {
      value *= 2;
      Append(valueText, " - ", SeatName(loser), " hat Jungfrau angesagt ", value);
    }
    value = -value;
  }
  GameRecord.Value = static_cast<std::int32_t>(value);

  StoreTexts(resultText, valueText);

  // A self-play run books its Ramsch rows without value, keeping the
  // running totals.
  TScoreRow& row = NewRow(true);
  // The loser's total takes the value directly, not through BookScore, so the chosen scoring has
  // no effect on a Ramsch and PlayerStats scores stay as they are.
  if (!StatisticsMode) {
    row.Remark = "Ramsch";
    row.GameValue = GameRecord.Value;
    row.Bonus = 0;
    row.Value = row.GameValue + row.Bonus;
    row.Totals[loser] += row.Value;
  }
}

void CountStatistics() {
  for (int s = 1; s <= 3; ++s) {
    // One pass over the dealt hand for the three counts.
    const TCardList& dealt = DealtPlayers[s];
    // Indexed by Wert 1..8 with entry 0 unused; cards outside that range are skipped.
    int byWert[9] = {};
    for (int i = 1; i <= dealt.Count; ++i) {
      const int w = dealt.Cards[i].Wert;
      if (w >= 1 && w <= 8) ++byWert[w];
    }
    PlayerStats[s].JacksDealt += byWert[WertBube];
    PlayerStats[s].AcesDealt += byWert[WertAs];
    PlayerStats[s].TensDealt += byWert[Wert10];
  }
  const TGameType type = GameRecord.GameType;
  const bool passed = type == gtEingepasst;
  const bool won = GameRecord.Won;
  const int value = GameRecord.Value;
  // Serves both a seat's own record and the common one. A passed deal counts as a game in the
  // common record, but as neither won nor lost.
  auto count = [&](TPlayerStats& r, bool seatRecord) {
    if (!(seatRecord && passed)) r.Games += 1;
    if (!passed) (won ? r.Won : r.Lost) += 1;
    if (type == gtGrand) {
      r.GrandGames += 1;
      (won ? r.GrandWon : r.GrandLost) += 1;
      (won ? r.GrandWonValues : r.GrandLostValues) += value;
    } else if (type == gtNull) {
      r.NullGames += 1;
      (won ? r.NullWon : r.NullLost) += 1;
      (won ? r.NullWonValues : r.NullLostValues) += value;
    } else if (IsSuitGame(type)) {
      r.SuitGames += 1;
      (won ? r.SuitWon : r.SuitLost) += 1;
      (won ? r.SuitWonValues : r.SuitLostValues) += value;
    } else if (type == gtRamsch) {
      r.RamschGames += 1;
      r.RamschValues += value;
    } else if (type == gtUeberreizt) {
      // The type played is already replaced here, so an overbid Grand or suit game counts as an
      // overbid and a loss, not under its own kind.
      r.Overbids += 1;
    } else if (passed && !seatRecord) {
      r.PassedGames += 1;
    }
  };
  const int d = GameRecord.Declarer;
  // A passed deal carries declarer 1 as a filler, so it must be kept out of that seat's record.
  if (d >= 1 && d <= 3 && !passed) count(PlayerStats[d], true);
  // Record 5 sums up all deals; its Games number decides when self-play ends.
  count(PlayerStats[5], false);
}

}  // namespace

// The skat's points go to the seat in Game.ToPlay, unless the option gives them to the seat with
// most points. EvaluateRamsch adds them itself in that case, so they are not counted twice.
int RamschPoints(int seat) {
  int p = HandPoints(SeatTricks[CheckRange(seat, 1, 3)]);
  if (seat == Game.ToPlay && !GameOptions.RamschSkatToMostPoints) p += HandPoints(Skat);
  return p;
}

// Smallest multiple of the base value that covers the bid: base 12 and bid 50 give 5 * 12 = 60.
// OverbidType must be set first; a type outside 1..20 or a bid above 18 times the base gives 9999.
int OverbidValue(int bid) {
  const int type = GameRecord.OverbidType;
  if (type < 1 || type > 20) return 9999;
  const int base = GameBaseValues[type];
  for (int k = 1; k <= 18; ++k)
    if (k * base >= bid) return k * base;
  return 9999;
}

// Excludes just Null and Ramsch, so a passed or overbid game type also answers true.
bool IsPointsGame() {
  return !GameRecord.Ramsch && Game.GameType != gtNull && Game.GameType != gtRamsch;
}

// The evaluation books its score row before the triggers and the sheet run, and the statistics
// follow afterwards.
void TGame::Evaluate() {
  if (GameRecord.GameType == gtRamsch)
    EvaluateRamsch();
  else
    EvaluateGame();
  SetGameState(gsScoreSheet);

  hook::CheckBockRamschTriggers();
  hook::ShowScoreSheet();

  // The tune plays for seat 3 as declarer, or as loser of a Ramsch.
  if (GameRecord.Declarer == 3) hook::SelectMusic(true, GameRecord.Won ? 1 : 2);

  CountStatistics();

  if (Game.GameType != gtEingepasst) hook::SayRemark(Game.Declarer, GameRecord.Won ? 6 : 7);

  if (StatisticsMode) {
    // Needs the game count CountStatistics has just raised. On the last game StatisticsMode is
    // cleared and the run does not continue by itself.
    if (PlayerStats[5].Games >= SelfPlayGames) StatisticsMode = false;
    if (PlayerStats[5].Games < SelfPlayGames) hook::ScoreSheetContinue();
  }
}
