/*
 * Builds an FLTK window for the developer panel and keeps it in step with the model DevPanel.
 * InstallDevPanelWindow sets the callbacks through which Follow creates, shows or hides the window
 * and Refresh copies texts into it. In the other direction, sliders write their positions into
 * DevPanel and buttons run their actions through Application::Guarded. The one window object is
 * reached through the pointer Window, which stays null until the panel is first shown.
 */
#include "shell/devpanelwindow.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Browser.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Return_Button.H>
#include <FL/Fl_Slider.H>
#include <FL/Fl_Tabs.H>
#include <FL/Fl_Window.H>
#include <GL/gl.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "platform/app.h"
#include "platform/msgbox.h"
#include "platform/window.h"
#include "shell/Unit1.h"
#include "shell/devpanel.h"
#include "view/glunit.h"
#include "view/heads.h"
#include "view/menuscene.h"

namespace {

struct TAction {
  std::function<void()> run;
};

class TDevPanelWindow {
public:
  // FLTK puts each new widget into the group that is open at that moment, and a group's
  // constructor opens it. Each page is therefore built completely between Page and its end(), and
  // tabs_ is ended only after the last page.
  TDevPanelWindow() {
    int left = 0, top = 0;
    if (glApp) {
      int w = 0, h = 0;
      glApp->GetFormBounds(left, top, w, h);
    }
    win_ = new Fl_Window(left + 16, top + 224, 329, 201, "Entwickler");
    win_->color(FL_BLACK);
    Button(240, 0, 89, 16, "Button18", [] {
      if (glApp) glApp->mp.Play();
    });
    tabs_ = new Fl_Tabs(0, 16, 329, 185);
    // The tabs begin at 16 and leave 20 pixels for their captions, so pages begin at 36; 36 + 165
    // reaches the window height of 201.
    const int y = 36, h = 165;
    Fl_Group* controls = Page(y, h, "Controls");
    auto* next = new Fl_Return_Button(4, y + 4, 90, 20, "&Next");
    Hook(next, DevNextStep);
    Button(4, y + 26, 90, 20, "&Reset", [] {});
    Button(4, y + 48, 90, 20, "--> Reizen", DevRunToSkatPhase);
    Button(4, y + 70, 90, 20, "--> Fertig", DevStartCameraFlight);
    Button(4, y + 92, 90, 20, "Button7", DevLightingTest);
    for (int i = 1; i <= 7; ++i) {
      auto* s = Slider(100, y + 4 + (i - 1) * 20, 220, 16, DevPanel.TrackBars[i]);
      // FLTK takes a plain function pointer, so the lambda captures nothing and the bar's index
      // travels in the data pointer.
      s->callback(
          [](Fl_Widget* w, void* data) {
            const int k = static_cast<int>(reinterpret_cast<std::intptr_t>(data));
            // Stored first, because DevLightingTest reads its values from DevPanel.
            DevPanel.TrackBars[k].Position = static_cast<int>(static_cast<Fl_Slider*>(w)->value());
            Application::Guarded(DevLightingTest);
          },
          reinterpret_cast<void*>(static_cast<std::intptr_t>(i)));
    }
    controls->end();

    Fl_Group* infos = Page(y, h, "Infos");
    for (int s = 1; s <= 3; ++s) seatLabels_[s] = Label(4, y + 4 + (s - 1) * 18, 320, 16);
    fpsLabel_ = Label(4, y + 58, 320, 16);
    Button(4, y + 80, 100, 20, "Spielwert", [] { DevShowSeatInfo(TSeatInfo::HandStrength); });
    Button(110, y + 80, 100, 20, "Reizen Norm", [] { DevShowSeatInfo(TSeatInfo::BidLimit); });
    Button(216, y + 80, 100, 20, "Reizen bis", [] { DevShowSeatInfo(TSeatInfo::GameValue); });
    infos->end();

    Fl_Group* other = Page(y, h, "Sonstig");
    const char* names[8] = {"ReizW", "Show11", "PaintOgL", "Clearpaint",
                            " PixL", "TEST",   "[]",       "Button8"};
    const std::function<void()> actions[8] = {
        [] {}, DevShowFirstCardOfSeat2, [] {}, ClearPaintFrame, ReadPixelBlue, [] {},
        DevToggleFullScreen, [] {}};
    // Names and actions are paired by index, four buttons to a row: k = 5 lands at x = 84 and y +
    // 28.
    for (int k = 0; k < 8; ++k)
      Button(4 + (k % 4) * 80, y + 4 + (k / 4) * 24, 76, 20, names[k], actions[k]);
    other->end();

    Fl_Group* general = Page(y, h, "AllgInfo");
    for (int k = 0; k < 4; ++k) Label(4 + k * 80, y + 4, 76, 16);  // Label4..6, lmi
    memo_ = new Fl_Browser(4, y + 24, 220, 110);
    memo_->has_scrollbar(Fl_Browser_::VERTICAL);
    Button(230, y + 24, 90, 20, "10StatZ", StartSelfPlayRun);
    Button(230, y + 48, 90, 20, "ShowStatZ", WriteStatisticsReport);
    general->end();

    Fl_Group* light = Page(y, h, "Light");
    for (int i = 1; i <= 4; ++i) {
      auto* s = Slider(4, y + 4 + (i - 1) * 20, 316, 16, DevPanel.LightBars[i]);
      // Only tb4 is read: the table preview takes its spot exponent from it.
      s->callback(
          [](Fl_Widget* w, void* data) {
            const int k = static_cast<int>(reinterpret_cast<std::intptr_t>(data));
            DevPanel.LightBars[k].Position = static_cast<int>(static_cast<Fl_Slider*>(w)->value());
            if (k == 4) LightSliderPosition = DevPanel.LightBars[4].Position;
          },
          reinterpret_cast<void*>(static_cast<std::intptr_t>(i)));
    }
    light->end();

    tabs_->end();
    tabs_->value(general);  // "AllgInfo" is the page shown at start
    win_->end();
    // Fetches what the model gathered before the window existed; it needs the labels and the list
    // created above.
    Refresh();
  }

