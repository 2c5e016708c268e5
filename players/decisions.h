// The decision points of a deal: each yes/no question the engine puts to a
// seat is answered by the computer rule, asked of the local human (with the
// computer's answer as the suggestion) or taken from the remote seat's
// machine, by the seat's kind. aiOnly asks for the computer's answer only:
// nothing is shown, awaited or sent.
#pragma once

#include "engine/typen.h"

// Bid (or hold) this value.
bool AskBid(const TSpieler& seat, int bid, bool aiOnly);
// Take the skat; false: play Hand (in a pushing round: push the skat on).
// The computer rule also writes GameRecord.Hand and GameRecord.Level.
bool AskTakeSkat(const TSpieler& seat, bool aiOnly);
// Play Grand Hand instead of the coming Ramsch.
bool AskGrandHand(const TSpieler& seat, bool aiOnly);
// Announce Jungfrau while pushing the skat on.
bool AskJungfrau(const TSpieler& seat, bool aiOnly);
bool AskSpitze(const TSpieler& seat, bool aiOnly);
// Show the skat before taking it up.
bool AskMitRum(const TSpieler& seat, bool aiOnly);
// Say the next doubling (Kontra, Re, Sup, Hirsch).
bool AskDoubling(const TSpieler& seat, bool aiOnly);

// Installs the decision points as the engine's entry points.
void InstallDecisionHooks();
