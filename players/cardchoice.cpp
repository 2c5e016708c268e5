#include "players/cardchoice.h"

#include "engine/unitgame.h"
#include "platform/msgbox.h"
#include "players/cardhelpers.h"
#include "players/strategy.h"
#include "shell/options.h"

namespace {

int SuitCodeOf(const TCard& c) { return IsTrump(c) ? SuitTrump : c.Farbe; }

bool PercentDraw(int p) { return Random() * 100 < p; }

int Wrap(int s) { return (s - 1) % 3 + 1; }

bool IsSmart(int seat) {
  const int d = Game.Declarer;
  const bool declarer = seat == d;
  switch (SmartSeats) {
    case 1: return declarer;
    case 2: return !declarer;
    case 3: return true;
    case 4: return declarer || (d >= 1 && d <= 3 && Players[d].Kind == skHuman);
    default: return false;
  }
}

// The suit code of every card of a list (1..4 a plain suit, SuitTrump a
// trump, 0 anything else), looked up in the trump bits of the game.
void SuitCodes(const TCardList& list, int* code) {
  const std::uint32_t trumps = TrumpBits(Game.GameType);
  for (int k = 0; k < list.Count; ++k) {
    const TCard c = list.Cards.items[k];
    const int b = DeckBit(c);
    if (b >= 0) {
      code[k] = ((trumps >> b) & 1u) != 0 ? SuitTrump : c.Farbe;
    } else {
      const int s = SuitCodeOf(c);
      code[k] = s >= 1 && s <= SuitTrump ? s : 0;  // a broken card stays in the pool
    }
  }
}

// The cards of a suit code the other seat shows or is believed to hold none
// of go to the seat that may hold them (none when both are void), suit by
// suit in the order 1..4, trumps, each in pool order; the pool keeps the
// rest in order.
void VoidPass(PlayContext& ctx, bool useInferred) {
  const TSpieler& next = Players[ctx.NextSeat];
  const TSpieler& after = Players[ctx.AfterNextSeat];
  static const int kSuits[5] = {1, 2, 3, 4, SuitTrump};
  bool vNext[SuitTrump + 1] = {}, vAfter[SuitTrump + 1] = {};
  bool any = false;
  for (int i : kSuits) {
    vNext[i] = next.Voids[i] || (useInferred && next.Inferred[i][ctx.Seat]);
    vAfter[i] = after.Voids[i] || (useInferred && after.Inferred[i][ctx.Seat]);
    any = any || vNext[i] || vAfter[i];
  }
  if (!any) return;
  TCard* pool = ctx.Pool.Cards.items.data();
  const int count = ctx.Pool.Count;
  int code[MaxListCards];
  SuitCodes(ctx.Pool, code);
  // One pass: each card of a voided suit code goes to its code's buffer, the
  // rest close up in the pool.
  TCardSlots moved[SuitTrump + 1];
  int found[SuitTrump + 1] = {};
  int n = 0;
  for (int k = 0; k < count; ++k) {
    const TCard c = pool[k];
    const int i = code[k];
    const bool out = vNext[i] || vAfter[i];
    moved[i].items[found[i]] = c;
    found[i] += out ? 1 : 0;
    pool[n] = c;
    n += out ? 0 : 1;
  }
  ctx.Pool.Count = n;
  for (int i : kSuits) {
    TCardList* to = vNext[i] ? (vAfter[i] ? nullptr : &ctx.AfterNextModel)
                             : (vAfter[i] ? &ctx.NextModel : nullptr);
    if (!to) continue;
    for (int m = 0; m < found[i]; ++m) AddCard(*to, moved[i].items[m]);
  }
}

void PresumeTrumps(PlayContext& ctx) {
  TCardList trumps;
  for (int i = 1; i <= ctx.Pool.Count; ++i)
    if (IsTrump(ctx.Pool.Cards[i])) AddCard(trumps, ctx.Pool.Cards[i]);
  const int k = PresumedTrumpCount(trumps.Count, ctx.Pool.Count, GameRecord.GameBid);
  TCardList& declarerModel = Game.Declarer == ctx.NextSeat ? ctx.NextModel : ctx.AfterNextModel;
  for (int j = 0; j < k; ++j) {
    TCard c;
    DrawRandomCard(trumps, c);
    if (c.Wert == 0) break;
    AddCard(declarerModel, c);
    RemoveCard(ctx.Pool, c);
  }
}

void DealPairs(PlayContext& ctx) {
  const TSpieler& next = Players[ctx.NextSeat];
  const TSpieler& after = Players[ctx.AfterNextSeat];
  // Suit by suit (1..4, none a seat is void in), the suit's cards in pool
  // order go out by twos, the first of each pair to the next seat; an odd
  // last card stays. The suits do not share cards, so one pass deals them
  // all; each seat then gets its cards suit by suit.
  TCard* pool = ctx.Pool.Cards.items.data();
  const int count = ctx.Pool.Count;
  // The plain suit of each card (0 for a trump or a broken card: those stay
  // in the pool) and how many of each suit there are.
  const std::uint32_t trumps = TrumpBits(Game.GameType);
  int plain[MaxListCards];
  int paired[5] = {};
  for (int k = 0; k < count; ++k) {
    const TCard c = pool[k];
    const int b = DeckBit(c);
    const int suit = b >= 0 ? (((trumps >> b) & 1u) != 0 ? 0 : c.Farbe)
                            : (!IsTrump(c) && c.Farbe >= 1 && c.Farbe <= 4 ? c.Farbe : 0);
    plain[k] = suit;
    ++paired[suit];
  }
  paired[0] = 0;
  bool any = false;
  for (int suit = 1; suit <= 4; ++suit) {
    if (next.Voids[suit] || after.Voids[suit]) paired[suit] = 0;
    paired[suit] -= paired[suit] % 2;
    any = any || paired[suit] > 0;
  }
  if (!any) return;
  TCardSlots dealt[5];  // each suit's dealt cards in pool order
  int seen[5] = {};
  int n = 0;
  for (int k = 0; k < count; ++k) {
    const TCard c = pool[k];
    const int suit = plain[k];
    const bool out = seen[suit] < paired[suit];
    dealt[suit].items[seen[suit]] = c;
    seen[suit] += out ? 1 : 0;
    pool[n] = c;
    n += out ? 0 : 1;
  }
  ctx.Pool.Count = n;
  for (int suit = 1; suit <= 4; ++suit)
    for (int m = 0; m < seen[suit]; ++m)
      AddCard(m % 2 == 0 ? ctx.NextModel : ctx.AfterNextModel, dealt[suit].items[m]);
}

void DealRest(PlayContext& ctx) {
  for (int i = 1; i <= ctx.Pool.Count; ++i) {
    const TCard c = ctx.Pool.Cards[i];
    bool toAfter;
    if (ctx.NextModel.Count != ctx.AfterNextModel.Count)
      toAfter = ctx.AfterNextModel.Count < ctx.NextModel.Count;
    else
      toAfter = Random() >= 0.5;
    AddCard(toAfter ? ctx.AfterNextModel : ctx.NextModel, c);
  }
}

void OpenHandModel(PlayContext& ctx) {
  if (GameRecord.Level != alOffen || ctx.Seat == Game.Declarer) return;
  if (GameRecord.Rum) {
    ctx.NextModel = Players[ctx.NextSeat];
    ctx.AfterNextModel = Players[ctx.AfterNextSeat];
    return;
  }
  const int d = Game.Declarer;
  if (d == ctx.NextSeat) {
    ctx.NextModel = Players[ctx.NextSeat];
    MergeLists(Players[ctx.AfterNextSeat], Skat, ctx.AfterNextModel);
  } else if (d == ctx.AfterNextSeat) {
    ctx.AfterNextModel = Players[ctx.AfterNextSeat];
    MergeLists(Players[ctx.NextSeat], Skat, ctx.NextModel);
  }
}

void SecondSeat(PlayContext& ctx) {
  const TCard led = CurrentTrick.Cards[1];
  TCardList options;
  if (ProfileChance(ctx.Seat))
    PlayableCardsIn(ctx.NextModel, led, Game.GameType, options);
  else
    SeatPlayableCards(ctx.NextSeat, options);
  LowestValueCard(options, ctx.NextLowest);
  if (options.Count == 0) CopySuit(ctx.NextHand, SuitTrump, options);

  CheckCard(led, "spielta(noch=1).wink");

  TCard expected = options.Count > 0 ? options.Cards[1] : TCard{};
  TCardList win, lose;
  WinningCards(options, led, win);
  LosingCards(options, led, lose);
  if (win.Count > 0) {
    HighestCard(win, expected);
    if (ctx.NextSeat == ctx.Partner) {
      if (SkatTables.CardPoints[led.Wert] >= 10)
        SmallestCard(win, expected);
      else if (lose.Count > 0)
        SmallestCard(lose, expected);
      else
        SmallestCard(win, expected);
    }
    // The expected card wins only when it takes the led card by the trick
    // rule; a discard of another suit never does.
    ctx.Best = expected.Wert != 0 && Takes(expected, led) ? expected : led;
  } else {
    ctx.Best = led;
  }
  ctx.Trick1 = led;
  ctx.Trick2 = expected;
  ctx.SecondHand = true;
  if (ctx.PlayHighest)
    HighestCard(ctx.Legal, ctx.Result);
  else
    PlayStrategy(ctx);
}

void ThirdSeat(PlayContext& ctx) {
  const TCard first = CurrentTrick.Cards[1];
  const TCard second = CurrentTrick.Cards[2];
  ctx.Best = Takes(second, first) ? second : first;
  ctx.Trick1 = first;
  ctx.Trick2 = second;
  ctx.SecondHand = false;
  PlayStrategy(ctx);
}

void Lead(PlayContext& ctx) {
  if (IsNullOrRamsch()) {
    const bool model = ProfileChance(ctx.Seat);
    Random();  // the wahr0 draw of the profile; it decides nothing here
    const TCard c =
        model ? ChooseNullRamschCard(ctx.Legal, ctx.NextModel, ctx.AfterNextModel, Game.Declarer,
                                     ctx.Partner, ctx.Seat)
              : ChooseNullRamschCard(ctx.Legal, ctx.NextHand, ctx.AfterNextHand, Game.Declarer,
                                     ctx.Partner, ctx.Seat);
    if (c.Wert != 0)
      ctx.Result = c;
    else
      NullRamschLeadFallback(ctx);
  } else {
    ChooseLeadCard(ctx);
  }
}

// What the card just played tells the other seats about the hand it left.
void RecordVoids(PlayContext& ctx) {
  TSpieler& me = Players[ctx.Seat];
  const TCard led = CurrentTrick.Cards[1];
  const int ledSuit = SuitCodeOf(led);
  const int playedSuit = SuitCodeOf(ctx.Result);
  if (playedSuit != ledSuit)
    me.Voids[ledSuit] = true;
  else
    me.Inferred[ledSuit].fill(false);

  TCard winner = led;
  int winnerSeat = ctx.CardsToCome == 0 ? ctx.NextSeat : ctx.AfterNextSeat;
  if (ctx.CardsToCome == 0 && Takes(CurrentTrick.Cards[2], winner)) {
    winner = CurrentTrick.Cards[2];
    winnerSeat = ctx.AfterNextSeat;
  }
  if (Takes(ctx.Result, winner)) {
    winner = ctx.Result;
    winnerSeat = ctx.Seat;
  }
  bool infer;
  if (ctx.CardsToCome == 0)
    infer = winnerSeat != ctx.Seat && winnerSeat != ctx.Partner;
  else
    infer = Outranks(led, ctx.Result) && ctx.AfterNextSeat != ctx.Partner;
  if (!infer) return;

  const SuitCodeTest inPlayedSuit(playedSuit, Game.GameType);
  const int observers[2] = {ctx.AfterNextSeat, ctx.NextSeat};
  for (int observer : observers) {
    const int remaining = 6 - ctx.Seat - observer;
    TCardList unseen;
    UnseenCards(observer, ctx.Own, Players[remaining], unseen);
    // Of the unseen cards of the suit played, in order: the one with the
    // most points (in Null the highest) and the highest; the first of equals.
    TCard x, h;
    bool any = false;
    for (int i = 1; i <= unseen.Count; ++i) {
      const TCard c = unseen.Cards[i];
      if (!inPlayedSuit(c)) continue;
      if (!any) {
        x = h = c;
        any = true;
        continue;
      }
      if (Game.GameType == gtNull ? Outranks(c, x)
                                  : SkatTables.CardPoints[c.Wert] > SkatTables.CardPoints[x.Wert])
        x = c;
      if (Outranks(c, h)) h = c;
    }
    if (!any) continue;
    if (ctx.Result == x && (!IsTrump(ctx.Result) || ctx.Result == h))
      me.Inferred[ledSuit][observer] = true;
  }
}

}  // namespace