  void Show() { win_->show(); }
  void Hide() { win_->hide(); }
  bool Shown() const { return win_->shown() != 0; }

  // Copies texts only. Slider positions travel from window to model and are not read back here.
  void Refresh() {
    for (int s = 1; s <= 3; ++s) SetText(seatLabels_[s], DevPanel.SeatLines[s]);
    SetText(fpsLabel_, DevPanel.FpsText);
    // Filled anew only when the list changed, so its scroll position stays.
    if (memoLines_ != DevPanel.DisplayModeLines) {
      memoLines_ = DevPanel.DisplayModeLines;
      memo_->clear();
      for (const std::string& line : memoLines_) memo_->add(Cp1252ToUtf8(line).c_str());
    }
  }

  // Compares the caption with the label as written, including the "&" in "&Next" and the leading
  // space in " PixL". With equal captions the first button created wins. Sliders are not in
  // buttons_, so they cannot be reached this way.
  bool Press(const std::string& caption) {
    for (Fl_Widget* w : buttons_) {
      if (w->label() && caption == w->label()) {
        w->do_callback();
        return true;
      }
    }
    return false;
  }

private:
  static void ReadPixelBlue() {
    if (!WindowBackend().HasGLContext()) return;
    GLfloat blue = 0;
    glReadPixels(10, 10, 1, 1, GL_BLUE, GL_FLOAT, &blue);
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.15g", static_cast<double>(blue));
    ShowNativeMessage("Skat", buf);
  }

  // The returned group is still open, so the caller must end() it. FLTK keeps the label pointer
  // without copying the text, so name must outlive the group, as the literals passed here do.
  Fl_Group* Page(int y, int h, const char* name) {
    auto* g = new Fl_Group(0, y, 329, h, name);
    g->color(FL_BLACK);
    g->labelsize(11);
    return g;
  }
  void Hook(Fl_Button* b, std::function<void()> action) {
    b->labelsize(11);
    // Each action sits in its own heap block, so the pointer handed to FLTK stays valid when
    // actions_ grows and moves its elements.
    actions_.push_back(std::make_unique<TAction>(TAction{std::move(action)}));
    b->callback(
        [](Fl_Widget*, void* data) { Application::Guarded(static_cast<TAction*>(data)->run); },
        actions_.back().get());
    buttons_.push_back(b);
  }
  void Button(int x, int y, int w, int h, const char* caption, std::function<void()> action) {
    Hook(new Fl_Button(x, y, w, h, caption), std::move(action));
  }
  Fl_Slider* Slider(int x, int y, int w, int h, const TTrackBar& bar) {
    auto* s = new Fl_Slider(x, y, w, h);
    s->type(FL_HOR_NICE_SLIDER);
    s->bounds(0, bar.Max);
    // Whole steps, so the casts to int in the callbacks lose nothing.
    s->step(1);
    s->value(bar.Position);
    return s;
  }
  Fl_Box* Label(int x, int y, int w, int h) {
    auto* b = new Fl_Box(x, y, w, h);
    b->labelcolor(FL_WHITE);
    b->labelsize(11);
    b->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
    return b;
  }
  // copy_label makes FLTK keep its own copy, which is needed because the converted string is gone
  // when the statement ends.
  static void SetText(Fl_Box* b, const std::string& cp1252) { b->copy_label(Cp1252ToUtf8(cp1252).c_str()); }

  Fl_Window* win_ = nullptr;
  Fl_Tabs* tabs_ = nullptr;
  Fl_Box* seatLabels_[4] = {};
  Fl_Box* fpsLabel_ = nullptr;
  Fl_Browser* memo_ = nullptr;
  std::vector<std::string> memoLines_;
  std::vector<Fl_Widget*> buttons_;
  std::vector<std::unique_ptr<TAction>> actions_;
};

// Lives until the process ends, like the form that carries the panel.
TDevPanelWindow* Window = nullptr;

// Hiding keeps the object, so the next show brings back the same widgets and slider positions.
void Follow(bool visible) {
  if (!visible) {
    if (Window) Window->Hide();
    return;
  }
  if (!Window) {
    Window = new TDevPanelWindow();
    // Set along with the first window, since there are no FLTK events before it. Fl::check handles
    // what is pending and returns without waiting.
    Application::SetEventPump([] { Fl::check(); });
  }
  Window->Show();
}

}  // namespace

// The last step calls Follow directly, because SetVisible(true) returns early on a panel that is
// already visible and would not reach the new callback.
void InstallDevPanelWindow() {
  DevPanel.OnVisibleChanged = Follow;
  DevPanel.OnTextsChanged = [] {
    if (Window) Window->Refresh();
  };
  SceneCalls.ListDisplayModes = [](const std::vector<std::string>& lines) {
    DevPanel.DisplayModeLines = lines;
    DevPanel.TextsChanged();
  };
  // Shown before the window side was connected (by xoptions.zsd, say).
  if (DevPanel.Visible()) Follow(true);
}

bool DevPanelWindowExists() { return Window != nullptr; }
bool DevPanelWindowShown() { return Window && Window->Shown(); }
bool PressDevPanelControl(const std::string& caption) { return Window && Window->Press(caption); }
