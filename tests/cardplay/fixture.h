// Shared set-up of the card-play tests: deals laid out trick by trick, a
// scripted card driver, and the engine's tables in a private data folder.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/unitgame.h"

namespace ctest {

// "Bk" = Kreuz Bube: value 7 8 9 B D K Z(10) A, suit k p h d.
TCard C(const std::string& token);
// Blank-separated cards.
TCardList L(const std::string& cards);

// A deal given by its tricks: tricks[k] holds the cards of seats 1, 2, 3 in
// trick k (in seat order, whoever leads), skat the two cards that lie in
// the skat during play. The hands are what the seats play.
struct ScriptedDeal {
  std::vector<std::string> tricks;
  std::string skat;
  int gameType = gtKreuz;
  int declarer = 1;
  int vorhand = 1;  // leads the first trick
  int bid = 18;
  bool hand = false;
  TAnnounceLevel level = alNormal;
};

// What the outside world saw while the deal was played.
struct Seen {
  std::vector<std::string> okBoxes;
  std::vector<std::pair<int, int>> remarks;  // seat, category
  int illegalCards = 0;                      // scripted cards the rules refused
  std::string sheetResult, sheetValue;
  int kontraRounds = 0;
};

class CardPlayTest : public ::testing::Test {
protected:
  std::filesystem::path dir;
  Seen seen;
  std::array<std::array<TCard, 4>, 11> script{};  // [trick][seat]
  bool scripted = false;

  void SetUp() override;
  void TearDown() override;

  // Sets up the deal for trick play and installs the scripted driver.
  void Lay(const ScriptedDeal& deal);
  // Runs game steps until the score sheet (or a step limit).
  void PlayOut(int maxSteps = 200);
  // Lay, then PlayOut.
  void Play(const ScriptedDeal& deal) {
    Lay(deal);
    PlayOut();
  }
};

// The profile values of a strength (1..3) from the shipped profile.
void LoadProfile(int seat, int strength);

}  // namespace ctest
