/*
 * Runs the message loop of one main form and passes window events to its handlers. Posted messages
 * and those polled from the window backend share one queue; ProcessMessages drains it, giving each
 * message to the hook and then to TForm::Dispatch. Exceptions from these calls are caught by
 * Guarded and end in the installed handler or the error log. Close only sets the terminate flag;
 * Run sees it, leaves its loop and destroys the form. The shared state has no locks, so it belongs
 * to one thread.
 */
#include "platform/app.h"

#include "platform/rtl.h"
#include "platform/mediaplayer.h"
#include "platform/process.h"

#include <cstdio>
#include <deque>

void NullNoteKey(int vk, bool down);

namespace {
std::string g_title;
std::string g_helpFile;
Application::TExceptionHandler g_handler;
Application::TMessageHook g_hook;
std::function<void()> g_eventPump;  // outlives Reset: it belongs to a window, not a run
std::deque<TWinMessage> g_queue;
bool g_terminated = false;
// Not owned. The form's destructor clears it through Reset, so no message is sent to a form that
// is gone.
TForm* g_mainForm = nullptr;

void DefaultHandler(const std::string& message) {
  AppendErrorLog(message);
  std::fprintf(stderr, "%s\n", message.c_str());
}
}  // namespace

namespace Application {
void SetTitle(const std::string& title) { g_title = title; }
const std::string& Title() { return g_title; }
void SetHelpFile(const std::string& file) { g_helpFile = file; }
const std::string& HelpFile() { return g_helpFile; }

void SetExceptionHandler(TExceptionHandler handler) { g_handler = std::move(handler); }

void HandleException(const std::string& message) {
  if (!g_handler) {
    DefaultHandler(message);
    return;
  }
  // A failing error dialog must not take the program down with it.
  try {
    g_handler(message);
  } catch (...) {
    // What the handler itself threw is dropped; the original message is the one that gets logged.
    DefaultHandler(message);
  }
}

void HandleException(const std::exception& e) { HandleException(std::string(e.what())); }

// Keeps one failing callback from ending the message loop. Exceptions not derived from
// std::exception carry no text, so they get a fixed one.
void Guarded(const std::function<void()>& f) {
  try {
    f();
  } catch (const std::exception& e) {
    HandleException(e);
  } catch (...) {
    HandleException(std::string("Unbekannter Fehler"));
  }
}

void SetMessageHook(TMessageHook hook) { g_hook = std::move(hook); }

void PostMessage(const TWinMessage& msg) { g_queue.push_back(msg); }
bool MessagesPending() { return !g_queue.empty(); }

void SetEventPump(std::function<void()> pump) { g_eventPump = std::move(pump); }

void ProcessMessages() {
  ReapChildren();
  if (g_eventPump) Guarded(g_eventPump);
  // The end of a music track arrives like a window message: on this thread.
  DeliverMediaNotices();
  WindowBackend().Poll(g_queue);
  while (!g_queue.empty()) {
    // Copied and removed before anything handles it, so a handler may call ProcessMessages itself
    // without meeting the same message again. Messages posted meanwhile are still handled in this
    // call.
    TWinMessage m = g_queue.front();
    g_queue.pop_front();
    if (WindowBackend().IsNull() &&
        (m.kind == TWinMsgKind::KeyDown || m.kind == TWinMsgKind::KeyUp))
      NullNoteKey(m.key, m.kind == TWinMsgKind::KeyDown);
    if (g_hook) Guarded([&] { g_hook(m); });
    // Guarded apart from the hook, so the form gets the message even when the hook throws.
    if (g_mainForm) Guarded([&] { g_mainForm->Dispatch(m); });
  }
}

// Returns false if no window could be made, true after a finished run. The terminate flag is not
// cleared here: if it is already set, the loop is skipped and the form destroyed at once, so a
// further run needs Reset first.
bool Run(TForm& mainForm) {
  g_mainForm = &mainForm;
  mainForm.Show();
  // No window means no first paint: waiting for one would never end.
  if (!mainForm.HasWindow()) return false;
  while (!g_terminated) {
    ProcessMessages();
    if (g_terminated) break;
    // Idle: nothing to do until the window sends something.
    WindowBackend().WaitForEvent(50);
  }
  mainForm.Destroy();
  return true;
}

void Terminate() { g_terminated = true; }
bool Terminated() { return g_terminated; }

// Clears what belongs to one run. Title and help file stay, as does the event pump.
void Reset() {
  g_queue.clear();
  g_terminated = false;
  g_mainForm = nullptr;
  g_hook = nullptr;
  g_handler = nullptr;
}

TForm* MainForm() { return g_mainForm; }
void SetMainForm(TForm* form) { g_mainForm = form; }
}  // namespace Application

// --- TForm ------------------------------------------------------------------

TForm::TForm() = default;

// Does not call OnDestroy; only Destroy does. The window is released here if Destroy has not done
// so already.
TForm::~TForm() {
  if (Application::MainForm() == this) Application::Reset();
  if (!destroyed_ && created_) WindowBackend().DestroyWindow();
}

