#include "shell/devpanel.h"

TDevPanelModel DevPanel;

void TDevPanelModel::SetVisible(bool visible) {
  if (visible_ == visible) return;
  visible_ = visible;
  if (OnVisibleChanged) OnVisibleChanged(visible);
}
