/*
 * Plays the tutorial by reading pages from a chapter's file one at a time, showing each in the
 * dialogs, the speech bubbles and the shared card list, and waiting for an answer from the
 * tutorial bar. The reader only moves forward, so going back restarts the file and skips up to the
 * page wanted. The delimiter after a page's last number steers the flow: it can end the chapter,
 * hold the page or simply lead on. TutorialPage is the shared position, and its value 0 sends play
 * back to the previous chapter. Chapters follow one another by recursion on PlayTutorialChapter.
 */
#include "shell/tutorial.h"

#include <fstream>
#include <sstream>
#include <utility>

#include "engine/hooks.h"
#include "engine/unitgame.h"
#include "players/rulefiles.h"
#include "shell/Unit1.h"
#include "shell/clickevents.h"
#include "shell/dialogids.h"
#include "shell/options.h"
#include "shell/paths.h"
#include "shell/table.h"
#include "view/glunit.h"

int TutorialPage = 1;

namespace {

const TTutorialChapterInfo kChapters[kTutorialChapters] = {
    {"Grundsätzliches", "tgrunds", 6}, {"Spielablauf 1", "tablauf1", 22},
    {"Spielablauf 2", "tablauf2", 20}, {"Wertung", "twertung", 21},
    {"Reizen", "treizen", 9},          {"Sonderregeln", "tsonder", 16},
};

bool IsDelimiter(char c) {
  switch (c) {
    case '#': case '(': case ')': case '*': case ',': case ';': case kTutorialRepeatMark:
      return true;
    default:
      return false;
  }
}

// Dialog numbers count from 1. Without glApp, or with a number past the list, the two helpers
// below do nothing.
bool DialogExists(int d) { return glApp && d >= 1 && d <= glApp->diags.Count; }

void SetDialogVisible(int d, bool visible) {
  if (!DialogExists(d)) return;
  if (visible)
    glApp->ShowDialog(d);
  else
    glApp->HideDialog(d);
}

void SetCaption(int d, int e, const std::string& s) {
  if (DialogExists(d)) glApp->SetCaption(d, e, s);
}

void ShowPage(const TTutorialChapterInfo& info, const TTutorialPageData& page) {
  SetCaption(DlgTutorialBar, TutorialBarElements::Chapter, info.Title);
  SetCaption(DlgTutorialBar, TutorialBarElements::Page,
             "Seite " + std::to_string(TutorialPage) + " von " + std::to_string(info.Pages));
  SetCaption(DlgTutorialText, TutorialTextElements::Text, page.Texts[0]);
  for (int seat = 1; seat <= 3; ++seat) hook::SaySpeech(seat, page.Texts[seat], "", false);
  // The page's list counts from 0 and TutorialCards from 1, so entry k takes Cards[k - 1].
  TutorialCardCount = static_cast<int>(page.Cards.size());
  for (int k = 1; k <= TutorialCardCount; ++k)
    TutorialCards[k] = page.Cards[static_cast<std::size_t>(k - 1)];
}

// The answer is set to pending first, so that one left over from an earlier question cannot turn
// the page. A stop can end the loop without an answer; the caller then gets AnswerPending, which
// moves no page.
int WaitForBar() {
  QuestionAnswer = AnswerPending;
  do {
    MainLoopStep();
  } while (QuestionAnswer == AnswerPending && !StopRequested());
  return QuestionAnswer;
}

}  // namespace

const TTutorialChapterInfo& TutorialChapterInfo(int chapter) {
  if (chapter < 1 || chapter > kTutorialChapters) RaiseRangeError(chapter, 1, kTutorialChapters);
  return kChapters[chapter - 1];
}

std::string TutorialChapterPath(int chapter) {
  return DataDir + "/" + TutorialChapterInfo(chapter).FileBase + "." + DataFileExt;
}

// ---------------------------------------------------------------- the reader

std::string GermanSuitNames(const std::string& text) {
  // None of the German names contains a French one, so walking on through replaced text cannot
  // match again: "Kreuzbube" becomes "Eichelbube" and stays so.
  static const std::pair<std::string, std::string> kNames[] = {
      {"Kreuz", "Eichel"}, {"Pik", "Blatt"}, {"Karo", "Schelle"}};
  std::string s = text;
  // The bound is the growing text's own end, so a name pushed past the
  // original length is replaced too.
  for (std::size_t i = 0; i < s.size(); ++i)
    for (const auto& [french, german] : kNames)
      if (s.compare(i, french.size(), french) == 0) s.replace(i, french.size(), german);
  return s;
}

TTutorialReader::TTutorialReader(std::string bytes, bool germanPicture)
    : bytes_(std::move(bytes)), german_(germanPicture) {}

TTutorialReader TTutorialReader::FromFile(const std::string& path, bool germanPicture) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ETutorialFileError(path + ": file not found");
  std::stringstream ss;
  ss << in.rdbuf();
  if (in.bad()) throw ETutorialFileError(path + ": cannot read");
  return TTutorialReader(ss.str(), germanPicture);
}

void TTutorialReader::Restart() {
  pos_ = 0;
  // The chapter loop tests the delimiter after going back, so an end mark left over from the last
  // page would end the chapter there.
  last_ = 0;
}

bool TTutorialReader::Next(char& c) {
  while (pos_ < bytes_.size()) {
    c = bytes_[pos_++];
    if (c != 13 && c != 10) return true;
  }
  return false;
}

