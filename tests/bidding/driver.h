// A table without a screen: the engine with scripted waits, a recorder of
// speech, card moves and network decisions, and a driver that answers the
// human's questions from a table.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/unitgame.h"

namespace btest {

inline TCard C(int wert, int farbe) { return TCard{wert, farbe}; }

inline TCardList List(std::initializer_list<TCard> cards) {
  TCardList l;
  for (const TCard& c : cards) AddCard(l, c);
  return l;
}

struct Move {
  int fromPlace, fromIndex, toPlace, toIndex;
  bool concealed, noSpin;
};

struct Sent {
  int seat, number;
  bool flag;
  std::string label;
};

// The human's answers, each queue taken from the front; an empty queue
// fails the test when it is asked.
struct HumanScript {
  std::map<std::string, std::deque<bool>> yesNo;  // by question text
  std::deque<int> gameChoice;                     // button ids
  std::deque<int> announce;                       // button ids
  std::deque<int> picks;                          // discard picks, 0 "Ja"
};

struct DiscardPass {
  bool confirmEnabled;
  int hintSlot;
  bool focusConfirm;
};

struct Recorder {
  std::vector<std::pair<int, std::string>> speech;  // seat, bubble (non-empty)
  std::vector<std::string> questions;               // texts asked of the human
  std::vector<bool> suggestions;                    // suggested yes, per question
  std::vector<Move> moves;
  std::vector<Sent> sent;
  std::deque<TRemoteDecision> remote;  // decisions a remote seat's machine sends
  std::vector<std::string> remoteLabels;
  std::vector<std::pair<int, int>> heads;  // per SetHeadRest of head 1: (x, y)
  std::vector<std::pair<int, int>> heads2;
  int turnDelays = 0;
  int oneSeconds = 0;
  std::string gameChoiceLabel;
  bool nullEnabled = false;
  int gameChoiceFocus = -1;
  std::array<bool, 4> announceEnabled{};
  int announceFocus = -1;
  std::vector<DiscardPass> discardPasses;
  bool discardBarOpen = false;

  std::vector<std::string> SpeechOf(int seat) const;
};

class TableTest : public ::testing::Test {
protected:
  std::filesystem::path dir;
  Recorder rec;
  HumanScript human;

  void SetUp() override;
  void TearDown() override;

  // Installs the computer players' entry points (evaluation, decisions, discard).
  void InstallPlayers();
  // Seats 1 and 2 computer, 3 the kind given.
  void SetKinds(int kind3);
  // Sets the hands and the skat directly (10, 10, 10 and 2 cards).
  void SetHands(const TCardList& h1, const TCardList& h2, const TCardList& h3,
                const TCardList& skat);
  // Runs steps while the state is one of the given ones (at most limit).
  int StepWhile(std::initializer_list<TGameState> states, int limit = 200);
};

// Every card of the deck exactly once over the hands, the skat, the trick
// slots, the current trick and the piles.
void ExpectWholeDeck();

}  // namespace btest
