#include "shell/calls.h"

TShellCalls ShellCalls;

void ResetShellCalls() { ShellCalls = TShellCalls{}; }

// The view, the sound, the network and the dialog catalogue install their
// entry points here as they are built; until then the frame step draws
// nothing and the start-up skips their steps.
void InstallShellCalls() {}
