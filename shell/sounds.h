// The game's small sounds, its background music and the opponents' phrase
// tables (the variants and remarks they speak).
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

#include "platform/rtl.h"

// --- Phrase tables ------------------------------------------------------------
struct TPhraseList {
  std::int32_t Count = 0;
  CheckedArray<std::string, 1, 20> Phrases;
  bool operator==(const TPhraseList&) const = default;
};
// Seat 1 the left opponent, 2 the right one, 3 the human. Rows: 1 "Ja", 2
// "Passe", 3 trick comments, 4 won trick, 5 "Hat nichts", 6 won game, 7
// lost game.
extern CheckedArray<CheckedArray<TPhraseList, 1, 20>, 1, 3> PhraseTable;

// A phrase file that is missing or ends before its closing "*".
class EPhraseFileError : public std::runtime_error {
public:
  explicit EPhraseFileError(const std::string& what) : std::runtime_error(what) {}
};

// Reads a phrase file into PhraseTable[seat]: cells end at ",", rows at "#",
// the table at "*"; CR, LF and VT are dropped. Rows and cells the file does
// not reach keep what they held. A missing or unfinished file raises
// EPhraseFileError, a 21st row or cell ERangeError; either way the seat's
// table is left as it was.
void LoadPhrases(const std::string& fileName, int seat);

// --- Interface sounds -----------------------------------------------------------
// Plays data/sound/<name>.wav at the "Sound" level, unless the element named
// (dialog and element not both 0) is hidden or the level is "Ein-Effekte
// aus".
void PlayUiSound(const std::string& name, int dialogId, int elementId);

// --- Music ----------------------------------------------------------------------
// The track chosen last by "Alle" (1..6; 0 before the first choice).
extern int LastTrack;
// A random track 1..6 other than `last` ("Alle").
int ChooseRandomTrack(int last);
// Chooses the music by the "Musik" setting and, when forced or when nothing
// plays yet, starts it; kind 1 the won tune, 2 the lost tune instead.
void SelectMusic(bool force, int kind);
// Opens and plays the player's file; any failure switches the music off.
void RestartMusic();
// Whether the music player is playing now.
bool MusicPlaying();
