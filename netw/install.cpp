// The network's entry points in the engine and the shell's pieces that the
// network game calls.
#include "netw/Netw.h"

#include "platform/app.h"
#include "shell/Unit1.h"
#include "shell/clickevents.h"
#include "shell/dialogids.h"
#include "shell/settingspages.h"

void InstallNetworkHooksIntoEngine();

void InstallNetworkHooks() {
  InstallNetworkHooksIntoEngine();
  NetCalls.MainLoopStep = [] { MainLoopStep(); };
  NetCalls.ProcessMessages = [] { Application::ProcessMessages(); };
  NetCalls.ShowStartBox = [](const std::string& caption, const std::string& text) {
    if (!glApp || DlgMessage == 0) return;
    MessageBoxNoWait = 1;
    ShowMessageBox(caption, text, "Ok");
    MessageBoxNoWait = 0;
  };
  NetCalls.HideStartDialogs = [] {
    if (!glApp) return;
    if (DlgMessage != 0) glApp->HideDialog(DlgMessage);
    if (DlgNetPlayers != 0) glApp->HideDialog(DlgNetPlayers);
  };
  NetCalls.ShowSettings = [](bool withSeats) { ShowSettings(withSeats); };
  NetCalls.EnterTable = [] {
    if (EventCalls.EnterTable) EventCalls.EnterTable();
  };
  NetCalls.RefreshDisplay = [] {
    if (EventCalls.RefreshDisplay) EventCalls.RefreshDisplay();
  };
  // The players dialog's "Spiel starten" and the score sheet's "Weiter".
  EventCalls.StartNetworkGame = StartNetworkGame;
  EventCalls.SyncPoint = SyncPoint;
  EventCalls.NetIsHost = NetIsHost;
  InstallLobbyCalls();
}
