// The application object: the message pump, the application-wide handler
// for exceptions that leave a message handler, the message hook that sees
// every message before the form does, and the main form with its events.
#pragma once

#include <exception>
#include <functional>
#include <string>

#include "platform/window.h"

class TForm;

namespace Application {
void SetTitle(const std::string& title);
const std::string& Title();
void SetHelpFile(const std::string& file);
const std::string& HelpFile();

// Called with every exception that leaves a message handler or a loop pass;
// the default appends it to errors.txt.
using TExceptionHandler = std::function<void(const std::string& message)>;
void SetExceptionHandler(TExceptionHandler handler);
void HandleException(const std::exception& e);
void HandleException(const std::string& message);
// Runs f; an exception it throws goes to the handler and ends f only.
void Guarded(const std::function<void()>& f);

// Sees every message before the form; it cannot swallow one.
using TMessageHook = std::function<void(const TWinMessage& msg)>;
void SetMessageHook(TMessageHook hook);

// A second source of native events (another toolkit's windows), pumped at
// the start of every ProcessMessages; empty for none.
void SetEventPump(std::function<void()> pump);

// Takes the pending native events and dispatches every queued message to
// the hook and the main form, one at a time (so a handler that pumps again
// continues with the next message).
void ProcessMessages();
// Queues a message as if the window had sent it (tests, synthetic input).
void PostMessage(const TWinMessage& msg);
bool MessagesPending();

// The message loop: dispatches until Terminate, then runs the main form's
// OnDestroy. The first message is the main form's first paint. False, at
// once, when the main form's window cannot be created.
bool Run(TForm& mainForm);
void Terminate();
bool Terminated();
// Back to the state before Run (tests run several programs in one process).
void Reset();

// The form that receives the messages: the first form shown, or Run's.
TForm* MainForm();
void SetMainForm(TForm* form);
}  // namespace Application

enum class TBorderStyle { bsNone, bsSizeable };

// The main form: the native window, its properties and its events.
class TForm {
public:
  TForm();
  virtual ~TForm();
  TForm(const TForm&) = delete;
  TForm& operator=(const TForm&) = delete;

  std::function<void()> OnPaint;
  std::function<void(bool& canClose)> OnCloseQuery;
  std::function<void()> OnDestroy;
  std::function<void()> OnResize;
  std::function<void(TMouseButton, TShiftState, int x, int y)> OnMouseDown;
  std::function<void(TMouseButton, TShiftState, int x, int y)> OnMouseUp;
  std::function<void(TShiftState, int x, int y)> OnMouseMove;
  std::function<void()> OnClick;
  std::function<void(int& key, TShiftState)> OnKeyDown;
  std::function<void(int& key, TShiftState)> OnKeyUp;

  // Creates the native window (once) and shows it; the first paint follows.
  void Show();
  void Hide();
  // The close request: asks OnCloseQuery and, when allowed, ends the
  // application's message loop.
  void Close();
  // Runs OnDestroy once and destroys the native window.
  void Destroy();
  bool Destroyed() const { return destroyed_; }
  bool HasWindow() const { return created_; }

  void SetCaption(const std::string& caption);
  const std::string& Caption() const { return caption_; }
  void SetBorderStyle(TBorderStyle style);
  TBorderStyle BorderStyle() const { return border_; }
  void SetBorderWidth(int w) { borderWidth_ = w; }
  int BorderWidth() const { return borderWidth_; }
  void SetMaximizeIcon(bool on) { maximizeIcon_ = on; }
  // Position and size of the client area in screen pixels.
  void SetBounds(int left, int top, int width, int height);
  int Left() const;
  int Top() const;
  int Width() const;
  int Height() const;
  int ClientWidth() const { return Width(); }
  int ClientHeight() const { return Height(); }

  void Dispatch(const TWinMessage& msg);

private:
  std::string caption_;
  TBorderStyle border_ = TBorderStyle::bsNone;
  int borderWidth_ = 0;
  bool maximizeIcon_ = false;
  int left_ = 0, top_ = 0, width_ = 645, height_ = 483;
  bool created_ = false;
  bool destroyed_ = false;
  bool clicked_ = false;
};
