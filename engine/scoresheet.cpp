/*
 * Keeps the score of a series: it stores rows in binary form, queues the Bock and Ramsch games,
 * and turns the list into the text of the score sheet. Rows carry running totals, so the last one
 * is enough for SeriesStanding, whose result feeds the table, the money line and the seats'
 * SeriesScore. RoundQueue holds one letter per special game, B or R; CheckBockRamschTriggers takes
 * from its front and StartBockRamschRound appends at its end. FillScoreSheet puts it all into the
 * dialog.
 */
#include "engine/scoresheet.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "engine/unitgame.h"
#include "panelux/Panelux.h"
#include "shell/dialogids.h"
#include "shell/options.h"

namespace {

// Games queued by one setting of the "Bockrunden"/"Ramschrunden" choosers.
int GamesOfSetting(int setting) {
  switch (setting) {
    case 2: return 1;
    case 3: return 3;
    case 4: return 6;
    case 5: return 9;
    default: return 0;  // "Keine" and anything a damaged file left
  }
}

// Games beyond RoundQueueCapacity are dropped without notice.
void Enqueue(char kind, int games) {
  for (int i = 0; i < games && RoundQueue.size() < RoundQueueCapacity; ++i) RoundQueue += kind;
}

// The last row of the list, row 0 (all zero) when there is none.
const TScoreRow& LastRow(const TListe& list) {
  static const TScoreRow zero{};
  if (list.RowCount < 1 || list.Rows.empty()) return zero;
  const std::size_t k = static_cast<std::size_t>(list.RowCount);
  return k < list.Rows.size() ? list.Rows[k] : list.Rows.back();
}

// A played suit or Grand game (also one lost by overbidding); not a passed
// deal, "Kein Spiel", Null or Ramsch.
bool PlayedPointsGame() {
  return IsPointsGame() && (IsSuitGame(Game.GameType) || Game.GameType == gtGrand);
}

bool RamschDeal() { return GameRecord.Ramsch || GameRecord.GameType == gtRamsch; }

}  // namespace

// The field order and the two zero fillers are the stored layout, and DecodeScoreRow must match
// them step by step.
void EncodeScoreRow(ByteWriter& w, const TScoreRow& row) {
  const std::size_t start = w.bytes.size();
  w.i32(row.Value);
  w.i32(row.GameValue);
  w.i32(row.Bonus);
  w.i32(0);
  w.shortString(row.Remark, 255);
  w.u8(0);
  for (int k = 1; k <= 3; ++k) w.i32(row.Totals[k]);
  // Measured from start, because the writer may already hold earlier data. A change of layout that
  // alters the row's size is caught here.
  if (w.bytes.size() - start != kScoreRowSize) throw ERangeError("score row size");
}

TScoreRow DecodeScoreRow(ByteReader& r) {
  TScoreRow row;
  row.Value = r.i32();
  row.GameValue = r.i32();
  row.Bonus = r.i32();
  // Steps over the four filler bytes; the single one after the remark is skipped below.
  r.skip(4);
  row.Remark = r.shortString(255);
  r.skip(1);
  for (int k = 1; k <= 3; ++k) row.Totals[k] = r.i32();
  return row;
}

// Zero counts as positive. The text is padded on the left to six characters, so 0 becomes four
// spaces and "+0"; longer numbers are not cut.
void FormatScoreCell(int n, std::string& text) {
  text = (n >= 0 ? "+" : "") + std::to_string(n);
  if (text.size() < 6) text.insert(0, 6 - text.size(), ' ');
}

std::string FormatScoreCell(int n) {
  std::string s;
  FormatScoreCell(n, s);
  return s;
}

// The size of one new round, not the length of RoundQueue: settings 3 and 4 give 3 + 6 = 9.
int QueuedRoundGames() {
  return GamesOfSetting(GameOptions.BockRounds) + GamesOfSetting(GameOptions.RamschRounds);
}

int RemainingGames() { return GameOptions.GameCount - ScoreList.RowCount; }

