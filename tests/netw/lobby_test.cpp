// The lobby with the game's dialogs and element events, on loopback. In one
// process the lobby under test meets bare session endpoints; the last test
// forks two whole machines that go through the lobby into a game.
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <sstream>

#include "netfixture.h"
#include "shell/clickevents.h"
#include "shell/dialogids.h"
#include "shell/settingspages.h"
#include "shell/shell_fixture.h"
#include "engine/rules.h"

using namespace nettest;

namespace {

session::Connection At(const std::string& address, std::uint16_t port,
                       std::vector<std::string> search = {"127.0.0.1"}) {
  session::Connection c = Loopback(port);
  c.BindAddress = address;
  c.SearchAddresses = std::move(search);
  return c;
}

// Replaces the settings of the whole process, so this connection is the sole one and driver index
// 0 means it. Later calls override earlier ones, which makes the order of these calls and the
// creation of endpoints matter in tests with several addresses.
void UseConnection(const session::Connection& c) {
  session::Settings s = session::DefaultSettings();
  s.Connections = {c};
  session::SetSettings(s);
}

// A bare machine beside the lobby: hosts or joins with one player.
struct Peer {
  // Created together with the Peer, under the settings of that moment. A test that moves a peer to
  // another address calls UseConnection and then puts a new network here before Host or Join.
  std::unique_ptr<TLumNetwork> Net = std::make_unique<TLumNetwork>();
  // Stays 0 until Host or Join has created the player; a test needs it to delete that player
  // again.
  DPID Id = 0;

  void Host(const std::string& player) {
    Net->AssignDriver(0);
    Net->CreateSession(player + "s Spiel", NetworkAppGuid, 3);
    Id = Net->CreatePlayer(player);
  }
  // Takes the first session found without checking that there is one, so a host must already be
  // up. This list counts from 0, unlike the rows of the dialog lists.
  void Join(const std::string& player) {
    Net->AssignDriver(0);
    Net->EnumSessions(NullGuid, 150);
    Net->JoinSession((*Net->SessionList)[0].InstanceGUID);
    Id = Net->CreatePlayer(player);
  }
  // Asks for the players afresh and returns them in the network's own order, newest first: after
  // Cora joins Bert the result is Cora, Bert. The lobby's rows show the same session the other way
  // round.
  std::vector<std::string> Names() {
    Net->EnumPlayers(NullGuid);
    std::vector<std::string> n;
    for (const TLumPlayer& p : Net->PlayerList->Items) n.push_back(p.Name);
    return n;
  }
};

// Rows count from 1, as does SelIndex.
std::string Row(int d, int e, int i) { return glApp->Element(d, e).Strings[i]; }
int Rows(int d, int e) { return glApp->Element(d, e).StringCount; }
std::string Caption(int d, int e) { return glApp->Element(d, e).Caption; }
bool Visible(int d) { return glApp->Dialog(d).Visible; }

// The three captions from top to bottom, host first; a seat without a player reads "Offen". The
// rows are labels, so there are three whatever the number of players.
std::vector<std::string> PlayerRows() {
  return {Caption(DlgNetPlayers, NetPlayerRow1), Caption(DlgNetPlayers, NetPlayerRow2),
          Caption(DlgNetPlayers, NetPlayerRow3)};
}

// One frame as the view draws it while the lobby is open.
void Frame() {
  // NetState is 0 while the lobby is closed, and nothing is polled for it then. The services are
  // pumped either way, because the bare peers live in this process and have no loop of their own.
  if (NetState != 0) PollNetwork();
  session::Service::PumpAll();
  ::poll(nullptr, 0, 1);
}

// The condition is tested after a frame, never before the first one, and once more after the
// deadline, so a change in the last frame still counts.
bool FramesUntil(const std::function<bool()>& done, int ms = 5000) {
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < end) {
    Frame();
    if (done()) return true;
  }
  return done();
}

