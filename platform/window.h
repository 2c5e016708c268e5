// The native window behind the main form and the message pump that stands
// in for the Windows message loop. Two back-ends: SDL2 (a real window with
// an OpenGL context) and a null one (no window, no GL) for headless runs
// and tests, into which tests post messages of their own.
#pragma once

#include <deque>
#include <functional>
#include <string>

#include "platform/keys.h"

struct SDL_Window;

enum class TWinMsgKind {
  Paint,
  MouseDown,
  MouseUp,
  MouseMove,
  KeyDown,
  KeyUp,
  CloseRequest,  // the window's close button or the system (SIGTERM, logout)
  Resize,
};

// One window message. Mouse positions are in client pixels; key is a
// virtual-key code (keys.h).
struct TWinMessage {
  TWinMsgKind kind = TWinMsgKind::Paint;
  int x = 0;
  int y = 0;
  TMouseButton button = mbLeft;
  TShiftState shift = 0;
  int key = 0;
};

class TWindowBackend {
public:
  virtual ~TWindowBackend() = default;
  virtual bool IsNull() const = 0;
  // Creates the (hidden) window with the client rectangle given.
  virtual bool CreateWindow(const std::string& title, int left, int top, int width, int height,
                            bool borderless) = 0;
  virtual void DestroyWindow() = 0;
  virtual bool HasWindow() const = 0;
  // The SDL window, for the display-mode switch; nullptr in the null back-end.
  virtual SDL_Window* Handle() = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual void SetTitle(const std::string& title) = 0;
  virtual void SetBounds(int left, int top, int width, int height) = 0;
  virtual void GetBounds(int& left, int& top, int& width, int& height) = 0;
  virtual void SetBorderless(bool borderless) = 0;
  virtual void SetResizable(bool resizable) = 0;
  // Appends every pending native event, translated.
  virtual void Poll(std::deque<TWinMessage>& out) = 0;
  // Blocks until a native event may be pending or timeoutMs passed (only the
  // idle outer message loop uses it; the game's loops never wait).
  virtual void WaitForEvent(int timeoutMs) = 0;
  virtual void GetCursorScreenPos(int& x, int& y) = 0;
  // Whether the key with this virtual-key code is held right now.
  virtual bool IsKeyDown(int vk) = 0;
  // Double-buffered RGBA context with depth on the window.
  virtual bool CreateGLContext() = 0;
  virtual void DeleteGLContext() = 0;
  virtual bool HasGLContext() const = 0;
  virtual void SwapBuffers() = 0;
  // Fills the client area with black when no GL context draws it.
  virtual void EraseBackground() = 0;
};

// The back-end in use. Until one is chosen it is the null back-end.
TWindowBackend& WindowBackend();
// Starts SDL's video; false (and the null back-end stays) when there is no
// display.
bool UseSdlBackend();
void UseNullBackend();

// Null back-end controls for tests: the pointer's screen position and the
// keys held (set from posted key messages too).
void NullSetCursorScreenPos(int x, int y);
// Makes the null back-end refuse to create its window (as a display without
// a usable visual would).
void NullRefuseWindows(bool refuse);
// Counts of what the null back-end was asked to do.
struct TNullBackendStats {
  int swaps = 0;
  int glContexts = 0;
  bool windowShown = false;
};
TNullBackendStats NullBackendStats();
