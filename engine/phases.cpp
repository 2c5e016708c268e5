// Phase steps of the game that are not built yet: trick play and the
// evaluation. Each is an empty entry point until its phase lands.
#include "engine/unitgame.h"

void TGame::TrickStep() {}
void TGame::Evaluate() {}
