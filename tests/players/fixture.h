// Shared set-up of the computer-player tests: the engine's tables built in a
// private data folder, and short card names.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>

#include "engine/unitgame.h"

namespace ptest {

// Card by value and suit code.
inline TCard C(int wert, int farbe) { return TCard{wert, farbe}; }

inline TCardList List(std::initializer_list<TCard> cards) {
  TCardList l;
  for (const TCard& c : cards) AddCard(l, c);
  return l;
}

// Game type and rank tables as the engine sets them at a declaration.
inline void SetGame(int gameType) {
  Game.GameType = gameType;
  SetRankTables(gameType);
}

// Builds the tables once per test in a folder of its own.
class Tables : public ::testing::Test {
protected:
  std::filesystem::path dir;
  void SetUp() override;
  void TearDown() override;
};

}  // namespace ptest
