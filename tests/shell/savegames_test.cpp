// Save games: a series written and read back whole, the folder's list, the
// dialog's questions, and damaged files that change nothing.
#include "shell/savegames.h"

#include <filesystem>
#include <fstream>

#include "engine/unitgame.h"
#include "events_fixture.h"
#include "shell/settingspages.h"

namespace {

namespace fs = std::filesystem;
namespace E = SaveLoadElements;

// Fixture that drives the save dialog by calling its functions directly: message boxes return at
// once, and yes/no questions are answered from the onFrame hook, so no test needs a click. The
// records, the pages and the save record are globals, which is why SetUp puts them into a known
// state.
class SaveGames : public EventsTest {
protected:
  void SetUp() override {
    EventsTest::SetUp();
    ResetSettingsPageCalls();
    InstallSaveGameCalls();
    GameState = gsMenu;
    MessageBoxNoWait = 1;  // the boxes show their text and return
    // The save record is global; clearing it keeps a series saved by one test from reaching the
    // next.
    SaveRecord = TSaveGame{};
    // Fills the settings pages from the records. Saving and loading rely on the pages agreeing
    // with GameOptions.
    ShowSettings(true);
  }
  void TearDown() override {
    // A global flag too: left at 1 it would make message boxes return at once for tests outside
    // this fixture.
    MessageBoxNoWait = 0;
    EventsTest::TearDown();
  }

  // The text of the last message box (it closes at once in these tests).
  static std::string MessageText() {
    return glApp->ReadCaption(DlgMessage, MessageElements::Text);
  }
  // The caption outlives the closed box, so a test that expects a new message clears the old text
  // first. Otherwise a stale text would pass for the new one.
  static void ClearMessage() { glApp->SetCaption(DlgMessage, MessageElements::Text, ""); }
  // Answers the next yes/no question with `answer` and counts it.
  void AnswerQuestions(int answer) {
    // Runs while the question waits for its answer, and setting QuestionAnswer ends that wait. A
    // second call replaces the answer but keeps the texts already collected in `questions`.
    onFrame = [this, answer] {
      if (glApp->Dialog(DlgYesNo).Visible) {
        questions.push_back(glApp->ReadCaption(DlgYesNo, YesNoElements::Text));
        QuestionAnswer = answer;
      }
    };
  }
  static void TypeName(const std::string& name) {
    glApp->SetCaption(DlgSaveLoad, E::NameEdit, name);
  }

