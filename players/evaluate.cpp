#include "players/evaluate.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

#include "engine/unitgame.h"
#include "players/cardhelpers.h"
#include "players/cardset.h"
#include "players/rulefiles.h"
#include "shell/options.h"

namespace {

const std::string kBubenFile = std::string("buben.") + DataFileExt;
const std::string kKartenFile = std::string("karten.") + DataFileExt;
const std::string kKartenfFile = std::string("kartenf.") + DataFileExt;

// The evaluation reads the four hands in one of two forms. A proper deal
// (every card valid, none twice) is read as card sets, where each count and
// test is a bit operation. Anything else is read as the card lists
// themselves, so that a broken card is reported where it is compared and a
// repeated card counts twice, as everywhere else in the game. The steps
// further down are written once for both forms.

// --- The card-list form ---------------------------------------------------

int Buben(const TCardList& l) { return CountValue(l, WertBube); }
int Asse(const TCardList& l) { return CountValue(l, WertAs); }
int Zehnen(const TCardList& l) { return CountValue(l, Wert10); }
int PointsOf(const TCardList& l) { return PointSum(l); }
// The cards of the Farbe, the current game's trumps of it included.
int CountFarbe(const TCardList& l, int farbe) { return CountSuit(l, farbe); }
bool Holds(const TCardList& l, const TCard& c) { return HasCard(l, c); }
int MultiplierOf(const TCardList& l) { return GameMultiplier(l); }
int RuleScore(const std::string& file, const TCardList& l, int suit, int tableNo) {
  return RuleFileScore(file, l, suit, tableNo);
}
void RuleScoresBySuit(const std::string& file, const TCardList& l, int tableNo,
                      int (&bySuit)[5]) {
  bySuit[0] = 0;
  for (int s = 1; s <= 4; ++s) bySuit[s] = RuleFileScore(file, l, s, tableNo);
}

TCardList Merged(const TCardList& a, const TCardList& b) {
  TCardList out;
  MergeLists(a, b, out);
  return out;
}

int CountPlainOfFarbe(const TCardList& l, int farbe) {
  int n = 0;
  for (int i = 1; i <= l.Count; ++i)
    if (l.Cards[i].Farbe == farbe && l.Cards[i].Wert != WertBube) ++n;
  return n;
}

// The lowest Wert of the Farbe; 0 when there is none.
int LowestWert(const TCardList& l, int farbe) {
  bool found = false;
  int low = 0;
  for (int i = 1; i <= l.Count; ++i) {
    const TCard& c = l.Cards[i];
    if (c.Farbe != farbe || (found && c.Wert >= low)) continue;
    found = true;
    low = c.Wert;
  }
  return low;
}

// The cards of one Farbe, whatever the game.
TCardList CardsOfFarbe(const TCardList& l, int farbe) {
  TCardList out;
  for (int i = 1; i <= l.Count; ++i)
    if (l.Cards[i].Farbe == farbe) AddCard(out, l.Cards[i]);
  return out;
}

TCardList NonBubenOfFarbe(const TCardList& l, int farbe) {
  TCardList out;
  for (int i = 1; i <= l.Count; ++i)
    if (l.Cards[i].Farbe == farbe && l.Cards[i].Wert != WertBube) AddCard(out, l.Cards[i]);
  return out;
}

// The number of WinningCards, counted without building the list.
int CountWinning(const TCardList& list, const TCard& card) {
  CheckCard(card, "winhand.kar");
  int n = 0;
  for (int i = 1; i <= list.Count; ++i)
    if (Outranks(list.Cards[i], card)) ++n;
  return n;
}

// A trump's power in the computer's order: one trump outranks another
// exactly when its power is greater. The Buben stand above every other
// trump, Kreuz first (Karo first in Ramsch); the rest by rank.
int TrumpPower(const TCard& t) {
  CheckCard(t, "winhand.kar");
  if (t.Wert != WertBube) return cardorder_detail::Rank(t);
  return 1000 + (Game.GameType == gtRamsch ? t.Farbe : 5 - t.Farbe);
}

// The powers of a list's trumps; returns how many.
int TrumpPowers(const TCardList& l, int* out) {
  int n = 0;
  for (int i = 1; i <= l.Count; ++i)
    if (IsTrumpIn(l.Cards[i], Game.GameType)) out[n++] = TrumpPower(l.Cards[i]);
  return n;
}

// How many pairs (a from as, b from bs) have a outranking b.
int CountOutranking(const int* as, int na, const int* bs, int nb) {
  int n = 0;
  for (int i = 0; i < na; ++i)
    for (int j = 0; j < nb; ++j) n += as[i] > bs[j];
  return n;
}

// The trump duel of the current game: does either opponent hold more power
// over the hand's trumps than the hand holds over both opponents' trumps?
bool LosesTrumpDuel(const TCardList& hand, const TCardList& o1, const TCardList& o2) {
  int h[MaxListCards], p1[MaxListCards], p2[MaxListCards];
  const int nh = TrumpPowers(hand, h);
  const int n1 = TrumpPowers(o1, p1);
  const int n2 = TrumpPowers(o2, p2);
  const int a1 = CountOutranking(p1, n1, h, nh);
  const int a2 = CountOutranking(p2, n2, h, nh);
  const int d = CountOutranking(h, nh, p1, n1) + CountOutranking(h, nh, p2, n2);
  return a1 > d || a2 > d;
}

static const int kTopWanted[4] = {0, WertAs, Wert10, WertKoenig};
static const int kTopCost[4] = {0, 2, 2, 1};

// The losers of a Hand game in one Farbe in Grand terms: of the hand's own
// cards of it (no Buben), as many as the longer opponent holds, up to three,
// must be As, 10 and König from the top.
int TopCardLosers(const TCardList& hand, const TCardList& o1, const TCardList& o2, int s) {
  int losers = 0;
  TCardList own = NonBubenOfFarbe(hand, s);
  int longest = std::max(CountPlainOfFarbe(o1, s), CountPlainOfFarbe(o2, s));
  int k = std::min(own.Count, longest);
  for (int j = 1; j <= k && j <= 3; ++j) {
    TCard top;
    HighestCard(own, top);
    if (own.Count > 0 && top.Wert == kTopWanted[j])
      RemoveCard(own, top);
    else
      losers += kTopCost[j];
  }
  return losers;
}

static const int kGuardRun[4] = {WertAs, Wert10, WertKoenig, WertDame};

// Plain cards of the hand the opponents could take, weighed by how few of
// As, 10, König and Dame stand above them (the current game is Grand).
int UnguardedCards(const TCardList& hand, const TCardList& o1, const TCardList& o2) {
  TCardList others;
  MergeLists(o1, o2, others);
  RemoveSuit(others, SuitTrump);
  int unguarded = 0;
  for (int i = 1; i <= hand.Count; ++i) {
    const TCard& c = hand.Cards[i];
    if (IsTrump(c)) continue;
    int b = 0;
    while (b < 4 && HasCard(hand, TCard{kGuardRun[b], c.Farbe})) ++b;
    int w = CountWinning(others, c);
    if (w > b) {
      if (b < 3) unguarded += w - b;
      if (b == 0) unguarded += 5;
      if (b == 1) unguarded += 3;
    }
  }
  return unguarded;
}

int CountBeatableIn(const TCardList& hand, const TCardList& oppA, const TCardList& oppB,
                    TCard& first, TCard& second) {
  return CountBeatable(hand, oppA, oppB, first, second);
}

// --- The card-set form ----------------------------------------------------

int Buben(const TCardSet& h) { return h.CountWert(WertBube); }
int Asse(const TCardSet& h) { return h.CountWert(WertAs); }
int Zehnen(const TCardSet& h) { return h.CountWert(Wert10); }
int CountFarbe(const TCardSet& h, int farbe) { return CountBits8(h.Farbe(farbe)); }
int CountPlainOfFarbe(const TCardSet& h, int farbe) { return CountBits8(h.PlainFarbe(farbe)); }
bool Holds(const TCardSet& h, const TCard& c) { return h.Has(c.Wert, c.Farbe); }
TCardSet Merged(const TCardSet& a, const TCardSet& b) { return TCardSet{a.Bits | b.Bits}; }
int RuleScore(const std::string& file, const TCardSet& h, int suit, int tableNo) {
  return ScoreRuleTable(LoadedRuleTable(file, tableNo), h, suit);
}
void RuleScoresBySuit(const std::string& file, const TCardSet& h, int tableNo,
                      int (&bySuit)[5]) {
  ScoreRuleTableBySuit(LoadedRuleTable(file, tableNo), h, bySuit);
}

int PointsOf(const TCardSet& h) {
  int sum = 0;
  for (std::uint32_t b = h.Bits; b != 0; b &= b - 1)
    sum += SkatTables.CardPoints[(std::countr_zero(b) & 7) + 1];
  return sum;
}

int LowestWert(const TCardSet& h, int farbe) {
  const std::uint32_t f = h.Farbe(farbe);
  return f == 0 ? 0 : std::countr_zero(f) + 1;
}

// The highest Wert in a Farbe byte; 0 for none.
int HighestWert(std::uint32_t farbeBits) { return std::bit_width(farbeBits); }

// The trumps of a game from the highest down: the Buben, Kreuz first (Karo
// in Ramsch), then the trump suit's cards by rank (the ranks of suit games
// follow the Wert).
struct TPowerOrder {
  std::uint32_t Bits[11] = {};
  int Count = 0;
};

const TPowerOrder& PowerOrder(int gameType) {
  static const auto kOrders = [] {
    std::array<TPowerOrder, gtRamsch + 1> orders{};
    for (int g = 0; g <= gtRamsch; ++g) {
      TPowerOrder& o = orders[g];
      if (IsSuitGame(g) || g == gtGrand || g == gtRamsch)
        for (int k = 0; k < 4; ++k)
          o.Bits[o.Count++] = SetCardBit(WertBube, g == gtRamsch ? FarbeKaro - k : FarbeKreuz + k);
      if (IsSuitGame(g))
        for (int w : {WertAs, Wert10, WertKoenig, WertDame, Wert9, Wert8, Wert7})
          o.Bits[o.Count++] = SetCardBit(w, g);
    }
    return orders;
  }();
  static const TPowerOrder kNone;
  return gameType >= 0 && gameType <= gtRamsch ? kOrders[gameType] : kNone;
}

// The trumps are walked from the highest down: each of the hand's trumps is
// outranked by the opponents' trumps seen before it. Of every two trumps in
// different hands one outranks the other, so the hand's power over an
// opponent is what is left of all their pairs. The walk has a fixed length
// per kind of game, so that it is laid out without a loop.
template <int N>
bool LosesTrumpDuelOver(const std::uint32_t* order, const TCardSet& hand, const TCardSet& o1,
                        const TCardSet& o2) {
  int n1 = 0, n2 = 0, nh = 0, a1 = 0, a2 = 0;
  for (int k = 0; k < N; ++k) {
    const std::uint32_t bit = order[k];
    if (o1.Bits & bit) {
      ++n1;
    } else if (o2.Bits & bit) {
      ++n2;
    } else if (hand.Bits & bit) {
      ++nh;
      a1 += n1;
      a2 += n2;
    }
  }
  const int d = (nh * n1 - a1) + (nh * n2 - a2);
  return a1 > d || a2 > d;
}

bool LosesTrumpDuel(const TCardSet& hand, const TCardSet& o1, const TCardSet& o2) {
  const TPowerOrder& order = PowerOrder(Game.GameType);
  switch (order.Count) {
    case 11: return LosesTrumpDuelOver<11>(order.Bits, hand, o1, o2);
    case 4: return LosesTrumpDuelOver<4>(order.Bits, hand, o1, o2);
    default: return false;  // no trumps
  }
}

// In Grand the plain cards of a Farbe rank by their Wert: the highest is the
// top bit of the Farbe's byte.
int TopCardLosers(const TCardSet& hand, const TCardSet& o1, const TCardSet& o2, int s) {
  int losers = 0;
  std::uint32_t own = hand.PlainFarbe(s);
  int longest = std::max(CountPlainOfFarbe(o1, s), CountPlainOfFarbe(o2, s));
  int k = std::min(CountBits8(own), longest);
  for (int j = 1; j <= k && j <= 3; ++j) {
    const int top = HighestWert(own);
    if (own != 0 && top == kTopWanted[j])
      own &= ~(std::uint32_t{1} << (top - 1));
    else
      losers += kTopCost[j];
  }
  return losers;
}

// In Grand a plain card is taken by the opponents' higher cards of its Farbe.
int UnguardedCards(const TCardSet& hand, const TCardSet& o1, const TCardSet& o2) {
  const TCardSet others{(o1.Bits | o2.Bits) & ~kSetBuben};
  int unguarded = 0;
  for (int f = FarbeKreuz; f <= FarbeKaro; ++f) {
    std::uint32_t own = hand.PlainFarbe(f);
    if (own == 0) continue;
    int b = 0;
    while (b < 4 && hand.Has(kGuardRun[b], f)) ++b;
    const std::uint32_t theirs = others.Farbe(f);
    for (; own != 0; own &= own - 1) {
      const int wert = std::countr_zero(own) + 1;
      int w = CountBits8(theirs >> wert);
      if (w > b) {
        if (b < 3) unguarded += w - b;
        if (b == 0) unguarded += 5;
        if (b == 1) unguarded += 3;
      }
    }
  }
  return unguarded;
}

// GameMultiplier with GameRecord's game type; the evaluation has just
// turned Hand off and set the normal level, which add nothing.
int MultiplierOf(const TCardSet& h) {
  const int g = GameRecord.GameType;
  const bool with = h.Has(WertBube, FarbeKreuz);
  int n = 0;
  bool unbroken = true;
  for (int f = FarbeKreuz; f <= FarbeKaro && unbroken; ++f) {
    if (h.Has(WertBube, f) == with)
      ++n;
    else
      unbroken = false;
  }
  if (IsSuitGame(g) && unbroken) {
    static const int kTrumpOrder[7] = {WertAs, Wert10, WertKoenig, WertDame, Wert9, Wert8, Wert7};
    for (int w : kTrumpOrder) {
      if (h.Has(w, g) != with) break;
      ++n;
    }
  }
  return n + 1;
}

// CountBeatable over card sets. The own cards of a Farbe are taken from the
// lowest in Null up, the order CountBeatable's Null sort gives them; an
// opponent's lowest card is the one with the lowest Wert.
int CountBeatableIn(const TCardSet& hand, const TCardSet& oppA, const TCardSet& oppB,
                    TCard& first, TCard& second) {
  static const int kNullUp[8] = {Wert7,    Wert8,    Wert9,      Wert10,
                                 WertBube, WertDame, WertKoenig, WertAs};
  first = TCard{};
  second = TCard{};
  int losers = 0;
  for (int s = 1; s <= 4; ++s) {
    const std::uint32_t own = hand.Farbe(s);
    if (own == 0) continue;
    const std::uint32_t a = oppA.Farbe(s);
    const std::uint32_t b = oppB.Farbe(s);
    const int na = CountBits8(a);
    const int nb = CountBits8(b);
    // An opponent without the suit is never compared with.
    const int rankA = na > 0 ? SkatTables.CardRank[std::countr_zero(a) + 1] : 0;
    const int rankB = nb > 0 ? SkatTables.CardRank[std::countr_zero(b) + 1] : 0;
    // The own byte in Null order: 7 8 9 stay, the 10 comes below the Bube.
    std::uint32_t up = (own & 0x07u) | ((own >> 3) & 0x08u) | ((own << 1) & 0x70u) | (own & 0x80u);
    int safe = 0;
    for (; up != 0; up &= up - 1) {
      const int w = kNullUp[std::countr_zero(up)];
      const int rank = SkatTables.CardRank[w];
      bool underA = safe + 1 >= na || rank > rankA;
      bool underB = safe + 1 >= nb || rank > rankB;
      if (underA && underB) {
        ++safe;
      } else {
        ++losers;
        if (losers == 1) first = TCard{w, s};
        if (losers == 2) second = TCard{w, s};
      }
    }
  }
  // The Null sort of the card lists leaves the Grand sort keys behind.
  SetSortKeys(gtGrand);
  return losers;
}

// Reads the four hands as card sets; false unless every card is valid and
// none is held twice.
bool ReadAsSets(const TCardList* const (&lists)[4], TCardSet (&sets)[4]) {
  std::uint32_t all = 0;
  for (int k = 0; k < 4; ++k) {
    const TCardList& l = *lists[k];
    if (l.Count < 0 || l.Count > MaxListCards) return false;
    const std::uint32_t before = all;
    for (int i = 0; i < l.Count; ++i) {
      const TCard& c = l.Cards.items[i];
      const unsigned w = static_cast<unsigned>(c.Wert) - 1, f = static_cast<unsigned>(c.Farbe) - 1;
      if (w > 7 || f > 3) return false;
      const std::uint32_t bit = std::uint32_t{1} << (8 * f + w);
      if (all & bit) return false;
      all |= bit;
    }
    sets[k].Bits = all ^ before;
  }
  return true;
}

// --- The evaluation, over either form ---------------------------------------

// kartenf holds the hand's kartenf scores by suit; they are all taken when
// the first suit is valued.
template <class Cards>
int SuitGameValue(const Cards& hand, const Cards& o1, const Cards& o2, int s,
                  int (&kartenf)[5]) {
  Game.GameType = s;
  int own = CountFarbe(hand, s);
  int o1s = CountFarbe(o1, s);
  int o2s = CountFarbe(o2, s);
  if (s == 1) RuleScoresBySuit(kKartenfFile, hand, 3, kartenf);
  int v = kartenf[s] + 3 * (own - 2);
  if (o1s >= own - 1 || o2s >= own - 1) v -= 3;
  if (o1s >= own || o2s >= own) v -= 5;
  if (o1s > own || o2s > own) v -= 10;
  int b = Buben(hand);
  if (b <= 1) v -= 3;
  if (b == 0) v -= 5;
  if (LosesTrumpDuel(hand, o1, o2)) v -= 12;
  return v;
}

template <class Cards>
int GrandValue(const TSpieler& seat, const Cards& hand, const Cards& full, const Cards& o1,
               const Cards& o2) {
  Game.GameType = gtGrand;
  int g = static_cast<int>(Round(seat.BubenValue * 0.6 * 1.1 + seat.KartenValue * 0.2 * 1.1));
  if (Asse(full) >= 3) g += 6;
  if (Asse(full) + Zehnen(hand) >= 5) g += 10;
  int b = Buben(hand);
  int c1 = Buben(o1);
  int c2 = Buben(o2);
  if (b <= c1 || b <= c2) g -= 3;
  if (b < c1 || b < c2) g -= 4;
  if (c1 > b + 1 || c2 > b + 1) g -= 5;
  if (b <= 1) g -= 3;
  if (b == 0) g -= 5;
  if (LosesTrumpDuel(hand, o1, o2)) g -= 7;
  return g;
}

// Losers of a Hand game in Grand terms, and from them the Schneider, Schwarz
// and Offen plans.
template <class Cards>
void PlanAnnouncements(TSpieler& seat, const Cards& hand, const Cards& full, const Cards& o1,
                       const Cards& o2) {
  int losers = 0;
  for (int s = 1; s <= 4; ++s) {
    if (Buben(full) == 4 && s == seat.PlannedGame) continue;
    losers += TopCardLosers(hand, o1, o2, s);
  }
  if (!Holds(full, TCard{WertBube, FarbeKreuz})) ++losers;
  if (!Holds(full, TCard{WertBube, FarbePik})) ++losers;
  if (Buben(hand) < 4) ++losers;
  if (Buben(hand) < 3) ++losers;
  seat.PlanFlags[2] = losers <= 3;
  if (!Holds(full, TCard{WertBube, FarbePik})) --losers;
  if (losers <= 1) {
    seat.PlanFlags[3] = true;
    seat.PlanFlags[4] = true;
  }

  int unguarded = UnguardedCards(hand, o1, o2);
  if (unguarded <= 3) seat.PlanFlags[3] = true;
  if (unguarded <= 0) seat.PlanFlags[4] = true;
  if (!seat.PlanFlags[2]) {
    seat.PlanFlags[3] = false;
    seat.PlanFlags[4] = false;
  }
}

template <class Cards>
void NullPlan(TSpieler& seat, const Cards& hand, const Cards& full, const Cards& o1,
              const Cards& o2, const Cards& skat) {
  SetRankTables(gtNull);
  Game.GameType = gtNull;
  seat.NullLosers = 10;
  bool plan = false, ouvert = false, handNull = false;
  TCard f, s;
  int r1 = CountBeatableIn(full, o1, o2, f, s);
  if (r1 < 3) {
    plan = true;
    if (r1 < 2) ouvert = true;
    seat.NullLosers = r1;
    seat.NullDiscard[1] = f;
    seat.NullDiscard[2] = s;
  }
  int r2 = CountBeatableIn(hand, o1, Merged(o2, skat), f, s);
  if (r2 == 1 && seat.NullLosers < 2) {
    seat.NullLosers = 1;
    seat.NullDiscard[1] = f;
    seat.NullDiscard[2] = s;
    plan = handNull = true;
    ouvert = false;
  }
  if (r2 == 0) {
    seat.NullLosers = 0;
    seat.NullDiscard[1] = f;
    seat.NullDiscard[2] = s;
    plan = handNull = ouvert = true;
  }
  if (handNull || ouvert) {
    for (int suit = 1; suit <= 4; ++suit) {
      if (LowestWert(hand, suit) >= WertBube) handNull = ouvert = false;
    }
  }
  seat.NullKind = 0;
  if (!plan) return;
  seat.PlannedGame = gtNull;
  if (!handNull && !ouvert) {
    seat.BidLimit = 23;
  } else if (handNull && !ouvert) {
    seat.NullKind = 1;
    seat.BidLimit = 35;
  } else if (handNull && ouvert) {
    seat.NullKind = 2;
    seat.BidLimit = 59;
  } else {
    seat.NullKind = 2;
    seat.BidLimit = 46;
  }
}

template <class Cards>
void Evaluate(TSpieler& seat, int no, const Cards& hand, const Cards& o1, const Cards& o2,
              const Cards& skat) {
  const Cards full = Merged(hand, skat);

  // 1. Card points and the two rule files over hand and skat.
  seat.Points = PointsOf(full);
  seat.BubenValue = static_cast<int>(Round(RuleScore(kBubenFile, full, 0, 1) / 2.0));
  seat.KartenValue = RuleScore(kKartenFile, full, 0, 2);
  seat.CombinedValue = 6 * seat.BubenValue + 2 * seat.KartenValue + seat.Points;

  // 2.-4. The value of each suit game and of Grand; the best one is planned.
  // They all rank the cards alike.
  SetRankTables(gtGrand);
  int kartenf[5];
  for (int s = 1; s <= 4; ++s) seat.GameValues[s] = SuitGameValue(hand, o1, o2, s, kartenf);
  seat.GameValues[gtGrand] = GrandValue(seat, hand, full, o1, o2);
  int best = 1;
  for (int s = 2; s <= 4; ++s)
    if (seat.GameValues[s] > seat.GameValues[best]) best = s;
  seat.PlannedGame = best;
  if (seat.GameValues[gtGrand] > seat.GameValues[best] || seat.GameValues[gtGrand] >= 14)
    seat.PlannedGame = gtGrand;

  // 5. The deal as it was, for matadors and replays.
  DealtPlayers[no] = seat;
  SkatCopy = Skat;

  // 6.-8. Hand and the announcements.
  for (int i = 1; i <= 4; ++i) seat.PlanFlags[i] = false;
  int c1 = 0, c2 = 0;
  for (int s = 1; s <= 4; ++s) {
    int n = CountPlainOfFarbe(hand, s);
    if (n >= 1) ++c1;
    if (n >= 2) ++c2;
  }
  seat.PlanFlags[1] = Buben(full) >= 3 && Asse(hand) >= c1 - 2 && Zehnen(hand) >= c2 - 2;
  if (seat.PlanFlags[1]) PlanAnnouncements(seat, hand, full, o1, o2);

  // 9.-10. The multiplier and the value of the planned game.
  GameRecord.Hand = false;
  GameRecord.Level = alNormal;
  GameRecord.GameType = seat.PlannedGame;
  if (seat.PlanFlags[1]) {
    seat.Multiplier = MultiplierOf(hand) + 1;
    if (seat.PlanFlags[2]) seat.Multiplier += 2;
    if (seat.PlanFlags[3]) seat.Multiplier += 2;
    if (seat.PlanFlags[4]) seat.Multiplier += 1;
  } else {
    seat.Multiplier = MultiplierOf(full);
  }
  seat.GameValue = seat.Multiplier * GameBaseValues[seat.PlannedGame];

  // 11.-13. Strength, scaled by the profile and spread at random.
  seat.HandStrength =
      static_cast<int>(Round(0.6 * seat.CombinedValue + 2.4 * seat.GameValues[seat.PlannedGame]));
  const TSeatSettings& profile = GameOptions.Seats[no];
  int p = GameOptions.BockRamsch && GameOptions.RamschIfNoBid ? profile.reizenr : profile.reizen;
  seat.HandStrength = ProfileScaledStrength(seat.HandStrength, p);
  if (profile.wafe != 0) seat.HandStrength += StrengthSpread(profile.wafe, Random());

  // 14. The bid limit; only a very strong hand keeps its Schneider plan.
  seat.BidLimit = BidLimitFor(seat.HandStrength, seat.GameValue);
  if (seat.HandStrength <= 140) seat.PlanFlags[2] = false;

  // 15. A weak hand looks at Null.
  if (seat.HandStrength < 110)
    NullPlan(seat, hand, full, o1, o2, skat);
  else
    seat.NullKind = 0;
}

int SeatIndex(const TSpieler& seat) {
  if (seat.SeatNo >= 1 && seat.SeatNo <= 3) return seat.SeatNo;
  for (int i = 1; i <= 3; ++i)
    if (&Players[i] == &seat) return i;
  return static_cast<int>(CheckRange(seat.SeatNo, 1, 3));
}

}  // namespace

