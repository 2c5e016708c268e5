// Interface sounds, the music player's choice of tracks and the phrase
// tables, on SDL's dummy audio driver.
#include "shell/sounds.h"

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "shell/shell_fixture.h"
#include "view/voice.h"

namespace fs = std::filesystem;

namespace {

// Fixture for the sound tests on top of ShellTest's temporary folder. It starts without any sound
// files: a test writes small files with Write or copies the shipped ones with CopyGameSounds, then
// calls the code and reads its globals. Those globals outlive a test, so SetUp puts them back.
class SoundsTest : public ShellTest {
protected:
  void SetUp() override {
    ShellTest::SetUp();
    ProgramDir = fs::current_path().string();
    DataDir = ProgramDir + "/data";
    GameState = gsMenu;
    // With 0 no track counts as the last one, so a random choice may take any of the six.
    LastTrack = 0;
    PhraseTable = {};
    // The order matters: tracks are numbered from 1 in this list, and a fixed Music setting is one
    // higher than the track's number.
    MusicTracks = {"newcourse.mp3",   "walburgisnight.mp3", "spellonyou.mp3",
                   "therace.mp3",     "underthewood.mp3",   "magician.mp3"};
  }
  void TearDown() override {
    // The player lives inside the application object, which the base class destroys, so it has to
    // be closed before that.
    if (glApp) glApp->mp.Close();
    FreeSoundDevice();
    ShellTest::TearDown();
  }
  // Binary mode keeps "\r\n" as given, and the temporary stream closes at the end of the
  // statement, so the file is complete before a loader opens it.
  void Write(const std::string& rel, const std::string& bytes) {
    fs::path p = fs::path(ProgramDir) / rel;
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
  }
  // The game's own sound folder copied in, with the six tracks and the tunes.
  void CopyGameSounds() {
    fs::create_directories(ProgramDir + "/data/sound");
    for (const auto& e : fs::directory_iterator(std::string(SKAT_GAME_DIR) + "/data/sound"))
      fs::copy_file(e.path(), ProgramDir + "/data/sound/" + e.path().filename().string());
  }
  std::string TrackName() const { return fs::path(glApp->mp.FileName).filename().string(); }
};

}  // namespace

// --- phrase tables ----------------------------------------------------------------

TEST_F(SoundsTest, PhraseFileCellsRowsAndEnd) {
  // A comma parts cells, "#" ends a row and "*" ends the file. The "#" before the "*" has already
  // opened a third row, which therefore counts as one empty cell. Rows and cells are both numbered
  // from 1.
  Write("p1.txt", "Ja,Jo#Passe#*");
  LoadPhrases(ProgramDir + "/p1.txt", 1);
  EXPECT_EQ(PhraseTable[1][1].Count, 2);
  EXPECT_EQ(PhraseTable[1][1].Phrases[1], "Ja");
  EXPECT_EQ(PhraseTable[1][1].Phrases[2], "Jo");
  EXPECT_EQ(PhraseTable[1][2].Count, 1);
  EXPECT_EQ(PhraseTable[1][2].Phrases[1], "Passe");
  EXPECT_EQ(PhraseTable[1][3].Count, 1);
  EXPECT_EQ(PhraseTable[1][3].Phrases[1], "");

  // Line breaks vanish wherever they stand; blanks stay.
  Write("p2.txt", "J\r\na\v# Na so was ,x\n*");
  // The "\v" goes as well as "\r" and "\n", and "x\n" becomes "x" because breaks just before the
  // end mark are dropped too.
  LoadPhrases(ProgramDir + "/p2.txt", 2);
  EXPECT_EQ(PhraseTable[2][1].Phrases[1], "Ja");
  EXPECT_EQ(PhraseTable[2][2].Phrases[1], " Na so was ");
  EXPECT_EQ(PhraseTable[2][2].Phrases[2], "x");
}

