// The lobby: from the main menu into a session and, while it is open, the
// poll that keeps the players' rows and the messages going.
#include <algorithm>
#include <cstdio>
#include <exception>

#include "netw/Netw.h"
#include "shell/Unit1.h"
#include "shell/calls.h"
#include "shell/clickevents.h"
#include "shell/dialogids.h"
#include "shell/settingspages.h"
#include "view/glunit.h"

namespace {

void Call(const std::function<void()>& f) {
  if (f) f();
}

// The form when the dialog exists (it does only in a build with network play).
TglApp* FormWith(int dialog) { return glApp && dialog != 0 ? glApp : nullptr; }

std::string Caption(int dialog, int element) {
  TglApp* f = FormWith(dialog);
  return f ? f->ReadCaption(dialog, element) : std::string();
}

void SetCaption(int dialog, int element, const std::string& text) {
  if (TglApp* f = FormWith(dialog)) f->SetCaption(dialog, element, text);
}

// A list emptied, its selection and scroll position back to the start.
void ClearList(int dialog, int element) {
  if (TglApp* f = FormWith(dialog)) f->DelStrings(dialog, element, true);
}

void AddRow(int dialog, int element, const std::string& row) {
  TglApp* f = FormWith(dialog);
  if (!f) return;
  const int keep = f->CreateIn;
  f->SetCreateIn(dialog);
  f->AddString(element, row);
  f->SetCreateIn(keep);
}

int SelectedRow(int dialog, int element) {
  int row = 0;
  if (TglApp* f = FormWith(dialog)) f->ReadSelIndex(dialog, element, row);
  return row;
}

void Redraw() {
  Call(NetCalls.ProcessMessages);
  Call(NetCalls.RefreshDisplay);
}

void NewNetworkObject() {
  Network.reset();
  Network = std::make_unique<TLumNetwork>();
}

// Own player gone and the session closed. A lost session has no player to
// delete; the state is reset whatever the session object says, and its
// complaint is still shown.
void LeaveOpenSession() {
  std::exception_ptr failure;
  if (NetState == 2 && Network) {
    try {
      if (!Network->SessionLost()) Network->DeletePlayer(static_cast<DPID>(SkatNetwork.PlayerID));
    } catch (...) {
      failure = std::current_exception();
    }
    try {
      Network->LeaveSession();
    } catch (...) {
      if (!failure) failure = std::current_exception();
    }
  }
  NetworkActive = false;
  NetPolling = 0;
  if (NetState == 2) NetState = 1;
  if (failure) std::rethrow_exception(failure);
}

// The own player in the session just opened. Should the host not grant it,
// the session is left again, so that the user can simply try once more.
DPID CreateOwnPlayer(const std::string& name) {
  try {
    return Network->CreatePlayer(name);
  } catch (...) {
    NetworkActive = false;
    try {
      Network->LeaveSession();
    } catch (...) {
    }
    throw;
  }
}

std::string SessionRow(const TLumSession& s) {
  char counts[48];
  std::snprintf(counts, sizeof counts, " (%d/%d Players)", static_cast<int>(s.CurrentPlayers),
                static_cast<int>(s.MaxPlayers));
  return s.Name + counts;
}

}  // namespace

void SetDefaultNetNames() {
  const std::string& name = GameOptions.Seats[3].Name;
  SetCaption(DlgNetSession, NetNameEdit, name);
  std::string session = name + "s Spiel";
  if (session.size() > NetSessionNameMax) session.resize(NetSessionNameMax);
  SetCaption(DlgNetSession, NetSessionNameEdit, session);
}

void OpenNetworkLobby() {
  // A session still open (the lobby opened again from the menu) is left
  // first, so the others see this player go and nothing runs on as a
  // network game.
  if (NetState == 2) LeaveNetworkGame();
  OpenNetworkLogs(DataDir);
  NewNetworkObject();
  NetState = 1;
  NetPolling = 0;
  ClearList(DlgNetDriver, NetDriverList);
  for (const TLumNetworkDriver& d : Network->DriverList->Items) AddRow(DlgNetDriver, NetDriverList, d.Name);
  if (TglApp* f = FormWith(DlgNetDriver))
    if (SelectedRow(DlgNetDriver, NetDriverList) < 1) f->SetSelIndex(DlgNetDriver, NetDriverList, 1);
}

void SelectNetDriver() {
  Call(NetCalls.ProcessMessages);
  NewNetworkObject();
  Network->AssignDriver(SelectedRow(DlgNetDriver, NetDriverList) - 1);
  Call(NetCalls.ProcessMessages);
  Network->EnumSessions(NullGuid, 100);
  ListNetSessions(500);
}

void ListNetSessions(int timeoutMs) {
  ClearList(DlgNetSession, NetSessionList);
  AddRow(DlgNetSession, NetSessionList, NetSearchingRow);
  // The search blocks: the row is shown before it starts.
  Redraw();
  Network->EnumSessions(NullGuid, timeoutMs);
  ClearList(DlgNetSession, NetSessionList);
  for (const TLumSession& s : Network->SessionList->Items)
    AddRow(DlgNetSession, NetSessionList, SessionRow(s));
  if (Network->SessionList->Count() == 0) AddRow(DlgNetSession, NetSessionList, NetNoSessionsRow);
}

