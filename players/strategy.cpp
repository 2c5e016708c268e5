#include "players/strategy.h"

#include <cstdint>

#include "engine/unitgame.h"
#include "platform/msgbox.h"
#include "players/cardhelpers.h"

namespace {

int Points(const TCard& c) { return c.Wert >= 1 && c.Wert <= 8 ? SkatTables.CardPoints[c.Wert] : 0; }

bool IsTrumpBube(const TCard& c) { return c.Wert == WertBube && IsTrump(c); }

// The cards of one suit code in a list, read in place: how many, and the
// highest of them exactly as HighestCard finds it in a copy of the suit
// (the first card in list order, replaced by every card that outranks it).
struct SuitScan {
  int Count = 0;
  TCard Top{};
};

SuitScan ScanSuit(const TCardList& hand, int suit, int gameType) {
  SuitScan r;
  for (int i = 1; i <= hand.Count; ++i) {
    const TCard c = hand.Cards[i];
    if (!CardInSuitCode(c, suit, gameType)) continue;
    if (r.Count++ == 0 || Outranks(c, r.Top)) r.Top = c;
  }
  return r;
}

// Every card of the list is a card of the deck (and the count fits the
// slots): the comparisons then report nothing and may run in any order,
// and one pass may stand for several.
bool AllDeckCards(const TCardList& list) {
  if (list.Count > MaxListCards) return false;
  for (int i = 0; i < list.Count; ++i)
    if (!cardorder_detail::IsDeckCard(list.Cards.items[i])) return false;
  return true;
}

// ScanSuit for every suit code at once (By[1..4] and By[SuitTrump]), in
// one pass: each suit code sees its cards in list order, and within one
// suit code a card outranks the top exactly when its order key is higher.
struct SuitTable {
  SuitScan By[SuitTrump + 1];
  std::uint64_t TopKey[SuitTrump + 1];  // written with a suit code's first card