// The shell's pieces the lobby works with: every dialog, the element
// events, the network's entry points; the connection is loopback.
void SetUpLobby() {
  // Resets come before installs: clearing NetCalls after InstallNetworkHooks would throw away what
  // that had put there. The dialogs must exist before element events are hooked to them, and glApp
  // must already point to an application.
  ResetEventCalls();
  ResetViewCalls();
  InitGameTables();
  CreateShellDialogs(*glApp, true, nullptr, glApp->FormDialogEvents());
  HookElementEvents(*glApp, glApp->FormDialogEvents());
  ResetNetworkGameState();
  NetCalls = TNetCalls{};
  InstallNetworkHooks();
  InstallSettingsPageCalls();
  // 0 is closed, 1 is the lobby open without a session, 2 is inside a session as host or guest.
  NetState = 0;
  NetPolling = 0;
  NetworkActive = false;
  NetSeatsAssigned = false;
  GameState = gsMenu;
}

void TearDownLobby() {
  // The network goes first, while its logs are still open and its hooks still set.
  Network.reset();
  CloseNetworkLogs();
  CloseProtocolFile();
  NetState = 0;
  NetPolling = 0;
  NetworkActive = false;
  NetSeatsAssigned = false;
  NetCalls = TNetCalls{};
  ResetEventCalls();
  ResetViewCalls();
  // The settings outlive the test, so without this the next one would start with this test's
  // address and port.
  session::SetSettings(session::DefaultSettings());
}

// The main menu's "Netzwerkspiel" (its button exists only in a build with
// network play), then "Weiter" on the connection page.
void EnterLobby(const std::string& seatName) {
  // The name has to be set before the defaults are made, since both edits are filled from it:
  // "Anna" gives the player name "Anna" and the session name "Annas Spiel". On return the session
  // page is open and its first search has run.
  GameOptions.Seats[3].Name = seatName;
  EventCalls.SetDefaultNetNames();
  EventCalls.OpenNetworkLobby();
  glApp->CallDialog(DlgNetDriver);
  glApp->ClickEvent(DlgNetDriver, NetDriverElements::Next);
}

class Lobby : public ShellTest {
protected:
  void SetUp() override {
    ShellTest::SetUp();
    ProgramDir = dir_.string();
    DataDir = (dir_ / "data").string();
    SetUpLobby();
    // A port of its own keeps sessions of other tests out of this test's searches.
    port_ = FreeUdpPort();
    UseConnection(At("127.0.0.1", port_));
  }
  void TearDown() override {
    // Undone in the reverse order of SetUp: the lobby first, then the shell it was built on.
    TearDownLobby();
    ShellTest::TearDown();
  }
  std::uint16_t port_ = 0;
};

