// The score sheet dialog as the engine's evaluation uses it.
#pragma once

#include <string>

// The two lines of the last evaluation at the top of the sheet, and the
// sheet shown.
void ShowScoreSheetDialog(const std::string& resultText, const std::string& valueText);
// The sheet filled from ScoreList (not shown); in self-play it stays as it is.
// With the developer option NoWait the sheet's "Weiter" is clicked at once.
void ShowScoreSheet();
// Installs both as the engine's entry points.
void InstallScoreSheetHooks();