void StoreOwnHeadNumber() {
  const int head = SettingsPageCalls.HeadNo ? SettingsPageCalls.HeadNo(3) : PageHeadNo[3];
  if (head >= 1 && head <= kOpponentCount) GameOptions.Seats[3].OpponentNo = head;
}

void HostNetSession() {
  SkatNetwork.Seat = 1;
  SkatNetwork.SessionName = Caption(DlgNetSession, NetSessionNameEdit);
  SkatNetwork.PlayerName = Caption(DlgNetSession, NetNameEdit);
  Network->CreateSession(SkatNetwork.SessionName, NetworkAppGuid, 3);
  NetworkActive = true;
  SkatNetwork.PlayerID = static_cast<std::int32_t>(CreateOwnPlayer(SkatNetwork.PlayerName));
  NetState = 2;
  NetPolling = 1;
  SkatNetwork.HumanCount = 1;
  SkatNetwork.IsHost = true;
  if (TglApp* f = FormWith(DlgNetPlayers)) {
    f->SetVisible(DlgNetPlayers, NetStartButton, true);
    f->CallDialog(DlgNetPlayers);
  }
}

void JoinNetSession() {
  const int row = SelectedRow(DlgNetSession, NetSessionList);
  TLumSession session;
  Network->SessionList->GetSession(row >= 1 ? row - 1 : 0, session);
  Network->JoinSession(session.InstanceGUID);
  RefreshNetPlayers();
  SkatNetwork.Seat = SkatNetwork.HumanCount + 1;
  SkatNetwork.PlayerName = Caption(DlgNetSession, NetNameEdit);
  const int n = SkatNetwork.HumanCount;
  const std::string& name = SkatNetwork.PlayerName;
  if ((n >= 1 && name == SkatNetwork.PlayerNames[1].Name) ||
      (n >= 2 && name == SkatNetwork.PlayerNames[2].Name)) {
    Network->LeaveSession();
    if (glApp) glApp->exceptme(NetDuplicateName);
    return;
  }
  NetworkActive = true;
  SkatNetwork.PlayerID = static_cast<std::int32_t>(CreateOwnPlayer(name));
  NetState = 2;
  NetPolling = 1;
  if (TglApp* f = FormWith(DlgNetPlayers)) {
    f->SetVisible(DlgNetPlayers, NetStartButton, false);
    f->CallDialog(DlgNetPlayers);
  }
  SkatNetwork.IsHost = false;
}

void RefreshNetPlayers() {
  Network->EnumPlayers(NullGuid);
  const TLumPlayerList& list = *Network->PlayerList;
  // The sessions of this game take three; a session of some other program
  // with more players still fills three seats at most.
  const int count = std::min(list.Count(), 3);
  SkatNetwork.HumanCount = count;
  for (int i = 1; i <= count; ++i) SkatNetwork.PlayerNames[i].Name = list[list.Count() - i].Name;
}

void PollNetwork() {
  if (NetPolling != 1 || !Network) return;
  RefreshNetPlayers();
  if (TglApp* f = FormWith(DlgNetPlayers)) {
    const int n = SkatNetwork.HumanCount;
    f->Element(DlgNetPlayers, NetPlayerRow1).Caption = n >= 1 ? SkatNetwork.PlayerNames[1].Name : "";
    f->Element(DlgNetPlayers, NetPlayerRow2).Caption = n >= 2 ? SkatNetwork.PlayerNames[2].Name : NetOpenSeatRow;
    f->Element(DlgNetPlayers, NetPlayerRow3).Caption = n >= 3 ? SkatNetwork.PlayerNames[3].Name : NetOpenSeatRow;
  }
  if (NetState == 2) ProcessNetMessages();
}

void LeaveNetSession() { LeaveOpenSession(); }

void LeaveNetworkGame() {
  struct Reset {
    ~Reset() {
      NetState = 0;
      NetPolling = 0;
      NetworkActive = false;
      NetSeatsAssigned = false;
    }
  } reset;
  LeaveOpenSession();
}

void LeaveNetworkAtExit() {
  struct Free {
    ~Free() {
      Network.reset();
      NetState = 0;
    }
  } free;
  LeaveOpenSession();
}

void InstallLobbyCalls() {
  EventCalls.SetDefaultNetNames = SetDefaultNetNames;
  EventCalls.OpenNetworkLobby = OpenNetworkLobby;
  EventCalls.SelectNetDriver = SelectNetDriver;
  EventCalls.ListNetSessions = ListNetSessions;
  EventCalls.StoreOwnHeadNumber = StoreOwnHeadNumber;
  EventCalls.HostNetSession = HostNetSession;
  EventCalls.JoinNetSession = JoinNetSession;
  EventCalls.LeaveNetSession = LeaveNetSession;
  EventCalls.LeaveNetworkGame = LeaveNetworkGame;
  ShellCalls.PollNetwork = PollNetwork;
  ShellCalls.LeaveNetworkAtExit = LeaveNetworkAtExit;
  ViewCalls.NetState = [] { return NetState; };
  ViewCalls.PollNetwork = PollNetwork;
}
