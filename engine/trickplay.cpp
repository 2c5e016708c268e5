// Trick play: one card, or one completed trick, per step; the early ends of
// a game, the Spitze, the Kontra after the first trick and the remark after
// a rich trick.
#include "engine/unitgame.h"

#include "shell/options.h"

bool ClickToContinue = false;
std::int32_t SmartSeats = 3;

namespace {

// How the trick just completed ends the game (TrickEndKind): 0 play on,
// 1 hands empty, 2 Schwarz announced or Offen lost, 3 Null lost, 4 Jungfrau
// broken, 5 Spitze failed. A later condition replaces an earlier one.
int TrickEnd(int winner) {
  int kind = 0;
  const bool declarerWon = winner == Game.Declarer;
  if (Players[winner].Count == 0) kind = 1;
  if (!declarerWon && Game.GameType != gtNull &&
      (GameRecord.Level == alSchwarzAngesagt || GameRecord.Level == alOffen))
    kind = 2;
  if (declarerWon && Game.GameType == gtNull) kind = 3;
  if (Game.GameType == gtRamsch && GameRecord.JungfrauSaid[winner]) kind = 4;
  if (GameRecord.SpitzeFailed) kind = 5;
  return kind;
}

const char* EarlyEndMessage(int kind) {
  switch (kind) {
    case 2:
      return GameRecord.Level == alOffen ? "Offenes Spiel ist verloren"
                                         : "Spiel mit Schwarz-Ansage ist verloren";
    case 3: return "Nullspiel ist verloren";
    case 4: return "Jungfrau angesagt und einen Stich gemacht";
    case 5: return "Spitze-Spiel ist verloren";
    default: return "";
  }
}

bool IsLegalFor(int seat, TCard card) {
  const TCard led = LedCard();
  return card.Wert != 0 && IsPlayableIn(Players[seat], card, led, Game.GameType);
}

void PlayOneCard() {
  const int s = CheckRange(Game.ToPlay, 1, 3);
  TSpieler& seat = Players[s];

  if (seat.Kind == skHuman && GameOptions.HintsOn && GameOptions.SuggestCard) {
    TCard hint = hook::ChooseCard(seat, Game.CardsToCome, true);
    const int slot = IndexOfCard(seat, hint);
    if (slot != 0) hook::ShowCardHint(slot);
  }

  TCard card = hook::ChooseCard(seat, Game.CardsToCome, false);
  // Whatever chose the card, only a legal one reaches the table: the seat's
  // hand and the trick must stay consistent.
  if (!IsLegalFor(s, card)) {
    TCardList legal;
    SeatPlayableCards(s, legal);
    card = legal.Cards[1];
  }

  if (!ShowAllCards && s != 3) {
    // The hand is shuffled so that the card leaves it from anywhere. When no
    // move is shown and the sort below gives one order whatever the shuffle
    // did, the shuffle changes nothing anyone sees: only its draws are made.
    if (!hook::ShowsCardMoves() && SortsToOneOrder(seat, Game.GameType))
      DrawShuffleNumbers(seat.Count);
    else
      ShuffleCards(seat);
  }

  const int i = IndexOfCard(seat, card);
  hook::QueueCardMove(s, i, cpTrick, s, false, false);
  for (int j = i + 1; j <= seat.Count; ++j) hook::QueueCardMove(s, j, s, j - 1, true, false);
  hook::PlayCardMoves();

  if (s != 3) SortHand(seat, Game.GameType);

  RemoveCard(seat, card);
  if (GameState != gsAbortGame) TrickCards.Cards[s] = card;
  AddCard(CurrentTrick, card);

  Game.ToPlay = NextSeat(s);
  Game.CardsToCome -= 1;
}

// Out of line: inlined, it would make every card's step set up its frame.
[[gnu::noinline]] void CompleteTrick() {
  for (int k = 0; k < 3; ++k) hook::WaitTurnDelay();

  ClearCardList(CurrentTrick);
  const int winner = TrickWinner(TrickCards, Game.ToPlay);
  Game.ToPlay = winner;

  for (int k = 1; k <= 3; ++k) hook::QueueCardMove(cpTrick, k, cpTrickPile, winner, false, false);
  hook::PlayCardMoves();

  // The trick goes onto the three piles it counts for in one pass.
  TCardList& sidePile = winner == Game.Declarer ? DeclarerTricks : DefenderTricks;
  TCardList& seatPile = SeatTricks[winner];
  const int n = TrickCards.Count;
  for (int k = 1; k <= n; ++k) {
    const TCard c = TrickCards.Cards[k];
    AddCard(AllTricks, c);
    AddCard(sidePile, c);
    AddCard(seatPile, c);
  }

  if (HandPoints(TrickCards) >= 20 && Players[1].Count > 0) {
    if (Random() < 0.5) {
      hook::SayRemark(winner, 4);
    } else if (winner == Game.Declarer) {
      hook::SayRemark(Game.Declarer == 1 ? 2 : 1, 3);
    } else if (Game.Declarer == 1 || Game.Declarer == 2) {
      hook::SayRemark(Game.Declarer, 3);
    }
  }

  if (GameRecord.Spitze != 0 && HasCard(TrickCards, MakeCard(Wert7, Game.GameType))) {
    if (Players[1].Count > 0 || winner != Game.Declarer) GameRecord.SpitzeFailed = true;
  }

  for (int k = 1; k <= 3; ++k) TrickCards.Cards[k].Wert = 0;

  GameRecord.NoTrick[winner] = false;
  TrickEndKind = TrickEnd(winner);

  // The Kontra round after the first trick, unless that trick already
  // decided the game.
  if (TrickEndKind == 0 && Players[1].Count == 9 && GameOptions.KontraRe &&
      !GameOptions.KontraAfterAnnounce)
    Game.KontraRound();

  if (TrickEndKind != 0) {
    if (TrickEndKind >= 2) {
      if (TrickEndKind == 4) {
        Game.Declarer = winner;
        GameRecord.JungfrauLoser = winner;
      }
      EarlyLoss = true;
      hook::ShowOkBox("", EarlyEndMessage(TrickEndKind));
    }
    AddAllCards(DeclarerTricks, Skat);
    SetGameState(gsEvaluation);
  } else {
    for (int k = 1; k <= 3; ++k) TrickCards.Cards[k].Wert = 0;
    Game.CardsToCome = 2;
  }
}

}  // namespace

void TGame::TrickStep() {
  if (ClickToContinue && !StatisticsMode) hook::WaitForContinue();
  if (CardsToCome >= 0)
    PlayOneCard();
  else
    CompleteTrick();
}
