/*
 * Chooses two cards by emptying short suits where it can and by giving up the smallest cards
 * otherwise, with the losers of a Null plan taking precedence. Heuristic works on copies and also
 * supplies the human's hints. HumanDiscard really moves cards between the hand and Skat while the
 * player picks, then puts them back before returning. ChooseDiscard selects the route and sends a
 * finished pair as four numbers, in the order in which RemoteDiscard waits for them.
 */
#include "players/discard.h"

#include <utility>

#include "engine/unitgame.h"
#include "players/cardhelpers.h"
#include "shell/options.h"

namespace {

bool IsNull() { return Game.GameType == gtNull; }

// Rejects an unset card, whose Wert is 0, before it is looked up in the hand.
bool ValidCard(const TCard& c) { return c.Wert >= 1 && c.Wert <= 8 && c.Farbe >= 1 && c.Farbe <= 4; }

// The one or two cards of a short suit, in hand order.
struct TShortSuit {
  TCard Cards[2];
  int Count = 0;
};

bool HasWert(const TShortSuit& s, int wert) {
  for (int i = 0; i < s.Count; ++i)
    if (s.Cards[i].Wert == wert) return true;
  return false;
}

// CountRanked(s, wert, false): the cards ranked above wert.
int CountRankedAbove(const TShortSuit& s, int wert) {
  const int ref = SkatTables.CardRank[wert];
  int n = 0;
  for (int i = 0; i < s.Count; ++i)
    if (SkatTables.CardRank[s.Cards[i].Wert] > ref) ++n;
  return n;
}

// Short suits: one or two cards without an As (in Null: any, but not when
// already guarded low by a 7 or an 8). Returns how many were found.
int ShortSuits(const TCardList& candidates, TShortSuit (&result)[4]) {
  const int gameType = Game.GameType;
  int found = 0;
  for (int suit = 1; suit <= 4; ++suit) {
    TShortSuit s;
    int count = 0;
    for (int i = 1; i <= candidates.Count; ++i) {
      const TCard& c = candidates.Cards[i];
      // The candidates can include trumps when Buben may be pushed, so they are passed over here
      // and never make a suit short.
      if (c.Farbe != suit || IsTrumpIn(c, gameType)) continue;
      // Only two cards are stored, but the count runs on, so a suit of three is recognised as too
      // long below.
      if (count < 2) s.Cards[count] = c;
      ++count;
    }
    if (count < 1 || count > 2) continue;
    s.Count = count;
    if (!IsNull() && HasWert(s, WertAs)) continue;
    if (IsNull()) {
      // HighestCard over the one or two cards.
      TCard top = s.Cards[0];
      if (count == 2 && Outranks(s.Cards[1], top)) top = s.Cards[1];
      // In Null, a 7 with an 8 is kept, while a lone 9 or a 7 with a König counts as short.
      if (top.Wert == Wert7 || top.Wert == Wert8) continue;
    }
    result[found++] = s;
  }
  return found;
}

// True when b should be laid away before a. Outside Null the shorter suit goes first; a suit
// holding a 10 waits behind one without; in Null the suit with more cards above the 9 goes first.
bool LaterFirst(const TShortSuit& a, const TShortSuit& b) {
  if (!IsNull() && a.Count > b.Count) return true;
  if (HasWert(a, Wert10) && !HasWert(b, Wert10)) return true;
  if (IsNull() && CountRankedAbove(a, Wert9) < CountRankedAbove(b, Wert9)) return true;
  return false;
}

TCardList Heuristic(const TSpieler& seat) {
  const TCardList& hand = seat;  // read only
  // The cards that are not trumps.
  TCardList a = hand;
  RemoveSuit(a, SuitTrump);
  // When pushing, the option decides between the whole hand, trumps included, and the plain cards
  // without any Bube.
  if (GameRecord.Schieben) {
    if (GameOptions.PushJacksAllowed)
      a = hand;
    else
      RemoveValue(a, WertBube);
  }

  TShortSuit shorts[4];
  int nShorts = 0;
  // With fewer than two candidates, or in a Null with known losers, no short suits are sought and
  // the smallest cards serve as the starting choice.
  if (!(a.Count < 2 || (IsNull() && seat.NullLosers > 0))) nShorts = ShortSuits(a, shorts);

  TCard first, second;
  // Either condition guarantees two cards, so both places of met are filled below.
  if (nShorts > 1 || (nShorts == 1 && shorts[0].Count == 2)) {
    // LaterFirst can hold both ways round, as for a lone 10 against two cards without a 10, so it
    // is not the strict order std::sort requires. The fixed number of passes ends regardless.
    for (int pass = 1; pass < nShorts; ++pass)
      for (int k = 0; k + 1 < nShorts; ++k)
        if (LaterFirst(shorts[k], shorts[k + 1])) std::swap(shorts[k], shorts[k + 1]);
    TCard met[2];
    int nMet = 0;
    // Cards are taken suit by suit: a lone König followed by a suit of 10 and 9 gives the König
    // and the 10.
    for (int k = 0; k < nShorts; ++k)
      for (int i = 0; i < shorts[k].Count && nMet < 2; ++i) met[nMet++] = shorts[k].Cards[i];
    first = met[0];
    second = met[1];
  } else {
    // A hand of nothing but trumps has to give up trumps.
    if (a.Count == 0) a = hand;
    if (nShorts == 1)
      first = shorts[0].Cards[0];
    else
      SmallestCard(a, first);
    RemoveCard(a, first);
    // The first card was the only candidate, so the second comes from the rest of the hand.
    if (a.Count == 0) {
      a = hand;
      RemoveCard(a, first);
    }
    SmallestCard(a, second);
    // Removed first, so that the count below sees only the cards beside it. With a 9 chosen and
    // one König left in that suit, the König goes and the 9 stays.
    RemoveCard(a, second);
    // A lone higher card left beside the second in its suit goes instead.
    if (CountSuit(a, second.Farbe) == 1) {
      for (int i = 1; i <= a.Count; ++i) {
        const TCard& c = a.Cards[i];
        if (c.Farbe != second.Farbe) continue;
        if (!IsTrump(c) && SkatTables.CardPoints[c.Wert] > SkatTables.CardPoints[second.Wert] &&
            c.Wert != WertAs)
          second = c;
        break;
      }
    }
  }

  // The Null plan names its losers; only cards still in this hand count.
  if (seat.PlannedGame == gtNull) {
    const TCard n1 = seat.NullDiscard[1];
    const TCard n2 = seat.NullDiscard[2];
    const bool ok1 = ValidCard(n1) && HasCard(hand, n1);
    const bool ok2 = ValidCard(n2) && HasCard(hand, n2) && !(n2 == n1);
    if (seat.NullLosers >= 2 && ok1 && ok2) {
      first = n1;  // both losers go, whatever the heuristic chose
      second = n2;
    } else if (seat.NullLosers >= 1 && ok1 && !(n1 == first) && !(n1 == second)) {
      // With one usable loser, only the first choice is replaced; if the heuristic already picked
      // that card, both choices stand.
      first = n1;
    }
  }

  TCardList result;
  AddCard(result, first);
  AddCard(result, second);
  return result;
}

// SkatSlotsFull goes by the Wert in the slots, not by Skat.Count, so a place freed by a returned
// card must be blanked to count as empty.
void ClearFreeSkatSlots() {
  for (int k = Skat.Count + 1; k <= 2; ++k) Skat.Cards[k] = TCard{};
}

bool SkatSlotsFull() { return Skat.Cards[1].Wert != 0 && Skat.Cards[2].Wert != 0; }

TCardList HumanDiscard(TSpieler& seat) {
  TrickCards.Count = 0;
  Skat.Count = 0;
  hook::OpenDiscardBar();
  while (!StopRequested()) {
    const bool full = SkatSlotsFull();
    int hint = 0;
    bool focusConfirm = false;
    if (GameOptions.HintsOn && GameOptions.SuggestCard) {
      if (Skat.Count < 2) {
        // The suggestion is worked out afresh from the cards still in the hand, so after one card
        // is laid away it names the next.
        const TCardList h = ChooseDiscard(seat, true);
        for (int k = 1; k <= h.Count && hint == 0; ++k)
          if (HasCard(seat, h.Cards[k])) hint = IndexOfCard(seat, h.Cards[k]);
      } else {
        focusConfirm = true;
      }
    }
    const int pick = hook::WaitDiscardPick(full, hint, focusConfirm);
    // A stop can end the wait, so it is checked before the pick is used.
    if (StopRequested()) break;
    if (pick == 0) {
      if (full) break;  // "Ja" counts only with both cards in the skat
      continue;
    }
    if (!DiscardPickAllowed(seat, pick)) continue;
    if (pick >= 13) {
      const int k = pick - 12;
      // The move is queued before the lists change, because its target is the place just after the
      // current last card.
      hook::QueueCardMove(cpSkat, k, cpOwnHand, seat.Count + 1, false, false);
      hook::PlayCardMoves();
      TCard c;
      DeleteCardAt(Skat, k, c);
      AddCard(seat, c);
      ClearFreeSkatSlots();
    } else {
      const int count = seat.Count;
      const TCard c = seat.Cards[pick];
      hook::QueueCardMove(cpOwnHand, count, cpOwnHand, pick, false, false);
      // Hand and skat hold 12 cards together, so a hand of 12 fills skat place 1 and a hand of 11
      // place 2.
      hook::QueueCardMove(cpOwnHand, pick, cpSkat, 13 - count, false, false);
      hook::PlayCardMoves();
      AddCard(Skat, c);
      if (count > 10) {
        // The last card closes the gap, matching the first queued move; this is what changes the
        // hand's order.
        seat.Cards[pick] = seat.Cards[count];
        seat.Count -= 1;
      } else {
        TCard gone;
        DeleteCardAt(seat, pick, gone);
      }
    }
  }
  hook::CloseDiscardBar();
  // Copied before Skat is cleared. After a stop the hand is also made whole again, and the result
  // may hold fewer than two cards.
  TCardList result = Skat;
  AddAllCards(seat, Skat);
  ClearCardList(Skat);
  return result;
}

// Each wait is its own statement because the numbers must be read as Farbe, then Wert, card by
// card. An illegal pair yields an empty list.
TCardList RemoteDiscard(const TSpieler& seat) {
  TCardList result;
  TCard c1, c2;
  c1.Farbe = hook::WaitRemoteDecision("Drücken").Number;
  c1.Wert = hook::WaitRemoteDecision("Drücken").Number;
  c2.Farbe = hook::WaitRemoteDecision("Drücken").Number;
  c2.Wert = hook::WaitRemoteDecision("Drücken").Number;
  AddCard(result, c1);
  AddCard(result, c2);
  // Cards this hand does not hold are never laid away.
  if (!IsLegalDiscard(seat, result)) ClearCardList(result);
  return result;
}

}  // namespace

bool DiscardPickAllowed(const TSpieler& seat, int pick) {
  if (pick == 13 || pick == 14) return pick - 12 <= Skat.Count;
  // The range is tested before the slot is read by the next line.
  if (pick < 1 || pick > 12 || pick > seat.Count) return false;
  return Skat.Count < 2 && MayLayAway(seat.Cards[pick]);
}

TCardList ChooseDiscard(TSpieler& seat, bool hintOnly) {
  if (!hintOnly && seat.Kind == skRemote) return RemoteDiscard(seat);
  const TCardList result =
      !hintOnly && seat.Kind == skHuman ? HumanDiscard(seat) : Heuristic(seat);
  // Hints and incomplete picks are not sent, and a remote seat's cards have already been returned
  // above.
  if (!hintOnly && result.Count == 2) {
    for (int k = 1; k <= 2; ++k) {
      hook::SendDecision(seat.SeatNo, result.Cards[k].Farbe, false, "Drücken");
      hook::SendDecision(seat.SeatNo, result.Cards[k].Wert, false, "Drücken");
    }
  }
  return result;
}

void InstallDiscardHook() {
  Hooks.ChooseDiscard = [](int s, bool hintOnly) { return ChooseDiscard(Players[s], hintOnly); };
}
