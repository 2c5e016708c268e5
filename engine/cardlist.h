// The card-list operations the engine and the computer players are written
// in. Input lists are taken by value: an operation reads copies made at the
// call, so its output may be one of its inputs. A seat (TSpieler) is a card
// list and can be passed wherever a list is read; operations that write a
// list take the list part of the seat.
#pragma once

#include <string>

#include "engine/rules.h"
#include "engine/typen.h"
#include "platform/rtl.h"

// One sort key per TCard.Wert; read by SortHand. All 0 before SetSortKeys.
extern CheckedArray<double, 1, 8> SortKeys;

// --- Single cards and whole lists -----------------------------------------
void MakeCard(int wert, int farbe, TCard& card);
inline TCard MakeCard(int wert, int farbe) { return TCard{wert, farbe}; }
void SwapCards(TCard& a, TCard& b);
// Count 0, every void and inferred flag cleared; cards and evaluation stay.
void ClearCardList(TCardList& list);
// The 32 cards value-major: 7 Kreuz, 7 Pik, 7 Herz, 7 Karo, 8 Kreuz ... As Karo.
void FillDeck(TStapel& deck);
// Called after every FillDeck of a deal; changes nothing.
void DeckHook(TStapel& deck);
// Clears the seat's first bubble line and its flag (start of a deal).
void ResetPlayerRound(TSpieler& seat);

// Whether a card belongs to the suit code in the sense of the suit filters:
// suit 1..4 the non-trump cards of that suit, SuitTrump the trumps.
inline bool CardInSuitCode(TCard c, int suit, int gameType) {
  if (suit == SuitTrump) return IsTrumpIn(c, gameType);
  return c.Farbe == suit && !IsTrumpIn(c, gameType);
}

// CardInSuitCode for many cards of one suit code: the cards of the deck are
// looked up in the suit code's bits.
struct SuitCodeTest {
  int suit, gameType;
  std::uint32_t bits;
  SuitCodeTest(int s, int g) : suit(s), gameType(g), bits(SuitCodeBits(s, g)) {}
  bool operator()(TCard c) const {
    const int b = DeckBit(c);
    return b >= 0 ? ((bits >> b) & 1u) != 0 : CardInSuitCode(c, suit, gameType);
  }
};

// --- Adding and removing --------------------------------------------------
inline void AddCard(TCardList& list, TCard card) {  // full list: ERangeError
  list.Cards[list.Count + 1] = card;  // a full list raises here, Count unchanged
  ++list.Count;
}
void PopCard(TCardList& list, TCard& card);                // empty list: ERangeError
void DeleteCardAt(TCardList& list, int index, TCard& card);  // index 1..Count
void RemoveCard(TCardList& list, TCard card);
void RemoveValue(TCardList& list, int wert);
// Suit 1..4: the non-trump cards of that suit; SuitTrump: every trump.
void RemoveSuit(TCardList& list, int suit);
void KeepSuit(TCardList& list, int suit);
// The same filters for an explicit game type instead of the current game.
void RemoveSuitIn(TCardList& list, int suit, int gameType);
void KeepSuitIn(TCardList& list, int suit, int gameType);
void CopySuit(const TCardList& list, int suit, TCardList& result);
// CopySuit for an explicit game type.
void CopySuitIn(const TCardList& list, int suit, int gameType, TCardList& result);
void AddAllCards(TCardList& dst, const TCardList& src);
void MergeLists(const TCardList& a, const TCardList& b, TCardList& c);
// Mode 0: cards whose Farbe is the number in suitText (trumps included);
// mode 2: the trumps; other modes: nothing. result := the selected cards
// when takeSelected, else the rest of the hand.
void SplitTrumps(TCardList hand, int mode, const std::string& suitText,
                 bool takeSelected, TCardList& result);

// --- Queries --------------------------------------------------------------
// Last matching slot, 0 none. Inline: the players ask it for nearly every
// card they weigh.
inline int IndexOfCard(const TCardList& list, TCard card) {
  if (list.Count > MaxListCards) RaiseRangeError(MaxListCards + 1, 1, MaxListCards);
  const TCard* cards = list.Cards.items.data();
  for (int i = list.Count; i >= 1; --i)
    if (cards[i - 1].Wert == card.Wert && cards[i - 1].Farbe == card.Farbe) return i;
  return 0;
}
inline bool HasCard(const TCardList& list, TCard card) { return IndexOfCard(list, card) != 0; }
bool HasValue(const TCardList& list, int wert);
int CountValue(const TCardList& list, int wert);
// Cards of the Farbe, trumps included; SuitTrump: the trumps.
int CountSuit(const TCardList& list, int suit);
// Non-trump cards of the suit; SuitTrump: the trumps.
int CountSuitPlain(const TCardList& list, int suit);
int CountSuitIn(const TCardList& list, int suit, int gameType);
int CountSuitPlainIn(const TCardList& list, int suit, int gameType);

// --- Order and chance -----------------------------------------------------
void SetSortKeys(int gameType);
void SortHand(TCardList& list, int gameType);
// Removes and returns a card at a random index; an empty list yields (0, 0).
void DrawRandomCard(TCardList& list, TCard& card);
// The slot DrawRandomCard takes for the random number x in [0, 1) and n cards.
int RandomCardIndex(double x, int n);
void ShuffleCards(TCardList& list);
// The random draws ShuffleCards makes for a list of n cards, without a list.
void DrawShuffleNumbers(int n);
// Whether SortHand puts the list in an order that does not depend on the
// order of its cards (the sort keys as every game sets them, cards of the deck).
bool SortsToOneOrder(const TCardList& list, int gameType);
