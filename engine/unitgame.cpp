/*
 * Carries a deal forward one step per call: TGame::Step hands control to the phase method for
 * GameState, and that method does its part and sets the state for the next call. The phases share
 * the cards, seats, roles and deal record through the globals defined here. TReizen::Start has to
 * assign the roles first, since a queued Ramsch begins with the dealer. BeginDeal then picks
 * bidding or the skat phase, and GrandHandRound can go straight on to the declaration.
 */
#include "engine/unitgame.h"

#include "shell/options.h"

TGameState GameState = gsGameStart;

TGame Game;
CheckedArray<TSpieler, 0, 3> Players;
CheckedArray<TSpieler, 0, 3> DealtPlayers;
TStapel Deck;
TCardList Skat;
TCardList SkatCopy;
// One slot per seat, whereas CurrentTrick takes the cards in the order they are played.
TCardList TrickCards;
TCardList CurrentTrick;
TCardList DeclarerTricks;
TCardList DefenderTricks;
TCardList AllTricks;
CheckedArray<TCardList, 1, 3> SeatTricks;
TReizen Reizen;
TReizen ReizenStart;
TGameRecord GameRecord;
std::int32_t DealerSeat = 0;
std::int32_t DeclareStep = 0;
bool GrandHandTaken = false;
std::int32_t TrickEndKind = 0;
bool EarlyLoss = false;
bool ReplayDeal = false;
std::string RoundQueue;
TListe ScoreList;
CheckedArray<TPlayerStats, 1, 5> PlayerStats;
TGameType SortGameType = gtGrand;
bool HumanPlays = true;
bool NetSeatsAssigned = false;
bool NetworkActive = false;

// Once a stop is requested, phase methods can no longer change the state.
void SetGameState(TGameState s) {
  if (!StopRequested()) GameState = s;
}

// --- Bidding roles -------------------------------------------------------------

void TReizen::Start(int dealer) {
  for (int s = 1; s <= 3; ++s) ResetPlayerRound(Players[s]);
  // A dealer outside 1 to 3, such as the initial 0, becomes seat 1. Dealer 2 gives listener 3 and
  // bidder 4 - 3 = 1.
  if (dealer < 1 || dealer > 3) dealer = 1;
  Geben = dealer;
  Hoeren = dealer + 1;
  Sagen = dealer + 2;
  if (Hoeren > 3) Hoeren -= 3;
  if (Sagen > 3) Sagen -= 3;
  Players[Geben].BubbleText = "Geben";
  Players[Hoeren].BubbleText = "Hören";
  Players[Sagen].BubbleText = "Sagen";
  Bid = 0;
  SagenTurn = true;
  SkatTables.NextBid = 0;
  // Keeps the roles of the deal for later; the first lead is taken from here.
  ReizenStart.Geben = Geben;
  ReizenStart.Hoeren = Hoeren;
  ReizenStart.Sagen = Sagen;
  Round = 1;
}

// --- The game step ---------------------------------------------------------------

namespace {
// A queued Ramsch: before its pushing round, the dealer and then the two
// seats after it may take a Grand Hand instead.
void GrandHandRound() {
  for (int s = 1; s <= 3; ++s) Players[s].BubbleText.clear();
  const int dealer = Reizen.Geben;
  bool taken = false;
  // The test comes last because the round starts at the dealer. With dealer 2 the seats 2, 3 and 1
  // are asked; if all decline, Declarer is 2 again and the pushing starts there.
  do {
    const int seat = Game.Declarer;
    if (hook::AskGrandHand(seat, false)) {
      // With both flags cleared, Declare treats the deal as an ordinary game.
      GameRecord.Schieben = false;
      GameRecord.Ramsch = false;
      Players[seat].PlannedGame = gtGrand;
      Game.GameType = gtGrand;
      GameRecord.GameType = gtGrand;
      SetRankTables(gtGrand);
      GameRecord.Hand = true;
      DeclareStep = 0;
      SetGameState(gsDeclaration);
      GrandHandTaken = true;
      GameRecord.Declarer = seat;
      // No bidding took place: the game stands at the lowest bid.
      GameRecord.Bids[seat] = 18;
      GameRecord.GameBid = 18;
      taken = true;
    } else {
      Game.SayAndWait("Gesund", "Gesund", seat);
    }
    if (!taken) Game.Declarer = NextSeat(Game.Declarer);
  } while (!StopRequested() && Game.Declarer != dealer && !taken);
}

// The first step of a deal: the bidding, or a queued Ramsch. Kept out of
// Step, which runs some fifty times a deal and should stay a plain dispatch.
[[gnu::noinline]] void BeginDeal(TGame& game) {
  if (GameOptions.BockRamsch && !RoundQueue.empty() && RoundQueue[0] == 'R') {
    GameState = gsSkatPhase;  // only from gsGameStart: never overwrites a stop
    GameRecord.Ramsch = true;
    GameRecord.Schieben = true;
    game.Declarer = Reizen.Geben;
    GameRecord.Declarer = Reizen.Geben;
    game.SkatPhase = 0;
    if (GameRecord.Schieben && GameOptions.GrandHandAllowed) GrandHandRound();
  } else {
    GameState = gsBidding;
  }
}
}  // namespace

void TGame::Step() {
  // The state set here is dispatched further down in the same call.
  if (GameState == gsGameStart) BeginDeal(*this);

  if (DisplayOptions.Animations == 1) {
    switch (GameState) {
      case gsSkatPhase:
      case gsDruecken:
      case gsTrickPlay: hook::WaitPhaseDelay(); break;
      case gsDeclaration: hook::WaitTurnDelay(); break;
      default: break;
    }
  }

  hook::UpdateSeatInfoBoxes();

  switch (GameState) {
    case gsBidding: BidStep(); break;
    case gsSkatPhase: SkatStep(); break;
    case gsDruecken: DrueckenStep(); break;
    case gsDeclaration: Declare(); break;
    case gsTrickPlay: TrickStep(); break;
    case gsEvaluation: Evaluate(); break;
    default: break;
  }

  // Tested again after the dispatch, so the step that ends the bidding adds no bid delay.
  if (GameState == gsBidding && !DisplayOptions.SoundOn) hook::WaitBidDelay();
}

void TGame::SayAndWait(const std::string& bubbleText, const std::string& voiceText, int seat) {
  const bool played = hook::SaySpeech(seat, bubbleText, voiceText, false);
  // Without a voice, four turn delays give time to read the bubble before it is cleared.
  if (!DisplayOptions.SoundOn || !played)
    for (int i = 0; i < 4; ++i) hook::WaitTurnDelay();
  hook::SaySpeech(seat, "", "", false);
}
