// The high-score list: the best fifteen series results of the human, kept in
// hs.dat in the data folder and shown on the high-score page.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

inline constexpr int kHighscoreEntries = 20;  // in the file
inline constexpr int kHighscoresShown = 15;   // ranked and shown; 16..20 ride along
inline constexpr std::size_t kHighscoreNameCapacity = 255;
inline constexpr std::size_t kHighscoreFileSize = 5200;
inline constexpr char kEmptyHighscoreName[] = "Kein Eintrag";

struct THighscoreTable {
  std::array<std::string, kHighscoreEntries + 1> Names;  // 1..20; 0 unused
  std::array<std::int32_t, kHighscoreEntries + 1> Scores{};
};

extern THighscoreTable Highscores;

// All twenty entries "Kein Eintrag" with 0 points.
THighscoreTable EmptyHighscoreTable();
std::vector<std::uint8_t> EncodeHighscores(const THighscoreTable& t);
// `bytes` must hold at least kHighscoreFileSize bytes.
THighscoreTable DecodeHighscores(const std::vector<std::uint8_t>& bytes);

std::string HighscorePath();  // DataDir + "/hs.dat"
// A missing file is the empty table; a short or unreadable one is logged
// and is the empty table too, so the list can always be shown and extended.
THighscoreTable ReadHighscoresFrom(const std::string& path);
bool WriteHighscoresTo(const std::string& path, const THighscoreTable& t);

// One line of the list: "3 .     Anna              120".
std::string HighscoreLine(int rank, const std::string& name, std::int32_t score);
// The place (1..15) a score would take, 0 when it is below all fifteen.
int HighscoreRank(const THighscoreTable& t, std::int32_t score);
// Entries rank..14 move down one place and the new one goes in at rank.
void InsertHighscore(THighscoreTable& t, int rank, const std::string& name, std::int32_t score);

// Highscores into hs.dat.
void WriteHighscores();
// hs.dat into Highscores, and the fifteen lines into the page's list.
void ShowHighscores();
// Enters the score when it ranks (with a message box naming the place),
// then writes and shows the list again.
void AddHighscore(const std::string& name, std::int32_t score);
// The twenty empty entries, written.
void ResetHighscores();

// A finished series counts for the list: at most 36 games, an opponent of
// strength "Profi" and the hints off.
bool SeriesQualifiesForHighscore(int gameCount, int strength1, int strength2, bool hintsOn);
