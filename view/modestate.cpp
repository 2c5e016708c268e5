/*
 * Defines the shared display-mode state, starting with no failed switch and no mode list.
 */
#include "view/modestate.h"

bool DisplayModeFailed = false;
tFullScreen* DisplayModes = nullptr;