void StartBockRamschRound(std::string_view reason) {
  if (!GameOptions.BockRamsch) return;
  // The text is for the box alone: not made when nothing shows it.
  if (Hooks.ShowOkBox) hook::ShowOkBox("", std::string(reason) + " - Neue Bock/Ramschrunde");
  // All Bock games of a round go in before its Ramsch games, behind whatever is already waiting.
  Enqueue('B', GamesOfSetting(GameOptions.BockRounds));
  Enqueue('R', GamesOfSetting(GameOptions.RamschRounds));
}

// Meant to run once per finished game, as every call uses up a queue entry. The conditions are
// independent, so one game can start several rounds.
void CheckBockRamschTriggers() {
  // Removed before the checks, so that a round started by this game does not lose its first entry.
  if (!RoundQueue.empty()) RoundQueue.erase(0, 1);

  const TGameOptions& o = GameOptions;
  const TGameRecord& g = GameRecord;
  if (o.BockOnPassed && g.GameType == gtEingepasst && !RamschDeal())
    StartBockRamschRound("Spiel wurde eingepasst");
  if (o.BockOnKontraLost && g.KontraLevel > 0 && !g.Won && !RamschDeal())
    StartBockRamschRound("Kontra verloren");
  if (o.BockOnGrandHandWon && g.Hand && g.GameType == gtGrand && g.Won)
    StartBockRamschRound("Grand Hand gewonnen");
  if (o.BockOnGrandHandLost && g.Hand && g.GameType == gtGrand && !g.Won)
    StartBockRamschRound("Grand Hand verloren");
  // Strictly over 100 in either direction; exactly 100 starts nothing.
  if (o.BockOver100 && (g.Value > 100 || g.Value < -100)) StartBockRamschRound("Spiel über 100");
  if (o.BockOn6060 && g.DeclarerPoints == 60 && IsPointsGame())
    StartBockRamschRound("Augenzahl 60:60");
  // Only a game that was played can leave its declarer Schneider: a passed
  // deal or "Kein Spiel" has no card points at all.
  if (o.BockOnSchneider && g.DeclarerPoints <= 30 && PlayedPointsGame())
    StartBockRamschRound("Spieler ist Schneider");
  // Fills the rest of the series when a round fits it exactly; with nothing
  // to queue there is no round to announce.
  const int left = RemainingGames();
  // With 36 games, 30 rows and both settings at 3, a round has 3 + 3 = 6 games and 6 are left, so
  // it starts. The finished game's row must already be in ScoreList for left to be right.
  if (o.BockAtSeriesEnd && QueuedRoundGames() > 0 && QueuedRoundGames() == left)
    StartBockRamschRound("Spielabschluss (Noch " + std::to_string(left) + " Spiele)");
}

// Each seat gets the sum of its leads over the other two: 3 * own - sum. Totals of 100, 40 and -20
// sum to 120 and give 180, 0 and -180, so the standings cancel out. The sums are 64-bit and
// range-checked before they are narrowed.
TStanding SeriesStanding(const TListe& list) {
  const TScoreRow& last = LastRow(list);
  const long long s = static_cast<long long>(last.Totals[1]) + last.Totals[2] + last.Totals[3];
  TStanding st;
  for (int k = 1; k <= 3; ++k)
    st.Score[k] = static_cast<int>(CheckRange(3LL * last.Totals[k] - s, INT32_MIN, INT32_MAX));
  return st;
}

std::string MoneyLine(int humanStanding) {
  if (!GameOptions.PlayForMoney) return "";
  int perCent = 10;  // points per cent
  switch (GameOptions.MoneyTariff) {
    case 2: perCent = 4; break;
    case 3: perCent = 2; break;
    case 4: perCent = 1; break;
    default: break;
  }
  // A standing of 180 is 18 cents at 10 points per cent, shown as 0,18, and 180 cents at tariff 4,
  // shown as 1,80.
  const long long cents = Round(static_cast<double>(humanStanding) / perCent);
  char amount[48];
  std::snprintf(amount, sizeof amount, "%.2f", static_cast<double>(cents) / 100);
  std::string text = amount;
  for (char& c : text)
    if (c == '.') c = ',';  // the German decimal comma
  return std::string(humanStanding >= 0 ? "Ihr Spielgewinn beträgt " : "Ihr Spielverlust beträgt ") +
         text + " EURO";
}

std::string RoundQueueText() {
  if (RoundQueue.size() > 21) return RoundQueue.substr(0, 21) + "..";
  return RoundQueue;
}