  std::vector<std::string> questions;
};

// A series of five games under house rules with two special games queued.
void PlayedSeries() {
  // Fills the three globals a save game is made from: GameOptions, ScoreList and RoundQueue. The
  // values are chosen to differ from a fresh series, so that a field lost on the way shows up.
  TGameOptions o = DefaultGameOptions();
  o.StandardRules = false;
  o.MitRum = true;
  o.BockRamsch = true;
  o.BockRounds = 3;
  o.RamschRounds = 2;
  o.Scoring = 1;
  o.GameCount = 72;
  o.Seats[1].Name = "Hilde";
  o.Seats[2].Strength = 3;
  o.Seats[2].OpponentNo = 12;
  // Must follow the change of Strength above, because the profile is looked up by it.
  for (int s = 1; s <= 3; ++s) LoadSeatProfile(o.Seats[s].Strength, o.Seats[s]);
  GameOptions = o;
  // A save game takes the rules from this snapshot and not from GameOptions, so it has to come
  // after the assignment.
  SnapshotSeriesRules();
  ScoreList = TListe{};
  // Rows count from 1 and row 0 stays unused, so five games need six entries.
  ScoreList.Rows.assign(6, TScoreRow{});
  ScoreList.RowCount = 5;
  for (int k = 1; k <= 5; ++k) {
    TScoreRow& r = ScoreList.Rows[static_cast<std::size_t>(k)];
    // Gives 24, -48, 72, -48 and 120: both signs have to survive the file.
    r.Value = k % 2 ? 24 * k : -48;
    r.GameValue = r.Value;
    r.Remark = k == 3 ? "Bock" : "";
    // Row and seat can be read off the number: row 3, seat 2 holds 32. Swapped rows or seats would
    // therefore fail the comparison.
    for (int s = 1; s <= 3; ++s) r.Totals[s] = 10 * k + s;
  }
  // Reserved entries carry no meaning here, but a load has to bring them back as they were.
  ScoreList.Reserved[0] = 7;
  ScoreList.Reserved[27] = 9;
  ScoreList.ResultText = "Spieler 1 gewinnt";
  ScoreList.ValueText = "Wert: 48";
  RoundQueue = "BBR";
}

// Compares rules by their encoded form, the same one the save file holds. Settings the encoder
// does not write, such as the hints, play no part in the comparison.
std::vector<std::uint8_t> RulesBytes(const TGameOptions& o) {
  ByteWriter w;
  EncodeGameRules(w, o);
  return w.bytes;
}

TEST_F(SaveGames, SavedSeriesLoadsBackWithRowsRulesAndQueue) {
  PlayedSeries();
  // Copies for the comparison, since the globals are overwritten before the load.
  const TGameOptions rules = GameOptions;
  const TListe list = ScoreList;
  const std::string file = SaveFilePath("meier");
  ASSERT_TRUE(SaveGame(file));
  // The size is fixed: unused rows take up their space as well.
  EXPECT_EQ(fs::file_size(file), kSaveGameSize);

  // The user's own settings meanwhile, and another series on the table.
  GameOptions = DefaultGameOptions();
  GameOptions.HintsOn = true;
  // The pages have to show the user's settings now, because loading stores these before it puts
  // the series' rules in their place.
  ShowSettings(true);
  ScoreList = TListe{};
  // One empty row, another queue and another session kind: whatever matches below can only have
  // come from the file.
  ScoreList.Rows.assign(1, TScoreRow{});
  RoundQueue = "R";
  SessionKind = SessionLocal;

  ASSERT_TRUE(LoadGame(file));
  EXPECT_EQ(SessionKind, SessionLoaded);
  EXPECT_EQ(ScoreList.RowCount, 5);
  // An ASSERT, because the loop indexes up to row 5 and must not run on a shorter list.
  ASSERT_EQ(ScoreList.Rows.size(), 6u);
  for (int k = 1; k <= 5; ++k) {
    const auto i = static_cast<std::size_t>(k);
    EXPECT_EQ(ScoreList.Rows[i].Value, list.Rows[i].Value) << k;
    EXPECT_EQ(ScoreList.Rows[i].Remark, list.Rows[i].Remark) << k;
    for (int s = 1; s <= 3; ++s) EXPECT_EQ(ScoreList.Rows[i].Totals[s], list.Rows[i].Totals[s]);
  }
  EXPECT_EQ(ScoreList.Reserved, list.Reserved);
  EXPECT_EQ(ScoreList.ResultText, list.ResultText);
  EXPECT_EQ(ScoreList.ValueText, list.ValueText);
  EXPECT_EQ(RoundQueue, "BBR");
  EXPECT_EQ(RulesBytes(GameOptions), RulesBytes(rules));
  // The hints stay the user's; the pages show the series' rules.
  EXPECT_TRUE(GameOptions.HintsOn);
  EXPECT_TRUE(glApp->isChecked(DlgRules, RulesElements::MitRum));
  EXPECT_EQ(glApp->ReadCaption(DlgPlayers, PlayersElements::Name1), "Hilde");
  // The user's own settings went to disk before the loaded ones came.
  TGameOptions own;
  ASSERT_TRUE(ReadOptionsFrom(OptionsPath(), own));
  EXPECT_FALSE(own.MitRum);
  EXPECT_TRUE(own.StandardRules);
  // Back in the menu the pages show the user's own settings again.
  ReadOptions();
  ShowSettings(true);
  EXPECT_FALSE(glApp->isChecked(DlgRules, RulesElements::MitRum));
  EXPECT_EQ(glApp->ReadCaption(DlgPlayers, PlayersElements::Name1), "Spieler 1");
}

TEST_F(SaveGames, DamagedFilesGiveAMessageAndLeaveTheGameAlone) {
  PlayedSeries();
  ASSERT_TRUE(SaveGame(SaveFilePath("gut")));
  std::vector<std::uint8_t> good;
  ASSERT_TRUE(ReadFileBytes(SaveFilePath("gut"), good));

  // Changes one byte in a copy of a valid file, so a refusal can only be due to that byte.
  auto damaged = [&](std::size_t at, std::uint8_t value) {
    std::vector<std::uint8_t> b = good;
    b[at] = value;
    return b;
  };
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
  };
  // The row count is four bytes at 28528, lowest first: 101 in the first byte gives 101 rows, 0x80
  // in the last sets the sign bit. The queue's length byte is at 29637, directly behind the rules,
  // and its text starts at 29638, where 'X' turns "BBR" into "XBR". The short file lacks just its
  // last byte.
  std::vector<Case> cases = {
      {"empty", {}},
      {"short", std::vector<std::uint8_t>(good.begin(), good.end() - 1)},
      {"101 rows", damaged(28528, 101)},
      {"negative rows", damaged(28531, 0x80)},
      {"queue longer than its field", damaged(29637, 201)},
      {"queue with a stranger", damaged(29638, 'X')},
  };
  // The running series, other than the saved one.
  GameOptions = DefaultGameOptions();
  ShowSettings(true);
  const TGameOptions running = GameOptions;
  ScoreList = TListe{};
  ScoreList.Rows.assign(2, TScoreRow{});
  ScoreList.RowCount = 1;
  ScoreList.Rows[1].Value = 99;
  RoundQueue = "R";
  SessionKind = SessionLocal;
  // With the options file gone, its absence after a load proves that a refused file is recognised
  // before the user's settings are written.
  fs::remove(OptionsPath());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string file = (dir_ / "bad.zss").string();
    ASSERT_TRUE(WriteFileAtomic(file, c.bytes));
    // Needed in each round, or the message of the previous case would satisfy the check below.
    ClearMessage();
    EXPECT_FALSE(LoadGame(file));
    EXPECT_NE(MessageText(), "");
    EXPECT_EQ(ScoreList.RowCount, 1);
    EXPECT_EQ(ScoreList.Rows[1].Value, 99);
    EXPECT_EQ(RoundQueue, "R");
    EXPECT_EQ(SessionKind, SessionLocal);
    EXPECT_EQ(RulesBytes(GameOptions), RulesBytes(running));
    EXPECT_FALSE(fs::exists(OptionsPath()));
  }
  EXPECT_FALSE(LoadGame((dir_ / "missing.zss").string()));
}

