// Entering the table and leaving it (the camera flights as waits), the seat
// info boxes of the trick play, and the opponent previews of the settings
// pages.
#pragma once

// Every entry point of this file and of the menu scene, into the shell's,
// the events' and the engine's call tables.
void InstallTableCalls();