  // Only a list of deck cards is read; for any other the table is not to
  // be used (false). bitOrder: BitOrderHolds(gameType), where a card's
  // place in its suit code comes from its bit instead of its order key.
  bool Read(const TCardList& hand, int gameType, bool bitOrder = false) {
    if (hand.Count > MaxListCards) return false;
    if (bitOrder) {
      const std::uint32_t trumps = TrumpBits(gameType);
      for (int i = 0; i < hand.Count; ++i) {
        const TCard c = hand.Cards.items[i];
        const int bit = DeckBit(c);
        if (bit < 0) return false;
        const bool trump = (trumps >> bit & 1u) != 0;
        const int code = trump ? SuitTrump : c.Farbe;
        // A higher bit is a higher card, but the Buben stand above the
        // other trumps, the lower bit (Kreuz) first.
        const std::uint64_t place = trump && c.Wert == WertBube ? 64 - bit : bit;
        SuitScan& s = By[code];
        if (s.Count++ == 0 || place > TopKey[code]) {
          s.Top = c;
          TopKey[code] = place;
        }
      }
      return true;
    }
    for (int i = 0; i < hand.Count; ++i) {
      const TCard c = hand.Cards.items[i];
      if (!cardorder_detail::IsDeckCard(c)) return false;
      const std::uint64_t key = OrderKey(c, gameType);
      const int code = static_cast<int>(key >> 40);
      SuitScan& s = By[code];
      if (s.Count++ == 0 || key > TopKey[code]) {
        s.Top = c;
        TopKey[code] = key;
      }
    }
    return true;
  }
};

// The legal cards that beat the best card so far and the others, in list
// order, as WinningCards and LosingCards give them; where the bits give the
// order (bitOrder) and every card is a card of the deck, in one pass by the
// bits of the cards that outrank the best one.
void SplitByBest(const TCardList& legal, const TCard& best, bool bitOrder, TCardList& win,
                 TCardList& lose) {
  if (bitOrder && cardorder_detail::IsDeckCard(best) && legal.Count <= MaxListCards) {
    const std::uint32_t above = BitsAbove(best, Game.GameType);
    int w = 0, l = 0;
    bool deck = true;
    for (int i = 0; i < legal.Count; ++i) {
      const TCard c = legal.Cards.items[i];
      const int bit = DeckBit(c);
      if (bit < 0) {
        deck = false;
        break;
      }
      if (above >> bit & 1u)
        win.Cards.items[w++] = c;
      else
        lose.Cards.items[l++] = c;
    }
    if (deck) {
      win.Count = w;
      lose.Count = l;
      return;
    }
  }
  // A broken card is reported as the list filters report it.
  WinningCards(legal, best, win);
  LosingCards(legal, best, lose);
}

// The cards of the hand the card takes, as CardsTakenBy counts them.
int CountTakenBy(const TCardList& hand, const TCard& card) {
  int n = 0;
  for (int i = 1; i <= hand.Count; ++i)
    if (Outranks(card, hand.Cards[i])) ++n;
  return n;
}

bool HoldsOutranking(const TCardList& hand, const TCard& card) {
  for (int i = 1; i <= hand.Count; ++i)
    if (Outranks(hand.Cards[i], card)) return true;
  return false;
}

int CountOutranking(const TCardList& hand, const TCard& card) {
  int n = 0;
  for (int i = 1; i <= hand.Count; ++i)
    if (Outranks(hand.Cards[i], card)) ++n;
  return n;
}

bool IsDeclarer(const PlayContext& ctx) { return ctx.Seat == Game.Declarer; }

const TCardList& DeclarerHand() { return Players[CheckRange(Game.Declarer, 1, 3)]; }

// The opponents' hands (the two other hands for the declarer, the
// declarer's hand for a defender) as deck sets, where the bits give the
// order and each hand holds deck cards, each once (Valid).
struct OpponentSets {
  bool Valid = false;
  std::uint32_t First = 0, Second = 0;
};

OpponentSets MakeOpponentSets(const PlayContext& ctx, bool bitOrder) {
  OpponentSets s;
  const bool declarer = IsDeclarer(ctx);
  const TCardList& first = declarer ? ctx.NextHand : DeclarerHand();
  s.Valid = bitOrder && ToDeckSet(first, s.First) &&
            (!declarer || ToDeckSet(ctx.AfterNextHand, s.Second));
  return s;
}

// An opponent's card outranks some card of the list. opponents() gives the
// sets, made when first asked.
template <class Sets>
bool OpponentsOutrankAny(const PlayContext& ctx, bool declarer, const TCardList& list,
                         Sets opponents) {
  if (list.Count < 1) return false;
  const OpponentSets& sets = opponents();
  if (sets.Valid && AllDeckCards(list)) {
    const int gt = Game.GameType;
    const std::uint32_t all = sets.First | sets.Second;
    for (int i = 0; i < list.Count; ++i)
      if (all & BitsAbove(list.Cards.items[i], gt)) return true;
    return false;
  }
  // Card by card, every comparison made, so that a broken card is
  // reported where it always was.
  bool any = false;
  for (int i = 1; i <= list.Count; ++i) {
    const TCard l = list.Cards[i];
    if (declarer) {
      if (HoldsOutranking(ctx.NextHand, l) || HoldsOutranking(ctx.AfterNextHand, l)) any = true;
    } else if (HoldsOutranking(DeclarerHand(), l)) {
      any = true;
    }
  }
  return any;
}

// The card list the lead reasons from for the trumps of a hand.
int TrumpCount(const TCardList& hand, int gameType) {
  return CountSuitIn(hand, SuitTrump, gameType);
}

}  // namespace

// --- Leading in suit games and Grand ------------------------------------------