TEST_F(Lobby, AHostSeesGuestsComeAndGoAndTheBackButtonClosesTheSession) {
  GameOptions.Seats[3].Name = "Anna";
  EventCalls.SetDefaultNetNames();
  EXPECT_EQ(Caption(DlgNetSession, NetNameEdit), "Anna");
  EXPECT_EQ(Caption(DlgNetSession, NetSessionNameEdit), "Annas Spiel");

  EventCalls.OpenNetworkLobby();
  EXPECT_EQ(NetState, 1);
  EXPECT_EQ(NetPolling, 0);
  ASSERT_TRUE(Network);
  ASSERT_EQ(Rows(DlgNetDriver, NetDriverList), 1);
  EXPECT_EQ(Row(DlgNetDriver, NetDriverList, 1), "Dieser Computer");
  EXPECT_EQ(glApp->Element(DlgNetDriver, NetDriverList).SelIndex, 1);
  EXPECT_TRUE(std::filesystem::exists(dir_ / "data" / "protok.txt"));
  EXPECT_TRUE(std::filesystem::exists(dir_ / "data" / "proraus.txt"));

  glApp->CallDialog(DlgNetDriver);
  glApp->ClickEvent(DlgNetDriver, NetDriverElements::Next);
  EXPECT_TRUE(Visible(DlgNetSession));
  // An empty search still gives one row, the placeholder, so the count alone does not tell it from
  // one found session; the text does.
  ASSERT_EQ(Rows(DlgNetSession, NetSessionList), 1);
  EXPECT_EQ(Row(DlgNetSession, NetSessionList, 1), "Keine Spiele gefunden");

  // Nothing to join: the list's index error, shown in the error dialog.
  EXPECT_FALSE(glApp->RunGuarded([] { glApp->ClickEvent(DlgNetSession, NetJoinButton); }));
  // RunGuarded catches the error and returns false. The failed join must leave the lobby where it
  // was, in state 1.
  EXPECT_TRUE(Visible(glApp->ErrDialog));
  EXPECT_EQ(NetState, 1);
  glApp->HideDialog(glApp->ErrDialog);

  // The head preview's ">" steps the own opponent; hosting stores it.
  std::filesystem::create_directories(dir_ / "data" / "enemies" / "6");
  // Both numbers start at 5, so the step shows in the preview alone (6) while the stored option
  // stays 5 until the host button is pressed.
  GameOptions.Seats[3].OpponentNo = 5;
  PageHeadNo[3] = 5;
  glApp->ClickEvent(DlgNetSession, NetHeadRight);
  EXPECT_EQ(PageHeadNo[3], 6);
  EXPECT_EQ(GameOptions.Seats[3].OpponentNo, 5);

  glApp->ClickEvent(DlgNetSession, NetHostButton);
  EXPECT_EQ(GameOptions.Seats[3].OpponentNo, 6);
  EXPECT_TRUE(Visible(DlgNetPlayers));
  EXPECT_TRUE(glApp->Element(DlgNetPlayers, NetStartButton).Visible);
  EXPECT_EQ(NetState, 2);
  EXPECT_EQ(NetPolling, 1);
  EXPECT_TRUE(NetworkActive);
  EXPECT_TRUE(SkatNetwork.IsHost);
  EXPECT_EQ(SkatNetwork.Seat, 1);
  EXPECT_EQ(SkatNetwork.SessionName, "Annas Spiel");
  Frame();
  EXPECT_EQ(PlayerRows(), (std::vector<std::string>{"Anna", "Offen", "Offen"}));

  Peer bert;
  bert.Join("Bert");
  ASSERT_TRUE(FramesUntil([] { return SkatNetwork.HumanCount == 2; }));
  EXPECT_EQ(PlayerRows(), (std::vector<std::string>{"Anna", "Bert", "Offen"}));
  // The guest removes its player and then leaves. The session itself lives on with the host, so
  // the count drops from 2 to 1 and the row becomes free again.
  bert.Net->DeletePlayer(bert.Id);
  bert.Net->LeaveSession();
  ASSERT_TRUE(FramesUntil([] { return SkatNetwork.HumanCount == 1; }));
  EXPECT_EQ(PlayerRows(), (std::vector<std::string>{"Anna", "Offen", "Offen"}));

  glApp->ClickEvent(DlgNetPlayers, NetPlayersElements::Back);
  EXPECT_FALSE(Visible(DlgNetPlayers));
  // Back leads to state 1, not 0: the session is gone but the lobby and its network object remain,
  // which the InSession check below relies on.
  EXPECT_EQ(NetState, 1);
  EXPECT_EQ(NetPolling, 0);
  EXPECT_FALSE(NetworkActive);
  EXPECT_FALSE(Network->DirectPlay->InSession());
  // A fresh endpoint searches from outside, which shows that the session no longer answers and not
  // merely that the host's own flags were cleared.
  Peer late;
  late.Net->AssignDriver(0);
  late.Net->EnumSessions(NullGuid, 150);
  EXPECT_EQ(late.Net->SessionList->Count(), 0);
}

