#include "players/cardhelpers.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/unitgame.h"
#include "platform/msgbox.h"
#include "platform/rtl.h"
#include "shell/options.h"

TConstructErrorHooks ConstructErrorHooks;

bool cardorder_detail::OutranksReported(const TCard& a, const TCard& b, bool keepKreuzFirst) {
  if (keepKreuzFirst) {
    CheckCard(b, "winsu2.uk1");
    CheckCard(a, "winsu2.uk2");
  } else {
    CheckCard(b, "winsu.uk1");
    CheckCard(a, "winsu.uk2");
  }
  return cardorder_detail::Outranks(a, b, keepKreuzFirst);
}


namespace {

int Rank(const TCard& c) { return SkatTables.CardRank[c.Wert]; }
bool IsBube(const TCard& c) { return c.Wert == WertBube; }

}  // namespace

int CountRanked(const TCardList& list, int wert, bool below) {
  int ref = SkatTables.CardRank[wert];
  int n = 0;
  for (int i = 1; i <= list.Count; ++i) {
    int r = Rank(list.Cards[i]);
    if (below ? r < ref : r > ref) ++n;
  }
  return n;
}

// An empty list is never meant to reach a selection; it yields no card.
void HighestCard(const TCardList& list, TCard& card) {
  if (list.Count < 1) {
    card = TCard{};
    return;
  }
  TCard choice = list.Cards[1];
  for (int i = 2; i <= list.Count; ++i)
    if (Outranks(list.Cards[i], choice)) choice = list.Cards[i];
  card = choice;
}

void SmallestCard(const TCardList& list, TCard& card) {
  if (list.Count < 1) {
    card = TCard{};
    return;
  }
  TCard choice = list.Cards[1];
  bool nullOrRamsch = IsNullOrRamsch();
  for (int i = 1; i <= list.Count; ++i) {
    const TCard& c = list.Cards[i];
    if (nullOrRamsch ? Rank(c) < Rank(choice) : Outranks(choice, c)) choice = c;
  }
  // Laying away in a Ramsch with pushing: the highest Bube goes first.
  if (GameRecord.Schieben && GameState == gsDruecken) {
    for (int i = 1; i <= list.Count; ++i) {
      const TCard& c = list.Cards[i];
      if (IsBube(c) && (!IsBube(choice) || c.Farbe < choice.Farbe)) choice = c;
    }
  }
  card = choice;
}

void LowestValueCard(const TCardList& list, TCard& card) {
  if (list.Count < 1) {
    card = TCard{};
    return;
  }
  TCard choice = list.Cards[1];
  for (int i = 2; i <= list.Count; ++i)
    if (list.Cards[i].Wert < choice.Wert) choice = list.Cards[i];
  card = choice;
}

void MostPointsCard(const TCardList& list, TCard& card) {
  if (list.Count < 1) {
    card = TCard{};
    return;
  }
  TCard choice = list.Cards[1];
  for (int i = 2; i <= list.Count; ++i)
    if (SkatTables.CardPoints[list.Cards[i].Wert] > SkatTables.CardPoints[choice.Wert])
      choice = list.Cards[i];
  card = choice;
}

void PickAgainstCard(const TCardList& list, const TCard& ref, TCard& card) {
  if (list.Count < 1) {
    card = TCard{};
    return;
  }
  TCard choice = list.Cards[1];
  for (int i = 1; i <= list.Count; ++i) {
    const TCard& c = list.Cards[i];
    if (Outranks(ref, c) && Rank(c) < Rank(choice)) choice = c;
  }
  for (int i = 1; i <= list.Count; ++i)
    if (Outranks(list.Cards[i], ref)) choice = list.Cards[i];
  for (int i = 1; i <= list.Count; ++i) {
    const TCard& c = list.Cards[i];
    if (Outranks(c, ref) && Rank(c) < Rank(choice)) choice = c;
  }
  card = choice;
}

namespace {

// out may be the list itself: kept cards then move down in place, which
// never overtakes the card being read.
template <class Keep>
void Filter(const TCardList& list, TCardList& out, Keep keep) {
  const int n = list.Count;
  if (&list != &out) out.Count = 0;
  int kept = 0;
  for (int i = 1; i <= n; ++i) {
    const TCard c = list.Cards[i];
    if (keep(c)) {
      ++kept;
      out.Cards[kept] = c;
    }
  }
  out.Count = kept;
}

}  // namespace

void WinningCards(const TCardList& list, const TCard& card, TCardList& out) {
  CheckCard(card, "winhand.kar");
  TCard ref = card;
  Filter(list, out, [&](const TCard& c) { return Outranks(c, ref); });
}

void LosingCards(const TCardList& list, const TCard& card, TCardList& out) {
  CheckCard(card, "loosehand.kar");
  TCard ref = card;
  Filter(list, out, [&](const TCard& c) { return !Outranks(c, ref); });
}

void CardsTakenBy(const TCardList& list, const TCard& card, TCardList& out) {
  CheckCard(card, "loosehand.kar");
  TCard ref = card;
  Filter(list, out, [&](const TCard& c) { return Outranks(ref, c); });
}