void ChooseLeadCard(PlayContext& ctx) {
  ctx.Legal = ctx.Own;
  const bool model = ProfileChance(ctx.Seat);
  const TCardList& handA = model ? ctx.NextModel : ctx.NextHand;
  const TCardList& handB = model ? ctx.AfterNextModel : ctx.AfterNextHand;

  const int gt = Game.GameType;
  TCard candidate{};
  int priority = 0;

  // With deck cards only, each hand is read once for all five suit codes;
  // otherwise suit by suit, so that a broken card is reported where it
  // always was.
  SuitTable mineT, aT, bT;
  const bool bitOrder = BitOrderHolds(gt);
  const bool onePass = mineT.Read(ctx.Legal, gt, bitOrder) && aT.Read(handA, gt, bitOrder) &&
                       bT.Read(handB, gt, bitOrder);
  bool farbeHeld[5] = {};
  if (onePass)
    for (int i = 0; i < ctx.Legal.Count; ++i) farbeHeld[ctx.Legal.Cards.items[i].Farbe] = true;
  const int tA = onePass ? aT.By[SuitTrump].Count : TrumpCount(handA, gt);
  const int tB = onePass ? bT.By[SuitTrump].Count : TrumpCount(handB, gt);
  const int myTrumps = onePass ? mineT.By[SuitTrump].Count : -1;  // counted when asked otherwise

  static const int kSuits[5] = {1, 2, 3, 4, SuitTrump};
  for (int s : kSuits) {
    bool present = false;
    if (onePass) {
      present = s == SuitTrump ? myTrumps > 0 : farbeHeld[s];
    } else {
      for (int i = 1; i <= ctx.Legal.Count && !present; ++i) {
        const TCard& c = ctx.Legal.Cards[i];
        present = s == SuitTrump ? IsTrumpIn(c, gt) : c.Farbe == s;
      }
    }
    if (!present) continue;

    const SuitScan mine = onePass ? mineT.By[s] : ScanSuit(ctx.Legal, s, gt);
    if (mine.Count == 0) continue;  // every rule needs a card of the suit
    const SuitScan a = onePass ? aT.By[s] : ScanSuit(handA, s, gt);
    const SuitScan b = onePass ? bT.By[s] : ScanSuit(handB, s, gt);
    const TCard myTop = mine.Top, aTop = a.Top, bTop = b.Top;
    CheckCard(myTop, "vorhand.ak1");
    if (a.Count > 0) CheckCard(aTop, "vorhand.ak2");
    if (b.Count > 0) CheckCard(bTop, "vorhand.ak3");

    const bool beatsA = a.Count > 0 ? Outranks2(myTop, aTop) : tA == 0;
    const bool beatsB = b.Count > 0 ? Outranks2(myTop, bTop) : tB == 0;
    const bool bubeClause =
        myTop.Wert != WertBube || IsTrumpIn(aTop, gt) || IsTrumpIn(bTop, gt);
    const bool myTopTrump = IsTrumpIn(myTop, gt);

    if (a.Count == 0 && b.Count == 0 && !myTopTrump && priority < 20) {
      candidate = myTop;
      priority = 20;
    }
    if (myTopTrump && mine.Count >= a.Count && mine.Count >= b.Count &&
        (a.Count == 0 || TakesIn(myTop, aTop, gt)) && (b.Count == 0 || TakesIn(myTop, bTop, gt)) &&
        (a.Count > 0 || b.Count > 0 ||
         (onePass ? myTrumps : CountSuitIn(ctx.Legal, SuitTrump, gt)) == ctx.Legal.Count)) {
      candidate = myTop;
      priority = 20;
    }
    if (beatsA && beatsB && bubeClause) {
      if (priority < 10) {
        candidate = myTop;
        priority = 10;
      }
      if (priority < 30 && tA == 0 && tB == 0) {
        candidate = myTop;
        priority = 30;
      }
    }
  }

  if (candidate.Wert == 0) {
    LowestValueCard(ctx.Legal, candidate);
    if (IsTrumpBube(candidate)) {
      TCard smallest;
      SmallestCard(ctx.Legal, smallest);
      if (smallest.Wert != Wert10 && smallest.Wert != WertAs) candidate = smallest;
    }
  }

  // The declarer leads the lowest Bube of its run.
  if (IsDeclarer(ctx) && IsTrumpBube(candidate)) {
    TCard c = candidate;
    for (int guard = 0; guard < 32; ++guard) {
      TCard lower;
      NextLowerCard(c, lower);
      if (lower == c || !(HasCard(ctx.Legal, lower) || HasCard(AllTricks, lower))) break;
      c = lower;
    }
    if (HasCard(ctx.Legal, c)) candidate = c;
  }

  // Now and then an As lead is kept back for a small card of its suit.
  const double r = Random();
  if (r < 0.5 && candidate.Wert == WertAs && CountSuitPlainIn(handA, candidate.Farbe, gt) >= 2 &&
      CountSuitPlainIn(handB, candidate.Farbe, gt) >= 2) {
    // The lowest card of the suit, the first of equal ones, as
    // LowestValueCard picks it from the suit's cards.
    TCard low{};
    bool found = false;
    for (int i = 1; i <= ctx.Legal.Count; ++i) {
      const TCard c = ctx.Legal.Cards[i];
      if (!CardInSuitCode(c, candidate.Farbe, gt)) continue;
      if (!found || c.Wert < low.Wert) low = c;
      found = true;
    }
    if (low.Wert >= Wert7 && low.Wert <= Wert9) candidate = low;
  }
  ctx.Result = candidate;
}

