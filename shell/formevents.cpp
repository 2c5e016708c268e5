// The main form's key handler: the typed developer key sequences. The mouse
// handlers and the element events are in clickevents.cpp.
#include "shell/Unit1.h"
#include "shell/devoptions.h"

void TglApp::FormKeyDown(int& Key, TShiftState) { TypeKey(Key); }