TEST_F(SoundsTest, PhraseRowsAndCellsNotReachedKeepWhatTheyHeld) {
  Write("long.txt", "a,b,c#d,e#f#g#*");
  Write("short.txt", "X#*");
  LoadPhrases(ProgramDir + "/long.txt", 3);
  // The second load goes over the first in the same table. "X#*" sets row 1 and an empty row 2 and
  // leaves rows 3 and 4 alone. Cells are not cleared either, so only those up to Count are valid.
  LoadPhrases(ProgramDir + "/short.txt", 3);
  EXPECT_EQ(PhraseTable[3][1].Count, 1);
  EXPECT_EQ(PhraseTable[3][1].Phrases[1], "X");
  EXPECT_EQ(PhraseTable[3][1].Phrases[2], "b");  // beyond Count, as it was
  EXPECT_EQ(PhraseTable[3][2].Count, 1);         // the empty last row
  EXPECT_EQ(PhraseTable[3][2].Phrases[1], "");
  EXPECT_EQ(PhraseTable[3][3].Phrases[1], "f");
  EXPECT_EQ(PhraseTable[3][4].Phrases[1], "g");
}

TEST_F(SoundsTest, BrokenPhraseFilesRaiseAndLeaveTheTableWhole) {
  Write("good.txt", "Ja#Passe#*");
  LoadPhrases(ProgramDir + "/good.txt", 1);
  // The snapshot shows that a failed load changes nothing: "unfinished.txt" holds a complete first
  // row, and even that must not reach the table.
  const auto before = PhraseTable[1];

  std::string rows21;
  for (int i = 0; i < 21; ++i) rows21 += "r#";
  std::string cells21;
  for (int i = 0; i < 21; ++i) cells21 += "c,";
  struct Case { const char* name; std::string bytes; bool range; };
  // The flag picks the expected exception: ERangeError for more than twenty rows or cells,
  // EPhraseFileError for a file that stops before its "*".
  const Case cases[] = {
      {"unfinished.txt", "Neu,Neu#Auch", false},
      {"empty.txt", "", false},
      {"rows.txt", rows21 + "*", true},
      {"cells.txt", cells21 + "#*", true},
  };
  for (const Case& c : cases) {
    Write(c.name, c.bytes);
    if (c.range)
      EXPECT_THROW(LoadPhrases(ProgramDir + "/" + c.name, 1), ERangeError) << c.name;
    else
      EXPECT_THROW(LoadPhrases(ProgramDir + "/" + c.name, 1), EPhraseFileError) << c.name;
    EXPECT_EQ(PhraseTable[1], before) << c.name;
  }
  EXPECT_THROW(LoadPhrases(ProgramDir + "/missing.txt", 1), EPhraseFileError);
  // The file itself is good, so only the table number 4 can raise here.
  EXPECT_THROW(LoadPhrases(ProgramDir + "/good.txt", 4), ERangeError);
  // Exactly twenty rows of twenty cells fit.
  std::string full;
  // Twenty times "c," is 40 characters; taking 39 drops the last comma, which would open a 21st
  // cell. In the same way the last row ends with "*" alone, since a "#" would open a 21st row.
  for (int r = 0; r < 20; ++r) full += cells21.substr(0, 39) + (r < 19 ? "#" : "*");
  Write("full.txt", full);
  LoadPhrases(ProgramDir + "/full.txt", 2);
  EXPECT_EQ(PhraseTable[2][20].Count, 20);
}

TEST_F(SoundsTest, EveryOpponentsPhraseTableLoads) {
  for (int n = 1; n <= 20; ++n) {
    const std::string file =
        std::string(SKAT_GAME_DIR) + "/data/enemies/" + std::to_string(n) + "/data.txt";
    // Stops at the first failure, because the table would still hold the previous opponent's rows
    // and the counts below would say nothing about this file.
    ASSERT_NO_THROW(LoadPhrases(file, 1)) << file;
    for (int row = 1; row <= 7; ++row) EXPECT_GE(PhraseTable[1][row].Count, 1) << file;
  }
}

// --- interface sounds -----------------------------------------------------------

