// Keyboard input: focus navigation between elements and typing into the
// focused edit field.
#include "panelux/Panelux.h"

void TPLXApplication::KeyHook(int, int, bool) {}
void TPLXApplication::KeyNavigate(int) {}
void TPLXApplication::KeyType(int, bool) {}
void TPLXApplication::kbcActivateNext(TkbcNext dir) { kcl = dir; }
void TPLXApplication::EditKey(int, int, bool, int) {}
bool TPLXApplication::ElementBefore(const TPLXDialog&, int, int) const { return false; }
int TPLXApplication::FindNextElement(bool, bool) { return 0; }
bool TPLXApplication::ElementFocusable() { return false; }
bool TPLXApplication::DialogNavigable(int) { return false; }
void TPLXApplication::ScrollListToRow(int, int) {}
