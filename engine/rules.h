// The rules of Skat as the engine and the computer players apply them, and
// the fixed tables behind them. The rule routines come in a pure form that
// takes the game type (and the trick) as arguments, and in the game's own
// form that reads the current game (Game.GameType, TrickCards,
// CurrentTrick); the latter are thin wrappers over the former.
#pragma once

#include <cstdio>
#include <string>

#include "engine/typen.h"
#include "platform/rtl.h"

extern TSkatTables SkatTables;
// Base value by game type: 12, 11, 10, 9 for the suits, 23 Null, 24 (or 20) Grand.
extern CheckedArray<std::int32_t, 1, 20> GameBaseValues;
extern CheckedArray<std::string, 0, 30> GameNames;
extern CheckedArray<std::string, 1, 30> ValueNames;
extern CheckedArray<std::string, 0, 19> DoublingNames;
extern CheckedArray<std::string, 0, 5> LevelNames;

// The decision and sync log DataDir/protokoll.txt, emptied at every start
// and open until shutdown (null while closed).
extern std::FILE* ProtocolFile;
void OpenProtocolFile(const std::string& path);  // raises on failure
void CloseProtocolFile();
// Writes raw bytes to the protocol file (nothing while it is closed).
void WriteProtocol(const std::string& bytes);

// Builds every table and creates DataDir/protokoll.txt.
void InitGameTables();
// Bid table, BidCount, NextBid := 0, GameBaseValues[11] := grandBase.
void BuildBidTable(int grandBase);
// CardRank for the game type, then SetSortKeys with it.
void SetRankTables(int gameType);

// --- Pure rules -------------------------------------------------------------
// Inline: every comparison of the computer players asks it.
inline bool IsTrumpIn(TCard card, int gameType) {
  if (gameType >= gtKreuz && gameType <= gtKaro)
    return card.Wert == WertBube || card.Farbe == gameType;
  if (gameType == gtGrand || gameType == gtRamsch) return card.Wert == WertBube;
  return false;
}
// The cards of the deck as bits of one word, bit (Wert - 1) * 4 + (Farbe - 1),
// so that the suit filters test a card with one shift; -1 for anything
// that is not a card of the deck (those take the long way).
inline int DeckBit(TCard c) {
  const unsigned w = static_cast<unsigned>(c.Wert) - 1, f = static_cast<unsigned>(c.Farbe) - 1;
  return w < 8 && f < 4 ? static_cast<int>(w * 4 + f) : -1;
}
inline constexpr std::uint32_t kBubenBits = 0xF000u;
inline constexpr std::uint32_t FarbeBits(int farbe) { return 0x11111111u << (farbe - 1); }
// The trumps of the game type among the cards of the deck.
inline std::uint32_t TrumpBits(int gameType) {
  if (gameType >= gtKreuz && gameType <= gtKaro) return kBubenBits | FarbeBits(gameType);
  if (gameType == gtGrand || gameType == gtRamsch) return kBubenBits;
  return 0;
}
// Suit 1..4: the cards of that suit that are not trumps; SuitTrump: the trumps.
inline std::uint32_t SuitCodeBits(int suit, int gameType) {
  if (suit == SuitTrump) return TrumpBits(gameType);
  if (suit >= 1 && suit <= 4) return FarbeBits(suit) & ~TrumpBits(gameType);
  return 0;
}

// Card a, played after card b, takes it.
inline bool TakesIn(TCard a, TCard b, int gameType) {
  if (IsTrumpIn(a, gameType)) {
    if (!IsTrumpIn(b, gameType)) return true;
    if (a.Wert == b.Wert) return a.Farbe < b.Farbe;
    if (b.Wert == WertBube) return false;
    return a.Wert > b.Wert || a.Wert == WertBube;
  }
  if (IsTrumpIn(b, gameType) || a.Farbe != b.Farbe) return false;
  if (gameType == gtNull) {
    // In Null the 10 ranks between the 9 and the Bube.
    auto rank = [](int w) { return w == Wert10 ? 3.5 : static_cast<double>(w); };
    return rank(a.Wert) > rank(b.Wert);
  }
  return a.Wert > b.Wert;
}
// The seat whose card wins a trick; trickBySeat holds the cards by seat in
// slots 1..3, firstSeat led it.
int TrickWinnerIn(const TCardList& trickBySeat, int firstSeat, int gameType);
// The cards of hand that may be played on a trick led with `led` (Wert 0:
// nothing led yet).
void PlayableCardsIn(const TCardList& hand, TCard led, int gameType, TCardList& legal);
// Whether `card` is one of PlayableCardsIn(hand, led, gameType), without
// making the list.
bool IsPlayableIn(const TCardList& hand, TCard card, TCard led, int gameType);
// The cards that follow the led card; empty when none; the whole hand when
// nothing is led.
void FollowingCardsIn(TCardList hand, TCard led, int gameType, TCardList& list);
int CountMatadors(const TCardList& hand, bool& with, int gameType);
int GameMultiplierIn(const TCardList& hand, int gameType, bool isHand, TAnnounceLevel level);
int HandPoints(const TCardList& list);
int PointSum(const TCardList& list);

// --- The game's forms (current game, current trick) --------------------------
// The card that led the current trick; no card (Wert 0) before the lead.
TCard LedCard();
// IsTrump, IsNullOrRamsch and Takes are inline in engine/unitgame.h.
int TrickWinner(int firstSeat);                        // over TrickCards
int TrickWinner(const TCardList& trick, int firstSeat);  // over a trick by seat
void PlayableCards(TCardList hand, TCardList& legal);
void SeatPlayableCards(int seat, TCardList& legal);
void SeatFollowingCards(int seat, TCardList& list);
// With GameRecord's game type, Hand and announcement level.
int GameMultiplier(const TCardList& hand);
