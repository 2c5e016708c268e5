// The card-play strategy of the computer players: leading in suit games and
// Grand, leading in Null and Ramsch, and the second and third card of a
// trick in every game.
#pragma once

#include "engine/typen.h"
#include "players/cardchoice.h"

// Suit games and Grand, the seat leads: Result.
void ChooseLeadCard(PlayContext& ctx);
// Null and Ramsch, the seat leads; Wert 0 when no card is found.
TCard ChooseNullRamschCard(const TCardList& legal, const TCardList& nextHand,
                           const TCardList& afterNextHand, int declarer, int partner, int seat);
// The Null and Ramsch lead when ChooseNullRamschCard finds none: Result.
void NullRamschLeadFallback(PlayContext& ctx);
// Second and third seat, every game: Result.
void PlayStrategy(PlayContext& ctx);
// The winning card worth most that is still safe, and the card whose loss
// costs least; the list must not be empty.
TCard BestWinningCard(const PlayContext& ctx, const TCardList& list);
TCard LeastLossCard(const PlayContext& ctx, const TCardList& list);
