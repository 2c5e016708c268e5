// Display modes of the default display and the switch of a window to one of
// them (SDL's full-screen mode change), behind a small interface so that the
// mode list can be tested with a fake display.
#pragma once

#include <vector>

struct SDL_Window;

struct TDisplayModeInfo {
  int Width = 0;
  int Height = 0;
  int BitsPerPixel = 0;
};

struct TWindowRect {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
};

class TDisplayBackend {
public:
  virtual ~TDisplayBackend() = default;
  // Every mode of the default display in the platform's order; a resolution
  // appears once per refresh rate, those entries next to each other.
  virtual std::vector<TDisplayModeInfo> EnumerateModes() = 0;
  // Switches the display to the mode with wnd covering it; false when refused.
  virtual bool ChangeMode(SDL_Window* wnd, const TDisplayModeInfo& mode) = 0;
  // Back to the desktop mode (nothing when none of ours is in force).
  virtual void ResetMode() = 0;
  // A mode set by ChangeMode is still in force.
  virtual bool ModeInForce() = 0;
  virtual TWindowRect GetWindowRect(SDL_Window* wnd) = 0;
  // Places the window at the rectangle, shown and above other windows.
  virtual void PlaceWindowTopmost(SDL_Window* wnd, const TWindowRect& r) = 0;
  virtual void ShowCursor(bool show) = 0;
  virtual void Beep() = 0;
};

// The real display through SDL's video subsystem.
TDisplayBackend& SdlDisplayBackend();

// Bits per pixel as the game counts them: the bytes a pixel takes x 8, so a
// 32-bit format that SDL calls 24-bit (its padding byte unused) counts as 32.
int SdlFormatBits(unsigned sdlPixelFormat);

// Leaves any display mode the game set; safe at any time and more than once.
// Runs at process exit too, so no way out leaves the screen in a changed mode.
void RestoreDesktopDisplayMode();