// At the top and the bottom of an order the card is its own neighbour; a
// caller walking along the order stops there.
void NextHigherCard(const TCard& card, TCard& next) {
  TCard c = card;
  if (!IsTrump(c)) {
    c.Wert = c.Wert + 1 > WertAs ? WertAs : c.Wert + 1;
    if (!IsNullOrRamsch() && c.Wert == WertBube) c.Wert = WertDame;
  } else if (IsBube(c)) {
    c.Farbe = c.Farbe - 1 < FarbeKreuz ? FarbeKreuz : c.Farbe - 1;
  } else {
    c.Wert = c.Wert + 1;
    if (c.Wert == WertBube) c.Wert = WertDame;
    if (c.Wert > WertAs) c = TCard{WertBube, FarbeKaro};
  }
  next = c;
}

void NextLowerCard(const TCard& card, TCard& next) {
  TCard c = card;
  if (!IsTrump(c)) {
    c.Wert = c.Wert - 1 < Wert7 ? Wert7 : c.Wert - 1;
    if (!IsNullOrRamsch() && c.Wert == WertBube) c.Wert = Wert9;
  } else if (IsBube(c)) {
    c.Farbe = c.Farbe + 1;
    if (c.Farbe > FarbeKaro) {
      if (Game.GameType == gtGrand)
        c = TCard{WertBube, FarbeKaro};
      else
        c = TCard{WertAs, Game.GameType};  // the trump As; no card in Ramsch
    }
  } else {
    c.Wert = c.Wert - 1;
    if (c.Wert == WertBube) c.Wert = Wert9;
  }
  next = c;
}

namespace {

// The merge by list operations, for a result that is one of the lists or
// cards that do not fit: it raises as those operations do.
[[gnu::noinline]] void MergeUnseen(const TCardList& a, const TCardList& b, bool withSkat,
                                   TCardList& result) {
  if (&result == &Skat) {
    const TCardList skat = Skat;
    MergeLists(a, b, result);
    if (withSkat) AddAllCards(result, skat);
    return;
  }
  MergeLists(a, b, result);
  if (withSkat) AddAllCards(result, Skat);
}

// Cards copied two at a time in place of a call: the lists are short.
TCard* CopyCards(const TCardList& from, int n, TCard* out) {
  const TCard* in = from.Cards.items.data();
  int i = 0;
  for (; i + 1 < n; i += 2) std::memcpy(out + i, in + i, 2 * sizeof(TCard));
  if (i < n) out[i] = in[i];
  return out + n;
}

}  // namespace

void UnseenCards(int seat, const TCardList& a, const TCardList& b, TCardList& result) {
  const bool declarerTookSkat = seat == GameRecord.Declarer && !GameRecord.Hand;
  const bool withSkat = !declarerTookSkat && !GameRecord.Rum;
  const int skatCount = withSkat ? Skat.Count : 0;
  // This runs for every card a computer seat plays: when no list is the
  // result and the cards fit, the merge is written straight into the
  // result (a's fields, then the cards of a, b and the skat).
  if (&result != &a && &result != &b && &result != &Skat && a.Count >= 0 && b.Count >= 0 &&
      skatCount >= 0 && a.Count + b.Count + skatCount <= MaxListCards) {
    static_cast<TCardListFields&>(result) = a;
    TCard* out = result.Cards.items.data();
    out = CopyCards(a, a.Count, out);
    out = CopyCards(b, b.Count, out);
    CopyCards(Skat, skatCount, out);
    result.Count = a.Count + b.Count + skatCount;
    return;
  }
  MergeUnseen(a, b, withSkat, result);
}

bool OthersHoldCard(int seat, const TCard& card) {
  int d = Game.Declarer;
  if (seat == d) {
    for (int s = 1; s <= 3; ++s)
      if (s != seat && HasCard(Players[s], card)) return true;
    return false;
  }
  return d >= 1 && d <= 3 && HasCard(Players[d], card);
}

bool ProfileChance(int seat) {
  int wahrs = GameOptions.Seats[seat].wahrs;
  if (wahrs == 0) return false;
  return wahrs > Random() * 100;
}

void ReportBrokenCard(const TCard& card, const char* tag) {
  StatisticsMode = false;
  char values[64];
  std::snprintf(values, sizeof values, "Values t: %d f: %d", static_cast<int>(card.Wert),
                static_cast<int>(card.Farbe));
  ShowConstructError("ConstructError, Caller: " + std::string(tag) + "\n\r" + values);
}

void ShowConstructError(const std::string& text) {
  if (ReplayDeal) {
    ReplayDeal = false;
    return;
  }
  ShowNativeMessage("Skat", text, MsgBoxKind::Error);
  StatisticsMode = false;
  ReplayDeal = true;
  if (ConstructErrorHooks.RenderTableFrame) ConstructErrorHooks.RenderTableFrame();
  hook::WaitForContinue();
}

void TraceLine(const std::string&) {}