TEST_F(SaveGames, NamesNeverLeaveTheSaveFolder) {
  // Refused are the empty name, both kinds of slash, a leading dot and control characters. A dot
  // inside a name, a space and an umlaut are fine.
  for (const char* bad : {"", "../x", "a/b", "..", ".versteckt", "a\\b", "tab\there"})
    EXPECT_FALSE(ValidSaveName(bad)) << bad;
  for (const char* good : {"meier", "Spiel 1", "Müller", "a.b"}) EXPECT_TRUE(ValidSaveName(good));

  PlayedSeries();
  SaveDialogLoads = false;
  OpenSaveDialog();
  TypeName("../../ausbruch");
  ConfirmSaveDialog();
  EXPECT_EQ(MessageText(), "Ungültiger Name zum Speichern");
  // The name climbs two folders, so both places above the save folder are looked at.
  EXPECT_FALSE(fs::exists(dir_ / "ausbruch.zss"));
  EXPECT_FALSE(fs::exists(dir_.parent_path() / "ausbruch.zss"));

  ClearMessage();
  TypeName("");
  ConfirmSaveDialog();
  EXPECT_EQ(MessageText(), "Kein Name zum Speichern angegeben");

  SaveDialogLoads = true;
  // When loading, a name that points outside gets the same answer as a game that is not there.
  TypeName("../savegame");
  ConfirmSaveDialog();
  EXPECT_EQ(MessageText(), "Spiel existiert nicht");
}

TEST_F(SaveGames, ListShowsTheFolderWithoutExtensions) {
  fs::create_directories(SaveFolder());
  for (const char* f : {"meier.zss", "notizen.txt", ".versteckt.zss", "abc"})
    std::ofstream(fs::path(SaveFolder()) / f) << "x";
  fs::create_directories(fs::path(SaveFolder()) / "ordner.zss");
  // Extensions other than .zss are cut off as well. Left out are the hidden file, the file without
  // an extension and the folder, although its name ends in .zss.
  EXPECT_EQ(ListSaveGames(), (std::vector<std::string>{"meier", "notizen"}));

  SaveDialogLoads = true;
  OpenSaveDialog();
  EXPECT_EQ(glApp->ReadCaption(DlgSaveLoad, TitleLabel), "Spiel laden");
  const TPLXElement& list = glApp->Element(DlgSaveLoad, E::Files);
  ASSERT_EQ(list.StringCount, 2);
  SaveDialogLoads = false;
  OpenSaveDialog();
  EXPECT_EQ(glApp->ReadCaption(DlgSaveLoad, TitleLabel), "Spiel speichern");
  EXPECT_EQ(glApp->Element(DlgSaveLoad, E::Files).StringCount, 2);  // not doubled

  // No folder yet: an empty list.
  fs::remove_all(SaveFolder());
  EXPECT_TRUE(ListSaveGames().empty());
}

