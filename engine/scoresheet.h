// The score sheet and the Bock/Ramsch rounds: the text of the sheet from the
// score list (rows, standing, money), each seat's series result, and the
// queue of special games with the triggers that fill it after every game.
// The evaluation books the rows; the shell shows the sheet.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/typen.h"

class TPLXApplication;

// One score row as save games hold it: 285 bytes, little-endian, the
// reserved fields written as zero and skipped when read.
inline constexpr std::size_t kScoreRowSize = 285;
void EncodeScoreRow(ByteWriter& w, const TScoreRow& row);
TScoreRow DecodeScoreRow(ByteReader& r);

// "+" before n when n is 0 or more, blanks in front to at least 6 characters.
void FormatScoreCell(int n, std::string& text);
std::string FormatScoreCell(int n);

// Games one trigger queues: the Bock setting's games plus the Ramsch
// setting's ("Keine" 0, "Ein Spiel" 1, "Eine Runde" 3, "Zwei Runden" 6,
// "Drei Runden" 9).
int QueuedRoundGames();
// Games of the series still to play (may be 0 or less at its end).
int RemainingGames();

// With Bock/Ramsch on: announces a new round with the reason and queues its
// Bock games, then its Ramsch games, as far as RoundQueue holds.
void StartBockRamschRound(std::string_view reason);
// After a game's row is booked: the head of the queue is used up, then every
// trigger that holds starts a round.
void CheckBockRamschTriggers();

// The standing of seat k: its total against each of the other two,
// 3 x total - (sum of all totals).
struct TStanding {
  CheckedArray<int, 1, 3> Score;
};
TStanding SeriesStanding(const TListe& list);

// The money line for the human's standing (empty without play for money).
std::string MoneyLine(int humanStanding);
// The queued special games as shown: at most 21, ".." when more follow.
std::string RoundQueueText();

// The table's cells, six per row: the games, a separator, the standing and
// (when playing for money) an empty row and the money row.
std::vector<std::string> ScoreSheetCells();

// Fills the score sheet dialog from ScoreList and writes each seat's
// SeriesScore; showing the dialog is the caller's.
void FillScoreSheet(TPLXApplication& form, int dialog);