TEST_F(SoundsTest, UiSoundPlaysByLevelAndVisibility) {
  CopyGameSounds();
  SoundDevice = new TLumSound(TGUID{});
  // Without an open device no sound could start, and the checks that the ring stands still would
  // pass for the wrong reason.
  ASSERT_TRUE(SoundDevice->DirectSound) << "the dummy audio driver did not open";
  DisplayOptions.SoundOn = true;
  const int d = glApp->CreateCustomDialog(0, 0, 100, 100, false, "T");
  const int e = glApp->CreateObject(ekButton, 10, 10, "B");

  DisplayOptions.SoundLevel = 1;  // "Ein-Effekte aus"
  // Dialog 0 and element 0 tie the sound to no element, so visibility plays no part.
  // VoiceRingIndex tells whether a sound started.
  PlayUiSound("up", 0, 0);
  EXPECT_EQ(VoiceRingIndex, 0);

  DisplayOptions.SoundLevel = 3;
  PlayUiSound("up", 0, 0);
  EXPECT_EQ(VoiceRingIndex, 1);
  ASSERT_TRUE(VoiceRing[1]);
  // The volume that VoiceVolume gives for level 3.
  EXPECT_EQ(VoiceRing[1]->Buffer->Volume(), -1000);
  EXPECT_EQ(VoiceRing[1]->Buffer->Pan(), 0);

  PlayUiSound("over", d, e);  // visible
  EXPECT_EQ(VoiceRingIndex, 2);
  glApp->SetVisible(d, e, false);
  PlayUiSound("over", d, e);
  PlayUiSound("over", d, 99);  // no such element
  EXPECT_EQ(VoiceRingIndex, 2);
  // An unknown sound name is passed over without an error and uses up no slot.
  PlayUiSound("nosuchsound", 0, 0);
  EXPECT_EQ(VoiceRingIndex, 2);

  // Sound off: nothing, whatever the level.
  DisplayOptions.SoundOn = false;
  PlayUiSound("down", 0, 0);
  EXPECT_EQ(VoiceRingIndex, 2);

  // The ring uses slots 1..9, then 1 again.
  DisplayOptions.SoundOn = true;
  // Eight calls from index 2 on: slots 3 to 9 take seven, and the eighth wraps to 1. Slot 10 stays
  // empty.
  for (int i = 3; i <= 10; ++i) PlayUiSound("down", 0, 0);
  EXPECT_EQ(VoiceRingIndex, 1);
  EXPECT_FALSE(VoiceRing[10]);
}

TEST(VoiceLevels, VolumeByLevelAndPanBySeat) {
  // Entry 0 is only padding, so that the level can serve as the index.
  const int volumes[] = {0, 0, 0, -1000, -2000, -4000, -10000};
  for (int level = 1; level <= 6; ++level) EXPECT_EQ(VoiceVolume(level), volumes[level]) << level;
  EXPECT_EQ(VoicePan(1), -1200);
  EXPECT_EQ(VoicePan(2), 1200);
  EXPECT_EQ(VoicePan(3), 0);
  EXPECT_EQ(VoicePan(99), 0);
}

// --- music ------------------------------------------------------------------------

TEST(MusicChoice, RandomTrackIsNeverTheLastAndCoversAllSix) {
  SeedRandom(12345);
  for (int last = 0; last <= 6; ++last) {
    std::set<int> seen;
    // With 600 draws from at most six tracks, one left out by chance is practically impossible, so
    // the size of the set shows which tracks can come up.
    for (int i = 0; i < 600; ++i) {
      const int t = ChooseRandomTrack(last);
      ASSERT_GE(t, 1);
      ASSERT_LE(t, 6);
      ASSERT_NE(t, last);
      seen.insert(t);
    }
    EXPECT_EQ(seen.size(), last == 0 ? 6u : 5u) << last;
  }
}

