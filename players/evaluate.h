// The hand evaluation run for every seat right after the deal: the planned
// game, the strength of the hand, the bid limit, the Hand and announcement
// plans and the Null plan, all written into the seat's evaluation area.
#pragma once

#include "engine/typen.h"

// Evaluates the seat (a record in Players) against the skat and the other
// two real hands, with the rule files and the seat's profile values.
void EvaluateHand(TSpieler& seat);
// The same evaluation read from the card lists themselves: the reading
// EvaluateHand takes for a deal with a broken or repeated card, which
// reports and counts those as the rest of the game does. Tests compare the
// two readings on proper deals.
void EvaluateHandFromLists(TSpieler& seat);

// The losing cards of hand in a Null game against the two opposing hands;
// first and second get the first two losers found ((0, 0) when fewer).
// The Null rank tables must be in force.
int CountBeatable(const TCardList& hand, const TCardList& oppA, const TCardList& oppB,
                  TCard& first, TCard& second);

// The steps of the evaluation that turn the strength into decisions.
// The strength scaled by a profile percentage (0: unchanged).
int ProfileScaledStrength(int strength, int percent);
// The random spread for the profile value wafe and a uniform x in [0, 1).
int StrengthSpread(int wafe, double x);
// The highest bid for a strength and the value of the planned game.
int BidLimitFor(int strength, int gameValue);

// Installs the evaluation and the reset of the rule-file cache as the
// engine's entry points (the program at start, tests that run deals).
void InstallEvaluationHooks();
