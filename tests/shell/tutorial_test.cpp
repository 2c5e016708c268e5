// The tutorial: the chapter file format with its checks, the German suit
// names, paging through chapters with the bar, and the shipped chapters.
#include <filesystem>
#include <fstream>

#include "engine/hooks.h"
#include "events_fixture.h"
#include "panelux/Panelux.h"
#include "shell/tutorial.h"
#include "view/cards.h"

namespace {

// The mark as a string of one character, the form in which Page takes it.
const std::string kDeg(1, kTutorialRepeatMark);

// One page in the file's format; each card is six numbers.
std::string Page(const std::string& text, const std::vector<std::array<int, 6>>& cards,
                 const std::string& mark = ";") {
  // Four texts each end with "#", then come the card count and six numbers per card, each after a
  // comma. Page("Leer", {}, "*") gives "Leer#eins#zwei#drei#", a line break, "0*" and another
  // break. Pages can be joined directly because the reader drops the breaks between them.
  std::string s = text + "#eins#zwei#drei#\r\n" + std::to_string(cards.size());
  for (const auto& c : cards)
    for (int v : c) s += "," + std::to_string(v);
  return s + mark + "\r\n";
}

TEST(TutorialReader, ReadsTextsCardsAndTheMarks) {
  // The first text holds a comma and a semicolon on purpose: inside a text only "#" is a
  // delimiter.
  TTutorialReader r(Page("Hallo, Welt; (schön)", {{8, 3, 200, 480, 1, 0}, {1, 4, -3, 5, 2, 9}}) +
                    Page("Leer", {}, "*"));
  TTutorialPageData p;
  r.ReadPage(p);
  EXPECT_EQ(p.Texts[0], "Hallo, Welt; (schön)");
  EXPECT_EQ(p.Texts[3], "drei");
  ASSERT_EQ(p.Cards.size(), 2u);
  // The checks pin the order of the six numbers: Wert is the first, X the third, Y the fourth and
  // Extra the last.
  EXPECT_EQ(p.Cards[0].Wert, 8);
  EXPECT_EQ(p.Cards[0].Y, 480);
  EXPECT_EQ(p.Cards[1].X, -3);
  EXPECT_EQ(p.Cards[1].Extra, 9);
  EXPECT_EQ(r.LastDelimiter(), ';');
  // A page without cards ends with the delimiter after its 0.
  r.ReadPage(p);
  // The same page object is read into again, so ReadPage has to clear the two cards left from the
  // page before.
  EXPECT_TRUE(p.Cards.empty());
  EXPECT_EQ(r.LastDelimiter(), kTutorialEndMark);
  r.Restart();
  EXPECT_EQ(r.LastDelimiter(), 0);
  // Skipping moves past the whole first page, cards and mark included, so the next read starts at
  // "Leer".
  r.SkipPage();
  r.ReadPage(p);
  EXPECT_EQ(p.Texts[0], "Leer");
}

TEST(TutorialReader, LineBreaksAreDroppedEverywhere) {
  // Breaks stand inside a text, around a comma and between the digits of a number: "1\n0" is read
  // as 10.
  TTutorialReader r("zwei\r\nZeilen#a#b#c#1\n,\n8,1,\r\n1\n0,0,0,0°");
  TTutorialPageData p;
  r.ReadPage(p);
  EXPECT_EQ(p.Texts[0], "zweiZeilen");
  EXPECT_EQ(p.Cards[0].X, 10);
  EXPECT_EQ(r.LastDelimiter(), kTutorialRepeatMark);
}

TEST(TutorialReader, DamagedFilesFail) {
  TTutorialPageData p;
  // Ends inside a text, inside a token, and before the last card number.
  EXPECT_THROW(TTutorialReader("a#b#c").ReadPage(p), ETutorialFileError);
  // The 0 is a complete count, but a token is finished only by its delimiter, and the file ends
  // before one.
  EXPECT_THROW(TTutorialReader("a#b#c#d#0").ReadPage(p), ETutorialFileError);
  // One card is announced but only five numbers follow, so the ";" comes where a comma is due.
  EXPECT_THROW(TTutorialReader("a#b#c#d#1,8,1,0,0,0;").ReadPage(p), ETutorialFileError);
  EXPECT_THROW(TTutorialReader("a#b#c#d#zwei;").ReadPage(p), ETutorialFileError);
  // Here all six numbers are present, so it is the "0x" alone that makes the page fail.
  EXPECT_THROW(TTutorialReader("a#b#c#d#1,8,1,0x,0,0,0;").ReadPage(p), ETutorialFileError);
  // Card counts outside the table's 50 places.
  EXPECT_THROW(TTutorialReader(Page("a", std::vector<std::array<int, 6>>(51, {1, 1, 0, 0, 0, 0})))
                   .ReadPage(p),
               ERangeError);
  // A count of -1 is a readable number, so it fails by range and not as a damaged file.
  EXPECT_THROW(TTutorialReader("a#b#c#d#-1;").ReadPage(p), ERangeError);
  EXPECT_NO_THROW(TTutorialReader(Page("a", std::vector<std::array<int, 6>>(50, {1, 1, 0, 0, 0, 0})))
                      .ReadPage(p));
  EXPECT_THROW(TTutorialReader::FromFile("/nonexistent/tgrunds.zsd", false), ETutorialFileError);
}

TEST(TutorialReader, GermanPictureRenamesTheSuits) {
  EXPECT_EQ(GermanSuitNames("Pik ist Trumpf"), "Blatt ist Trumpf");
  // Each replacement is longer than the word it replaces, so this checks that the search goes on
  // correctly as the text grows.
  EXPECT_EQ(GermanSuitNames("Pik Pik Pik Pik"), "Blatt Blatt Blatt Blatt");
  // Names are replaced inside longer words too, and Herz stays as it is.
  EXPECT_EQ(GermanSuitNames("Kreuzbube, Karo-As, Herz"), "Eichelbube, Schelle-As, Herz");
  // Compared with case.
  EXPECT_EQ(GermanSuitNames("KREUZ pik karo"), "KREUZ pik karo");
  TTutorialPageData p;
  TTutorialReader german("Karo#Pik#x#y#0;", true);
  german.ReadPage(p);
  EXPECT_EQ(p.Texts[0], "Schelle");
  EXPECT_EQ(p.Texts[1], "Blatt");
  TTutorialReader french("Karo#Pik#x#y#0;", false);
  french.ReadPage(p);
  EXPECT_EQ(p.Texts[0], "Karo");
}

// ---------------------------------------------------------------- paging

class Tutorial : public EventsTest {
protected:
  // Sets up a player without a user: SaySpeech collects the speech of seat 1, six small chapter
  // files are written, and onFrame reads what is on screen and answers from the script in answers.
  void SetUp() override {
    EventsTest::SetUp();
    ResetEventCalls();
    InstallTutorialCalls();
    Hooks.SaySpeech = [this](int seat, const std::string& text, const std::string& voice, bool) {
      if (seat == 1) bubbles.push_back(text);
      EXPECT_TRUE(voice.empty());
      return false;
    };
    GameState = gsGameStart;
    TutorialRunning = false;
    HeadsHidden = false;
    // Each chapter's pages are named "<chapter>.<page>"; its last is marked.
    for (int c = 1; c <= kTutorialChapters; ++c) {
      std::string s;
      // Chapter 2 has a third page so that its repeat page stands in the middle and not at the
      // end.
      const int pages = c == 2 ? 3 : 2;
      for (int p = 1; p <= pages; ++p) {
        const std::string name = std::to_string(c) + "." + std::to_string(p);
        std::string mark = p == pages ? "*" : ";";
        if (c == 2 && p == 2) mark = kDeg;
        // Page p gets p cards, so the card count recorded with each page also shows that its own
        // cards were laid out.
        s += Page(name, std::vector<std::array<int, 6>>(static_cast<std::size_t>(p), {8, c, 100, 100, 0, 0}), mark);
      }
      std::ofstream(TutorialChapterPath(c), std::ios::binary) << s;
    }
    onFrame = [this] {
      // The chapter's opening box is answered with yes at once and takes nothing from the script.
      if (glApp->Dialog(DlgMessage).Visible) {
        shown.push_back("box " + glApp->ReadCaption(DlgMessage, 1) + ": " +
                        glApp->ReadCaption(DlgMessage, 2));
        QuestionAnswer = AnswerYes;
        return;
      }
      // An answer is still waiting to be picked up; without this return the same page would be
      // recorded twice and a second answer used.
      if (QuestionAnswer != AnswerPending) return;
      // An entry is text, page label and card count, as in "1.2 Seite 2 von 6 2".
      shown.push_back(glApp->ReadCaption(DlgTutorialText, TutorialTextElements::Text) + " " +
                      glApp->ReadCaption(DlgTutorialBar, TutorialBarElements::Page) + " " +
                      std::to_string(TutorialCardCount));
      // A script that has run out aborts the game, so a chapter cannot wait forever for an answer.
      if (answers.empty()) {
        SetGameState(gsAbortGame);
        return;
      }
      const char a = answers.front();
      answers.erase(answers.begin());
      if (a == '>') QuestionAnswer = AnswerYes;
      else if (a == '<') QuestionAnswer = AnswerNo;
      else SetGameState(gsAbortGame);
    };
  }
  void TearDown() override {
    TutorialRunning = false;
    HeadsHidden = false;
    TutorialCardCount = 0;
    EventsTest::TearDown();
  }
  static bool Visible(int d) { return glApp->Dialog(d).Visible; }

