// The computer players' tuning data: three rule files that weigh the cards
// of a hand (buben, karten, kartenf) and the profile file ch with one record
// of seven percentages per playing strength.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

#include "platform/rtl.h"

struct TCardList;
struct TCardSet;
struct TSeatSettings;

// Extension of the game's own data files.
inline constexpr const char* DataFileExt = "zsd";

// A file could not be read to the delimiter it needed (missing file, early
// end) or a field was not a decimal number.
class ERuleFileError : public std::runtime_error {
public:
  explicit ERuleFileError(const std::string& what) : std::runtime_error(what) {}
};

inline constexpr int kRuleEntries = 20;

struct TRuleTable {
  CheckedArray<std::int8_t, 1, kRuleEntries> Farbe;   // 0 any suit, 1..4, 5 the evaluated suit
  CheckedArray<std::int8_t, 1, kRuleEntries> Wert;    // value code 1..8
  CheckedArray<std::int8_t, 1, kRuleEntries> Weight;  // added when the entry matches
  std::int32_t Count = 0;
  bool Loaded = false;
};

// The cache by table number; 1 buben, 2 karten, 3 kartenf.
extern CheckedArray<TRuleTable, 1, 10> RuleTables;

// Empties tables 1..3 so that each file is read at its first use.
void ResetRuleTables();

// Parses the text of a rule file into t (appending to it). Raises
// ERuleFileError for a missing header, an entry cut short or a field that
// is no number, and ERangeError for a 21st entry or a value outside a byte.
// The table is marked loaded only when the text was read to its end.
void ParseRuleTable(const std::string& text, TRuleTable& t);

// The sum of the weights of the entries that match the hand. A Farbe of 5
// stands for the suit argument; with suit 0 such an entry never matches.
int ScoreRuleTable(const TRuleTable& t, const TCardList& hand, int suit);
// The same over a set of distinct valid cards (players/cardset.h).
int ScoreRuleTable(const TRuleTable& t, const TCardSet& hand, int suit);
// ScoreRuleTable(t, hand, s) for each suit s 1..4 into bySuit[s], in one
// pass over the table.
void ScoreRuleTableBySuit(const TRuleTable& t, const TCardSet& hand, int (&bySuit)[5]);

// Reads DataDir/fileName into RuleTables[tableNo] on its first use and scores
// the hand against it. A missing or damaged file is logged to errors.txt and
// replaced by the built-in copy of the shipped table, so an evaluation never
// fails on its data.
int RuleFileScore(const std::string& fileName, const TCardList& hand, int suit, int tableNo);
// The table RuleFileScore scores against, read on its first use.
const TRuleTable& LoadedRuleTable(const std::string& fileName, int tableNo);

// The text of the shipped rule file for table 1..3 (and the profile file),
// the fallback when the file on disk cannot be used.
const std::string& BuiltinRuleText(int tableNo);
const std::string& BuiltinProfileText();

// The text of field `field` of record `record` of a ';'-separated file of
// ','-separated fields. Raises ERuleFileError when the file is missing or ends
// before a delimiter being looked for. label is not used.
std::string ReadCsvField(const std::string& fileName, int record, int field,
                         const std::string& label);
// The same on text in memory.
std::string CsvField(const std::string& text, int record, int field);

// A decimal integer with leading blanks and a sign allowed, nothing else.
// Raises ERuleFileError otherwise.
std::int32_t StrToIntStrict(const std::string& s);

// ProgramDir/data/ai/ch.zsd
std::string ProfileFilePath();

// Copies the seven profile values of `strength` (1 "Anfänger", 2 "Standard",
// 3 "Profi") from the profile file into seat, reading the fields in the
// order krafe, wafe, reizen, reizenr, wahrs, wahr0, kont. When the file is
// missing or a value is not a number, the error is logged and all seven come
// from the built-in copy of the shipped file, never a mix of both.
// Returns whether the file on disk was used.
bool LoadSeatProfile(int strength, TSeatSettings& seat);
bool LoadSeatProfileFrom(const std::string& path, int strength, TSeatSettings& seat);
