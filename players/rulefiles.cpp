/*
 * Turns the text of rule tables and playing profiles into numbers and scores a hand against the
 * tables. A Scanner walks the text from front to back and StrToIntStrict converts the fields; both
 * throw on bad input. LoadedRuleTable and LoadSeatProfileFrom catch those errors, log them and
 * parse the built-in text instead. Parsed tables stay in the shared RuleTables cache, so a changed
 * rule file is noticed only after ResetRuleTables, while profiles are read afresh on each call.
 */
#include "players/rulefiles.h"

#include <climits>
#include <vector>

#include "engine/cardlist.h"
#include "engine/typen.h"
#include "players/cardset.h"
#include "shell/options.h"
#include "shell/paths.h"

// Loaded, not Count, marks a slot as filled: a file without entries leaves Count at 0 and is still
// not read again.
CheckedArray<TRuleTable, 1, 10> RuleTables;

void ResetRuleTables() {
  for (int i = 1; i <= 3; ++i) {
    RuleTables[i].Count = 0;
    RuleTables[i].Loaded = false;
  }
}

std::int32_t StrToIntStrict(const std::string& s) {
  std::size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  // Rejects an empty field, blanks alone and a sign without digits.
  if (i == s.size()) throw ERuleFileError("'" + s + "' is not a valid integer value");
  long long v = 0;
  for (; i < s.size(); ++i) {
    if (s[i] < '0' || s[i] > '9') throw ERuleFileError("'" + s + "' is not a valid integer value");
    v = v * 10 + (s[i] - '0');
    // Checked after each digit so that v cannot overflow. The bound is one above INT_MAX to let
    // -2147483648 through; 2147483648 without the minus passes here and is refused after the loop.
    if (v > static_cast<long long>(INT_MAX) + 1)
      throw ERuleFileError("'" + s + "' is not a valid integer value");
  }
  if (negative) v = -v;
  if (v > INT_MAX) throw ERuleFileError("'" + s + "' is not a valid integer value");
  return static_cast<std::int32_t>(v);
}

namespace {

// Sequential reader over the file's bytes: every delimiter the format looks
// for must come before the end.
class Scanner {
public:
  explicit Scanner(const std::string& t) : text_(t) {}
  bool atEnd() const { return pos_ >= text_.size(); }
  // The characters up to the delimiter; the delimiter is consumed.
  std::string upTo(char delim) {
    std::size_t p = text_.find(delim, pos_);
    if (p == std::string::npos) throw ERuleFileError("Read beyond end of file");
    std::string s = text_.substr(pos_, p - pos_);
    pos_ = p + 1;
    return s;
  }
  // Skips to just after the next delimiter; false at the end of the text.
  bool skipPast(char delim) {
    std::size_t p = text_.find(delim, pos_);
    if (p == std::string::npos) {
      pos_ = text_.size();
      return false;
    }
    pos_ = p + 1;
    return true;
  }
  void skipPastText(const std::string& marker) {
    std::size_t p = text_.find(marker, pos_);
    if (p == std::string::npos) throw ERuleFileError("Read beyond end of file");
    pos_ = p + marker.size();
  }

private:
  // Held by reference: the text must outlive the Scanner.
  const std::string& text_;
  std::size_t pos_ = 0;
};

std::int8_t ToByte(const std::string& field) {
  // The range is checked before the cast, which would otherwise turn 200 into -56.
  return static_cast<std::int8_t>(CheckRange(StrToIntStrict(field), -128, 127));
}

}  // namespace

void ParseRuleTable(const std::string& text, TRuleTable& t) {
  Scanner in(text);
  in.skipPastText("|data|");
  // Running out of '#' here is the normal end, while running out inside an entry throws.
  // "#1(8,5)12#" gives Wert 8, Farbe 5, Weight 12; its closing '#' is consumed, so the next entry
  // needs an opening '#' of its own.
  while (in.skipPast('#')) {
    int kind = StrToIntStrict(in.upTo('('));
    // Only kind 1 is known; any other entry is left at its '(' and the
    // search for the next '#' goes on from there.
    if (kind != 1) continue;
    std::int8_t wert = ToByte(in.upTo(','));
    std::int8_t farbe = ToByte(in.upTo(')'));
    std::int8_t weight = ToByte(in.upTo('#'));
    // The slot is checked and Count raised only after all three fields were read, so a broken
    // entry is never counted.
    int slot = static_cast<int>(CheckRange(t.Count + 1, 1, kRuleEntries));
    t.Count = slot;
    t.Wert[slot] = wert;
    t.Farbe[slot] = farbe;
    t.Weight[slot] = weight;
  }
  t.Loaded = true;
}

int ScoreRuleTable(const TRuleTable& t, const TCardList& hand, int suit) {
  int score = 0;
  for (int i = 1; i <= t.Count; ++i) {
    int f = t.Farbe[i];
    if (f == 5 && suit != 0) f = suit;
    bool match;
    if (f == 0) {
      match = HasValue(hand, t.Wert[i]);
    } else {
      TCard c;
      MakeCard(t.Wert[i], f, c);
      match = HasCard(hand, c);
    }
    // An entry adds its weight once, however many cards of its value the hand holds.
    if (match) score += t.Weight[i];
  }
  return score;
}

int ScoreRuleTable(const TRuleTable& t, const TCardSet& hand, int suit) {
  // The slots are checked once, with the error the first slot beyond them
  // would raise.
  if (t.Count > kRuleEntries) RaiseRangeError(kRuleEntries + 1, 1, kRuleEntries);
  int score = 0;
  // items counts from 0, so items[i] is slot i + 1 of the list version.
  for (int i = 0; i < t.Count; ++i) {
    int f = t.Farbe.items[i];
    if (f == 5 && suit != 0) f = suit;
    const int w = t.Wert.items[i];
    // The set holds valid cards only: a value or suit outside them never matches.
    if (w < 1 || w > 8) continue;
    bool match;
    if (f == 0)
      match = hand.HasWert(w);
    else
      match = f >= 1 && f <= 4 && hand.Has(w, f);
    if (match) score += t.Weight.items[i];
  }
  return score;
}

