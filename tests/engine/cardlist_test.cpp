#include <gtest/gtest.h>

#include "engine/unitgame.h"

TEST(CardList, FillDeckIsValueMajor) {
  TStapel deck;
  FillDeck(deck);
  ASSERT_EQ(deck.List.Count, 32);
  EXPECT_EQ(deck.List.Cards[1], (TCard{1, 1}));
  EXPECT_EQ(deck.List.Cards[4], (TCard{1, 4}));
  EXPECT_EQ(deck.List.Cards[5], (TCard{2, 1}));
  EXPECT_EQ(deck.List.Cards[32], (TCard{8, 4}));
}