// The delimiter is consumed but not put into the token: "12,5*" gives "12" with ',' and then "5"
// with '*'.
void TTutorialReader::ReadTutorialToken(std::string& token) {
  token.clear();
  char c = 0;
  while (Next(c)) {
    if (IsDelimiter(c)) {
      last_ = c;
      return;
    }
    token += c;
  }
  throw ETutorialFileError("Read beyond end of file");
}

// Only '#' ends a text, so commas and brackets may stand in a sentence. LastDelimiter is left
// untouched here.
void TTutorialReader::ReadTutorialText(std::string& text) {
  text.clear();
  char c = 0;
  bool ended = false;
  while (Next(c)) {
    if (c == '#') {
      ended = true;
      break;
    }
    text += c;
  }
  if (!ended) throw ETutorialFileError("Read beyond end of file");
  // Done on the finished text, so a suit name broken across two lines of the file is found as
  // well.
  if (german_) text = GermanSuitNames(text);
}

int TTutorialReader::ReadTutorialNumber() {
  std::string token;
  ReadTutorialToken(token);
  try {
    return StrToIntStrict(token);
  } catch (const ERuleFileError& e) {
    throw ETutorialFileError(e.what());
  }
}

void TTutorialReader::ReadPage(TTutorialPageData& page) {
  for (std::string& t : page.Texts) ReadTutorialText(t);
  const int n = ReadTutorialNumber();
  // Checked before the count is used as a size: a negative number cast to size_t would ask for a
  // huge vector.
  CheckRange(n, 0, kTutorialMaxCards);
  page.Cards.assign(static_cast<std::size_t>(n), TTutorialCard{});
  // Six numbers per card: a page with two cards holds 1 + 2 * 6 = 13 numbers, and the delimiter
  // after the 13th is the page mark. With no cards the count itself carries the mark.
  for (TTutorialCard& card : page.Cards) {
    card.Wert = ReadTutorialNumber();
    card.Farbe = ReadTutorialNumber();
    card.X = ReadTutorialNumber();
    card.Y = ReadTutorialNumber();
    card.Mode = ReadTutorialNumber();
    card.Extra = ReadTutorialNumber();
  }
}

// Pages carry no length, so the way past one is to parse it whole; a broken page raises here too.
void TTutorialReader::SkipPage() {
  TTutorialPageData dropped;
  ReadPage(dropped);
}

// ---------------------------------------------------------------- the chapters

void PlayTutorialChapter(int chapter, bool enterTableFirst) {
  if (chapter < 1 || chapter > kTutorialChapters) return;
  const TTutorialChapterInfo& info = TutorialChapterInfo(chapter);
  TutorialRunning = true;
  HeadsHidden = true;
  ShowOkBox("Tutorial Kapitel " + std::to_string(chapter), info.Title);
  TutorialCardCount = 0;
  TutorialPage = 1;
  if (enterTableFirst && EventCalls.EnterTable) EventCalls.EnterTable();

  ShowAllCards = false;
  if (DialogExists(DlgSortBar)) glApp->Dialog(DlgSortBar).Visible = false;
  UpdateSeatInfoBoxes();
  if (DialogExists(DlgCornerBar)) glApp->SetEnabled(DlgCornerBar, CornerBarElements::GameMenu, false);
  SetDialogVisible(DlgTutorialBar, true);
  SetDialogVisible(DlgTutorialText, true);
  TTutorialReader reader =
      TTutorialReader::FromFile(TutorialChapterPath(chapter), DisplayOptions.DeckPicture == 2);

  TTutorialPageData page;
  do {
    reader.ReadPage(page);
    ShowPage(info, page);
    int answer = WaitForBar();
    // The last chapter's last page stays until the bar's "X": there is no
    // next chapter, and nothing else may start a game beneath the tutorial.
    const bool finalPage =
        reader.LastDelimiter() == kTutorialEndMark && chapter == kTutorialChapters;
    // Staying on a page is one step forward followed by the way back: from page 5 the counter goes
    // to 6 and back to 5, four pages are skipped, and the next pass reads page 5 again.
    if ((reader.LastDelimiter() == kTutorialRepeatMark || finalPage) && answer == AnswerYes) {
      ++TutorialPage;
      answer = AnswerNo;
    }
    if (answer == AnswerYes) {
      ++TutorialPage;
    } else if (answer == AnswerNo) {
      // On the first page of chapter 2 or later the counter falls to 0, which ends the loop. In
      // chapter 1 it stays at 1 and the same page is read again.
      if (TutorialPage > 1 || chapter > 1) --TutorialPage;
      reader.Restart();
      for (int p = 1; p < TutorialPage; ++p) reader.SkipPage();
    }
  } while (!StopRequested() && reader.LastDelimiter() != kTutorialEndMark && TutorialPage != 0);

  // A stop takes precedence over both chapter changes: it leads to the middle branch, which hides
  // the two tutorial dialogs.
  if (reader.LastDelimiter() == kTutorialEndMark && !StopRequested()) {
    PlayTutorialChapter(chapter + 1, false);
  } else if (TutorialPage != 0 || StopRequested()) {
    SetDialogVisible(DlgTutorialText, false);
    SetDialogVisible(DlgTutorialBar, false);
  } else {
    PlayTutorialChapter(chapter - 1, false);
  }
  if (GameState != gsAbortGame) TutorialRunning = false;
}

void InstallTutorialCalls() { EventCalls.PlayTutorialChapter = PlayTutorialChapter; }