// --- Leading in Null and Ramsch -----------------------------------------------

TCard ChooseNullRamschCard(const TCardList& legal, const TCardList& nextHand,
                           const TCardList& afterNextHand, int declarer, int partner, int seat) {
  const TSpieler& own = Players[CheckRange(seat, 1, 3)];
  const int gt = Game.GameType;
  TCard result{};
  if (seat == declarer) {
    TCardList candidates;
    const TCardList* others[2] = {&nextHand, &afterNextHand};
    // With deck cards only, each other hand is read once for all suits.
    SuitTable tables[2];
    const bool byTable =
        AllDeckCards(own) && tables[0].Read(nextHand, gt) && tables[1].Read(afterNextHand, gt);
    for (int i = 1; i <= own.Count; ++i) {
      const TCard x = own.Cards[i];
      for (int k = 0; k < 2; ++k) {
        const SuitScan plain = byTable ? tables[k].By[x.Farbe] : ScanSuit(*others[k], x.Farbe, gt);
        if (plain.Count == 0) continue;
        if (Outranks(x, plain.Top)) AddCard(candidates, x);
      }
    }
    if (candidates.Count > 0) result = candidates.Cards[candidates.Count];
    for (int i = 1; i <= candidates.Count; ++i) {
      const TCard c = candidates.Cards[i];
      TCard higher, lower;
      NextHigherCard(c, higher);
      NextLowerCard(c, lower);
      if ((HasCard(legal, higher) && higher.Wert != c.Wert) ||
          (HasCard(legal, lower) && lower.Wert != c.Wert && c.Wert <= Wert9))
        result = c;
    }
    for (int i = 1; i <= candidates.Count; ++i) {
      const TCard c = candidates.Cards[i];
      if (c.Wert != Wert7 && c.Wert != Wert8) continue;
      // The suit's cards in the legal ones: a neighbour is among them when
      // it is a legal card of the suit.
      const int plain = CountSuitPlainIn(legal, c.Farbe, gt);
      auto inPlain = [&](const TCard& n) {
        return CardInSuitCode(n, c.Farbe, gt) && HasCard(legal, n);
      };
      TCard higher, lower;
      NextHigherCard(c, higher);
      NextLowerCard(c, lower);
      if (plain == 1 || (plain == 2 && (inPlain(higher) || inPlain(lower)))) result = c;
    }
    return result;
  }

  const TSpieler& partnerHand = Players[CheckRange(partner, 1, 3)];
  const TSpieler& declarerHand = Players[CheckRange(declarer, 1, 3)];
  SuitTable partnerT, declarerT;
  const bool byTable =
      AllDeckCards(own) && partnerT.Read(partnerHand, gt) && declarerT.Read(declarerHand, gt);
  for (int i = 1; i <= own.Count; ++i) {
    const TCard x = own.Cards[i];
    TCard ref = x;
    const SuitScan plain = byTable ? partnerT.By[x.Farbe] : ScanSuit(partnerHand, x.Farbe, gt);
    if (plain.Count > 0 && Outranks(x, plain.Top)) ref = plain.Top;
    const SuitScan theirs =
        byTable ? declarerT.By[ref.Farbe] : ScanSuit(declarerHand, ref.Farbe, gt);
    if (theirs.Count > 0 && !Outranks(theirs.Top, ref)) result = x;
  }
  return result;
}

