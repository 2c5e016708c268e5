// The developer panel's native window (FLTK): created the first time the
// panel is shown, pumped with the program's messages, and showing the
// model in devpanel.h.
#pragma once

#include <string>

// Connects the window to DevPanel's visibility and the display-mode list.
void InstallDevPanelWindow();
bool DevPanelWindowExists();
bool DevPanelWindowShown();
// Presses the panel's control with this caption (as a click would); false
// when there is none.
bool PressDevPanelControl(const std::string& caption);
