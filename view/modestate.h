// State of the display-mode switch that the settings writer must respect.
#pragma once

// Set when the last switch of the display mode failed. From then on
// options2.dat is never written again, so the window fallback written just
// before stays on disk.
extern bool DisplayModeFailed;

class tFullScreen;
// The usable full-screen modes, listed once at start and freed at shutdown
// (null outside that time).
extern tFullScreen* DisplayModes;
