// The whole dialog catalogue with the form's element events, and a pointer
// that clicks elements through the toolkit's pointer mapping: the cursor is
// put over the element, a frame step hovers it, and a press and a release
// go through the form's mouse handlers.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "shell/clickevents.h"
#include "shell/highscores.h"
#include "shell_fixture.h"
#include "view/glunit.h"

class EventsTest : public ShellTest {
protected:
  void SetUp() override {
    ShellTest::SetUp();
    ResetEventCalls();
    ProgramDir = dir_.string();
    DataDir = (dir_ / "data").string();
    InitGameTables();
    CreateShellDialogs(*glApp, NetworkGameEnabled, nullptr, glApp->FormDialogEvents());
    HookElementEvents(*glApp, glApp->FormDialogEvents());
    // The view's viewport: the virtual screen one to one, so that a window
    // pixel maps onto one virtual unit.
    glApp->fwidth = VirtualScreenWidth;
    glApp->fheight = VirtualScreenHeight;
    glApp->Form.Show();
    FirstPaintDone = true;
    Application::ProcessMessages();
    ShellCalls.PlayUiSound = [this](const std::string& name) { sounds.push_back(name); };
    // The menu frame's pointer routing, as the view does it.
    ShellCalls.RenderMenuFrame = [this] {
      FrameHousekeeping();
      RoutePointer();
      ++menuFrames;
      if (onFrame) onFrame();
    };
    ShellCalls.DrawFrame = [this] {
      ++tableFrames;
      if (onFrame) onFrame();
    };
    CameraPos = 0;
    HoverSoundArmed = false;
    LastOverElement = 0;
    PickedCard = 0;
    HoveredCard = 0;
    LastHoveredCard = 0;
    HintedCard = 0;
    ContinueClicked = false;
  }

  static void RoutePointer() {
    int sx = 0, sy = 0;
    WindowBackend().GetCursorScreenPos(sx, sy);
    PointerX = sx - glApp->Form.Left();
    PointerY = sy - glApp->Form.Top();
    glApp->Coords(PointerX, PointerY, paMove, true);
  }

  // The window pixel over the middle of an element.
  static void ElementPixel(int d, int e, int& px, int& py) {
    const TPLXDialog& dlg = glApp->Dialog(d);
    const TPLXElement& el = glApp->Element(d, e);
    const int gx = dlg.X + el.X + std::max(0, el.Width / 2);
    const int gy = dlg.Y + el.Y + std::max(0, el.Height / 2);
    px = gx - 1;  // the window mapping's offsets at this viewport size
    py = gy - 3;
  }

  static void PutCursor(int px, int py) {
    NullSetCursorScreenPos(glApp->Form.Left() + px, glApp->Form.Top() + py);
  }
  static void PointAt(int d, int e) {
    int px, py;
    ElementPixel(d, e, px, py);
    PutCursor(px, py);
  }
  static bool Hovered(int d, int e) { return glApp->Element(d, e).State == esHover; }

  static void PostButton(TWinMsgKind kind) {
    TWinMessage m;
    m.kind = kind;
    m.x = PointerX;
    m.y = PointerY;
    Application::PostMessage(m);
  }
  static void PostPressAndRelease() {
    PostButton(TWinMsgKind::MouseDown);
    PostButton(TWinMsgKind::MouseUp);
  }

  // One frame of whatever state the game is in.
  static void Frame() { ModalStep(); }

  // Outside any wait: point, let a frame hover it, press and release.
  void Click(int d, int e) {
    PointAt(d, e);
    RoutePointer();
    ASSERT_TRUE(Hovered(d, e)) << "dialog " << d << " element " << e << " not under the pointer";
    PostPressAndRelease();
    Application::ProcessMessages();
  }

  // Inside a wait, one frame at a time: the cursor is put over the next
  // target; once a frame step has hovered it, a press and a release are
  // posted and go through the form's handlers in the next step.
  struct TClicker {
    std::vector<std::pair<int, int>> targets;
    std::size_t next = 0;
    bool Done() const { return next >= targets.size(); }
    void Step() {
      if (Done()) return;
      auto [d, e] = targets[next];
      if (!glApp->Dialog(d).Visible) return;
      if (Hovered(d, e)) {
        PostPressAndRelease();
        ++next;
      } else {
        PointAt(d, e);
      }
    }
  };

  int Count(const std::string& sound) const {
    return static_cast<int>(std::count(sounds.begin(), sounds.end(), sound));
  }

  std::vector<std::string> sounds;
  int menuFrames = 0;
  int tableFrames = 0;
  std::function<void()> onFrame;
};
