#include "engine/cardlist.h"

#include <array>
#include <bit>

#include "engine/rules.h"
#include "engine/unitgame.h"

CheckedArray<double, 1, 8> SortKeys;

// --- Single cards and whole lists -------------------------------------------

void MakeCard(int wert, int farbe, TCard& card) { card = TCard{wert, farbe}; }

void SwapCards(TCard& a, TCard& b) {
  TCard t = a;
  a = b;
  b = t;
}

void ClearCardList(TCardList& list) {
  list.Count = 0;
  list.Voids.fill(false);
  for (auto& row : list.Inferred) row.fill(false);
}

void FillDeck(TStapel& deck) {
  int i = 0;
  for (int w = 1; w <= 8; ++w)
    for (int f = 1; f <= 4; ++f) deck.List.Cards[++i] = TCard{w, f};
  deck.List.Count = 32;
}

void DeckHook(TStapel&) {}

void ResetPlayerRound(TSpieler& seat) {
  seat.BubbleText.clear();
  seat.BubbleActive = false;
}

// --- Adding and removing ------------------------------------------------------

void PopCard(TCardList& list, TCard& card) {
  card = list.Cards[list.Count];  // an empty list raises here
  --list.Count;
}

void DeleteCardAt(TCardList& list, int index, TCard& card) {
  // Checked against the filled slots: taking a slot above Count would leave
  // a negative or wrong count.
  CheckRange(index, 1, list.Count);
  card = list.Cards[index];
  for (int i = index; i < list.Count; ++i) list.Cards[i] = list.Cards[i + 1];
  --list.Count;
}

namespace {
// Keeps the cards for which keep() holds, in order; flags stay.
template <class Pred>
void Filter(TCardList& list, Pred keep) {
  // A count beyond the slots is a broken list: raised before anything moves.
  if (list.Count > MaxListCards) RaiseRangeError(MaxListCards + 1, 1, MaxListCards);
  TCard* cards = list.Cards.items.data();
  int n = 0;
  for (int i = 0; i < list.Count; ++i) {
    const TCard c = cards[i];
    cards[n] = c;  // kept or overwritten by the next kept card
    n += keep(c) ? 1 : 0;
  }
  list.Count = n;
}

int CurrentGameType() { return Game.GameType; }
}  // namespace

void RemoveCard(TCardList& list, TCard card) {
  Filter(list, [&](TCard c) { return !(c == card); });
}

void RemoveValue(TCardList& list, int wert) {
  Filter(list, [&](TCard c) { return c.Wert != wert; });
}

void RemoveSuitIn(TCardList& list, int suit, int gameType) {
  const SuitCodeTest in(suit, gameType);
  Filter(list, [&](TCard c) { return !in(c); });
}

void KeepSuitIn(TCardList& list, int suit, int gameType) {
  Filter(list, SuitCodeTest(suit, gameType));
}

void RemoveSuit(TCardList& list, int suit) { RemoveSuitIn(list, suit, CurrentGameType()); }

void KeepSuit(TCardList& list, int suit) { KeepSuitIn(list, suit, CurrentGameType()); }

void CopySuit(const TCardList& list, int suit, TCardList& result) {
  CopySuitIn(list, suit, CurrentGameType(), result);
}

void CopySuitIn(const TCardList& list, int suit, int gameType, TCardList& result) {
  if (&result == &list) {
    KeepSuitIn(result, suit, gameType);
    return;
  }
  // The list's fields and flags, and of its cards only the suit's: one pass.
  if (list.Count > MaxListCards) RaiseRangeError(MaxListCards + 1, 1, MaxListCards);
  static_cast<TCardListFields&>(result) = list;
  const SuitCodeTest in(suit, gameType);
  const TCard* from = list.Cards.items.data();
  TCard* to = result.Cards.items.data();
  int n = 0;
  for (int i = 0; i < list.Count; ++i) {
    const TCard c = from[i];
    to[n] = c;
    n += in(c) ? 1 : 0;
  }
  result.Count = n;
}

void AddAllCards(TCardList& dst, const TCardList& src) {
  // src may be dst: the count is taken before the first card goes in.
  const int n = src.Count;
  for (int i = 1; i <= n; ++i) AddCard(dst, src.Cards[i]);
}

void MergeLists(const TCardList& a, const TCardList& b, TCardList& c) {
  if (&c == &b && &b != &a) {
    const TCardList rest = b;
    c = a;
    AddAllCards(c, rest);
    return;
  }
  const int n = b.Count;  // b may be c
  c = a;
  for (int i = 1; i <= n; ++i) AddCard(c, b.Cards[i]);
}

void SplitTrumps(TCardList hand, int mode, const std::string& suitText,
                 bool takeSelected, TCardList& result) {
  TCardList selected;  // starts empty, flags clear
  TCardList rest = hand;
  int suit = 0;
  if (mode == 0) {
    // The suit number as text; anything unreadable selects nothing.
    try {
      suit = std::stoi(suitText);
    } catch (...) {
      suit = 0;
    }
  }
  for (int i = 1; i <= hand.Count; ++i) {
    TCard c = hand.Cards[i];
    bool pick = (mode == 0 && suit != 0 && c.Farbe == suit) || (mode == 2 && IsTrumpIn(c, CurrentGameType()));
    if (pick) {
      AddCard(selected, c);
      RemoveCard(rest, c);
    }
  }
  result = takeSelected ? selected : rest;
}

