/*
 * Turns a running series into one fixed-size record and back, and drives the dialog that lists,
 * loads, saves and deletes such files. Saving overlays the live score list and queue on a copy of
 * SaveRecord, whose rules were captured earlier by SnapshotSeriesRules or by a load. Loading works
 * on local copies until decoding has succeeded, and only then replaces SaveRecord, ScoreList,
 * GameOptions and RoundQueue. The dialog handlers turn a typed name into a path only after
 * ValidSaveName accepts it.
 */
#include "shell/savegames.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/hooks.h"
#include "engine/scoresheet.h"
#include "engine/unitgame.h"
#include "shell/Unit1.h"
#include "shell/clickevents.h"
#include "shell/settingspages.h"

TSaveGame SaveRecord;

namespace {
constexpr std::size_t kReservedOffset = kSaveRowsSize;
constexpr std::size_t kRowCountOffset = kReservedOffset + 28;
constexpr std::size_t kResultOffset = kRowCountOffset + 4;
constexpr std::size_t kValueOffset = kResultOffset + 256;
constexpr std::size_t kRulesOffset = kValueOffset + 256;
// The chain of offsets runs 28500 reserved, 28528 row count, 28532 and 28788 texts, 29044 rules,
// 29637 queue. A text takes its length byte plus its capacity, hence 256 for 255 characters; the
// queue's 1 + 200 bytes end the record at 29838.
constexpr std::size_t kQueueOffset = kRulesOffset + kGameRulesSize;
static_assert(kRulesOffset == 29044);
static_assert(kQueueOffset == 29637);
static_assert(kQueueOffset + 1 + kSaveQueueCapacity == kSaveGameSize);
static_assert(kSaveRowsSize == kSaveGameRows * kScoreRowSize);

const char kDamaged[] = "Spielstand ist beschädigt und wurde nicht geladen";
}  // namespace

std::vector<std::uint8_t> EncodeSaveGame(const TSaveGame& s) {
  ByteWriter w;
  // The writes below must follow the order of the offsets above, because the decoder finds the
  // fields by position alone. The size check at the end catches a field of the wrong length, but
  // not two swapped ones of equal size.
  w.bytes.assign(s.RowBytes.begin(), s.RowBytes.end());
  w.bytes.insert(w.bytes.end(), s.Reserved.begin(), s.Reserved.end());
  w.i32(s.RowCount);
  w.shortString(s.ResultText, kSaveTextCapacity);
  w.shortString(s.ValueText, kSaveTextCapacity);
  w.bytes.insert(w.bytes.end(), s.SeriesRules.begin(), s.SeriesRules.end());
  w.shortString(s.RoundQueue, kSaveQueueCapacity);
  if (w.bytes.size() != kSaveGameSize) throw ERangeError("save game size");
  return w.bytes;
}

bool DecodeSaveGame(const std::vector<std::uint8_t>& bytes, TSaveGame& out, std::string& error) {
  // A longer file passes; bytes after the record are ignored.
  if (bytes.size() < kSaveGameSize) {
    error = "zu kurz";
    return false;
  }
  TSaveGame s;
  std::copy_n(bytes.begin(), kSaveRowsSize, s.RowBytes.begin());
  std::copy_n(bytes.begin() + kReservedOffset, s.Reserved.size(), s.Reserved.begin());
  std::copy_n(bytes.begin() + kRulesOffset, kGameRulesSize, s.SeriesRules.begin());
  ByteReader r(bytes.data(), kSaveGameSize);
  // From the row count on, the reader moves forward field by field. The range checks look at the
  // raw length bytes before the reader reaches those texts, and the rules, already copied above,
  // are skipped to get to the queue.
  r.skip(kRowCountOffset);
  s.RowCount = r.i32();
  if (s.RowCount < 0 || s.RowCount > kSaveGameRows) {
    error = "Spielanzahl " + std::to_string(s.RowCount);
    return false;
  }
  // A length byte beyond the capacity is damage, not a longer text.
  for (std::size_t at : {kResultOffset, kValueOffset})
    if (bytes[at] > kSaveTextCapacity) {
      error = "Text";
      return false;
    }
  if (bytes[kQueueOffset] > kSaveQueueCapacity) {
    error = "Sonderspiele";
    return false;
  }
  s.ResultText = r.shortString(kSaveTextCapacity);
  s.ValueText = r.shortString(kSaveTextCapacity);
  r.skip(kGameRulesSize);
  s.RoundQueue = r.shortString(kSaveQueueCapacity);
  // An empty queue passes, meaning that no special games are pending.
  for (char c : s.RoundQueue)
    if (c != 'B' && c != 'R') {
      error = "Sonderspiele";
      return false;
    }
  out = std::move(s);
  return true;
}

