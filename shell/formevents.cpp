// The main form's pointer and key handlers. The element events, the card
// pick by click and the typed key sequences are added here by their own
// parts of the shell; until then a press only goes on to the toolkit.
#include "shell/Unit1.h"

void TglApp::FormMouseDown(TMouseButton, TShiftState, int, int) {}
void TglApp::FormMouseUp(TMouseButton, TShiftState, int, int) {}
void TglApp::FormClick() {}
void TglApp::FormKeyDown(int&, TShiftState) {}

TDialogEvents TglApp::FormDialogEvents() { return {}; }
