#include "platform/halt.h"

#include <cstdlib>

#include "platform/displaymodes.h"
#include "platform/msgbox.h"

void HaltWithError(const std::string& text) {
  // First the desktop mode, so that the box is not hidden behind a full
  // screen and nothing is left changed.
  RestoreDesktopDisplayMode();
  ShowNativeAbort("Fehler", text);
  std::exit(1);
}