  // One character for each page shown: ">" is next, "<" is back, and anything else aborts.
  std::string answers;
  std::vector<std::string> shown;
  std::vector<std::string> bubbles;
};

TEST_F(Tutorial, PagesForwardIntoTheNextChapterAndAbortsWithX) {
  answers = ">>X";
  PlayTutorialChapter(1, false);
  // The total in the label comes from the chapter's own data and not from the file: the test file
  // has two pages, yet the label says 6.
  const std::vector<std::string> want = {"box Tutorial Kapitel 1: Grundsätzliches",
                                         "1.1 Seite 1 von 6 1", "1.2 Seite 2 von 6 2",
                                         "box Tutorial Kapitel 2: Spielablauf 1",
                                         "2.1 Seite 1 von 22 1"};
  EXPECT_EQ(shown, want);
  EXPECT_EQ(bubbles.front(), "eins");
  // The abort leaves the table's tutorial state to the way back.
  EXPECT_TRUE(TutorialRunning);
  EXPECT_TRUE(HeadsHidden);
  EXPECT_FALSE(Visible(DlgTutorialBar));
  EXPECT_FALSE(Visible(DlgTutorialText));
  EXPECT_EQ(GameState, gsAbortGame);
}

TEST_F(Tutorial, BackOnTheFirstPage) {
  // Chapter 1 stays on its first page; chapter 3 goes back into chapter 2.
  answers = "<X";
  PlayTutorialChapter(1, true);
  EXPECT_EQ(shown[1], "1.1 Seite 1 von 6 1");
  EXPECT_EQ(shown[2], "1.1 Seite 1 von 6 1");
  shown.clear();
  // The run before ended in gsAbortGame, so the state is put back to the one SetUp gives.
  GameState = gsGameStart;
  answers = "<X";
  PlayTutorialChapter(3, false);
  // Going back over a chapter's start opens the previous chapter with its box and on its first
  // page, not on its last.
  const std::vector<std::string> want = {"box Tutorial Kapitel 3: Spielablauf 2",
                                         "3.1 Seite 1 von 20 1",
                                         "box Tutorial Kapitel 2: Spielablauf 1",
                                         "2.1 Seite 1 von 22 1"};
  EXPECT_EQ(shown, want);
}

TEST_F(Tutorial, ARepeatPageShowsItselfAgainOnNext) {
  // The second and third ">" both show 2.2 again; only "<" leaves it, to 2.1, where "X" aborts.
  answers = ">>><X";
  PlayTutorialChapter(2, false);
  const std::vector<std::string> want = {"box Tutorial Kapitel 2: Spielablauf 1",
                                         "2.1 Seite 1 von 22 1", "2.2 Seite 2 von 22 2",
                                         "2.2 Seite 2 von 22 2", "2.2 Seite 2 von 22 2",
                                         "2.1 Seite 1 von 22 1"};
  EXPECT_EQ(shown, want);
}

TEST_F(Tutorial, PageLabelsAndTheEndOfTheLastChapter) {
  answers = ">>>";
  PlayTutorialChapter(4, false);
  // Entry 0 is the box and entry 1 page 4.1. The last ">" is used up in chapter 5, where the empty
  // script then ends the run.
  EXPECT_EQ(shown[2], "4.2 Seite 2 von 21 2");
  shown.clear();
  GameState = gsGameStart;
  // The last page of the last chapter stays on ">" until the bar's "X";
  // "<" still goes back.
  answers = ">>><X";
  PlayTutorialChapter(6, false);
  const std::vector<std::string> want = {"box Tutorial Kapitel 6: Sonderregeln",
                                         "6.1 Seite 1 von 16 1", "6.2 Seite 2 von 16 2",
                                         "6.2 Seite 2 von 16 2", "6.2 Seite 2 von 16 2",
                                         "6.1 Seite 1 von 16 1"};
  EXPECT_EQ(shown, want);
  EXPECT_EQ(GameState, gsAbortGame);
  EXPECT_TRUE(TutorialRunning);
  GameState = gsGameStart;
  // Numbers outside 1..6 do nothing.
  PlayTutorialChapter(0, false);
  PlayTutorialChapter(7, false);
  // Neither a box nor a page was added by the two calls.
  EXPECT_EQ(shown.size(), want.size());
}

TEST_F(Tutorial, TheMenuStartsAChapterThroughTheBarsEntryPoint) {
  int entered = 0;
  EventCalls.EnterTable = [&] { ++entered; };
  answers = "X";
  ASSERT_TRUE(EventCalls.PlayTutorialChapter);
  EventCalls.PlayTutorialChapter(5, true);
  EXPECT_EQ(entered, 1);
  EXPECT_EQ(shown.back(), "5.1 Seite 1 von 9 1");
  EXPECT_FALSE(glApp->Element(DlgCornerBar, CornerBarElements::GameMenu).Enabled);
}

TEST_F(Tutorial, AMissingChapterFileFails) {
  std::filesystem::remove(TutorialChapterPath(4));
  EXPECT_THROW(PlayTutorialChapter(4, false), ETutorialFileError);
}

// ---------------------------------------------------------------- shipped data

// Every shipped chapter parses, has the pages its label counts, ends on its
// last page only, fits its text into the box, and lays out real cards at
// places the table knows.
TEST(TutorialData, ShippedChaptersAreWellFormed) {
  // Reads the game's own data folder, not the files that the paging tests write.
  const std::string dir = std::string(SKAT_GAME_DIR) + "/data/";
  for (int c = 1; c <= kTutorialChapters; ++c) {
    const TTutorialChapterInfo& info = TutorialChapterInfo(c);
    const std::string path = dir + info.FileBase + ".zsd";
    SCOPED_TRACE(path);
    TTutorialReader r = TTutorialReader::FromFile(path, false);
    TTutorialPageData p;
    int pages = 0;
    do {
      // The page is not counted yet, hence the + 1 in the message. A failure ends the test, since
      // the reader could not go on from there.
      ASSERT_NO_THROW(r.ReadPage(p)) << "page " << pages + 1;
      ++pages;
      EXPECT_FALSE(p.Texts[0].empty()) << "page " << pages;
      // The text box holds five lines of its label.
      EXPECT_LE(LabelLines(p.Texts[0], 66).size(), 5u) << "page " << pages;
      for (const TTutorialCard& k : p.Cards) {
        EXPECT_TRUE(k.Wert >= 1 && k.Wert <= 8 && k.Farbe >= 1 && k.Farbe <= 4) << "page " << pages;
        // A negative X is a code for a place and not a coordinate; Y is then a number from 1 to
        // 12. Otherwise both are a point within 800 by 600. Note that -4 is not among the codes.
        if (k.X < 0) {
          EXPECT_TRUE(k.X == -1 || k.X == -2 || k.X == -3 || k.X == -5 || k.X == -6) << "page " << pages;
          EXPECT_TRUE(k.Y >= 1 && k.Y <= 12) << "page " << pages;
        } else {
          EXPECT_TRUE(k.X <= 800 && k.Y >= 0 && k.Y <= 600) << "page " << pages;
        }
      }
    } while (r.LastDelimiter() != kTutorialEndMark && pages < 100);
    // The loop stops at the first end mark, so one that comes too early or too late shows up as a
    // wrong count.
    EXPECT_EQ(pages, info.Pages);
  }
}

}  // namespace