TEST_F(Lobby, TheSearchListsEverySessionAndJoinTakesTheSelectedOne) {
  Peer anna, bert;
  // Both hosts use the same port on different loopback addresses. Each network is made right after
  // its UseConnection, so the two do not end up with the same address.
  UseConnection(At("127.0.0.1", port_));
  anna.Net = std::make_unique<TLumNetwork>();
  anna.Host("Anna");
  UseConnection(At("127.0.0.2", port_));
  bert.Net = std::make_unique<TLumNetwork>();
  bert.Host("Bert");
  // The lobby's own connection must search both addresses, or it would list one session instead of
  // two.
  UseConnection(At("127.0.0.1", port_, {"127.0.0.1", "127.0.0.2"}));

  EnterLobby("Cora");
  ASSERT_EQ(Rows(DlgNetSession, NetSessionList), 2);
  std::vector<std::string> rows = {Row(DlgNetSession, NetSessionList, 1),
                                   Row(DlgNetSession, NetSessionList, 2)};
  // Which host answers first is not fixed, so the texts are compared sorted, while the unsorted
  // rows are kept to find the row to select.
  std::vector<std::string> sorted = rows;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<std::string>{"Annas Spiel (1/3 Players)", "Berts Spiel (1/3 Players)"}));

  const int bertsRow = rows[0] == "Berts Spiel (1/3 Players)" ? 1 : 2;
  glApp->SetSelIndex(DlgNetSession, NetSessionList, bertsRow);
  glApp->ClickEvent(DlgNetSession, NetJoinButton);
  EXPECT_TRUE(Visible(DlgNetPlayers));
  EXPECT_FALSE(glApp->Element(DlgNetPlayers, NetStartButton).Visible);
  EXPECT_EQ(NetState, 2);
  EXPECT_TRUE(NetworkActive);
  EXPECT_FALSE(SkatNetwork.IsHost);
  // One player was in the session before the join, so the newcomer takes seat 1 + 1 = 2.
  EXPECT_EQ(SkatNetwork.Seat, 2);
  EXPECT_EQ(SkatNetwork.PlayerName, "Cora");
  Frame();
  EXPECT_EQ(PlayerRows(), (std::vector<std::string>{"Bert", "Cora", "Offen"}));
  EXPECT_TRUE(PumpUntil([&] { return bert.Names() == std::vector<std::string>{"Cora", "Bert"}; }));
  // Anna's session is unchanged, so the join went to the selected row and not simply to the first
  // one.
  EXPECT_EQ(anna.Names(), std::vector<std::string>{"Anna"});
}

TEST_F(Lobby, ATakenNameIsRefusedOutsideTheSessionAndAnotherNameGetsIn) {
  Peer anna;
  anna.Host("Anna");
  EnterLobby("Anna");  // the edit shows the seat's name: the host's
  ASSERT_EQ(Rows(DlgNetSession, NetSessionList), 1);
  glApp->ClickEvent(DlgNetSession, NetJoinButton);  // no row selected: the first session
  EXPECT_TRUE(Visible(glApp->ErrDialog));
  // Position 0 means the caption begins with this message; more text may follow it.
  EXPECT_EQ(Caption(glApp->ErrDialog, glApp->ErrText).find("Spieler existiert schon."), 0u);
  EXPECT_FALSE(Visible(DlgNetPlayers));
  EXPECT_TRUE(Visible(DlgNetSession));
  EXPECT_EQ(NetState, 1);
  EXPECT_FALSE(NetworkActive);
  // The refused guest must not linger in the session without a player; the host's list below must
  // not have gained a second name either.
  EXPECT_FALSE(Network->DirectPlay->InSession());
  EXPECT_EQ(anna.Names(), std::vector<std::string>{"Anna"});
  glApp->HideDialog(glApp->ErrDialog);

  // Only the edit changes. The name is read when the button is clicked, and the sessions already
  // listed serve for the second attempt.
  glApp->SetCaption(DlgNetSession, NetNameEdit, "Bert");
  glApp->ClickEvent(DlgNetSession, NetJoinButton);
  EXPECT_EQ(NetState, 2);
  EXPECT_EQ(SkatNetwork.Seat, 2);
  EXPECT_TRUE(PumpUntil([&] { return anna.Names().size() == 2; }));
}

