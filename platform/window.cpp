/*
 * Keeps one window back-end at a time behind a common interface and turns native events into the
 * program's own messages. The null back-end is the starting state and the fallback when SDL's
 * video does not start; it records requests in plain fields instead of showing anything. Switching
 * replaces the whole object, so window, contexts and recorded state go with it. Close signals
 * follow the back-end: the null one catches them itself and reports them from Poll, while under
 * SDL they arrive as a quit event.
 */
#include "platform/window.h"

#include <SDL.h>

#include <csignal>
#include <memory>
#include <set>

namespace {

// Kept outside the back-end, so the setting survives a switch or a reset by UseNullBackend.
bool g_refuseWindows = false;

// Set from a signal handler: SIGTERM or SIGINT ask the program to close.
volatile std::sig_atomic_t g_closeSignal = 0;
// Does no more than set the flag, as little else is allowed in a signal handler; the null
// back-end's Poll does the rest.
void OnCloseSignal(int) { g_closeSignal = 1; }

// --- null back-end --------------------------------------------------------

class TNullBackend : public TWindowBackend {
public:
  // Each new null back-end installs the handlers again, which UseSdlBackend relies on when SDL
  // fails to start.
  TNullBackend() {
    std::signal(SIGTERM, OnCloseSignal);
    std::signal(SIGINT, OnCloseSignal);
  }
  bool IsNull() const override { return true; }
  bool CreateWindow(const std::string&, int l, int t, int w, int h, bool) override {
    if (g_refuseWindows) return false;
    has_ = true;
    SetBounds(l, t, w, h);
    return true;
  }
  void DestroyWindow() override {
    has_ = false;
    gl_ = false;
  }
  bool HasWindow() const override { return has_; }
  SDL_Window* Handle() override { return nullptr; }
  void Show() override { stats_.windowShown = true; }
  void Hide() override { stats_.windowShown = false; }
  void SetTitle(const std::string&) override {}
  void SetBounds(int l, int t, int w, int h) override {
    left_ = l;
    top_ = t;
    width_ = w;
    height_ = h;
  }
  void GetBounds(int& l, int& t, int& w, int& h) override {
    l = left_;
    t = top_;
    w = width_;
    h = height_;
  }
  void SetBorderless(bool) override {}
  void SetResizable(bool) override {}
  void Poll(std::deque<TWinMessage>& out) override {
    // Clearing the flag makes one message per request; several signals between two polls merge
    // into one.
    if (g_closeSignal) {
      g_closeSignal = 0;
      TWinMessage m;
      m.kind = TWinMsgKind::CloseRequest;
      out.push_back(m);
    }
  }
  // There are no native events to wait for, so this sleeps 1 ms at most: a timeout of 500 gives 1,
  // and 0 gives 0.
  void WaitForEvent(int timeoutMs) override { SDL_Delay(timeoutMs > 0 ? 1 : 0); }
  void GetCursorScreenPos(int& x, int& y) override {
    x = cursorX_;
    y = cursorY_;
  }
  bool IsKeyDown(int vk) override { return held_.count(vk) != 0; }
  // Counts the attempt and then reports failure, so glContexts is the number of requests and
  // HasGLContext stays false.
  bool CreateGLContext() override {
    ++stats_.glContexts;
    return false;
  }
  void DeleteGLContext() override { gl_ = false; }
  bool HasGLContext() const override { return gl_; }
  void SwapBuffers() override { ++stats_.swaps; }
  void EraseBackground() override {}

