// The tutorial: six chapter files of pages, each page a text for the
// tutorial box, a sentence for each seat's bubble and the cards laid out on
// the table, paged with the tutorial bar.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "view/cards.h"

inline constexpr int kTutorialChapters = 6;
inline constexpr int kTutorialMaxCards = 50;

struct TTutorialChapterInfo {
  const char* Title;
  const char* FileBase;
  int Pages;  // for the page label only; the file marks its own end
};

// Chapter 1..6; raises ERangeError for any other number.
const TTutorialChapterInfo& TutorialChapterInfo(int chapter);
// DataDir/<base>.zsd
std::string TutorialChapterPath(int chapter);

// The page of the current chapter, from 1.
extern int TutorialPage;

// A chapter file that is missing, ends inside a page, or holds a number that
// is not an integer.
class ETutorialFileError : public std::runtime_error {
public:
  explicit ETutorialFileError(const std::string& what) : std::runtime_error(what) {}
};

// Page marks: the delimiter after a page's last number.
inline constexpr char kTutorialEndMark = '*';
inline constexpr char kTutorialRepeatMark = static_cast<char>(176);  // degree sign

struct TTutorialPageData {
  std::string Texts[4];  // the box, then seats 1, 2, 3
  std::vector<TTutorialCard> Cards;
};

// Reads a chapter's bytes; CR and LF are dropped everywhere.
class TTutorialReader {
public:
  explicit TTutorialReader(std::string bytes, bool germanPicture = false);
  static TTutorialReader FromFile(const std::string& path, bool germanPicture);

  // Back to the first byte; no delimiter read yet.
  void Restart();
  // The next token up to a delimiter, which becomes LastDelimiter.
  void ReadTutorialToken(std::string& token);
  // The next text up to "#"; suit names follow the German picture.
  void ReadTutorialText(std::string& text);
  int ReadTutorialNumber();
  // One page. Raises ERangeError for a card count outside 0..50.
  void ReadPage(TTutorialPageData& page);
  void SkipPage();
  char LastDelimiter() const { return last_; }

private:
  bool Next(char& c);
  std::string bytes_;
  std::size_t pos_ = 0;
  char last_ = 0;
  bool german_ = false;
};

// "Kreuz", "Pik" and "Karo" become "Eichel", "Blatt" and "Schelle", also
// inside longer words.
std::string GermanSuitNames(const std::string& text);

// Plays chapter 1..6 (any other number does nothing). From the menu the
// table is entered first; a chapter's end leads into the next one, "<" on
// its first page back into the previous one.
void PlayTutorialChapter(int chapter, bool enterTableFirst);
void InstallTutorialCalls();
