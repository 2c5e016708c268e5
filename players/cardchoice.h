// The card decision point: every card of a trick, for every kind of seat.
// A computer seat works out its card from its picture of the two hands it
// cannot see; a human picks one (the computed card is the hint); a remote
// seat's card comes from the network. What a played card reveals (a void,
// or that the seat probably holds no more of a suit) is noted in the seat.
#pragma once

#include "engine/typen.h"

// The working record of one card choice; nothing of it outlives the call.
struct PlayContext {
  int Seat = 0;
  int NextSeat = 0;
  int AfterNextSeat = 0;
  int Partner = 0;  // the other defender; 0 for the declarer
  int CardsToCome = 0;
  TCardList Own;
  TCardList Legal;
  TCardList NextHand;       // the real hands of the two other seats
  TCardList AfterNextHand;
  TCardList Pool;           // the unseen cards being dealt into the model
  TCardList NextModel;      // the modelled hands of the two other seats
  TCardList AfterNextModel;
  TCard Best;               // the card that wins the trick so far, or is expected to
  TCard Trick1;
  TCard Trick2;             // second card, or the next seat's expected card
  bool SecondHand = false;
  TCard NextLowest;
  bool PlayHighest = false;
  bool PartnerWins = false;
  TCard Result;
};

// The card the seat plays (cardsToCome 2 lead, 1 second, 0 third). With
// hintOnly only the computer's card is returned: nothing waits, nothing is
// recorded or sent. The card stays in the hand; the engine removes it.
TCard ChooseCard(const TSpieler& player, int cardsToCome, bool hintOnly);

// The model of unseen hands for ctx.Seat (ctx.Seat, NextSeat, AfterNextSeat,
// Partner, Own, NextHand and AfterNextHand set).
void BuildUnseenModel(PlayContext& ctx, bool leading);

// How many of the unseen trumps a defender's model gives the declarer
// before the rest is dealt, by the trumps unseen, the unseen cards and the
// bid.
int PresumedTrumpCount(int trumps, int poolCount, int bid);

// Installs ChooseCard as the engine's card decision point.
void InstallCardChoiceHook();