TEST_F(Lobby, TheEndOfASeriesAndTheProgramsEndLeaveTheSession) {
  Peer bert;
  EnterLobby("Anna");
  glApp->ClickEvent(DlgNetSession, NetHostButton);
  bert.Join("Bert");
  ASSERT_TRUE(FramesUntil([] { return SkatNetwork.HumanCount == 2; }));

  // The last score sheet's "Weiter": the series is over.
  NetSeatsAssigned = true;
  // A series of one game with one row on the score list is complete, so "Weiter" ends it instead
  // of dealing again.
  GameState = gsScoreSheet;
  GameOptions.GameCount = 1;
  GameOptions.Seats[1].Strength = GameOptions.Seats[2].Strength = 1;  // no high-score entry
  ScoreList.RowCount = 1;
  ScoreSheetContinue();
  EXPECT_EQ(NetState, 0);
  EXPECT_FALSE(NetworkActive);
  EXPECT_FALSE(NetSeatsAssigned);
  // The end of a series leaves the session but keeps the network object; leaving at program exit,
  // further down, destroys it as well.
  EXPECT_FALSE(Network->DirectPlay->InSession());
  TLumNetworkEvent ev;
  // Each call takes one event off the queue, so events that came before the loss are skipped. The
  // event is looked at only if one was received.
  EXPECT_TRUE(PumpUntil([&] { return bert.Net->ReceiveEvent(ev) && ev.What == TLumNetworkEvent::SessionLost; }));

  // Hosting again from the menu, then the program ends.
  EnterLobby("Anna");
  glApp->ClickEvent(DlgNetSession, NetHostButton);
  ASSERT_EQ(NetState, 2);
  ShellCalls.LeaveNetworkAtExit();
  EXPECT_FALSE(Network);
  EXPECT_EQ(NetState, 0);
  EXPECT_FALSE(NetworkActive);
  Peer late;
  late.Net->AssignDriver(0);
  late.Net->EnumSessions(NullGuid, 150);
  EXPECT_EQ(late.Net->SessionList->Count(), 0);
}

// --- Two machines in processes of their own ------------------------------------------

std::string Report(const std::string& key, const std::string& value) { return key + "=" + value + "\n"; }

// Each entry is followed by a semicolon, the last one too: Anna, Bert, Offen becomes
// "Anna;Bert;Offen;". The expected reports are written that way.
std::string Join(const std::vector<std::string>& v) {
  std::string s;
  for (const auto& x : v) s += x + ";";
  return s;
}

// One frame of the program: the menu's frame polls while the lobby is
// open, a game's frame step while a session is.
void ProgramFrame() {
  Application::ProcessMessages();
  // The state is read anew in each frame, so once a start message has moved the guest out of the
  // menu, the next frame already runs the game's step.
  if (GameState == gsMenu) {
    if (ViewCalls.NetState && ViewCalls.NetState() != 0) ViewCalls.PollNetwork();
  } else {
    MainLoopStep();
  }
  ::poll(nullptr, 0, 1);
}

bool ProgramFramesUntil(const std::function<bool()>& done, int ms) {
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < end) {
    ProgramFrame();
    if (done()) return true;
  }
  return done();
}

// One entry for each view seat from 1 to 3, as network seat, kind and name. The guest's own entry
// is "2:1:Bert;": network seat 2, kind 1 for a human here. Kind 0 is the computer and 2 a remote
// player.
std::string Seats() {
  std::string s;
  for (int v = 1; v <= 3; ++v)
    s += std::to_string(Players[v].NetId) + ":" + std::to_string(int(Players[v].Kind)) + ":" +
         GameOptions.Seats[v].Name + ";";
  return s;
}

