/*
 * Lists the modes of display 0, switches a window into one of them through SDL, and undoes that
 * switch. ChangeMode records the id of the window it put in full screen, and ModeInForce,
 * ResetMode and the process-exit hook all find that window again through the id.
 * RestoreDesktopDisplayMode clears the id, so further calls do nothing until the next switch.
 */
#include "platform/displaymodes.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

// The window whose full-screen mode changed the display (0 none). Kept as an
// id so that a window destroyed meanwhile is not touched.
Uint32 g_changedWindowId = 0;
bool g_exitHookSet = false;

// Null when no switch is recorded, when SDL video is closed, or when the window no longer exists.
// The SDL_WasInit test matters at process exit, where the hook may run after SDL has shut down.
SDL_Window* ChangedWindow() {
  if (!g_changedWindowId || !SDL_WasInit(SDL_INIT_VIDEO)) return nullptr;
  return SDL_GetWindowFromID(g_changedWindowId);
}

class SdlBackend final : public TDisplayBackend {
public:
  std::vector<TDisplayModeInfo> EnumerateModes() override {
    std::vector<TDisplayModeInfo> out;
    // The list is built at start, before the game's window exists.
    const bool ownInit = !SDL_WasInit(SDL_INIT_VIDEO);
    if (ownInit && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return out;
    // A negative count, SDL's error result, skips the loop and gives an empty list.
    const int n = SDL_GetNumDisplayModes(0);
    for (int i = 0; i < n; ++i) {
      SDL_DisplayMode m;
      if (SDL_GetDisplayMode(0, i, &m) != 0) break;
      out.push_back({m.w, m.h, SdlFormatBits(m.format)});
    }
    if (ownInit) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return out;
  }

  // Width, height and bits must all match exactly; no nearest mode is tried.
  bool ChangeMode(SDL_Window* wnd, const TDisplayModeInfo& mode) override {
    if (!wnd) return false;
    const int display = SDL_GetWindowDisplayIndex(wnd) < 0 ? 0 : SDL_GetWindowDisplayIndex(wnd);
    const int n = SDL_GetNumDisplayModes(display);
    // SDL lists the highest refresh rate of a resolution first.
    for (int i = 0; i < n; ++i) {
      SDL_DisplayMode m;
      if (SDL_GetDisplayMode(display, i, &m) != 0) break;
      if (m.w != mode.Width || m.h != mode.Height || SdlFormatBits(m.format) != mode.BitsPerPixel)
        continue;
      if (!g_exitHookSet) {
        std::atexit(RestoreDesktopDisplayMode);
        g_exitHookSet = true;
      }
      if (SDL_SetWindowDisplayMode(wnd, &m) != 0) return false;
      if (SDL_SetWindowFullscreen(wnd, SDL_WINDOW_FULLSCREEN) != 0) {
        // A half-done switch may have left the window in full screen.
        if (SDL_GetWindowFlags(wnd) & SDL_WINDOW_FULLSCREEN) g_changedWindowId = SDL_GetWindowID(wnd);
        return false;
      }
      g_changedWindowId = SDL_GetWindowID(wnd);
      return true;
    }
    return false;
  }

  void ResetMode() override { RestoreDesktopDisplayMode(); }

  bool ModeInForce() override {
    SDL_Window* w = ChangedWindow();
    // The recorded id alone is not enough, since the window may have left full screen by another
    // route.
    return w && (SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN);
  }

  TWindowRect GetWindowRect(SDL_Window* wnd) override {
    TWindowRect r;
    if (!wnd) return r;
    SDL_GetWindowPosition(wnd, &r.Left, &r.Top);
    SDL_GetWindowSize(wnd, &r.Width, &r.Height);
    return r;
  }

  void PlaceWindowTopmost(SDL_Window* wnd, const TWindowRect& r) override {
    if (!wnd) return;
    SDL_SetWindowPosition(wnd, r.Left, r.Top);
    SDL_SetWindowSize(wnd, r.Width, r.Height);
    SDL_SetWindowAlwaysOnTop(wnd, SDL_TRUE);
    SDL_ShowWindow(wnd);
  }

  void ShowCursor(bool show) override {
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
  }

  void Beep() override {
    // The bell goes only to a terminal, so redirected stderr gets no control byte.
    if (isatty(STDERR_FILENO)) std::fputc('\a', stderr);
  }
};

}  // namespace

// A 15-bit format takes two bytes and so counts as 16.
int SdlFormatBits(unsigned sdlPixelFormat) { return SDL_BYTESPERPIXEL(sdlPixelFormat) * 8; }

TDisplayBackend& SdlDisplayBackend() {
  static SdlBackend backend;
  return backend;
}

void RestoreDesktopDisplayMode() {
  if (SDL_Window* w = ChangedWindow()) SDL_SetWindowFullscreen(w, 0);
  g_changedWindowId = 0;
}