// --- Queries --------------------------------------------------------------------

bool HasValue(const TCardList& list, int wert) { return CountValue(list, wert) > 0; }

int CountValue(const TCardList& list, int wert) {
  int n = 0;
  for (int i = 1; i <= list.Count; ++i)
    if (list.Cards[i].Wert == wert) ++n;
  return n;
}

int CountSuitIn(const TCardList& list, int suit, int gameType) {
  int n = 0;
  if (suit == SuitTrump) {
    const SuitCodeTest trump(SuitTrump, gameType);
    for (int i = 1; i <= list.Count; ++i) n += trump(list.Cards[i]) ? 1 : 0;
  } else {
    for (int i = 1; i <= list.Count; ++i) n += list.Cards[i].Farbe == suit ? 1 : 0;
  }
  return n;
}

int CountSuitPlainIn(const TCardList& list, int suit, int gameType) {
  const SuitCodeTest in(suit, gameType);
  int n = 0;
  for (int i = 1; i <= list.Count; ++i) n += in(list.Cards[i]) ? 1 : 0;
  return n;
}

int CountSuit(const TCardList& list, int suit) {
  return CountSuitIn(list, suit, CurrentGameType());
}

int CountSuitPlain(const TCardList& list, int suit) {
  return CountSuitPlainIn(list, suit, CurrentGameType());
}

// --- Order and chance -----------------------------------------------------------

void SetSortKeys(int gameType) {
  for (int w = 1; w <= 8; ++w) SortKeys[w] = w;
  if (gameType == gtNull)
    SortKeys[Wert10] = 3.5;
  else
    SortKeys[WertBube] = 9.0;
}

namespace {
// One bubble sort: up to Count - 1 passes over the adjacent pairs,
// exchanging a pair only when swap(first, second) holds, so equal cards keep
// their order. A pass that exchanges nothing leaves the list as it was, and
// so would every pass after it: the sort stops there.
template <class Pred>
void BubblePasses(TCardList& list, Pred swap) {
  for (int pass = 1; pass < list.Count; ++pass) {
    bool swapped = false;
    for (int i = 1; i < list.Count; ++i)
      if (swap(list.Cards[i], list.Cards[i + 1])) {
        SwapCards(list.Cards[i], list.Cards[i + 1]);
        swapped = true;
      }
    if (!swapped) break;
  }
}

void SortByKeyDescending(TCardList& list) {
  BubblePasses(list, [](TCard a, TCard b) { return SortKeys[a.Wert] < SortKeys[b.Wert]; });
}
}  // namespace

namespace {
// When the sort keys are those every game but Null sorts with (the Bube
// highest, all different), or the sort is for Null (its own keys), the
// passes of SortHand end in one order that does not depend on the order they
// start from: Buben by suit, then (in a suit game) the other trumps, then the
// other cards by suit, each run by key, highest first; in Null by suit, each
// suit by the Null keys. This places every card at once; the passes remain
// for anything else (keys as another caller left them, cards outside the
// deck).
bool PlainSortApplies(const TCardList& list, int gameType) {
  for (int i = 0; i < list.Count; ++i) {
    const TCard c = list.Cards.items[i];
    if (c.Wert < 1 || c.Wert > 8 || c.Farbe < 1 || c.Farbe > 4) return false;
  }
  if (gameType == gtNull) return true;
  static const double kGrandKeys[8] = {1, 2, 3, 9, 5, 6, 7, 8};
  for (int w = 1; w <= 8; ++w)
    if (SortKeys.items[w - 1] != kGrandKeys[w - 1]) return false;
  return true;
}

// The display position 0..31 of every card of the deck, by DeckBit, for one
// kind of game (0 Grand and the others without a trump suit, 1..4 the suit
// games, 5 Null), and the card at each position.
struct DisplayOrder {
  int position[32];
  TCard card[32];
};

const DisplayOrder& DisplayOrderOf(int kind) {
  static const auto orders = [] {
    std::array<DisplayOrder, 6> o{};
    // Twice the key, highest first: the Null 10 (3.5) stays a whole number.
    static const int kGrandOrder[9] = {0, 18, 16, 14, 2, 10, 8, 6, 4};
    static const int kNullOrder[9] = {0, 18, 16, 14, 12, 10, 8, 13, 4};
    for (int k = 0; k < 6; ++k) {
      int place[32];
      for (int w = 1; w <= 8; ++w)
        for (int f = 1; f <= 4; ++f) {
          const int run = k == 5 ? 0 : w == WertBube ? 0 : f == k ? 1 : 2;
          place[DeckBit(TCard{w, f})] =
              run * 100 + f * 20 + (k == 5 ? kNullOrder[w] : kGrandOrder[w]);
        }
      for (int b = 0; b < 32; ++b) {
        int rank = 0;
        for (int x = 0; x < 32; ++x) rank += place[x] < place[b] ? 1 : 0;
        o[k].position[b] = rank;
        o[k].card[rank] = TCard{b / 4 + 1, b % 4 + 1};
      }
    }
    return o;
  }();
  return orders[kind];
}

void PlainSort(TCardList& list, int gameType) {
  const DisplayOrder& order =
      DisplayOrderOf(gameType == gtNull ? 5 : IsSuitGame(gameType) ? gameType : 0);
  // Every card has its own position: one bit each, read back in order. A
  // card twice in the list (never in a hand) is counted instead.
  std::uint32_t at = 0;
  bool twice = false;
  for (int i = 0; i < list.Count; ++i) {
    const int p = order.position[DeckBit(list.Cards.items[i])];
    twice = twice || ((at >> p) & 1u) != 0;
    at |= 1u << p;
  }
  TCard* cards = list.Cards.items.data();
  int n = 0;
  if (!twice) {
    for (; at != 0; at &= at - 1) cards[n++] = order.card[std::countr_zero(at)];
  } else {
    int count[32] = {};
    for (int i = 0; i < list.Count; ++i) ++count[order.position[DeckBit(cards[i])]];
    for (int p = 0; p < 32; ++p)
      for (int k = 0; k < count[p]; ++k) cards[n++] = order.card[p];
  }
  if (gameType == gtNull) SetSortKeys(gtGrand);
}
}  // namespace