int PresumedTrumpCount(int trumps, int poolCount, int bid) {
  if (trumps <= 0) return 0;
  const bool lowBid = bid <= 24;
  int k;
  if (trumps == 1)
    k = lowBid ? 1 : 0;
  else if (trumps <= 3)
    k = 1;
  else if (trumps == 4)
    k = lowBid ? 2 : 1;
  else
    k = static_cast<int>(Round(lowBid ? trumps / 2.5 : trumps / 3.0));
  if (poolCount <= k) k = poolCount - 1;
  return k;
}

void BuildUnseenModel(PlayContext& ctx, bool leading) {
  UnseenCards(ctx.Seat, ctx.NextHand, ctx.AfterNextHand, ctx.Pool);
  ctx.NextModel.Count = 0;
  ctx.AfterNextModel.Count = 0;

  const int wafe = GameOptions.Seats[ctx.Seat].wafe;
  const bool ignoreKnowledge = wafe != 0 && Random() * 100 <= wafe;
  if (!ignoreKnowledge) {
    VoidPass(ctx, true);
    if (ctx.Pool.Count == 0 && (ctx.NextModel.Count == 0 || ctx.AfterNextModel.Count == 0)) {
      UnseenCards(ctx.Seat, ctx.NextHand, ctx.AfterNextHand, ctx.Pool);
      ctx.NextModel.Count = 0;
      ctx.AfterNextModel.Count = 0;
      VoidPass(ctx, false);
    }
    if (!IsNullOrRamsch() && ctx.Partner != 0) PresumeTrumps(ctx);
  }
  ShuffleCards(ctx.Pool);
  DealPairs(ctx);
  DealRest(ctx);
  OpenHandModel(ctx);

  if (leading && ctx.Pool.Count == 0 &&
      (ctx.NextModel.Count == 0 || ctx.AfterNextModel.Count == 0))
    ShowNativeMessage("Skat", "UBEKANZ1/2=0");
}