  void SetCursor(int x, int y) {
    cursorX_ = x;
    cursorY_ = y;
  }
  // Held keys form a set: repeated downs count once, and a single up releases the key.
  void NoteKey(int vk, bool down) {
    if (down)
      held_.insert(vk);
    else
      held_.erase(vk);
  }
  TNullBackendStats stats_;

private:
  bool has_ = false;
  bool gl_ = false;
  int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  int cursorX_ = 0, cursorY_ = 0;
  std::set<int> held_;
};

// --- SDL back-end ---------------------------------------------------------

class TSdlBackend : public TWindowBackend {
public:
  // The window and its contexts must go while video is still running. The quit balances the init
  // made in UseSdlBackend.
  ~TSdlBackend() override {
    DestroyWindow();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  bool IsNull() const override { return false; }
  bool CreateWindow(const std::string& title, int l, int t, int w, int h,
                    bool borderless) override {
    // An existing window is kept as it is, and the new title, bounds and border are ignored.
    if (win_) return true;
    // The attributes must be set before SDL_CreateWindow, because the window's pixel format is
    // chosen from them there.
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    // The fixed-function pipeline of OpenGL 1.1: a compatibility context.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN;
    if (borderless) flags |= SDL_WINDOW_BORDERLESS;
    // 32 depth bits where the driver has them; most offer 24, some only 16,
    // which still do for a card table.
    for (int depth : {32, 24, 16}) {
      SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, depth);
      win_ = SDL_CreateWindow(title.c_str(), l, t, w, h, flags);
      if (win_) break;
    }
    return win_ != nullptr;
  }
  // Both contexts are released first, since releasing them still uses win_. Clearing win_ turns a
  // second call into a no-op.
  void DestroyWindow() override {
    DeleteGLContext();
    DropEraseContext();
    if (win_) SDL_DestroyWindow(win_);
    win_ = nullptr;
  }
  bool HasWindow() const override { return win_ != nullptr; }
  SDL_Window* Handle() override { return win_; }
  void Show() override {
    if (win_) SDL_ShowWindow(win_);
  }
  void Hide() override {
    if (win_) SDL_HideWindow(win_);
  }
  void SetTitle(const std::string& title) override {
    if (win_) SDL_SetWindowTitle(win_, title.c_str());
  }
  void SetBounds(int l, int t, int w, int h) override {
    if (!win_) return;
    SDL_SetWindowPosition(win_, l, t);
    SDL_SetWindowSize(win_, w, h);
  }
  void GetBounds(int& l, int& t, int& w, int& h) override {
    // Without a window the caller gets zeros rather than untouched variables.
    l = t = w = h = 0;
    if (!win_) return;
    SDL_GetWindowPosition(win_, &l, &t);
    SDL_GetWindowSize(win_, &w, &h);
  }
  void SetBorderless(bool b) override {
    if (win_) SDL_SetWindowBordered(win_, b ? SDL_FALSE : SDL_TRUE);
  }
  void SetResizable(bool r) override {
    if (win_) SDL_SetWindowResizable(win_, r ? SDL_TRUE : SDL_FALSE);
  }
  void Poll(std::deque<TWinMessage>& out) override {
    SDL_Event e;
    while (SDL_PollEvent(&e)) Translate(e, out);
  }
  // With a null event pointer SDL leaves the event in its queue, so the next Poll still delivers
  // it.
  void WaitForEvent(int timeoutMs) override { SDL_WaitEventTimeout(nullptr, timeoutMs); }
  void GetCursorScreenPos(int& x, int& y) override {
    // Over the window, the position its own motion events gave (the global
    // query can lag behind them, e.g. after a warp); elsewhere the global one.
    if (win_ && SDL_GetMouseFocus() == win_) {
      int wx = 0, wy = 0;
      // This position is relative to the window, so the window's origin is added: (10, 20) in a
      // window at (100, 50) gives (110, 70).
      SDL_GetMouseState(&x, &y);
      SDL_GetWindowPosition(win_, &wx, &wy);
      x += wx;
      y += wy;
      return;
    }
    SDL_GetGlobalMouseState(&x, &y);
  }
  // Goes through the held scancodes and maps each with the function Translate uses, so key
  // messages and this query agree on the codes. Mouse buttons are not in the keyboard state and
  // are checked afterwards.
  bool IsKeyDown(int vk) override {
    int n = 0;
    const Uint8* state = SDL_GetKeyboardState(&n);
    for (int sc = 0; sc < n; ++sc) {
      if (!state[sc]) continue;
      SDL_Scancode code = static_cast<SDL_Scancode>(sc);
      if (VirtualKeyFromSdl(SDL_GetKeyFromScancode(code), sc) == vk) return true;
    }
    Uint32 buttons = SDL_GetMouseState(nullptr, nullptr);
    if (vk == VK_LBUTTON) return buttons & SDL_BUTTON_LMASK;
    if (vk == VK_RBUTTON) return buttons & SDL_BUTTON_RMASK;
    if (vk == VK_MBUTTON) return buttons & SDL_BUTTON_MMASK;
    return false;
  }
  bool CreateGLContext() override {
    if (!win_) return false;
    if (gl_) return true;
    // The context used for erasing gives way to the real one; from here on EraseBackground does
    // nothing until the real one is deleted.
    DropEraseContext();
    gl_ = SDL_GL_CreateContext(win_);
    if (!gl_) return false;
    SDL_GL_MakeCurrent(win_, gl_);
    // Frames are paced by the buffer swap (the display's refresh).
    SDL_GL_SetSwapInterval(1);
    return true;
  }
  void DeleteGLContext() override {
    if (!gl_) return;
    // Detaches the context from the thread before deleting it.
    SDL_GL_MakeCurrent(win_, nullptr);
    SDL_GL_DeleteContext(gl_);
    gl_ = nullptr;
  }
  bool HasGLContext() const override { return gl_ != nullptr; }
  void SwapBuffers() override {
    if (win_ && gl_) SDL_GL_SwapWindow(win_);
  }
  // Clears through a small context of its own, created at the first call and kept for later ones
  // until CreateGLContext or DestroyWindow drops it. A window with a real context is left alone,
  // so its picture is not overwritten.
  void EraseBackground() override {
    if (!win_ || gl_) return;
    if (!erase_) erase_ = SDL_GL_CreateContext(win_);
    if (!erase_) return;
    SDL_GL_MakeCurrent(win_, erase_);
    using ClearColorFn = void (*)(float, float, float, float);
    using ClearFn = void (*)(unsigned);
    // Looked up only once a context is current, because on some platforms the addresses depend on
    // it.
    auto clearColor = reinterpret_cast<ClearColorFn>(SDL_GL_GetProcAddress("glClearColor"));
    auto clear = reinterpret_cast<ClearFn>(SDL_GL_GetProcAddress("glClear"));
    if (clearColor && clear) {
      clearColor(0, 0, 0, 1);
      clear(0x00004000);  // the colour buffer
      SDL_GL_SwapWindow(win_);
    }
  }

private:
  // Must run while win_ still exists, which is why DestroyWindow calls it before destroying the
  // window.
  void DropEraseContext() {
    if (!erase_) return;
    SDL_GL_MakeCurrent(win_, nullptr);
    SDL_GL_DeleteContext(erase_);
    erase_ = nullptr;
  }

