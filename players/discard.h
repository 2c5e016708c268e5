// Drücken: the two cards a seat that has taken the skat lays away. A
// computer seat decides by the heuristic, the local human picks the cards
// in the table view and confirms, a remote seat's cards come from its
// machine. The hand and the skat are left as found (the human's hand in a
// changed order); taking the cards out is the caller's work.
#pragma once

#include "engine/typen.h"

// hintOnly: the heuristic's suggestion for any seat; nothing is sent.
TCardList ChooseDiscard(TSpieler& seat, bool hintOnly);

// Whether the human may pick this card place now: a hand slot 1..12 while
// the skat has room and the card may be laid away, a skat place 13 or 14
// that holds a card.
bool DiscardPickAllowed(const TSpieler& seat, int pick);

// Installs ChooseDiscard as the engine's entry point.
void InstallDiscardHook();