// Entries that do not depend on the evaluated suit are summed once in common and added to suits
// 1..4 at the end. With 4 in common and a Farbe 5 entry of weight 3 whose card is held only in
// suit 2, bySuit becomes 0, 4, 7, 4, 4; index 0 stays 0.
void ScoreRuleTableBySuit(const TRuleTable& t, const TCardSet& hand, int (&bySuit)[5]) {
  if (t.Count > kRuleEntries) RaiseRangeError(kRuleEntries + 1, 1, kRuleEntries);
  int common = 0;
  for (int s = 0; s <= 4; ++s) bySuit[s] = 0;
  for (int i = 0; i < t.Count; ++i) {
    const int f = t.Farbe.items[i];
    const int w = t.Wert.items[i];
    if (w < 1 || w > 8) continue;
    if (f == 5) {
      // The evaluated suit: the Wert's card of each suit held.
      for (int s = 1; s <= 4; ++s)
        if (hand.Has(w, s)) bySuit[s] += t.Weight.items[i];
    } else if (f == 0 ? hand.HasWert(w) : f >= 1 && f <= 4 && hand.Has(w, f)) {
      common += t.Weight.items[i];
    }
  }
  for (int s = 1; s <= 4; ++s) bySuit[s] += common;
}

int RuleFileScore(const std::string& fileName, const TCardList& hand, int suit, int tableNo) {
  return ScoreRuleTable(LoadedRuleTable(fileName, tableNo), hand, suit);
}

const TRuleTable& LoadedRuleTable(const std::string& fileName, int tableNo) {
  TRuleTable& t = RuleTables[tableNo];
  // The cache goes by tableNo alone: once the slot is loaded, fileName is ignored.
  if (!t.Loaded) {
    std::string path = DataDir + "/" + fileName;
    try {
      std::vector<std::uint8_t> bytes;
      if (!ReadFileBytes(path, bytes)) throw ERuleFileError("File not found");
      // Parsed into a fresh table because ParseRuleTable appends; a failure halfway leaves no
      // entries behind in the cache.
      TRuleTable fresh;
      ParseRuleTable(std::string(bytes.begin(), bytes.end()), fresh);
      t = fresh;
    } catch (const std::exception& e) {
      AppendErrorLog("Rule file " + path + ": " + e.what() + "; using the built-in table");
      TRuleTable builtin;
      ParseRuleTable(BuiltinRuleText(tableNo), builtin);
      // The copy brings Loaded along, so a bad file is logged once and not tried again until the
      // next reset.
      t = builtin;
    }
  }
  return t;
}

std::string CsvField(const std::string& text, int record, int field) {
  Scanner in(text);
  for (int i = 1; i < record; ++i) in.upTo(';');
  // Skips the record's leading item as well, so field 1 is the second one: in "a,10,20,;b,30,40,"
  // record 2, field 1 is "30". The last field needs a comma after it too.
  for (int i = 1; i <= field; ++i) in.upTo(',');
  return in.upTo(',');
}

std::string ReadCsvField(const std::string& fileName, int record, int field,
                         const std::string& /*label*/) {
  std::vector<std::uint8_t> bytes;
  if (!ReadFileBytes(fileName, bytes)) throw ERuleFileError("File not found: " + fileName);
  return CsvField(std::string(bytes.begin(), bytes.end()), record, field);
}

std::string ProfileFilePath() { return ProgramDir + "/data/ai/ch." + DataFileExt; }

namespace {

struct ProfileValues {
  std::int32_t v[8] = {};  // by field number 1..7
};

// Reads the seven fields in the order the settings code asks for them.
ProfileValues ReadProfile(const std::string& text, int strength) {
  static const int order[7] = {7, 6, 1, 2, 3, 4, 5};
  ProfileValues p;
  for (int f : order) p.v[f] = StrToIntStrict(CsvField(text, strength, f));
  return p;
}

void StoreProfile(const ProfileValues& p, TSeatSettings& s) {
  s.reizen = p.v[1];
  s.reizenr = p.v[2];
  s.wahrs = p.v[3];
  s.wahr0 = p.v[4];
  s.kont = p.v[5];
  s.wafe = p.v[6];
  s.krafe = p.v[7];
}

}  // namespace

bool LoadSeatProfileFrom(const std::string& path, int strength, TSeatSettings& seat) {
  try {
    std::vector<std::uint8_t> bytes;
    if (!ReadFileBytes(path, bytes)) throw ERuleFileError("File not found");
    // All seven values are parsed before StoreProfile runs, so an error leaves the seat untouched
    // for the fallback.
    StoreProfile(ReadProfile(std::string(bytes.begin(), bytes.end()), strength), seat);
    return true;
  } catch (const std::exception& e) {
    AppendErrorLog("Profile file " + path + ": " + e.what() + "; using the built-in profile");
  }
  // Only the built-in text gets this substitution; the file is asked for strength as given.
  // Strength 5 with a file of three records throws above and ends here with record 2.
  int record = strength >= 1 && strength <= 3 ? strength : 2;
  StoreProfile(ReadProfile(BuiltinProfileText(), record), seat);
  return false;
}

bool LoadSeatProfile(int strength, TSeatSettings& seat) {
  return LoadSeatProfileFrom(ProfileFilePath(), strength, seat);
}