void NullRamschLeadFallback(PlayContext& ctx) {
  const TCardList& declarer = DeclarerHand();
  const int gt = Game.GameType;
  for (int pass = 1; pass <= 2; ++pass) {
    TCard best{};
    for (int suit = 1; suit <= 4; ++suit) {
      if (declarer.Voids[suit]) continue;
      if (pass == 1 && declarer.Inferred[suit][ctx.Seat]) continue;
      const SuitScan mine = ScanSuit(ctx.Legal, suit, gt);
      if (mine.Count == 0) continue;
      const TCard top = mine.Top;
      if (best.Wert == 0 || SkatTables.CardRank[top.Wert] > SkatTables.CardRank[best.Wert])
        best = top;
    }
    if (best.Wert != 0) {
      ctx.Result = best;
      return;
    }
  }
  HighestCard(ctx.Legal, ctx.Result);
}

// --- Second and third seat -------------------------------------------------------

TCard BestWinningCard(const PlayContext& ctx, const TCardList& list) {
  const int gt = Game.GameType;
  TCard c;
  MostPointsCard(list, c);
  const TCard first = list.Cards[1];
  if (!IsTrumpIn(ctx.Best, gt) && !IsTrumpIn(first, gt)) {
    // The suit of the best card in the list without the chosen card, and
    // in the two other hands; the highest of each only when all three hold it.
    const int suit = ctx.Best.Farbe;
    int aCount = 0;
    for (int i = 1; i <= list.Count; ++i) {
      const TCard x = list.Cards[i];
      if (CardInSuitCode(x, suit, gt) && !(x == c)) ++aCount;
    }
    if (aCount > 0 && CountSuitPlainIn(ctx.NextHand, suit, gt) > 0 &&
        CountSuitPlainIn(ctx.AfterNextHand, suit, gt) > 0 && HandPoints(list) <= 20) {
      TCard topA{};
      bool found = false;
      for (int i = 1; i <= list.Count; ++i) {
        const TCard x = list.Cards[i];
        if (!CardInSuitCode(x, suit, gt) || x == c) continue;
        if (!found || Outranks(x, topA)) topA = x;
        found = true;
      }
      const TCard topN = ScanSuit(ctx.NextHand, suit, gt).Top;
      const TCard topM = ScanSuit(ctx.AfterNextHand, suit, gt).Top;
      if (TakesIn(topN, topA, gt) && TakesIn(topM, topA, gt)) SmallestCard(list, c);
    }
  }
  if (IsTrumpIn(first, gt)) SmallestCard(list, c);

  // Walk up past the cards that can no longer beat this one.
  auto accounted = [&](const TCard& s) {
    if (HasCard(DeclarerTricks, s) || HasCard(DefenderTricks, s)) return true;
    if (ctx.PartnerWins && HasCard(TrickCards, s)) return true;
    return ctx.Partner != 0 && HasCard(Players[ctx.Partner], s);
  };
  TCard cur = c;
  for (int guard = 0; guard < 40; ++guard) {
    TCard s;
    NextHigherCard(cur, s);
    if (s == cur) break;
    bool top = false;
    while (accounted(s)) {
      TCard up;
      NextHigherCard(s, up);
      if (up == s) {
        top = true;
        break;
      }
      s = up;
    }
    if (top) break;
    if (HasCard(list, s) && Points(s) >= Points(c)) {
      c = s;
      cur = s;
    } else {
      break;
    }
  }
  return c;
}

namespace {

// LeastLossCard with the opponents' sets made by the caller.
TCard LeastLoss(const PlayContext& ctx, const TCardList& list, const OpponentSets& sets) {
  // The opponents' cards each card would take: the two other hands for
  // the declarer, the declarer's hand for a defender; counted in place.
  const bool declarer = IsDeclarer(ctx);
  const TCardList& first = declarer ? ctx.NextHand : DeclarerHand();
  // With the opponents as sets and deck cards only in the list, a card
  // takes the sets' cards below it (two hands that share no card are
  // counted as one set).
  const int gt = Game.GameType;
  const bool bySets = sets.Valid && list.Count >= 1 && AllDeckCards(list);
  const bool oneSet = (sets.First & sets.Second) == 0;
  const std::uint32_t opponents = sets.First | sets.Second;
  auto taken = [&](const TCard& x) {
    if (bySets) {
      const std::uint32_t below = BitsBelow(x, gt);
      if (oneSet) return CountDeckBits(opponents & below);
      return CountDeckBits(sets.First & below) + CountDeckBits(sets.Second & below);
    }
    CheckCard(x, "loosehand.kar");
    int n = CountTakenBy(first, x);
    if (declarer) n += CountTakenBy(ctx.AfterNextHand, x);
    return n;
  };
  TCard choice = list.Cards[1];
  int choiceCount = taken(choice);
  for (int i = 2; i <= list.Count; ++i) {
    const TCard x = list.Cards[i];
    const int t = taken(x);
    if (t < choiceCount || (t == choiceCount && x.Wert < choice.Wert) ||
        (x.Wert == Wert10 && choice.Wert == WertAs && t == choiceCount + 1)) {
      choice = x;
      choiceCount = t;
    }
  }
  return choice;
}

}  // namespace

