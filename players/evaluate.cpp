#include "players/evaluate.h"

#include <algorithm>

#include "engine/unitgame.h"
#include "players/cardhelpers.h"
#include "players/rulefiles.h"
#include "shell/options.h"

namespace {

const std::string kBubenFile = std::string("buben.") + DataFileExt;
const std::string kKartenFile = std::string("karten.") + DataFileExt;
const std::string kKartenfFile = std::string("kartenf.") + DataFileExt;

int Buben(const TCardList& l) { return CountValue(l, WertBube); }
int Asse(const TCardList& l) { return CountValue(l, WertAs); }
int Zehnen(const TCardList& l) { return CountValue(l, Wert10); }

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

int SuitGameValue(const TCardList& hand, const TCardList& o1, const TCardList& o2, int s) {
  Game.GameType = s;
  SetRankTables(s);
  int own = CountSuit(hand, s);
  int o1s = CountSuit(o1, s);
  int o2s = CountSuit(o2, s);
  int v = RuleFileScore(kKartenfFile, hand, s, 3) + 3 * (own - 2);
  if (o1s >= own - 1 || o2s >= own - 1) v -= 3;
  if (o1s >= own || o2s >= own) v -= 5;
  if (o1s > own || o2s > own) v -= 10;
  int b = Buben(hand);
  if (b <= 1) v -= 3;
  if (b == 0) v -= 5;
  if (LosesTrumpDuel(hand, o1, o2)) v -= 12;
  return v;
}

int GrandValue(const TSpieler& seat, const TCardList& hand, const TCardList& full,
               const TCardList& o1, const TCardList& o2) {
  Game.GameType = gtGrand;
  SetRankTables(gtGrand);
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
void PlanAnnouncements(TSpieler& seat, const TCardList& hand, const TCardList& full,
                       const TCardList& o1, const TCardList& o2) {
  int losers = 0;
  for (int s = 1; s <= 4; ++s) {
    if (Buben(full) == 4 && s == seat.PlannedGame) continue;
    TCardList own = NonBubenOfFarbe(hand, s);
    int longest = std::max(NonBubenOfFarbe(o1, s).Count, NonBubenOfFarbe(o2, s).Count);
    int k = std::min(own.Count, longest);
    static const int wanted[4] = {0, WertAs, Wert10, WertKoenig};
    static const int cost[4] = {0, 2, 2, 1};
    for (int j = 1; j <= k && j <= 3; ++j) {
      TCard top;
      HighestCard(own, top);
      if (own.Count > 0 && top.Wert == wanted[j])
        RemoveCard(own, top);
      else
        losers += cost[j];
    }
  }
  if (!HasCard(full, TCard{WertBube, FarbeKreuz})) ++losers;
  if (!HasCard(full, TCard{WertBube, FarbePik})) ++losers;
  if (Buben(hand) < 4) ++losers;
  if (Buben(hand) < 3) ++losers;
  seat.PlanFlags[2] = losers <= 3;
  if (!HasCard(full, TCard{WertBube, FarbePik})) --losers;
  if (losers <= 1) {
    seat.PlanFlags[3] = true;
    seat.PlanFlags[4] = true;
  }

  // Plain cards the opponents could take.
  TCardList others;
  MergeLists(o1, o2, others);
  RemoveSuit(others, SuitTrump);
  int unguarded = 0;
  for (int i = 1; i <= hand.Count; ++i) {
    const TCard& c = hand.Cards[i];
    if (IsTrump(c)) continue;
    static const int run[4] = {WertAs, Wert10, WertKoenig, WertDame};
    int b = 0;
    while (b < 4 && HasCard(hand, TCard{run[b], c.Farbe})) ++b;
    int w = CountWinning(others, c);
    if (w > b) {
      if (b < 3) unguarded += w - b;
      if (b == 0) unguarded += 5;
      if (b == 1) unguarded += 3;
    }
  }
  if (unguarded <= 3) seat.PlanFlags[3] = true;
  if (unguarded <= 0) seat.PlanFlags[4] = true;
  if (!seat.PlanFlags[2]) {
    seat.PlanFlags[3] = false;
    seat.PlanFlags[4] = false;
  }
}

void NullPlan(TSpieler& seat, const TCardList& hand, const TCardList& full,
              const TCardList& o1, const TCardList& o2) {
  SetRankTables(gtNull);
  Game.GameType = gtNull;
  seat.NullLosers = 10;
  bool plan = false, ouvert = false, handNull = false;
  TCard f, s;
  int r1 = CountBeatable(full, o1, o2, f, s);
  if (r1 < 3) {
    plan = true;
    if (r1 < 2) ouvert = true;
    seat.NullLosers = r1;
    seat.NullDiscard[1] = f;
    seat.NullDiscard[2] = s;
  }
  TCardList o2skat;
  MergeLists(o2, Skat, o2skat);
  int r2 = CountBeatable(hand, o1, o2skat, f, s);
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
      TCardList own = CardsOfFarbe(hand, suit);
      if (own.Count == 0) continue;
      TCard low;
      LowestValueCard(own, low);
      if (low.Wert >= WertBube) handNull = ouvert = false;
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
  const TCardList hand = seat;
  const TCardList o1 = Players[NextSeat(no)];
  const TCardList o2 = Players[NextSeat(NextSeat(no))];
  TCardList full;
  MergeLists(hand, Skat, full);

  // 1. Card points and the two rule files over hand and skat.
  seat.Points = PointSum(full);
  seat.BubenValue = static_cast<int>(Round(RuleFileScore(kBubenFile, full, 0, 1) / 2.0));
  seat.KartenValue = RuleFileScore(kKartenFile, full, 0, 2);
  seat.CombinedValue = 6 * seat.BubenValue + 2 * seat.KartenValue + seat.Points;

  // 2.-4. The value of each suit game and of Grand; the best one is planned.
  for (int s = 1; s <= 4; ++s) seat.GameValues[s] = SuitGameValue(hand, o1, o2, s);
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
    int n = NonBubenOfFarbe(hand, s).Count;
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
    seat.Multiplier = GameMultiplier(hand) + 1;
    if (seat.PlanFlags[2]) seat.Multiplier += 2;
    if (seat.PlanFlags[3]) seat.Multiplier += 2;
    if (seat.PlanFlags[4]) seat.Multiplier += 1;
  } else {
    seat.Multiplier = GameMultiplier(full);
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
    NullPlan(seat, hand, full, o1, o2);
  else
    seat.NullKind = 0;
}

void InstallEvaluationHooks() {
  Hooks.EvaluateHand = [](TSpieler& s) { EvaluateHand(s); };
  Hooks.ResetRuleTables = [] { ResetRuleTables(); };
}