TCard ChooseCard(const TSpieler& player, int cardsToCome, bool hintOnly) {
  PlayContext ctx;
  ctx.Seat = static_cast<int>(CheckRange(player.SeatNo, 1, 3));
  ctx.CardsToCome = cardsToCome;
  SeatPlayableCards(ctx.Seat, ctx.Legal);
  // The strategy narrows ctx.Legal while it works out its card (and the
  // hint for a human); a pick or a received card is checked against all
  // the cards the rules allow.
  TCardList playable;
  if (player.Kind != skComputer) playable = ctx.Legal;  // a computer's card is its own choice

  // One card the seat may play: no picture of the other hands and no
  // strategy could choose another, so none is worked out (a human still
  // picks it, a remote seat's card still comes from its machine).
  const bool forced = ctx.Legal.Count == 1;
  if (forced) ctx.Result = ctx.Legal.Cards[1];

  const bool smart = IsSmart(ctx.Seat);
  if (!forced) ctx.PlayHighest = PercentDraw(GameOptions.Seats[ctx.Seat].krafe);

  ctx.NextSeat = Wrap(ctx.Seat + 1);
  ctx.AfterNextSeat = Wrap(ctx.Seat + 2);
  if (ctx.Seat == Game.Declarer)
    ctx.Partner = 0;
  else
    ctx.Partner = ctx.NextSeat == Game.Declarer ? ctx.AfterNextSeat : ctx.NextSeat;
  ctx.Own = player;

  // A human seat always works out the computer's card: it is the hint.
  if (!forced && (smart || player.Kind == skHuman)) {
    ctx.NextHand = Players[ctx.NextSeat];
    ctx.AfterNextHand = Players[ctx.AfterNextSeat];
    BuildUnseenModel(ctx, cardsToCome == 2);
    if (cardsToCome == 2)
      Lead(ctx);
    else if (cardsToCome == 1)
      SecondSeat(ctx);
    else
      ThirdSeat(ctx);
  }

  if (!forced && !smart) {
    TCardList legal = ctx.Legal;
    DrawRandomCard(legal, ctx.Result);
  }

  if (player.Kind == skRemote) {
    const int farbe = hook::WaitRemoteDecision("Karte1").Number;
    const int wert = hook::WaitRemoteDecision("Karte2").Number;
    // A card from another machine is played only when this seat may play it.
    const TCard received{wert, farbe};
    if (HasCard(playable, received)) ctx.Result = received;
  } else if (player.Kind == skHuman && !hintOnly) {
    AwaitingPick = true;
    hook::ShowHandSlots(true);
    while (!StopRequested()) {
      if (!hook::MainLoopStep()) break;
      if (PickedCard == 0) continue;
      const int slot = PickedCard;
      if (slot >= 1 && slot <= ctx.Own.Count && HasCard(playable, ctx.Own.Cards[slot])) {
        ctx.Result = ctx.Own.Cards[slot];
        break;
      }
      PickedCard = 0;  // not a card this seat may play: the pick is refused
    }
    hook::ShowHandSlots(false);
    AwaitingPick = false;
    PickedCard = 0;
  }

  if (!hintOnly && (cardsToCome == 1 || cardsToCome == 0)) RecordVoids(ctx);

  if (!hintOnly) {
    hook::SendDecision(ctx.Seat, ctx.Result.Farbe, false, "Karte1");
    hook::SendDecision(ctx.Seat, ctx.Result.Wert, false, "Karte2");
  }
  return ctx.Result;
}

void InstallCardChoiceHook() {
  Hooks.ChooseCard = [](const TSpieler& p, int toCome, bool hintOnly) {
    return ChooseCard(p, toCome, hintOnly);
  };
}