TCard LeastLossCard(const PlayContext& ctx, const TCardList& list) {
  return LeastLoss(ctx, list, MakeOpponentSets(ctx, BitOrderHolds(Game.GameType)));
}

namespace {

void PlayNullRamsch(PlayContext& ctx) {
  SeatFollowingCards(ctx.Seat, ctx.Legal);
  if (ctx.SecondHand) {
    ctx.Best = CurrentTrick.Cards[1];
  } else {
    const TCard first = CurrentTrick.Cards[1];
    const TCard second = CurrentTrick.Cards[2];
    ctx.Best = Outranks(first, second) ? second : first;
  }
  if (ctx.Legal.Count > 0) {
    if (ctx.SecondHand)
      HighestCard(ctx.Legal, ctx.Result);
    else
      PickAgainstCard(ctx.Legal, ctx.Best, ctx.Result);
  } else {
    SmallestCard(ctx.Own, ctx.Result);
  }
}

void PlaySuitGame(PlayContext& ctx) {
  const bool declarer = IsDeclarer(ctx);
  const TCard led = ctx.Trick1;

  if (!declarer) {
    if (ProfileChance(ctx.Seat)) {
      // The partner's modelled hand with its card already on the table
      // (the next seat's only when it has played).
      ctx.PartnerWins = (ctx.Partner == ctx.NextSeat &&
                         (HasCard(ctx.NextModel, ctx.Best) ||
                          (!ctx.SecondHand && TrickCards.Cards[ctx.NextSeat] == ctx.Best))) ||
                        (ctx.Partner == ctx.AfterNextSeat &&
                         (HasCard(ctx.AfterNextModel, ctx.Best) ||
                          TrickCards.Cards[ctx.AfterNextSeat] == ctx.Best));
    } else {
      ctx.PartnerWins = HasCard(DealtPlayers[ctx.Partner], ctx.Best);
      if (ctx.SecondHand && ctx.Partner == ctx.AfterNextSeat && !(ctx.Best == led))
        ctx.PartnerWins = false;
    }
  }

  CheckCard(ctx.Best, "spielta.mithint.wink");

  const bool bitOrder = BitOrderHolds(Game.GameType);
  TCardList win, lose;
  SplitByBest(ctx.Legal, ctx.Best, bitOrder, win, lose);

  // The opponents' hands as sets, made when first needed and then shared.
  OpponentSets sets;
  bool setsMade = false;
  auto opponents = [&]() -> const OpponentSets& {
    if (!setsMade) {
      sets = MakeOpponentSets(ctx, bitOrder);
      setsMade = true;
    }
    return sets;
  };
  bool goWin = win.Count > 0 && !ctx.PartnerWins;

  // Keep an As back while an opponent still holds the 10 or König behind it.
  if (win.Count >= 2 && CountValue(win, WertAs) > 0) {
    int suit = 0;
    for (int i = 1; i <= win.Count; ++i)
      if (win.Cards[i].Wert == WertAs) suit = win.Cards[i].Farbe;
    const TCard as = MakeCard(WertAs, suit);
    const TCard ten = MakeCard(Wert10, suit);
    const TCard koenig = MakeCard(WertKoenig, suit);
    bool threatened = false;
    if (ctx.NextSeat != ctx.Partner &&
        (HasCard(ctx.NextHand, ten) || HasCard(ctx.NextHand, koenig)))
      threatened = true;
    if (ctx.AfterNextSeat != ctx.Partner &&
        (HasCard(ctx.AfterNextHand, ten) || HasCard(ctx.AfterNextHand, koenig)))
      threatened = true;
    if (threatened && !IsTrump(as)) {
      RemoveCard(win, as);
      RemoveCard(ctx.Legal, as);
    }
  }

  TCard mostW;
  MostPointsCard(win, mostW);
  if (goWin && IsTrump(mostW)) {
    const int p = Points(ctx.Trick1) + (ctx.SecondHand ? Points(ctx.NextLowest) : Points(ctx.Trick2));
    if (p < 7 && lose.Count > 0 && Points(LeastLoss(ctx, lose, opponents())) < 4) goWin = false;
  }

  if (!goWin && !ctx.PartnerWins) {
    goWin = !OpponentsOutrankAny(ctx, declarer, lose, opponents);
    if (win.Count >= lose.Count && lose.Count > 0 && Points(LeastLoss(ctx, lose, opponents())) >= 2)
      goWin = true;
  }

  if (declarer && (GameRecord.Level == alSchneiderAngesagt ||
                   GameRecord.Level == alSchwarzAngesagt || GameRecord.Level == alOffen))
    goWin = true;

  if (declarer && win.Count > 0 && CountSuitPlain(ctx.Own, led.Farbe) == 0 && !IsTrump(led) &&
      (ctx.SecondHand || ctx.Trick1.Wert > Wert9 || ctx.Trick2.Wert > Wert9) &&
      HandPoints(DefenderTricks) >= 45)
    goWin = true;

  const int onTable = Points(ctx.Trick1) + Points(ctx.Trick2);
  if (HandPoints(declarer ? DefenderTricks : DeclarerTricks) + onTable >= 60) goWin = true;

  if (!goWin && lose.Count == 0) goWin = true;
  if (goWin && win.Count == 0) goWin = false;

  if (goWin) {
    MostPointsCard(win, ctx.Result);
    if (!HoldsOutranking(ctx.NextModel, ctx.Result) &&
        !HoldsOutranking(ctx.AfterNextModel, ctx.Result))
      ctx.Result = BestWinningCard(ctx, win);
  } else if (ctx.PartnerWins) {
    MostPointsCard(lose, ctx.Result);
    if (IsTrump(ctx.Result) &&
        CountOutranking(DeclarerHand(), ctx.Result) + 1 < CountSuit(ctx.Own, SuitTrump))
      ctx.Result = BestWinningCard(ctx, lose);
  } else {
    ctx.Result = LeastLoss(ctx, lose, opponents());
    if (IsTrumpBube(ctx.Result)) {
      TCard smallest;
      SmallestCard(lose, smallest);
      if (smallest.Wert != Wert10 && smallest.Wert != WertAs) ctx.Result = smallest;
    }
    // A lone 10 or König beside one more card is kept when an opponent
    // still holds the As or 10 above it and a cheap card of another suit is
    // at hand.
    const int suit = ctx.Result.Farbe;
    if (CountSuit(lose, suit) == 2 && !IsTrump(ctx.Result) &&
        (HasCard(lose, MakeCard(Wert10, suit)) || HasCard(lose, MakeCard(WertKoenig, suit)))) {
      TCardList rest = ctx.Legal;
      RemoveSuit(rest, suit);
      if (rest.Count > 0 && (OthersHoldCard(ctx.Seat, MakeCard(WertAs, suit)) ||
                             OthersHoldCard(ctx.Seat, MakeCard(Wert10, suit)))) {
        const TCard cheap = LeastLoss(ctx, rest, opponents());
        if (Points(cheap) < 4) ctx.Result = cheap;
      }
    }
  }
}

}  // namespace

void PlayStrategy(PlayContext& ctx) {
  if (IsNullOrRamsch())
    PlayNullRamsch(ctx);
  else
    PlaySuitGame(ctx);
  if (!HasCard(ctx.Own, ctx.Result)) {
    ShowNativeMessage("Skat", "FALSCHE KARTE GESPIELT!");
    ctx.Result = ctx.Legal.Count > 0 ? ctx.Legal.Cards[1] : ctx.Own.Cards[1];
  }
}
