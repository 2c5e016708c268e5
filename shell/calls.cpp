#include "shell/calls.h"

TShellCalls ShellCalls;

void ResetShellCalls() { ShellCalls = TShellCalls{}; }

// The view, the sound and the network install their entry points here as
// they are built; until then the frame step draws nothing and the start-up
// skips their steps. (The dialogs are built by InitGui itself.)
void InstallShellCalls() {}