void TForm::Show() {
  if (!Application::MainForm()) Application::SetMainForm(this);
  TWindowBackend& b = WindowBackend();
  if (!created_) {
    created_ = b.CreateWindow(caption_, left_, top_, width_, height_,
                              border_ == TBorderStyle::bsNone);
    // created_ stays false on failure, so a later Show tries again and Run can tell that there is
    // no window.
    if (!created_) return;
    TWinMessage paint;
    paint.kind = TWinMsgKind::Paint;
    Application::PostMessage(paint);
  }
  b.Show();
}

void TForm::Hide() {
  if (created_) WindowBackend().Hide();
}

// OnCloseQuery can veto by clearing its argument; without a handler the form closes. The window is
// only hidden here, and Run destroys it once the loop has ended.
void TForm::Close() {
  bool canClose = true;
  if (OnCloseQuery) OnCloseQuery(canClose);
  if (!canClose) return;
  Hide();
  if (Application::MainForm() == this || !Application::MainForm()) Application::Terminate();
}

void TForm::Destroy() {
  if (destroyed_) return;
  // Set before OnDestroy runs, so a nested Destroy returns at once and Dispatch ignores further
  // messages. The window still exists during the handler, and the guard makes sure it is released
  // even if the handler throws.
  destroyed_ = true;
  if (OnDestroy) Application::Guarded([&] { OnDestroy(); });
  if (created_) WindowBackend().DestroyWindow();
  created_ = false;
}

void TForm::SetCaption(const std::string& caption) {
  caption_ = caption;
  if (created_) WindowBackend().SetTitle(caption);
}

void TForm::SetBorderStyle(TBorderStyle style) {
  border_ = style;
  if (!created_) return;
  WindowBackend().SetBorderless(style == TBorderStyle::bsNone);
  WindowBackend().SetResizable(style == TBorderStyle::bsSizeable);
}

void TForm::SetBounds(int left, int top, int width, int height) {
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  if (created_) WindowBackend().SetBounds(left, top, width, height);
}

// The stored bounds serve until the window exists; after that the backend is asked, as the window
// may have been moved or resized since.
int TForm::Left() const {
  if (!created_) return left_;
  int l, t, w, h;
  WindowBackend().GetBounds(l, t, w, h);
  return l;
}
int TForm::Top() const {
  if (!created_) return top_;
  int l, t, w, h;
  WindowBackend().GetBounds(l, t, w, h);
  return t;
}
int TForm::Width() const {
  if (!created_) return width_;
  int l, t, w, h;
  WindowBackend().GetBounds(l, t, w, h);
  return w;
}
int TForm::Height() const {
  if (!created_) return height_;
  int l, t, w, h;
  WindowBackend().GetBounds(l, t, w, h);
  return h;
}

void TForm::Dispatch(const TWinMessage& m) {
  if (destroyed_) return;
  // Once the application is ending its game objects may be gone: pointer
  // and key input that was still queued is dropped.
  const bool input = m.kind == TWinMsgKind::MouseDown || m.kind == TWinMsgKind::MouseUp ||
                     m.kind == TWinMsgKind::MouseMove || m.kind == TWinMsgKind::KeyDown ||
                     m.kind == TWinMsgKind::KeyUp;
  if (input && Application::Terminated()) return;
  switch (m.kind) {
    case TWinMsgKind::Paint:
      WindowBackend().EraseBackground();
      if (OnPaint) OnPaint();
      break;
    case TWinMsgKind::CloseRequest:
      Close();
      break;
    case TWinMsgKind::Resize:
      if (OnResize) OnResize();
      break;
    case TWinMsgKind::MouseDown:
      if (m.button == mbLeft) clicked_ = true;
      if (OnMouseDown) OnMouseDown(m.button, m.shift, m.x, m.y);
      break;
    case TWinMsgKind::MouseUp:
      // A left press and release on the form is a click; the click comes
      // before the release's own handler, as the toolkit's forms expect.
      if (m.button == mbLeft && clicked_) {
        clicked_ = false;
        // A release outside the form is no click, though it does end the press: at width 800, x =
        // 799 counts and 800 does not. OnMouseUp follows even when OnClick has closed the form.
        if (OnClick && m.x >= 0 && m.y >= 0 && m.x < Width() && m.y < Height()) OnClick();
      }
      if (OnMouseUp) OnMouseUp(m.button, m.shift, m.x, m.y);
      break;
    case TWinMsgKind::MouseMove:
      if (OnMouseMove) OnMouseMove(m.shift, m.x, m.y);
      break;
    case TWinMsgKind::KeyDown: {
      int key = m.key;
      if (OnKeyDown) OnKeyDown(key, m.shift);
      break;
    }
    case TWinMsgKind::KeyUp: {
      int key = m.key;
      if (OnKeyUp) OnKeyUp(key, m.shift);
      break;
    }
  }
}
