// Save games: a series between two games, in one fixed-size record file of
// its own below ProgramDir/save/, named after what the user typed, with the
// extension zss. The record holds the score list so far, the rules and seats
// the series began with, and the queue of pending Bock and Ramsch games.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/typen.h"
#include "shell/options.h"

inline constexpr std::size_t kSaveGameSize = 29838;
inline constexpr int kSaveGameRows = 100;
inline constexpr std::size_t kSaveRowsSize = 28500;  // 100 rows of 285 bytes
inline constexpr std::size_t kSaveTextCapacity = 255;
inline constexpr std::size_t kSaveQueueCapacity = 200;

struct TSaveGame {
  // Rows 1..100 as stored; rows beyond RowCount keep what the buffer held.
  std::array<std::uint8_t, kSaveRowsSize> RowBytes{};
  std::array<std::uint8_t, 28> Reserved{};
  std::int32_t RowCount = 0;
  std::string ResultText;
  std::string ValueText;
  // Bytes 0..592 of the settings record as they were when the series began.
  std::array<std::uint8_t, kGameRulesSize> SeriesRules{};
  std::string RoundQueue;  // "B" Bock, "R" Ramsch, one a game
};

// The record in memory: its rules are filled when a series begins and when
// a save game is loaded, the rest just before writing.
extern TSaveGame SaveRecord;

std::vector<std::uint8_t> EncodeSaveGame(const TSaveGame& s);
// Checks sizes and ranges: the whole record must be there, the row count
// within 0..100, the texts within their capacity, the queue only "B" and
// "R". Returns false with a reason in `error` and leaves `out` alone.
bool DecodeSaveGame(const std::vector<std::uint8_t>& bytes, TSaveGame& out, std::string& error);

// SaveRecord's series rules := the current settings' rules and seats.
void SnapshotSeriesRules();

// ProgramDir + "/save".
std::string SaveFolder();
// A name the user may give: not empty, no path separator or control
// character, not starting with a dot, so the file stays in the save folder.
bool ValidSaveName(const std::string& name);
// SaveFolder()/name.zss.
std::string SaveFilePath(const std::string& name);
// The visible files of the save folder, sorted, each without its last four
// characters (the extension of a save game).
std::vector<std::string> ListSaveGames();

// The save/load dialog: its title by SaveDialogLoads, then the list.
void OpenSaveDialog();
void FillSaveList();
// Reads a save game into the series: the score list, the rules and seats
// and the queue, shown on the pages; SessionKind becomes "loaded". A file
// that cannot be read or is damaged gives a message box and changes
// nothing. Returns whether the game was loaded.
bool LoadGame(const std::string& fileName);
// Writes the series so far; a failure gives a message box. Returns whether
// the file was written.
bool SaveGame(const std::string& fileName);
// "Löschen" with its question.
void DeleteSaveGame();
// The dialog's "OK": load or save the name in the edit.
void ConfirmSaveDialog();

// The save dialog's events and the series-start snapshot as entry points.
void InstallSaveGameCalls();