TEST_F(SaveGames, SavingOverAnExistingNameAsksAndNoKeepsTheOldFile) {
  PlayedSeries();
  SaveDialogLoads = false;
  OpenSaveDialog();
  TypeName("meier");
  // Makes the dialog visible, so that the check below really shows that saving closed it.
  glApp->CallDialog(DlgSaveLoad);
  ConfirmSaveDialog();  // a new name: saved without a question
  EXPECT_TRUE(fs::exists(SaveFilePath("meier")));
  EXPECT_FALSE(glApp->Dialog(DlgSaveLoad).Visible);

  // The row count tells the two versions apart: 5 in the old file, 4 in the new one.
  ScoreList.RowCount = 4;
  glApp->CallDialog(DlgSaveLoad);
  AnswerQuestions(AnswerNo);
  ConfirmSaveDialog();
  EXPECT_EQ(questions, std::vector<std::string>{"Überschreiben?"});
  TSaveGame onDisk;
  std::vector<std::uint8_t> bytes;
  std::string why;
  ASSERT_TRUE(ReadFileBytes(SaveFilePath("meier"), bytes));
  ASSERT_TRUE(DecodeSaveGame(bytes, onDisk, why));
  EXPECT_EQ(onDisk.RowCount, 5);

  // Replaces the handler that said no; the next confirmation meets the same existing file.
  AnswerQuestions(AnswerYes);
  ConfirmSaveDialog();
  ASSERT_TRUE(ReadFileBytes(SaveFilePath("meier"), bytes));
  ASSERT_TRUE(DecodeSaveGame(bytes, onDisk, why));
  EXPECT_EQ(onDisk.RowCount, 4);
}

TEST_F(SaveGames, DeleteAsksFirstAndRefreshesTheList) {
  PlayedSeries();
  ASSERT_TRUE(SaveGame(SaveFilePath("weg")));
  ASSERT_TRUE(SaveGame(SaveFilePath("bleibt")));
  SaveDialogLoads = true;
  OpenSaveDialog();
  TypeName("weg");
  AnswerQuestions(AnswerNo);
  DeleteSaveGame();
  // Exactly one entry: the question came once and names the game.
  EXPECT_EQ(questions, std::vector<std::string>{"Soll das Spiel \"weg\" wirklich gelöscht werden?"});
  EXPECT_TRUE(fs::exists(SaveFilePath("weg")));
  AnswerQuestions(AnswerYes);
  DeleteSaveGame();
  EXPECT_FALSE(fs::exists(SaveFilePath("weg")));
  // The dialog was not opened again, so the count of 1 shows that deleting itself refilled the
  // list.
  EXPECT_EQ(glApp->Element(DlgSaveLoad, E::Files).StringCount, 1);
}

TEST_F(SaveGames, LoadingFromTheMenuGoesToTheTableAtTheScoreSheet) {
  PlayedSeries();
  ASSERT_TRUE(SaveGame(SaveFilePath("weiter")));
  int entered = 0;
  // Stands in for entering the table and counts the calls; a load has to enter exactly once.
  EventCalls.EnterTable = [&] { ++entered; };
  // MitRum is set in the saved series, so the check at the end fails unless the file's rules
  // replace these defaults.
  GameOptions = DefaultGameOptions();
  ShowSettings(true);
  SaveDialogLoads = true;
  OpenSaveDialog();
  glApp->CallDialog(DlgSaveLoad);
  TypeName("weiter");
  ConfirmSaveDialog();
  EXPECT_EQ(entered, 1);
  EXPECT_EQ(GameState, gsScoreSheet);
  EXPECT_TRUE(glApp->Dialog(DlgScoreSheet).Visible);
  EXPECT_FALSE(glApp->Dialog(DlgMainMenu).Visible);
  EXPECT_FALSE(glApp->Dialog(DlgSaveLoad).Visible);
  EXPECT_EQ(ScoreList.RowCount, 5);
  EXPECT_TRUE(GameOptions.MitRum);
}

TEST_F(SaveGames, TheSeriesRulesAreTakenWhenTheSeriesBegins) {
  InstallSaveGameCalls();
  PlayedSeries();
  const TGameOptions atStart = GameOptions;
  ShowSettings(true);
  NewSeries();
  // A change on the pages during the series does not reach the save game.
  GameOptions.MitRum = false;
  ASSERT_TRUE(SaveGame(SaveFilePath("start")));
  std::vector<std::uint8_t> bytes;
  ASSERT_TRUE(ReadFileBytes(SaveFilePath("start"), bytes));
  // The rules block takes 593 bytes from offset 29044 and so ends at 29637, where the queue
  // begins. Reading the raw bytes checks the file itself, without going through a load.
  const std::vector<std::uint8_t> rules(bytes.begin() + 29044, bytes.begin() + 29044 + 593);
  EXPECT_EQ(rules, RulesBytes(atStart));
}

}  // namespace