bool SortsToOneOrder(const TCardList& list, int gameType) {
  return list.Count <= MaxListCards && PlainSortApplies(list, gameType);
}

void SortHand(TCardList& list, int gameType) {
  if (list.Count > MaxListCards) RaiseRangeError(MaxListCards + 1, 1, MaxListCards);
  if (PlainSortApplies(list, gameType)) {
    PlainSort(list, gameType);
    return;
  }
  SortByKeyDescending(list);
  if (gameType == gtNull) {
    SetSortKeys(gtNull);
    SortByKeyDescending(list);
    BubblePasses(list, [](TCard a, TCard b) { return a.Farbe > b.Farbe; });
    SetSortKeys(gtGrand);
  } else {
    BubblePasses(list, [](TCard a, TCard b) {
      if (a.Wert == WertBube && b.Wert != WertBube) return false;
      return a.Farbe > b.Farbe;
    });
  }
  if (IsSuitGame(gameType)) {
    BubblePasses(list, [gameType](TCard a, TCard b) {
      return b.Farbe == gameType && a.Farbe != gameType && a.Wert != WertBube;
    });
  }
}

int RandomCardIndex(double x, int n) {
  int i = static_cast<int>(Round(x * (n - 0.1) + 0.5));
  return i < 1 ? 1 : i;
}

void DrawRandomCard(TCardList& list, TCard& card) {
  if (list.Count < 1) {
    card = TCard{0, 0};
    return;
  }
  DeleteCardAt(list, RandomCardIndex(Random(), list.Count), card);
}

void DrawShuffleNumbers(int n) {
  for (int k = 0; k < n; ++k) Random();
}

void ShuffleCards(TCardList& list) {
  // The same draws as DrawRandomCard from a copy of the list, on the cards
  // alone: this runs for every card a computer seat plays.
  const int n = list.Count;
  TCardSlots slots;  // unwritten: only the first n are used
  TCard* work = slots.items.data();
  for (int i = 0; i < n; ++i) work[i] = list.Cards[i + 1];
  if (n <= 32) {
    // The slots of the cards not drawn yet, in order, one byte each in four
    // words: a drawn slot is closed up by shifting bytes, not cards.
    std::uint64_t order[5] = {0x0706050403020100ull, 0x0F0E0D0C0B0A0908ull,
                              0x1716151413121110ull, 0x1F1E1D1C1B1A1918ull, 0};
    for (int k = 1; k <= n; ++k) {
      const int left = n - k + 1;
      const int slot = RandomCardIndex(Random(), left);
      CheckRange(slot, 1, left);
      const int word = (slot - 1) >> 3;
      const int shift = ((slot - 1) & 7) * 8;
      list.Cards.items[k - 1] = work[(order[word] >> shift) & 0xFF];
      const std::uint64_t below = (std::uint64_t{1} << shift) - 1;
      order[word] = (order[word] & below) | ((order[word] >> 8) & ~below) | (order[word + 1] << 56);
      const int words = (left + 7) >> 3;
      for (int i = word + 1; i < words; ++i) order[i] = (order[i] >> 8) | (order[i + 1] << 56);
    }
    return;
  }
  int left = n;
  for (int k = 1; k <= n; ++k) {
    const int slot = RandomCardIndex(Random(), left);
    CheckRange(slot, 1, left);
    list.Cards[k] = work[slot - 1];
    for (int i = slot; i < left; ++i) work[i - 1] = work[i];
    --left;
  }
}
