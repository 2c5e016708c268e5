// Transfer between the settings records and the settings pages: "show" puts
// GameOptions and DisplayOptions on the pages, "apply" stores the pages back
// into them. The record files themselves are shell/options.h.
#pragma once

#include <functional>
#include <string>

#include "platform/rtl.h"

// Entry points of the opponents' heads, which live in the table view. Each
// left empty falls back to PageHeadNo below and loads nothing, so the pages
// work headless; the program installs the real ones.
struct TSettingsPageCalls {
  // Heads[seat].HeadNo: the opponent shown in the seat's preview.
  std::function<int(int seat)> HeadNo;
  std::function<void(int seat, int headNo)> SetHeadNo;
  // Loads the relief and faces of opponent headNo for the seat (for the
  // preview also facing front and silent).
  std::function<void(int headNo, int seat)> LoadOpponentHead;
};
extern TSettingsPageCalls SettingsPageCalls;
void ResetSettingsPageCalls();
// The seats' opponents while no head entry points are installed.
extern CheckedArray<int, 1, 3> PageHeadNo;

// Nonzero while the pages are shown or stored: their own updates of the
// seat boxes and the like are no game step.
extern int SettingsPagesBusy;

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

// The "<" and ">" buttons under a head preview: the players page's 6, 7
// (head 1) and 8, 9 (head 2), the network page's arrows as 24, 25 (head 3).
// "<" from the first opponent wraps to the highest installed one, ">" past
// the highest back to the first; the new head is loaded for the preview and
// reaches the seat when the pages are stored.
void StepOpponent(int elementid);
// The players page's head buttons as the element events' entry point.
void InstallSettingsPageCalls();

// The number in the own game-count edit: its leading decimal digits, 0 when
// there are none.
int GameCountFromEdit(const std::string& caption);
// The remark table of an opponent: ProgramDir/data/enemies/<no>/data.txt.
std::string OpponentPhrasePath(int opponentNo);
