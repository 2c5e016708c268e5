/*
 * Keeps a ranked list of names and scores in memory, in a fixed-size file and on a dialog page.
 * The global table is only a working copy: showing the list reloads it from the file, and adding a
 * result reloads, inserts, writes and reloads again. The codec and ranking functions work on the
 * table passed in.
 */
#include "shell/highscores.h"

#include "platform/rtl.h"
#include "shell/Unit1.h"
#include "shell/dialogids.h"
#include "shell/paths.h"

THighscoreTable Highscores = EmptyHighscoreTable();

THighscoreTable EmptyHighscoreTable() {
  THighscoreTable t;
  for (int k = 1; k <= kHighscoreEntries; ++k) {
    t.Names[k] = kEmptyHighscoreName;
    t.Scores[k] = 0;
  }
  return t;
}

std::vector<std::uint8_t> EncodeHighscores(const THighscoreTable& t) {
  ByteWriter w;
  // Names come first, then scores: 20 * (1 length byte + 255) + 20 * 4 = 5200 bytes, which must
  // stay equal to kHighscoreFileSize.
  for (int k = 1; k <= kHighscoreEntries; ++k) w.shortString(t.Names[k], kHighscoreNameCapacity);
  for (int k = 1; k <= kHighscoreEntries; ++k) w.i32(t.Scores[k]);
  return w.bytes;
}

THighscoreTable DecodeHighscores(const std::vector<std::uint8_t>& bytes) {
  ByteReader r(bytes.data(), kHighscoreFileSize);
  THighscoreTable t;
  for (int k = 1; k <= kHighscoreEntries; ++k) t.Names[k] = r.shortString(kHighscoreNameCapacity);
  for (int k = 1; k <= kHighscoreEntries; ++k) t.Scores[k] = r.i32();
  return t;
}

std::string HighscorePath() { return DataDir + "/hs.dat"; }

THighscoreTable ReadHighscoresFrom(const std::string& path) {
  if (!FileExists(path)) return EmptyHighscoreTable();
  std::vector<std::uint8_t> bytes;
  if (!ReadFileBytes(path, bytes)) {
    AppendErrorLog("Datei kann nicht gelesen werden: " + path);
    return EmptyHighscoreTable();
  }
  if (bytes.size() < kHighscoreFileSize) {
    AppendErrorLog("Datei ist beschädigt (zu kurz): " + path);
    return EmptyHighscoreTable();
  }
  return DecodeHighscores(bytes);
}

bool WriteHighscoresTo(const std::string& path, const THighscoreTable& t) {
  if (WriteFileAtomic(path, EncodeHighscores(t))) return true;
  AppendErrorLog("Datei kann nicht geschrieben werden: " + path);
  return false;
}

std::string HighscoreLine(int rank, const std::string& name, std::int32_t score) {
  std::string line = std::to_string(rank);
  if (rank < 10) line += ' ';
  line += ".     ";
  line += name;
  // Padding to 18 characters lines the scores up: "Anna" gets 14 spaces.
  if (name.size() < 18) line.append(18 - name.size(), ' ');
  line += std::to_string(score);
  return line;
}

int HighscoreRank(const THighscoreTable& t, std::int32_t score) {
  // The first hit from the top wins and a tie counts, so against 90, 70, 70 a score of 70 gives 2.
  for (int k = 1; k <= kHighscoresShown; ++k)
    if (score >= t.Scores[k]) return k;
  return 0;
}

void InsertHighscore(THighscoreTable& t, int rank, const std::string& name, std::int32_t score) {
  if (rank < 1 || rank > kHighscoresShown) return;
  // Runs from the bottom up so that each entry is copied before it is overwritten; entry 15 drops
  // out and 16..20 stay.
  for (int k = kHighscoresShown; k > rank; --k) {
    t.Names[k] = t.Names[k - 1];
    t.Scores[k] = t.Scores[k - 1];
  }
  t.Names[rank] = name.substr(0, kHighscoreNameCapacity);
  t.Scores[rank] = score;
}

void WriteHighscores() { WriteHighscoresTo(HighscorePath(), Highscores); }

void ShowHighscores() {
  Highscores = ReadHighscoresFrom(HighscorePath());
  if (!glApp || DlgHighscore == 0) return;
  glApp->DelStrings(DlgHighscore, HighscoreElements::List, true);
  // AddString names only the list, so CreateIn points at this page during the loop and is then put
  // back for the caller.
  const int createIn = glApp->CreateIn;
  glApp->SetCreateIn(DlgHighscore);
  for (int k = 1; k <= kHighscoresShown; ++k)
    glApp->AddString(HighscoreElements::List,
                     HighscoreLine(k, Highscores.Names[k], Highscores.Scores[k]));
  glApp->SetCreateIn(createIn);
}

void AddHighscore(const std::string& name, std::int32_t score) {
  // Reloading first ranks the score against the file's list, not an older copy in memory.
  ShowHighscores();
  const int rank = HighscoreRank(Highscores, score);
  if (rank != 0) {
    InsertHighscore(Highscores, rank, name, score);
    ShowOkBox("", "Sie sind " + std::to_string(rank) + ". Platz in der Highscore-Liste");
  }
  WriteHighscores();
  ShowHighscores();
}

void ResetHighscores() {
  Highscores = EmptyHighscoreTable();
  WriteHighscores();
}

bool SeriesQualifiesForHighscore(int gameCount, int strength1, int strength2, bool hintsOn) {
  return gameCount <= 36 && (strength1 == 3 || strength2 == 3) && !hintsOn;
}