// The host (seat 1) or the guest (seat 2) from the main menu to the game.
std::string RunLobbyMachine(int seat, const std::string& dir, std::uint16_t port) {
  namespace fs = std::filesystem;
  fs::create_directories(fs::path(dir) / "data");
  // The forked process has no shell fixture around it, so the application, hooks, options and
  // directories are set up by hand here, without a real display.
  UseNullBackend();
  SetNativeMessagesHeadless(true);
  Application::Reset();
  ResetShellCalls();
  ResetEngineHooks();
  ProgramDir = dir;
  DataDir = dir + "/data";
  SetErrorLogPath(dir + "/errors.txt");
  SeedRandom(static_cast<std::uint64_t>(seat));
  GameOptions = DefaultGameOptions();
  DisplayOptions = DefaultDisplayOptions();
  TglApp app;
  glApp = &app;
  InstallProgramHooks();
  SetUpLobby();
  UseConnection(At("127.0.0.1", port));
  std::ostringstream out;
  const std::string name = seat == 1 ? "Anna" : "Bert";
  EnterLobby(name);
  if (seat == 1) {
    app.ClickEvent(DlgNetSession, NetHostButton);
    // An early return still gives a readable report: the caller appends "end=1", so the parent
    // sees a finished machine with an error entry.
    if (!ProgramFramesUntil([] { return SkatNetwork.HumanCount == 2; }, 20000)) return "error=nobody came\n";
    out << Report("rows", Join(PlayerRows()));
    out << Report("start", std::to_string(app.Element(DlgNetPlayers, NetStartButton).Visible));
    app.ClickEvent(DlgNetPlayers, NetStartButton);
  } else {
    // The guest may start before the host, so it searches again on every pass. Waiting for "1/3"
    // also makes sure that the host's player exists, not just its session; otherwise the seat
    // numbers could come out wrong.
    if (!ProgramFramesUntil([] {
          EventCalls.ListNetSessions(100);
          return Row(DlgNetSession, NetSessionList, 1) == "Annas Spiel (1/3 Players)";
        }, 20000))
      return "error=no session\n";
    app.ClickEvent(DlgNetSession, NetJoinButton);
    // The rows are reported only once both players are counted, so that both machines describe the
    // same moment.
    if (!ProgramFramesUntil([] { return SkatNetwork.HumanCount == 2; }, 20000)) return "error=no rows\n";
    out << Report("rows", Join(PlayerRows()));
    out << Report("start", std::to_string(app.Element(DlgNetPlayers, NetStartButton).Visible));
    if (!ProgramFramesUntil([] { return GameState == gsGameStart; }, 30000)) return "error=no game\n";
  }
  out << Report("seat", std::to_string(SkatNetwork.Seat));
  out << Report("state", std::to_string(int(GameState)));
  out << Report("network", std::to_string(SessionKind == SessionNetwork && NetSeatsAssigned));
  out << Report("players", std::to_string(Visible(DlgNetPlayers)));
  out << Report("seats", Seats());
  if (seat == 1) {
    // The guest aborts its game; the host's rows follow.
    if (!ProgramFramesUntil([] { return SkatNetwork.HumanCount == 1; }, 20000)) return "error=guest stayed\n";
    out << Report("after", Join(PlayerRows()));
  } else {
    // The results are read straight after the click without running a frame, so aborting must
    // leave the session at once: "0,0,0" is lobby closed, network inactive, not in a session.
    app.ClickEvent(DlgGameMenu, GameMenuElements::Abort);
    out << Report("after", std::to_string(NetState) + "," + std::to_string(NetworkActive) + "," +
                               std::to_string(Network->DirectPlay->InSession()));
  }
  TearDownLobby();
  // The application is a local object that ends with this function, so the global pointer is
  // cleared, but only after the teardown.
  glApp = nullptr;
  return out.str();
}

