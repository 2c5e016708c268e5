// Bidding: the bidder names the next value of the bid table, the listener
// holds it or passes, until one seat is left as declarer or all have passed.
#include "engine/unitgame.h"

#include "shell/options.h"

namespace {

// The opponents' heads look at the two seats that bid against each other.
void TurnHeadsToPair(int a, int b) {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  const int lo = a < b ? a : b;
  const int hi = a < b ? b : a;
  if (lo == 1 && hi == 2) {
    x1 = 20;
    x2 = -15;
  } else if (lo == 1 && hi == 3) {
    y1 = 15;
    x1 = 10;
  } else if (lo == 2 && hi == 3) {
    y2 = 15;
    x2 = -5;
  }
  hook::SetHeadRest(1, x1, y1);
  hook::SetHeadRest(2, x2, y2);
}

// What a bidder says goes only to the speech: without it the texts are not
// made at all.
void SayPass(int seat) {
  if (hook::HasSpeech())
    hook::SaySpeech(seat, "Passe bei " + std::to_string(Reizen.Bid), "Passe", false);
}

void SayBid(int seat, int bid) {
  if (hook::HasSpeech())
    hook::SaySpeech(seat, std::to_string(bid) + " sind gereizt", std::to_string(bid), false);
}

void SayHeld(int seat, int bid) {
  if (hook::HasSpeech()) hook::SaySpeech(seat, std::to_string(bid) + " sind hier", "Ja", false);
}

// A bid has been made: the bidder is the declarer. Otherwise the seat in
// Sagen, now alone, is asked for 18 in the next step.
void TakeBidWinner() {
  if (Reizen.Bid >= 18) Game.SetDeclarer(Reizen.Sagen);
}

// Nobody bid: the deal is passed in, or played as a Ramsch when the rules
// say so.
void AllPassed() {
  GameRecord.GameType = gtEingepasst;
  SetGameState(gsEvaluation);
  if (GameOptions.BockRamsch && GameOptions.RamschIfNoBid) {
    GameRecord.Ramsch = true;
    GameRecord.Schieben = false;
    GameRecord.Hand = false;  // nobody took or left a skat; not the last deal's flag
    for (int s = 1; s <= 3; ++s) Players[s].BubbleText.clear();
    SetGameState(gsDeclaration);
  } else {
    Game.Declarer = 1;
  }
  GameRecord.Declarer = Game.Declarer;
}

}  // namespace

void TGame::BidStep() {
  TurnHeadsToPair(Reizen.Sagen, Reizen.Hoeren);

  if (Reizen.SagenTurn) {
    // Past the top of the bid table there is nothing left to bid.
    const bool tableLeft = SkatTables.NextBid + 1 <= SkatTables.BidCount;
    const int bid = tableLeft ? SkatTables.BidValues[SkatTables.NextBid + 1] : 0;
    if (tableLeft && hook::AskBid(Reizen.Sagen, bid, false)) {
      GameRecord.Bids[Reizen.Sagen] = Reizen.Bid;
      SkatTables.NextBid += 1;
      Reizen.Bid = bid;
      SayBid(Reizen.Sagen, bid);
      Reizen.SagenTurn = false;
      if (Reizen.Round >= 3) SetDeclarer(Reizen.Sagen);
      return;
    }
    SayPass(Reizen.Sagen);
    if (Reizen.Round == 1) {
      Reizen.Sagen = Reizen.Geben;
      Reizen.Round = 2;
    } else if (Reizen.Round == 2) {
      Reizen.Sagen = Reizen.Hoeren;
      TakeBidWinner();
      Reizen.Round = 3;
    } else {
      AllPassed();
    }
    return;
  }

  if (hook::AskBid(Reizen.Hoeren, Reizen.Bid, false)) {
    GameRecord.Bids[Reizen.Hoeren] = Reizen.Bid;
    SayHeld(Reizen.Hoeren, Reizen.Bid);
    Reizen.SagenTurn = true;
    return;
  }
  SayPass(Reizen.Hoeren);
  if (Reizen.Round == 1) {
    Reizen.Hoeren = Reizen.Sagen;
    Reizen.Sagen = Reizen.Geben;
    Reizen.SagenTurn = true;
    Reizen.Round = 2;
  } else if (Reizen.Round == 2) {
    TakeBidWinner();
    Reizen.Round = 3;
  } else {
    AllPassed();
  }
}

void TGame::SetDeclarer(int seat) {
  if (Reizen.Bid < 18) Reizen.Bid = 18;
  GameRecord.Bids[seat] = Reizen.Bid;
  GameRecord.GameBid = Reizen.Bid;
  for (int i = 0; i < 3; ++i) hook::WaitTurnDelay();
  SetGameState(gsSkatPhase);
  SkatPhase = 0;
  Declarer = seat;
  GameType = Players[seat].PlannedGame;
  GameRecord.Declarer = seat;
  GameRecord.GameType = GameType;
  GameRecord.Bids[seat] = Reizen.Bid;
}
