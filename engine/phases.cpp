// Phase steps of the game that are not built yet: bidding, the skat phase,
// the declaration and the Kontra round. Each is an empty entry
// point until its phase lands.
#include "engine/unitgame.h"

void TGame::BidStep() {}
void TGame::SetDeclarer(int) {}
void TGame::SkatStep() {}
void TGame::DrueckenStep() {}
void TGame::PassSkatOn() {}
void TGame::Declare() {}
void TGame::KontraRound() {}