// Returns the table as a flat list, six cells to a line. Each block below must add a multiple of
// six, or all later cells slip into the wrong column.
std::vector<std::string> ScoreSheetCells() {
  std::vector<std::string> cells;
  const TListe& list = ScoreList;
  // Row 0 is not a game, hence size - 1. With no rows stored this is at most -1 and the loop is
  // skipped.
  const int rows = std::min<int>(list.RowCount, static_cast<int>(list.Rows.size()) - 1);
  for (int k = 1; k <= rows; ++k) {
    const TScoreRow& r = list.Rows[static_cast<std::size_t>(k)];
    // Number of the round of three deals: rows 1 to 3 show 1, row 4 shows 2.
    cells.push_back(" " + std::to_string((k - 1) / 3 + 1));
    cells.push_back(FormatScoreCell(r.Totals[1]));
    cells.push_back(" " + FormatScoreCell(r.Totals[2]));
    cells.push_back("  " + FormatScoreCell(r.Totals[3]));
    cells.push_back(" " + FormatScoreCell(r.GameValue));
    cells.push_back(r.Remark);
  }
  cells.push_back(std::string(52, '_'));
  // Fills up the line begun by the rule, which takes one cell.
  cells.insert(cells.end(), 5, "");

  const TStanding st = SeriesStanding(list);
  cells.push_back("");
  cells.push_back(FormatScoreCell(st.Score[1]));
  cells.push_back(" " + FormatScoreCell(st.Score[2]));
  cells.push_back("  " + FormatScoreCell(st.Score[3]));
  cells.push_back(RemainingGames() < 1 ? "   Endstand" : "   Zwischenstand");
  cells.push_back("");

  if (GameOptions.PlayForMoney) {
    // A blank line, then the money text with five fillers.
    cells.insert(cells.end(), 6, " ");
    cells.push_back(MoneyLine(st.Score[3]));
    cells.insert(cells.end(), 5, " ");
  }
  return cells;
}

void FillScoreSheet(TPLXApplication& form, int dialog) {
  namespace E = ScoreSheetElements;
  // The old lines go first, since the cells below are added one by one.
  form.DelStrings(dialog, E::Table, true);
  form.SetCreateIn(dialog);
  form.SetCaption(dialog, E::HeadSeat1, GameOptions.Seats[1].Name);
  form.SetCaption(dialog, E::HeadSeat2, GameOptions.Seats[2].Name);
  form.SetCaption(dialog, E::HeadSeat3, GameOptions.Seats[3].Name);

  for (const std::string& cell : ScoreSheetCells()) form.AddString(E::Table, cell);

  const TStanding st = SeriesStanding(ScoreList);
  // Filling the sheet also updates the options' seats with the current standing.
  for (int k = 1; k <= 3; ++k) GameOptions.Seats[k].SeriesScore = st.Score[k];

  form.SetCaption(dialog, E::SpecialGames, RoundQueueText());
  form.SetCaption(dialog, E::Remaining, std::to_string(RemainingGames()));

  // Scrolled to the end, the knob at the bottom of its track.
  TPLXElement& table = form.Element(dialog, E::Table);
  // Runs after the cells are in, as it needs the final row count. With 30 rows and 15 visible, the
  // top index is 15 and the knob takes half of Height - 58. A table that fits is left alone.
  if (table.RowCount > table.VisibleRows) {
    table.TopIndex = ToSmallInt(table.RowCount - table.VisibleRows);
    TPLXElement& scroller = form.Element(dialog, E::TableScroller);
    scroller.KnobLength = static_cast<int>(
        Round(static_cast<double>(table.Height - 58) * table.VisibleRows / table.RowCount));
    scroller.TopIndex = ToSmallInt(scroller.Height - scroller.KnobLength);
  }

  // Entries can still be queued when the option is off; label and text are then hidden.
  const bool special = !RoundQueue.empty() && GameOptions.BockRamsch;
  form.SetVisible(dialog, E::SpecialGamesLabel, special);
  form.SetVisible(dialog, E::SpecialGames, special);

  form.SetCaption(dialog, E::ResultLine, ScoreList.ResultText);
  form.SetCaption(dialog, E::ValueLine, ScoreList.ValueText);
}
