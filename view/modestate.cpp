#include "view/modestate.h"

bool DisplayModeFailed = false;
