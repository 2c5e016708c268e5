// The main form's key handler. The typed key sequences are added here by
// their own part of the shell; the mouse handlers and the element events
// are in clickevents.cpp.
#include "shell/Unit1.h"

void TglApp::FormKeyDown(int&, TShiftState) {}
