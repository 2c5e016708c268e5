/*
 * Changes developer switches from two sources: entries parsed out of an options text, and key
 * sequences typed one character at a time. ReadXOptions loads the bytes and hands them to a fresh
 * TXOptionsParser, whose Run cuts them into key and value pairs for Apply. Apply checks the
 * section filter and converts numeric values through OptionInt or OptionBool, so a rejected number
 * leaves its switch unchanged. TypeKey works apart from the parser, on the rolling buffer
 * TypedKeys.
 */
#include "shell/devoptions.h"

#include <climits>
#include <cstdint>
#include <vector>

#include "engine/unitgame.h"
#include "platform/rtl.h"
#include "shell/Unit1.h"
#include "shell/devpanel.h"
#include "shell/highscores.h"
#include "shell/paths.h"
#include "shell/sounds.h"
#include "view/glunit.h"

bool Zaehl1 = false;
bool NoWait = false;
std::string TypedKeys;

namespace {

bool IsDelimiter(char c) { return c == '{' || c == '}' || c == '"'; }

// Changes ASCII letters only, whatever the locale. Keys, section and filter all pass through it,
// so they compare without regard to case.
std::string UpperAscii(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

void LogOption(const std::string& text) { AppendErrorLog("xoptions.zsd: " + text); }

// An integer-valued option; false (and logged) when it is no number or
// outside [lo, hi].
bool OptionInt(const std::string& key, const std::string& value, int lo, int hi, int& out) {
  int v = 0;
  if (!ParseDecimalInt(value, v)) {
    LogOption(key + " = \"" + value + "\" ist keine ganze Zahl");
    return false;
  }
  if (v < lo || v > hi) {
    LogOption(key + " = " + value + " liegt nicht in " + std::to_string(lo) + ".." +
              std::to_string(hi));
    return false;
  }
  out = v;
  return true;
}

// Accepts the whole int range: 1 switches on, 0 or 7 switches off, and text such as "ja" leaves
// out alone.
void OptionBool(const std::string& key, const std::string& value, bool& out) {
  int v = 0;
  if (OptionInt(key, value, INT_MIN, INT_MAX, v)) out = v == 1;
}

struct TXOptionsParser {
  std::string filter;
  std::string section;

  void Apply(const std::string& rawKey, const std::string& value) {
    // With a filter set, an entry counts only while section equals it. After {VEIN=abc} and
    // {ABC=1}, "ZEIT=500" is applied; {ZEIT=500} is not, since its closing brace makes ZEIT the
    // section first.
    if (!filter.empty() && filter != section) return;
    const std::string key = UpperAscii(rawKey);
    int v = 0;
    if (key == "ALLVSB") {
      OptionBool(key, value, ShowAllCards);
    } else if (key == "MENSCHP") {
      OptionBool(key, value, HumanPlays);
    } else if (key == "SHOWFPS") {
      OptionBool(key, value, ShowFps);
    } else if (key == "CBAR") {
      // Starts from the current state, so a rejected value turns SetVisible into a call without
      // effect.
      bool shown = DevPanel.Visible();
      OptionBool(key, value, shown);
      DevPanel.SetVisible(shown);
    } else if (key == "ZEIT") {
      if (OptionInt(key, value, 0, kTurnDelayMax, v)) TurnDelay = v;
    } else if (key == "CWAIT") {
      OptionBool(key, value, ClickToContinue);
    } else if (key == "INTEL") {
      if (OptionInt(key, value, 0, kSmartSeatsMax, v)) SmartSeats = v;
    } else if (key == "ZAEHL1") {
      OptionBool(key, value, Zaehl1);
    } else if (key == "TANZ") {
      if (OptionInt(key, value, 1, kSelfPlayGamesMax, v)) SelfPlayGames = v;
    } else if (key == "VEIN") {
      filter = UpperAscii(value);
    } else if (key == "NOWAIT") {
      OptionBool(key, value, NoWait);
    }
  }

  void Run(const std::string& bytes) {
    // One delimiter opens an entry and the first one after the equals sign closes it. Text between
    // entries is skipped, and an entry still open at the end is not applied.
    enum { Outside, InKey, InValue } state = Outside;
    std::string key, value;
    for (char c : bytes) {
      switch (state) {
        case Outside:
          if (IsDelimiter(c)) {
            key.clear();
            value.clear();
            state = InKey;
          }
          break;
        case InKey:
          // A delimiter before the equals sign does not end the entry.
          if (c == '=')
            state = InValue;
          else if (!IsDelimiter(c))
            key += c;
          break;
        case InValue:
          if (IsDelimiter(c)) {
            if (c == '}') section = UpperAscii(key);
            Apply(key, value);
            state = Outside;
          } else if (c != '=') {
            value += c;
          }
          break;
      }
    }
  }
};

bool EndsWith(const std::string& s, const char* tail) {
  const std::string t(tail);
  return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}

}  // namespace

bool ParseDecimalInt(const std::string& text, int& value) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  if (i == text.size()) return false;
  std::int64_t v = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
    // Stops long input before the 64-bit value can overflow. The extra 1 lets 2147483648 through
    // for "-2147483648"; without the minus sign the range check after the loop rejects it.
    if (v > static_cast<std::int64_t>(INT_MAX) + 1) return false;
  }
  if (negative) v = -v;
  if (v < INT_MIN || v > INT_MAX) return false;
  value = static_cast<int>(v);
  return true;
}

std::string XOptionsPath() { return DataDir + "/xoptions.zsd"; }

void ApplyXOptionsText(const std::string& bytes) { TXOptionsParser{}.Run(bytes); }

void ReadXOptions() {
  std::vector<std::uint8_t> bytes;
  if (!ReadFileBytes(XOptionsPath(), bytes)) {
    LogOption("fehlt oder ist nicht lesbar; die Entwickleroptionen bleiben, wie sie sind");
    return;
  }
  ApplyXOptionsText(std::string(bytes.begin(), bytes.end()));
}

void TypeKey(int key) {
  TypedKeys += static_cast<char>(key & 0xFF);
  // The longest sequence below has nine characters, so it fits in the ten kept.
  if (TypedKeys.size() > kTypedKeysKept) TypedKeys.erase(0, 1);

  // A match also plays the sound. The sequences end in different characters, so one key completes
  // at most one of them.
  auto fired = [](const char* sequence) {
    if (!EndsWith(TypedKeys, sequence)) return false;
    PlayUiSound("down", 1, 1);
    return true;
  };
  if (fired("7DRUX")) {
    // Seat 3 and HumanPlays change together: human with true, computer with false.
    TSpieler& seat = Players[3];
    if (seat.Kind == skComputer) {
      seat.Kind = skHuman;
      HumanPlays = true;
    } else {
      seat.Kind = skComputer;
      HumanPlays = false;
    }
  }
  if (fired("KLAPTIV")) ShowAllCards = !ShowAllCards;
  if (fired("BRUMZEL")) NoWait = !NoWait;
  if (fired("QZK")) ShowFps = !ShowFps;
  if (fired("VORTIQ")) DevPanel.SetVisible(!DevPanel.Visible());
  if (fired("GLOMKA")) {
    TableTurn = !TableTurn;
    TableAngle = 0;
  }
  if (fired("WENDOLAMP")) {
    Highscores = EmptyHighscoreTable();
    WriteHighscores();
    ShowHighscores();
  }
}