TEST_F(SoundsTest, FixedTrackPlaysAndForceDecidesAChange) {
  CopyGameSounds();
  // Setting 5 means the fourth track and 2 the first; 1 draws at random and 8 is off.
  DisplayOptions.Music = 5;
  SelectMusic(false, 0);
  EXPECT_EQ(TrackName(), "therace.mp3");
  EXPECT_TRUE(MusicPlaying());
  EXPECT_TRUE(glApp->mp.Enabled);

  DisplayOptions.Music = 2;
  SelectMusic(false, 0);  // the running track goes on
  EXPECT_TRUE(MusicPlaying());
  SelectMusic(true, 0);
  EXPECT_EQ(TrackName(), "newcourse.mp3");
  EXPECT_TRUE(MusicPlaying());

  // A second argument of 1 or 2 picks the tune for a won or lost game, whatever the setting; 0
  // follows the setting.
  SelectMusic(true, 1);
  EXPECT_EQ(TrackName(), "won.mp3");
  SelectMusic(true, 2);
  EXPECT_EQ(TrackName(), "lost.mp3");
  EXPECT_TRUE(MusicPlaying());

  DisplayOptions.Music = 8;
  // Switching off works without force, unlike a change of track.
  SelectMusic(false, 0);
  EXPECT_FALSE(MusicPlaying());
  EXPECT_FALSE(glApp->mp.IsOpen());
  EXPECT_FALSE(glApp->mp.Enabled);
}

TEST_F(SoundsTest, AllChoosesAnotherTrackEachTime) {
  CopyGameSounds();
  DisplayOptions.Music = 1;
  LastTrack = 3;
  for (int i = 0; i < 20; ++i) {
    const int before = LastTrack;
    SelectMusic(true, 0);
    EXPECT_NE(LastTrack, before);
    EXPECT_EQ(TrackName(), MusicTracks[LastTrack - 1]);
    EXPECT_TRUE(MusicPlaying());
  }
}

TEST_F(SoundsTest, MissingTrackSwitchesTheMusicOffSilently) {
  DisplayOptions.Music = 4;  // no sound folder at all
  SelectMusic(false, 0);
  // The setting itself goes to 8, so the music counts as off from then on.
  EXPECT_EQ(DisplayOptions.Music, 8);
  EXPECT_FALSE(glApp->mp.IsOpen());
  EXPECT_FALSE(fs::exists(ProgramDir + "/errors.txt"));
}

TEST_F(SoundsTest, StopClosesThePlayer) {
  CopyGameSounds();
  DisplayOptions.Music = 3;
  SelectMusic(false, 0);
  ASSERT_TRUE(MusicPlaying());
  // A requested quit outweighs both the force flag and the chosen track.
  GameState = gsQuitRequested;
  SelectMusic(true, 0);
  EXPECT_FALSE(glApp->mp.IsOpen());
}

TEST_F(SoundsTest, EndOfTrackStartsTheNextFromTheMessagePump) {
  // A fixed track a fifth of a second long: the head of a generated tune.
  std::ifstream in(std::string(SKAT_GAME_DIR) + "/data/sound/won.mp3", std::ios::binary);
  std::string head(3000, '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  Write("data/sound/newcourse.mp3", head);
  DisplayOptions.Music = 2;
  SelectMusic(false, 0);
  ASSERT_TRUE(glApp->mp.IsOpen()) << "a short MP3 did not open";
  int restarts = 0;
  // Real time, not the fixture's virtual clock, because the audio driver plays in real time. Five
  // seconds bound the wait if no restart comes.
  const Uint64 t0 = SDL_GetTicks64();
  // Only the pump hands on the end of the track; then the same track again.
  while (restarts < 2 && SDL_GetTicks64() - t0 < 5000) {
    // Taken before the pump runs, so a restart counts only when the track had stopped and this
    // very call started it again.
    const bool was = MusicPlaying();
    Application::ProcessMessages();
    if (!was && MusicPlaying()) ++restarts;
    SDL_Delay(5);
  }
  EXPECT_EQ(restarts, 2);
  EXPECT_EQ(TrackName(), "newcourse.mp3");
}
