// Transfer between the settings records and the settings pages: "show" puts
// GameOptions and DisplayOptions on the pages, "apply" stores the pages back
// into them. The record files themselves are shell/options.h.
#pragma once

// Pages into the records; with onlySeats the rules are left alone. Ends by
// storing the display pages, which writes options2.dat.
void ApplySettings(bool onlySeats);
// Records onto the pages, re-reading options2.dat first; withSeats also puts
// the seats' names, strengths and heads on the players page.
void ShowSettings(bool withSeats);
// The display and graphics pages into DisplayOptions, then options2.dat.
void ApplyDisplayPages();
// Ticks the visible standard-rules box exactly when the rules are standard.
void SyncStandardRules();
// Resets the own rules and the scoring to the standard.
void ResetRulesToStandard();