void SnapshotSeriesRules() {
  ByteWriter w;
  EncodeGameRules(w, GameOptions);
  // Only the rules part of SaveRecord changes. SaveGame takes it from there and not from
  // GameOptions, so settings changed during a series do not alter the rules stored with it.
  std::copy_n(w.bytes.begin(), kGameRulesSize, SaveRecord.SeriesRules.begin());
}

// --- files ---------------------------------------------------------------------------

std::string SaveFolder() { return ProgramDir + "/save"; }

bool ValidSaveName(const std::string& name) {
  if (name.empty() || name[0] == '.') return false;
  for (char c : name) {
    // Where char is signed, a byte of an umlaut such as 0xC3 would be negative and count as a
    // control character; the cast makes it 195, so such names are accepted.
    const auto u = static_cast<unsigned char>(c);
    if (u < 32 || u == 127 || c == '/' || c == '\\') return false;
  }
  return true;
}

std::string SaveFilePath(const std::string& name) { return SaveFolder() + "/" + name + ".zss"; }

std::vector<std::string> ListSaveGames() {
  namespace fs = std::filesystem;
  std::vector<std::string> names;
  std::error_code ec;
  // With the error_code overloads a missing folder gives an empty list instead of an exception.
  for (fs::directory_iterator it(SaveFolder(), ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code fec;
    if (!it->is_regular_file(fec)) continue;
    const std::string file = it->path().filename().string();
    // "a.zss" has five characters and is listed as "a"; a name of four or fewer would leave
    // nothing to show.
    if (file.empty() || file[0] == '.' || file.size() <= 4) continue;
    names.push_back(file.substr(0, file.size() - 4));
  }
  std::sort(names.begin(), names.end());
  return names;
}

// --- the dialog ----------------------------------------------------------------------

namespace {
bool DialogBuilt(int d) {
  // The order matters: glApp must exist before its count is read, and the 1-based index must be in
  // range before the item is touched.
  return glApp && d >= 1 && d <= glApp->diags.Count && glApp->diags.Items[d].Exists;
}
namespace E = SaveLoadElements;
}  // namespace

void FillSaveList() {
  if (!DialogBuilt(DlgSaveLoad)) return;
  glApp->DelStrings(DlgSaveLoad, E::Files, true);
  // AddString names no dialog and works on the one set by SetCreateIn, so the previous target is
  // remembered and restored for whoever was building there.
  const int createIn = glApp->CreateIn;
  glApp->SetCreateIn(DlgSaveLoad);
  for (const std::string& name : ListSaveGames()) glApp->AddString(E::Files, name);
  glApp->SetCreateIn(createIn);
}

void OpenSaveDialog() {
  if (!DialogBuilt(DlgSaveLoad)) return;
  glApp->SetCaption(DlgSaveLoad, TitleLabel, SaveDialogLoads ? "Spiel laden" : "Spiel speichern");
  FillSaveList();
}

bool LoadGame(const std::string& fileName) {
  // The file is read and checked first: a damaged one leaves the running
  // game and the settings as they are.
  std::vector<std::uint8_t> bytes;
  if (!ReadFileBytes(fileName, bytes)) {
    AppendErrorLog("Datei kann nicht gelesen werden: " + fileName);
    ShowOkBox("Fehler", "Spielstand kann nicht gelesen werden");
    return false;
  }
  TSaveGame loaded;
  std::string why;
  if (!DecodeSaveGame(bytes, loaded, why)) {
    AppendErrorLog("Spielstand beschädigt (" + why + "): " + fileName);
    ShowOkBox("Fehler", kDamaged);
    return false;
  }
  TListe list;
  list.RowCount = loaded.RowCount;
  list.ResultText = loaded.ResultText;
  list.ValueText = loaded.ValueText;
  list.Reserved = loaded.Reserved;
  // Rows are counted from 1, so three games need four entries and entry 0 stays blank.
  list.Rows.assign(static_cast<std::size_t>(loaded.RowCount) + 1, TScoreRow{});
  ByteReader rows(loaded.RowBytes.data(), loaded.RowBytes.size());
  for (int k = 1; k <= loaded.RowCount; ++k) list.Rows[static_cast<std::size_t>(k)] = DecodeScoreRow(rows);
  TGameOptions rules = GameOptions;
  ByteReader rr(loaded.SeriesRules.data(), loaded.SeriesRules.size());
  DecodeGameRules(rr, rules);
  // Values from the file become list indexes and folder names.
  ClampGameOptions(rules);

  hook::ClearCardMoves();
  // The user's own settings go to disk before the loaded ones replace them.
  ApplySettings(true);
  WriteOptions();
  // SaveRecord takes the rules as stored in the file, while GameOptions gets the clamped copy;
  // saving again writes the stored ones back.
  SaveRecord = loaded;
  ScoreList = std::move(list);
  GameOptions = rules;  // the hint switches stay the user's
  RoundQueue = loaded.RoundQueue;
  ShowSettings(true);
  SessionKind = SessionLoaded;
  return true;
}

bool SaveGame(const std::string& fileName) {
  if (ScoreList.RowCount > kSaveGameRows) {
    ShowOkBox("Fehler", "Mehr als 100 Spiele können nicht gespeichert werden");
    return false;
  }
  // Starting from the copy keeps the series rules and the old bytes of unused rows. SaveRecord
  // itself is replaced only after the write has succeeded.
  TSaveGame s = SaveRecord;
  s.RoundQueue = RoundQueue.substr(0, kSaveQueueCapacity);
  s.Reserved = ScoreList.Reserved;
  s.RowCount = ScoreList.RowCount;
  s.ResultText = ScoreList.ResultText;
  s.ValueText = ScoreList.ValueText;
  ByteWriter rows;
  for (int k = 1; k <= s.RowCount; ++k) {
    const auto i = static_cast<std::size_t>(k);
    // A row missing from the list is written blank, so that later rows keep their positions.
    EncodeScoreRow(rows, i < ScoreList.Rows.size() ? ScoreList.Rows[i] : TScoreRow{});
  }
  // The limit checked at the top makes this fit: 36 games fill 36 * 285 = 10260 of the 28500
  // bytes, and 100 fill them exactly.
  std::copy(rows.bytes.begin(), rows.bytes.end(), s.RowBytes.begin());
  std::error_code ec;
  // An error here is not reported by itself; without the folder the write below fails and shows
  // the message.
  std::filesystem::create_directories(std::filesystem::path(fileName).parent_path(), ec);
  if (!WriteFileAtomic(fileName, EncodeSaveGame(s))) {
    AppendErrorLog("Datei kann nicht geschrieben werden: " + fileName);
    ShowOkBox("Fehler", "Spiel konnte nicht gespeichert werden");
    return false;
  }
  SaveRecord = std::move(s);
  return true;
}

void DeleteSaveGame() {
  if (!DialogBuilt(DlgSaveLoad)) return;
  const std::string name = glApp->ReadCaption(DlgSaveLoad, E::NameEdit);
  if (AskQuestion("Achtung", "Soll das Spiel \"" + name + "\" wirklich gelöscht werden?") !=
      AnswerYes)
    return;
  // The check keeps a typed path separator from reaching a file outside the save folder. A failed
  // removal gives no message, but the refilled list still shows the file.
  if (ValidSaveName(name)) {
    std::error_code ec;
    std::filesystem::remove(SaveFilePath(name), ec);
  }
  OpenSaveDialog();
}

void ConfirmSaveDialog() {
  if (!DialogBuilt(DlgSaveLoad)) return;
  const std::string name = glApp->ReadCaption(DlgSaveLoad, E::NameEdit);
  const bool valid = ValidSaveName(name);
  // An invalid name never becomes a path and counts as not existing, so loading answers it like an
  // unknown game.
  const std::string file = valid ? SaveFilePath(name) : std::string();
  const bool exists = valid && FileExists(file);
  if (SaveDialogLoads) {
    if (!exists) {
      ShowOkBox("", "Spiel existiert nicht");
      return;
    }
    // LoadGame has already shown its message; the dialog stays open for another choice.
    if (!LoadGame(file)) return;
    glApp->HideDialog(DlgSaveLoad);
    glApp->HideDialog(DlgMainMenu);
    if (EventCalls.EnterTable) EventCalls.EnterTable();
    // A stop requested by now ends the handler before the score sheet is opened.
    if (StopRequested()) return;
    hook::ShowScoreSheet();
    glApp->ShowDialog(DlgScoreSheet);
    SetGameState(gsScoreSheet);
    return;
  }
  if (exists) {
    if (AskQuestion("Name existiert bereits", "Überschreiben?") != AnswerYes) return;
  } else if (name.empty()) {
    ShowOkBox("", "Kein Name zum Speichern angegeben");
    return;
  } else if (!valid) {
    ShowOkBox("", "Ungültiger Name zum Speichern");
    return;
  }
  if (SaveGame(file)) glApp->HideDialog(DlgSaveLoad);
}

void InstallSaveGameCalls() {
  // The dialog's events and the series start reach this code through these entries, so this must
  // run before either is used.
  EventCalls.OpenSaveDialog = OpenSaveDialog;
  EventCalls.DeleteSaveGame = DeleteSaveGame;
  EventCalls.ConfirmSaveDialog = ConfirmSaveDialog;
  Hooks.SnapshotSeriesRules = SnapshotSeriesRules;
}
