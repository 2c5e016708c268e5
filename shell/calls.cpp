#include "shell/calls.h"

#include "shell/Unit1.h"
#include "shell/dialogs.h"
#include "view/modestate.h"

TShellCalls ShellCalls;

void ResetShellCalls() { ShellCalls = TShellCalls{}; }

// The view, the sound, the network and the dialog catalogue install their
// entry points here as they are built; until then the frame step draws
// nothing and the start-up skips their steps.
void InstallShellCalls() {
  // The form's element handlers and paint callbacks join the events here
  // as they are built.
  ShellCalls.BuildDialogs = [] {
    if (glApp) BuildDialogs(*glApp, DisplayModes, TDialogEvents{});
  };
  ShellCalls.FreeWindowSizes = [] { WindowSizes.Clear(); };
}