// A pid of -1 also stands for a pipe that could not be made; report is the end the parent reads
// from.
struct Kid {
  pid_t pid = -1;
  int report = -1;
};

// The child never returns into the test: it leaves by _exit, which skips the exit handlers and
// buffered output copied from the parent. The alarm ends a child that hangs, and with it the
// parent's wait for the report.
Kid ForkMachine(int seat, const std::string& dir, std::uint16_t port) {
  int rep[2];
  if (::pipe(rep) != 0) return {};
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::alarm(90);
    ::close(rep[0]);
    std::string r;
    try {
      r = RunLobbyMachine(seat, dir, port);
    } catch (const std::exception& e) {
      r = std::string("error=") + e.what() + "\n";
    }
    r += "end=1\n";
    // A report written only in part gives exit code 2, which the parent's status check turns into
    // a failure.
    const bool ok = ::write(rep[1], r.data(), r.size()) == static_cast<ssize_t>(r.size());
    ::_exit(ok ? 0 : 2);
  }
  ::close(rep[1]);
  return {pid, rep[0]};
}

// Reads until the pipe ends, which needs every copy of the write end closed. ForkMachine closes
// the parent's copy before the next fork, so the second child does not inherit the first one's.
std::string ReadAllFrom(int fd) {
  std::string s;
  char buf[4096];
  ssize_t n;
  while ((n = ::read(fd, buf, sizeof buf)) > 0) s.append(buf, static_cast<std::size_t>(n));
  return s;
}

class LobbyMachines : public NetTest {};

TEST_F(LobbyMachines, HostAndGuestMeetInTheLobbyStartTogetherAndTheGuestLeaves) {
  // Chosen once before forking, because both machines must use the same port to find each other.
  const std::uint16_t port = FreeUdpPort();
  std::vector<Kid> kids;
  for (int seat = 1; seat <= 2; ++seat) {
    kids.push_back(ForkMachine(seat, (dir_ / ("m" + std::to_string(seat))).string(), port));
    ASSERT_GT(kids.back().pid, 0);
  }
  std::vector<std::map<std::string, std::string>> r;
  // Both machines are already running when the first report is awaited, as neither can finish
  // without the other.
  for (Kid& k : kids) {
    r.push_back(ParseReport(ReadAllFrom(k.report)));
    ::close(k.report);
    int status = 0;
    ::waitpid(k.pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(r[i]["end"], "1") << "machine " << i + 1;
    EXPECT_EQ(r[i].count("error"), 0u) << r[i]["error"];
    EXPECT_EQ(r[i]["rows"], "Anna;Bert;Offen;");
    EXPECT_EQ(r[i]["seat"], std::to_string(i + 1));
    EXPECT_EQ(r[i]["state"], std::to_string(int(gsGameStart)));
    EXPECT_EQ(r[i]["network"], "1");
    EXPECT_EQ(r[i]["players"], "0");  // the players dialog went with the start
  }
  EXPECT_EQ(r[0]["start"], "1");
  EXPECT_EQ(r[1]["start"], "0");
  // View seats: the host sees Bert on its left and the computer on its
  // right; the guest sees the computer on its left and Anna on its right.
  EXPECT_EQ(r[0]["seats"].substr(0, 4), "2:2:");
  // The computer's entry must be the second one: in "2:2:Bert;3:0:..." the first semicolon is at 8
  // and "3:0:" starts at 9.
  EXPECT_EQ(r[0]["seats"].find("3:0:"), r[0]["seats"].find(';') + 1);
  EXPECT_EQ(r[1]["seats"].substr(0, 4), "3:2:");
  EXPECT_NE(r[1]["seats"].find("1:2:Anna;2:1:Bert;"), std::string::npos) << r[1]["seats"];
  EXPECT_EQ(r[1]["after"], "0,0,0");
  // The guest's leaving does not end the host's session; its seat just opens up again.
  EXPECT_EQ(r[0]["after"], "Anna;Offen;Offen;");
}

}  // namespace
