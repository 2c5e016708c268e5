// The high-score list: hs.dat's layout, the lines shown, the ranking, the
// files that are missing or short, and which finished series qualify.
#include "events_fixture.h"

#include <fstream>

namespace {

class Highscore : public EventsTest {
protected:
  std::string Path() const { return (dir_ / "data/hs.dat").string(); }
  // Builds a table in rank order: the fifteen shown entries run from 950 down to 250 in steps of
  // 50. Entries 16 to 20 are not shown and get scores above 9000, so code that sorted or searched
  // all twenty would move them into view.
  THighscoreTable Ranked() const {
    THighscoreTable t = EmptyHighscoreTable();
    for (int k = 1; k <= kHighscoresShown; ++k) {
      t.Names[k] = "P" + std::to_string(k);
      t.Scores[k] = 1000 - 50 * k;
    }
    for (int k = 16; k <= 20; ++k) {
      t.Names[k] = "Hidden" + std::to_string(k);
      t.Scores[k] = 9000 + k;
    }
    return t;
  }
};

}  // namespace

// The rank takes two places before the dot and the name is filled up to 18 characters: "Anna" gets
// 14 blanks. A name of 20 characters is neither cut nor padded, so its score follows directly.
TEST_F(Highscore, LinesPadTheRankAndTheName) {
  EXPECT_EQ(HighscoreLine(3, "Anna", 120), "3 .     Anna" + std::string(14, ' ') + "120");
  EXPECT_EQ(HighscoreLine(12, "Bert", -7), "12.     Bert" + std::string(14, ' ') + "-7");
  EXPECT_EQ(HighscoreLine(1, std::string(20, 'x'), 5), "1 .     " + std::string(20, 'x') + "5");
}

TEST_F(Highscore, FileIsTwentyNamesThenTwentyScores) {
  THighscoreTable t = Ranked();
  std::vector<std::uint8_t> b = EncodeHighscores(t);
  ASSERT_EQ(b.size(), kHighscoreFileSize);
  EXPECT_EQ(b[256 * 2], 2);  // entry 3: length byte of "P3"
  EXPECT_EQ(b[256 * 2 + 1], 'P');
  // Twenty names of 256 bytes, each a length byte and its text, fill the first 5120 bytes. The
  // scores follow with four bytes each, so entry 3 starts at 5128 and holds 1000 - 150 = 850.
  const std::size_t s3 = 5120 + 4 * 2;
  EXPECT_EQ(b[s3] | (b[s3 + 1] << 8), 850);
  THighscoreTable back = DecodeHighscores(b);
  for (int k = 1; k <= 20; ++k) {
    EXPECT_EQ(back.Names[k], t.Names[k]);
    EXPECT_EQ(back.Scores[k], t.Scores[k]);
  }
}

TEST_F(Highscore, MissingOrShortFileIsTheEmptyTable) {
  EXPECT_EQ(ReadHighscoresFrom(Path()).Names[1], kEmptyHighscoreName);
  {
    // The inner block closes the stream, so the four bytes are on disk before the file is read.
    std::ofstream f(Path(), std::ios::binary);
    f << "kurz";
  }
  THighscoreTable t = ReadHighscoresFrom(Path());
  for (int k = 1; k <= 20; ++k) {
    EXPECT_EQ(t.Names[k], kEmptyHighscoreName);
    EXPECT_EQ(t.Scores[k], 0);
  }
  // Entering a score over a short file repairs it.
  MessageBoxNoWait = 1;
  AddHighscore("Anna", 10);
  ASSERT_EQ(std::filesystem::file_size(Path()), kHighscoreFileSize);
  EXPECT_EQ(ReadHighscoresFrom(Path()).Names[1], "Anna");
  EXPECT_EQ(ReadHighscoresFrom(Path()).Names[2], kEmptyHighscoreName);
}

