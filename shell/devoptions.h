// Developer and test switches: the hand-written options file xoptions.zsd
// in the data folder, read once at start, and the key sequences typed on
// the main form that toggle some of the same switches at any time.
#pragma once

#include <string>

// The switches kept here; the others live with the part that reads them
// (ShowAllCards, HumanPlays, ClickToContinue, SmartSeats in the engine,
// ShowFps, TableTurn, TableAngle in the view, TurnDelay and SelfPlayGames
// with the waits, the panel's visibility in devpanel.h).
extern bool Zaehl1;   // read from the file, used by nothing
extern bool NoWait;   // the score sheet continues by itself once shown
// The last characters typed on the main form (at most kTypedKeysKept).
extern std::string TypedKeys;
inline constexpr std::size_t kTypedKeysKept = 10;

// The accepted ranges of the numeric options; a value outside is logged
// and leaves the switch as it was.
inline constexpr int kTurnDelayMax = 10000;   // ms
inline constexpr int kSmartSeatsMax = 4;
inline constexpr int kSelfPlayGamesMax = 10000000;

// DataDir + "/xoptions.zsd".
std::string XOptionsPath();
// Runs the entry parser over the file's bytes and applies every entry that
// passes the section filter. A value that is no decimal integer, or an
// integer out of range, is logged to errors.txt and skipped.
void ApplyXOptionsText(const std::string& bytes);
// Reads xoptions.zsd; a missing or unreadable file is logged and the
// switches keep their initial values.
void ReadXOptions();

// The run-time's string-to-integer rule: an optional sign and decimal
// digits, nothing else, within 32 bits.
bool ParseDecimalInt(const std::string& text, int& value);

// One key character (the low byte of the virtual-key code) typed on the
// main form: kept in TypedKeys, and every sequence that now ends it fires.
void TypeKey(int key);
