#include "shell/table.h"

#include "platform/window.h"
#include "shell/Unit1.h"
#include "shell/clickevents.h"
#include "platform/ticks.h"
#include "view/menuscene.h"

void InstallTableCalls() {
  SceneCalls.RestartFrameRate = [] {
    FpsFrameCount = 0;
    FpsTick = GetTickCount64();
  };
  SceneCalls.ResetDisplayAndQuit = ResetDisplayAndQuit;
  ShellCalls.ShowMainMenu = [] {
    if (!ViewForm) ViewForm = glApp;
    ShowMainMenu();
  };
  EventCalls.GameRunning = [] { return GameRunning; };
  // The display switch needs a real window to act on.
  if (WindowBackend().IsNull()) return;
  ShellCalls.EnterFullScreen = [] {
    ViewForm = glApp;
    EnterFullScreen();
  };
  ShellCalls.EnterWindowMode = EnterWindowMode;
}
