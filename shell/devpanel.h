// The hidden developer panel: its state and actions as a model without any
// UI in it; the native window (devpanelwindow) shows it when it is visible.
#pragma once

#include <functional>

class TDevPanelModel {
public:
  bool Visible() const { return visible_; }
  // Shows or hides the panel; the window follows through OnVisibleChanged.
  void SetVisible(bool visible);

  // Set by the window side; called on every change of visibility.
  std::function<void(bool visible)> OnVisibleChanged;

private:
  bool visible_ = false;
};

extern TDevPanelModel DevPanel;