int ProfileScaledStrength(int strength, int percent) {
  if (percent == 0) return strength;
  return static_cast<int>(Round(strength * ((percent - 50) / 100.0 + 1)));
}

int StrengthSpread(int wafe, double x) {
  if (wafe == 0) return 0;
  return static_cast<int>(Round((x - 0.4) * 1.4 * wafe));
}

int BidLimitFor(int strength, int gameValue) {
  int limit;
  if (strength < 103)
    limit = 0;
  else if (strength < 118)
    limit = 19;  // yes to 18 only
  else
    limit = gameValue;
  return std::min(limit, gameValue);
}

int CountBeatable(const TCardList& hand, const TCardList& oppA, const TCardList& oppB,
                  TCard& first, TCard& second) {
  first = TCard{};
  second = TCard{};
  int losers = 0;
  for (int s = 1; s <= 4; ++s) {
    TCardList own = CardsOfFarbe(hand, s);
    SortHand(own, gtNull);
    TCardList a = CardsOfFarbe(oppA, s);
    TCardList b = CardsOfFarbe(oppB, s);
    TCard la, lb;
    LowestValueCard(a, la);
    LowestValueCard(b, lb);
    int safe = 0;
    for (int i = own.Count; i >= 1; --i) {
      const TCard& c = own.Cards[i];
      // The count test comes first: an opponent without the suit has no
      // lowest card to compare with and never makes a loser.
      bool underA = safe + 1 >= a.Count || Outranks(c, la);
      bool underB = safe + 1 >= b.Count || Outranks(c, lb);
      if (underA && underB) {
        ++safe;
      } else {
        ++losers;
        if (losers == 1) first = c;
        if (losers == 2) second = c;
      }
    }
  }
  return losers;
}

void EvaluateHand(TSpieler& seat) {
  const int no = SeatIndex(seat);
  const TCardList& o1 = Players[NextSeat(no)];
  const TCardList& o2 = Players[NextSeat(NextSeat(no))];
  const TCardList* const lists[4] = {&seat, &o1, &o2, &Skat};
  TCardSet sets[4];
  if (ReadAsSets(lists, sets))
    Evaluate(seat, no, sets[0], sets[1], sets[2], sets[3]);
  else
    EvaluateHandFromLists(seat);
}

void EvaluateHandFromLists(TSpieler& seat) {
  const int no = SeatIndex(seat);
  // Copies: the seat's own fields change while its cards are read.
  const TCardList hand = seat;
  const TCardList o1 = Players[NextSeat(no)];
  const TCardList o2 = Players[NextSeat(NextSeat(no))];
  Evaluate(seat, no, hand, o1, o2, static_cast<const TCardList&>(Skat));
}

void InstallEvaluationHooks() {
  Hooks.EvaluateHand = [](TSpieler& s) { EvaluateHand(s); };
  Hooks.ResetRuleTables = [] { ResetRuleTables(); };
}
