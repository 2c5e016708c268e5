// The end of the program after an error it cannot go on from.
#pragma once

#include <string>

// Restores the desktop display mode, shows the text in an error box with one
// Abort button, and ends the process with exit code 1.
[[noreturn]] void HaltWithError(const std::string& text);
