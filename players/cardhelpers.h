// The vocabulary the computer players think in: the computer's own card
// order, selections and filters over card lists, neighbouring cards, what a
// seat cannot see, a dice roll on a profile percentage, and the sanity check
// that reports a broken card.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/typen.h"
#include "engine/unitgame.h"

// --- Comparisons -----------------------------------------------------------
// a outranks b in the computer's order: the trick rule in suit games and
// Grand, reversed ("stays below") in Null and Ramsch.
inline bool Outranks(const TCard& a, const TCard& b);
// The same, but the Buben keep Kreuz over Karo in Ramsch too.
inline bool Outranks2(const TCard& a, const TCard& b);
// below: the cards whose rank is smaller than that of wert; else greater.
int CountRanked(const TCardList& list, int wert, bool below);

// --- Selections (the list must not be empty; slot 1 is the start) ----------
void HighestCard(const TCardList& list, TCard& card);
void SmallestCard(const TCardList& list, TCard& card);
void LowestValueCard(const TCardList& list, TCard& card);
void MostPointsCard(const TCardList& list, TCard& card);
void PickAgainstCard(const TCardList& list, const TCard& ref, TCard& card);

// --- Filters (out is emptied, keeps its flags, cards in list order) --------
void WinningCards(const TCardList& list, const TCard& card, TCardList& out);
void LosingCards(const TCardList& list, const TCard& card, TCardList& out);
void CardsTakenBy(const TCardList& list, const TCard& card, TCardList& out);

// --- Neighbours, knowledge and chance --------------------------------------
void NextHigherCard(const TCard& card, TCard& next);
void NextLowerCard(const TCard& card, TCard& next);
void UnseenCards(int seat, const TCardList& a, const TCardList& b, TCardList& result);
bool OthersHoldCard(int seat, const TCard& card);
bool ProfileChance(int seat);

// --- Checks and traces -----------------------------------------------------
// Reports a card whose value or suit is out of range; a valid card costs
// one inline test, as this runs inside every comparison.
void ReportBrokenCard(const TCard& card, const char* tag);
inline void CheckCard(const TCard& card, const char* tag) {
  if (card.Wert >= 1 && card.Wert <= 8 && card.Farbe >= 1 && card.Farbe <= 4) return;
  ReportBrokenCard(card, tag);
}
inline void CheckCard(const TCard& card, const std::string& tag) { CheckCard(card, tag.c_str()); }
void ShowConstructError(const std::string& text);
void TraceLine(const std::string& text);

// The table frame drawn under the message of a broken card before the wait
// for a click (the engine's WaitForContinue); the program installs the
// view's frame, headless runs leave it empty.
struct TConstructErrorHooks {
  std::function<void()> RenderTableFrame;
};
extern TConstructErrorHooks ConstructErrorHooks;

// --- The computer's order, inline: it runs inside every choice -------------
namespace cardorder_detail {
inline bool IsDeckCard(const TCard& c) {
  return c.Wert >= 1 && c.Wert <= 8 && c.Farbe >= 1 && c.Farbe <= 4;
}
inline int Rank(const TCard& c) { return SkatTables.CardRank[c.Wert]; }

// The order for two cards of the deck: their rank slots lie inside the
// table, so they are read unchecked. The same decisions as Outranks below.
inline bool OutranksDeckCards(const TCard& a, const TCard& b, int gameType, bool keepKreuzFirst) {
  const auto& rank = SkatTables.CardRank.items;
  const bool ta = IsTrumpIn(a, gameType);
  const bool tb = IsTrumpIn(b, gameType);
  if (!ta) {
    if (tb || a.Farbe != b.Farbe) return false;
    return rank[a.Wert - 1] > rank[b.Wert - 1];
  }
  if (!tb) return true;
  if (a.Wert == b.Wert) {
    if (gameType == gtRamsch && !keepKreuzFirst) return a.Farbe > b.Farbe;
    return a.Farbe < b.Farbe;
  }
  if (b.Wert == WertBube && a.Wert != WertBube) return false;
  return rank[a.Wert - 1] > rank[b.Wert - 1] || a.Wert == WertBube;
}

// A broken card is reported (b first, then a) and compared the long way,
// which raises on a value outside the rank table.
[[gnu::cold, gnu::noinline]] bool OutranksReported(const TCard& a, const TCard& b, bool keepKreuzFirst);

// keepKreuzFirst keeps the Buben in the trick rule's order in Ramsch too.
inline bool Outranks(const TCard& a, const TCard& b, bool keepKreuzFirst) {
  const bool ta = IsTrumpIn(a, Game.GameType);
  const bool tb = IsTrumpIn(b, Game.GameType);
  if (!ta) {
    if (tb || a.Farbe != b.Farbe) return false;
    return Rank(a) > Rank(b);
  }
  if (!tb) return true;
  if (a.Wert == b.Wert) {
    if (Game.GameType == gtRamsch && !keepKreuzFirst) return a.Farbe > b.Farbe;
    return a.Farbe < b.Farbe;
  }
  if (b.Wert == WertBube && a.Wert != WertBube) return false;
  return Rank(a) > Rank(b) || a.Wert == WertBube;
}
}  // namespace cardorder_detail