  // Leaving the switch by break queues one message; return drops the event. An event of no
  // interest must return, since a fresh TWinMessage has the kind Paint and would be queued as a
  // repaint.
  void Translate(const SDL_Event& e, std::deque<TWinMessage>& out) {
    TWinMessage m;
    switch (e.type) {
      // The close button of the only window, SIGTERM and SIGINT all arrive
      // as SDL's quit request.
      case SDL_QUIT:
        m.kind = TWinMsgKind::CloseRequest;
        break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_EXPOSED: m.kind = TWinMsgKind::Paint; break;
          // SDL sends this for size changes made by the program as well as by the user, so
          // SetBounds can also lead to a Resize message.
          case SDL_WINDOWEVENT_SIZE_CHANGED: m.kind = TWinMsgKind::Resize; break;
          default: return;
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        m.kind = e.type == SDL_MOUSEBUTTONDOWN ? TWinMsgKind::MouseDown : TWinMsgKind::MouseUp;
        m.x = e.button.x;
        m.y = e.button.y;
        if (e.button.button == SDL_BUTTON_LEFT)
          m.button = mbLeft;
        else if (e.button.button == SDL_BUTTON_RIGHT)
          m.button = mbRight;
        else if (e.button.button == SDL_BUTTON_MIDDLE)
          m.button = mbMiddle;
        else
          return;
        // Button events carry no modifier keys, so the state is asked for at translation time.
        m.shift = ShiftFromSdl(SDL_GetModState(), SDL_GetMouseState(nullptr, nullptr));
        // A third quick click has clicks 3 and is marked double as well. Releases never get the
        // mark.
        if (e.type == SDL_MOUSEBUTTONDOWN && e.button.clicks >= 2) m.shift |= ssDouble;
        break;
      case SDL_MOUSEMOTION:
        m.kind = TWinMsgKind::MouseMove;
        m.x = e.motion.x;
        m.y = e.motion.y;
        m.shift = ShiftFromSdl(SDL_GetModState(), e.motion.state);
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        m.kind = e.type == SDL_KEYDOWN ? TWinMsgKind::KeyDown : TWinMsgKind::KeyUp;
        m.key = VirtualKeyFromSdl(e.key.keysym.sym, e.key.keysym.scancode);
        // Keys without a virtual-key code are dropped.
        if (m.key == VK_NONE) return;
        m.shift = ShiftFromSdl(e.key.keysym.mod, SDL_GetMouseState(nullptr, nullptr));
        break;
      default:
        return;
    }
    out.push_back(m);
  }