// A new score goes in front of the first shown entry it equals or beats. The entries below move
// down one place, so P14 lands on 15 and P15 drops out, while 16 to 20 keep their places.
TEST_F(Highscore, EqualScoreRanksAboveTheOlderEntryAndHiddenEntriesSurvive) {
  ASSERT_TRUE(WriteHighscoresTo(Path(), Ranked()));
  // Keeps the message box from waiting for a click.
  MessageBoxNoWait = 1;
  AddHighscore("Neu", 950);  // equal to entry 1
  THighscoreTable t = ReadHighscoresFrom(Path());
  EXPECT_EQ(t.Names[1], "Neu");
  EXPECT_EQ(t.Names[2], "P1");
  EXPECT_EQ(t.Names[15], "P14");
  for (int k = 16; k <= 20; ++k) EXPECT_EQ(t.Names[k], "Hidden" + std::to_string(k));
  EXPECT_EQ(glApp->ReadCaption(DlgMessage, MessageElements::Text),
            "Sie sind 1. Platz in der Highscore-Liste");
  EXPECT_EQ(glApp->Element(DlgHighscore, HighscoreElements::List).Strings[1],
            HighscoreLine(1, "Neu", 950));

  // Below all fifteen: nothing changes, but the file is written again.
  std::filesystem::remove(Path());
  ASSERT_TRUE(WriteHighscoresTo(Path(), t));
  const auto before = std::filesystem::last_write_time(Path());
  // Sets the file's time back by an hour, so the rewrite shows even where file times are coarse.
  std::filesystem::last_write_time(Path(), before - std::chrono::hours(1));
  glApp->SetCaption(DlgMessage, MessageElements::Text, "");
  AddHighscore("Schwach", -5000);
  EXPECT_GT(std::filesystem::last_write_time(Path()), before - std::chrono::hours(1));
  EXPECT_EQ(glApp->ReadCaption(DlgMessage, MessageElements::Text), "");
  THighscoreTable u = ReadHighscoresFrom(Path());
  for (int k = 1; k <= 20; ++k) EXPECT_EQ(u.Names[k], t.Names[k]);
}

// A series qualifies with at most 36 games, at least one opponent of strength 3 and the hints off.
// Each failing row breaks just one of these conditions; a count of 0 games passes.
TEST_F(Highscore, QualificationNeedsAShortSeriesAProfiAndNoHints) {
  struct Case { int games, s1, s2; bool hints, qualifies; };
  for (Case c : {Case{36, 3, 1, false, true}, {18, 2, 3, false, true}, {36, 3, 3, true, false},
                 {72, 3, 3, false, false}, {36, 2, 2, false, false}, {0, 1, 3, false, true}}) {
    EXPECT_EQ(SeriesQualifiesForHighscore(c.games, c.s1, c.s2, c.hints), c.qualifies)
        << c.games << " " << c.s1 << c.s2 << c.hints;
  }
}

TEST_F(Highscore, SeriesEndEntersAQualifyingResultAndReturnsToTheMenu) {
  struct Case { int games; bool hints; bool entered; };
  for (Case c : {Case{36, false, true}, {36, true, false}, {72, false, false}}) {
    std::filesystem::remove(Path());
    GameState = gsScoreSheet;
    GameOptions.GameCount = c.games;
    GameOptions.HintsOn = c.hints;
    // One opponent of strength 3 is enough, so the rows differ only in the length of the series
    // and the hints.
    GameOptions.Seats[1].Strength = 3;
    GameOptions.Seats[3].Name = "Anna";
    GameOptions.Seats[3].SeriesScore = 77;
    // As many rows as games: the series is complete, and Weiter ends it without dealing again.
    ScoreList.RowCount = c.games;
    MessageBoxNoWait = 1;
    glApp->ShowDialog(DlgScoreSheet);
    glApp->ClickEvent(DlgScoreSheet, ScoreSheetElements::Weiter);
    EXPECT_EQ(GameState, gsMenu);
    EXPECT_FALSE(glApp->Dialog(DlgScoreSheet).Visible);
    EXPECT_TRUE(glApp->Dialog(DlgMainMenu).Visible);
    EXPECT_EQ(ReadHighscoresFrom(Path()).Names[1] == "Anna", c.entered) << c.games << c.hints;
  }
}

TEST_F(Highscore, AQuitDuringTheHighscoreBoxIsNotUndone) {
  GameState = gsScoreSheet;
  GameOptions.GameCount = 18;
  GameOptions.HintsOn = false;
  GameOptions.Seats[2].Strength = 3;
  ScoreList.RowCount = 18;
  // The quit arrives in a frame drawn while the highscore box is open. Returning to gsMenu
  // afterwards would lose it, so the state must be left alone; the entry itself is still saved.
  onFrame = [] { GameState = gsQuitRequested; };
  glApp->ClickEvent(DlgScoreSheet, ScoreSheetElements::Weiter);
  EXPECT_EQ(GameState, gsQuitRequested);
  EXPECT_EQ(ReadHighscoresFrom(Path()).Names[1], GameOptions.Seats[3].Name);
}