inline bool Outranks(const TCard& a, const TCard& b) {
  if (cardorder_detail::IsDeckCard(a) && cardorder_detail::IsDeckCard(b))
    return cardorder_detail::OutranksDeckCards(a, b, Game.GameType, false);
  return cardorder_detail::OutranksReported(a, b, false);
}

inline bool Outranks2(const TCard& a, const TCard& b) {
  if (cardorder_detail::IsDeckCard(a) && cardorder_detail::IsDeckCard(b))
    return cardorder_detail::OutranksDeckCards(a, b, Game.GameType, true);
  return cardorder_detail::OutranksReported(a, b, true);
}

// Outranks as numbers, for a caller that weighs the same deck cards many
// times: for deck cards a and b of the game type, a outranks b exactly when
// OrderFloor(a) <= OrderKey(b) < OrderKey(a). The key is the card's suit
// code (SuitTrump above the four suits) over its place in that suit: the
// rank, or for a Bube its Farbe above every rank.
inline std::uint64_t OrderKey(const TCard& c, int gameType) {
  const std::uint64_t rank =
      static_cast<std::uint32_t>(SkatTables.CardRank.items[c.Wert - 1]) ^ 0x80000000u;
  if (!IsTrumpIn(c, gameType)) return std::uint64_t(c.Farbe) << 40 | rank;
  if (c.Wert != WertBube) return std::uint64_t(SuitTrump) << 40 | rank;
  const int place = gameType == gtRamsch ? c.Farbe : FarbeKaro - c.Farbe;
  return std::uint64_t(SuitTrump) << 40 | std::uint64_t(1) << 32 | std::uint64_t(place);
}
// A trump outranks every card below it; any other card only those of its suit.
inline std::uint64_t OrderFloor(const TCard& c, int gameType) {
  return IsTrumpIn(c, gameType) ? 0 : std::uint64_t(c.Farbe) << 40;
}

// --- The order on deck sets (one bit per card, numbered as DeckBit) ----------
// A list of deck cards as a set; false for a list holding anything else
// or a card twice, which a set cannot count.
inline bool ToDeckSet(const TCardList& list, std::uint32_t& set) {
  if (list.Count > MaxListCards) return false;
  std::uint32_t s = 0;
  for (int i = 0; i < list.Count; ++i) {
    const int bit = DeckBit(list.Cards.items[i]);
    if (bit < 0 || (s >> bit & 1u)) return false;
    s |= 1u << bit;
  }
  set = s;
  return true;
}

inline int CountDeckBits(std::uint32_t v) {
  v = v - ((v >> 1) & 0x55555555u);
  v = (v & 0x33333333u) + ((v >> 2) & 0x33333333u);
  return static_cast<int>((((v + (v >> 4)) & 0x0F0F0F0Fu) * 0x01010101u) >> 24);
}

// Suit games and Grand rank the cards of a suit by Wert, which is the
// order of their bits (the Buben, a higher Farbe lower, apart). Only then
// does BitsBelow give the order.
inline bool BitOrderHolds(int gameType) {
  if (!IsSuitGame(gameType) && gameType != gtGrand) return false;
  const auto& rank = SkatTables.CardRank.items;
  for (int w = 1; w < 8; ++w)
    if (!(rank[w - 1] < rank[w])) return false;
  return true;
}

// The deck cards a deck card outranks, where BitOrderHolds(gameType).
inline std::uint32_t BitsBelow(const TCard& c, int gameType) {
  const std::uint32_t trumps = TrumpBits(gameType);
  const int bit = DeckBit(c);
  const std::uint32_t lower = (1u << bit) - 1u;
  if (!(trumps >> bit & 1u)) return FarbeBits(c.Farbe) & ~trumps & lower;
  if (c.Wert != WertBube) return ~trumps | (trumps & ~kBubenBits & lower);
  return ~trumps | (trumps & ~kBubenBits) | (kBubenBits & ~((2u << bit) - 1u));
}

// The deck cards that outrank a deck card, where BitOrderHolds(gameType).
inline std::uint32_t BitsAbove(const TCard& c, int gameType) {
  const std::uint32_t trumps = TrumpBits(gameType);
  const int bit = DeckBit(c);
  const std::uint32_t higher = ~((2u << bit) - 1u);
  if (!(trumps >> bit & 1u)) return trumps | (FarbeBits(c.Farbe) & ~trumps & higher);
  if (c.Wert != WertBube) return kBubenBits | (trumps & ~kBubenBits & higher);
  return kBubenBits & ((1u << bit) - 1u);
}