  SDL_Window* win_ = nullptr;
  SDL_GLContext gl_ = nullptr;
  SDL_GLContext erase_ = nullptr;
};

// Returns the owning pointer itself, so the functions below switch back-ends by assigning to it.
// It is not empty after the first call.
std::unique_ptr<TWindowBackend>& Current() {
  static std::unique_ptr<TWindowBackend> b;
  if (!b) b = std::make_unique<TNullBackend>();
  return b;
}

}  // namespace

// The reference is good only until the back-end is replaced, so callers should fetch it anew
// instead of storing it.
TWindowBackend& WindowBackend() { return *Current(); }

bool UseSdlBackend() {
  if (!Current()->IsNull()) return true;
  // SDL turns SIGTERM and SIGINT into its quit request only where no
  // handler of ours is installed.
  std::signal(SIGTERM, SIG_DFL);
  std::signal(SIGINT, SIG_DFL);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    // A fresh object is needed even though a null back-end is already in place: its constructor
    // puts back the signal handlers reset above. Its recorded state starts over too.
    Current() = std::make_unique<TNullBackend>();
    return false;
  }
  // Created only after video has started, because its destructor shuts video down again.
  Current() = std::make_unique<TSdlBackend>();
  return true;
}

void UseNullBackend() {
  if (Current()->IsNull()) {
    // Replacing null by null is a reset: bounds, cursor, held keys and counts return to their
    // defaults.
    Current() = std::make_unique<TNullBackend>();
    return;
  }
  // The old back-end is destroyed by this assignment, which closes its window and SDL's video.
  Current() = std::make_unique<TNullBackend>();
}

void NullRefuseWindows(bool refuse) { g_refuseWindows = refuse; }

void NullSetCursorScreenPos(int x, int y) {
  // Under the SDL back-end the cast gives null and the call does nothing.
  if (auto* n = dynamic_cast<TNullBackend*>(Current().get())) n->SetCursor(x, y);
}

// Returns a copy, so later activity does not show in it. Under the SDL back-end all counts are
// zero.
TNullBackendStats NullBackendStats() {
  if (auto* n = dynamic_cast<TNullBackend*>(Current().get())) return n->stats_;
  return {};
}

// Key messages posted into the null back-end keep its held-key state.
void NullNoteKey(int vk, bool down) {
  if (auto* n = dynamic_cast<TNullBackend*>(Current().get())) n->NoteKey(vk, down);
}
