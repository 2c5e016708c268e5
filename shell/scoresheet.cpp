// The score sheet at the table: the evaluation's two lines with the sheet
// shown, and the sheet filled from the score list after every game.
#include "shell/scoresheet.h"

#include "engine/scoresheet.h"
#include "shell/Unit1.h"
#include "shell/devoptions.h"
#include "shell/dialogs.h"

void ShowScoreSheetDialog(const std::string& resultText, const std::string& valueText) {
  if (!glApp || DlgScoreSheet == 0) return;
  glApp->SetCaption(DlgScoreSheet, ScoreSheetElements::ResultLine, resultText);
  glApp->SetCaption(DlgScoreSheet, ScoreSheetElements::ValueLine, valueText);
  glApp->ShowDialog(DlgScoreSheet);
}

void ShowScoreSheet() {
  if (!glApp || DlgScoreSheet == 0) return;
  // Self-play fills no sheet; whether the developer panel is open never
  // changes what a real series shows or stores as its result.
  if (StatisticsMode) return;
  FillScoreSheet(*glApp, DlgScoreSheet);
  // A self-play run continues by itself already; a second "Weiter" would
  // deal twice and move the dealer on by two.
  if (NoWait) glApp->ClickEvent(DlgScoreSheet, ScoreSheetElements::Weiter);
}

void InstallScoreSheetHooks() {
  Hooks.ShowScoreSheetDialog = ShowScoreSheetDialog;
  Hooks.ShowScoreSheet = ShowScoreSheet;
}
