// Phase steps of the game that are not built yet: bidding, the skat phase
// and declaration, trick play and the evaluation. Each is an empty entry
// point until its phase lands.
#include "engine/unitgame.h"

void TGame::BidStep() {}
void TGame::SetDeclarer(int) {}
void TGame::SkatStep() {}
void TGame::DrueckenStep() {}
void TGame::PassSkatOn() {}
void TGame::Declare() {}
void TGame::KontraRound() {}
void TGame::TrickStep() {}
void TGame::Evaluate() {}
