// Pictures into plain RGB rows for texture upload, and the list of display
// modes usable in full screen with the switch to one of them and back.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/displaymodes.h"

// One picture file (BMP, JPEG or uncompressed true-colour TGA, chosen by the
// extension) as RGB triplets, rows of Width x 3 bytes, bottom row first.
// Lives only between loading and uploading.
class TTexture {
public:
  // A missing file, or a TGA that is not uncompressed 24/32-bit true colour
  // or is shorter than its header says, ends the program with a message.
  // Errors while reading a BMP or decoding a JPEG raise EPictureError.
  TTexture(int kind, const std::string& fileName);
  virtual ~TTexture();
  TTexture(const TTexture&) = delete;
  TTexture& operator=(const TTexture&) = delete;

  int Kind = 0;    // the GL texture name the picture is loaded for
  int Width = 0;   // 0 when nothing was loaded
  int Height = 0;
  std::vector<std::uint8_t> Pixels;

private:
  void LoadTga(const std::string& fileName);
};

struct TScreenMode {
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  std::int32_t BitsPerPixel = 0;
  bool operator==(const TScreenMode&) const = default;
};

// The usable full-screen modes out of the platform's enumeration, in its
// order: 16 or 32 bits, width 200..3000, not taller than wide, 4:3 after
// rounding; a mode equal to the one kept just before it is dropped.
std::vector<TScreenMode> FilterDisplayModes(const std::vector<TScreenMode>& all);

class tFullScreen {
public:
  // Lists the modes once; backend null: the real display.
  explicit tFullScreen(TDisplayBackend* backend = nullptr);
  virtual ~tFullScreen();
  tFullScreen(const tFullScreen&) = delete;
  tFullScreen& operator=(const tFullScreen&) = delete;

  // Switches the display to the mode when it is listed; a mode not listed is
  // refused with a beep.
  bool SetMode(const TScreenMode& mode, SDL_Window* wnd, bool hideCursor);
  // Back to the desktop mode when a mode of ours is in force.
  void Restore();
  bool FindMode(const TScreenMode& mode) const;
  static TScreenMode MakeMode(int width, int height, int bits);
  // Entry k of the list, 1..ModeCount.
  const TScreenMode& Mode(int k) const;

  bool Active = false;
  std::vector<TScreenMode> Modes;  // slot 0 unused; entries 1..ModeCount
  int ModeCount = 0;
  TScreenMode DevMode;             // the mode of the last change asked for
  TWindowRect SavedRect;
  SDL_Window* Wnd = nullptr;

private:
  TDisplayBackend& backend_;
  // A change succeeded and was not undone: stays set when a later change
  // fails, so the desktop mode is always restored.
  bool modeSet_ = false;
};
