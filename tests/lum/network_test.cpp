// The session wrapper on loopback, the way the lobby and the protocol use it.
#include "lum/LumNetwork.h"

#include <gtest/gtest.h>

#include <poll.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <memory>

namespace {

const TGUID AppGuid = {0x0ABB88FC, 0xBFF2, 0x4CCD, {0x90, 0x95, 0x52, 0x86, 0x2F, 0x7E, 0x2A, 0x45}};
const TGUID NullGuid;

session::Connection Loopback(std::uint16_t discovery) {
  session::Connection c;
  c.Name = "Dieser Computer";
  c.BindAddress = "127.0.0.1";
  c.SearchAddresses = {"127.0.0.1"};
  c.DiscoveryPort = discovery;
  return c;
}

void UseLoopback(std::uint16_t discovery) {
  session::Settings s = session::DefaultSettings();
  s.Connections = {Loopback(discovery)};
  session::SetSettings(s);
}

bool PumpUntil(const std::function<bool()>& done, int ms = 3000) {
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < end) {
    session::Service::PumpAll();
    if (done()) return true;
    ::poll(nullptr, 0, 1);
  }
  return done();
}

std::vector<std::string> PlayerNames(TLumNetwork& n) {
  n.EnumPlayers(NullGuid);
  std::vector<std::string> out;
  for (int i = 0; i < n.PlayerList->Count(); ++i) out.push_back((*n.PlayerList)[i].Name);
  return out;
}

// Runs f and returns the code of the ELumNetworkError it raised (0: none).
std::uint32_t CodeOf(const std::function<void()>& f, std::string* message = nullptr) {
  try {
    f();
  } catch (const ELumNetworkError& e) {
    if (message) *message = e.Message;
    return e.ErrorCode;
  }
  return 0;
}

class Network : public ::testing::Test {
protected:
  void SetUp() override { UseLoopback(0); }
  void TearDown() override { session::SetSettings(session::DefaultSettings()); }

  // The host's side of HostNetSession; afterwards the guests search its port.
  void Host(TLumNetwork& h, const std::string& player = "Anna") {
    h.AssignDriver(0);
    h.CreateSession("Annas Spiel", AppGuid, 3);
    hostId = h.CreatePlayer(player);
    UseLoopback(h.DirectPlay->DiscoveryPortInUse());
  }
  // The guest's side of JoinNetSession.
  DPID Join(TLumNetwork& g, const std::string& player) {
    g.AssignDriver(0);
    g.EnumSessions(NullGuid, 150);
    EXPECT_EQ(g.SessionList->Count(), 1);
    TLumSession s;
    g.SessionList->GetSession(0, s);
    g.JoinSession(s.InstanceGUID);
    return g.CreatePlayer(player);
  }
  DPID hostId = 0;
};

}  // namespace

TEST(NetworkError, MessageNamesTheCallAndTheCodeStaysUnsigned) {
  ELumNetworkError e("TLumNetwork.JoinSession", DPERR_NOSESSIONS);
  EXPECT_EQ(e.Message, "TLumNetwork.JoinSession:\rThere are no existing sessions for this game.");
  EXPECT_EQ(e.ErrorCode, 0x887700DCu);
  ELumNetworkError u("TLumPlayerList.Create", static_cast<HRESULT>(0x88771234u));
  EXPECT_EQ(u.Message, "TLumPlayerList.Create:\rUnrecognized Error");
  EXPECT_EQ(u.ErrorCode, 0x88771234u);
  // Every service result has a code with a text of its own.
  for (int r = 1; r <= static_cast<int>(session::Result::SessionLost); ++r) {
    HRESULT hr = DirectPlayResult(static_cast<session::Result>(r));
    EXPECT_LT(hr, 0);
    EXPECT_NE(DirectPlayErrorText(hr), nullptr);
  }
  TLumNetwork n;
  std::string msg;
  EXPECT_EQ(CodeOf([&] { n.Check("Send", DPERR_SENDTOOBIG); }, &msg), static_cast<std::uint32_t>(DPERR_SENDTOOBIG));
  EXPECT_EQ(msg.substr(0, 17), "TLumNetwork.Send:");
  EXPECT_NO_THROW(n.Check("Send", DP_OK));
}

TEST_F(Network, ConnectionsAreListedAtOnceAndIndexErrorsAreTheLists) {
  session::SetSettings(session::DefaultSettings());
  TLumNetwork n;
  ASSERT_EQ(n.DriverList->Count(), 2);
  TLumNetworkDriver d;
  n.DriverList->GetDriver(1, d);
  EXPECT_EQ(d.Name, "Dieser Computer");
  EXPECT_FALSE(d.Connection.empty());
  EXPECT_EQ(n.PlayerList->Count(), 0);
  EXPECT_EQ(n.SessionList->Count(), 0);

  n.AssignDriver(1);
  EXPECT_TRUE(n.DirectPlay->Initialized());
  EXPECT_THROW(n.AssignDriver(2), EListError);
  TLumSession s;
  EXPECT_THROW(n.SessionList->GetSession(0, s), EListError);
  TLumPlayer p;
  EXPECT_THROW(n.PlayerList->GetPlayer(-1, p), EListError);

  // Calls before a connection is chosen fail with the wrapper's error.
  TLumNetwork fresh;
  EXPECT_EQ(CodeOf([&] { fresh.EnumSessions(NullGuid, 10); }),
            static_cast<std::uint32_t>(DPERR_UNINITIALIZED));
  EXPECT_EQ(fresh.SessionList->Count(), 0);  // the failed search leaves an empty list
}

TEST_F(Network, LobbyFlowFindsJoinsAndListsPlayersNewestFirst) {
  TLumNetwork h;
  Host(h);  // connections are listed when an object is made: the guests come after
  TLumNetwork g1, g2;
  EXPECT_EQ(PlayerNames(h), std::vector<std::string>{"Anna"});

  g1.AssignDriver(0);
  g1.EnumSessions(NullGuid, 150);
  ASSERT_EQ(g1.SessionList->Count(), 1);
  TLumSession s;
  g1.SessionList->GetSession(0, s);
  EXPECT_EQ(s.Name, "Annas Spiel");
  EXPECT_EQ(s.CurrentPlayers, 1);
  EXPECT_EQ(s.MaxPlayers, 3);
  EXPECT_EQ(s.Flags, 0x44);
  EXPECT_TRUE(CompareGUID(s.ApplicationGUID, AppGuid));
  g1.JoinSession(s.InstanceGUID);
  EXPECT_EQ(PlayerNames(g1), std::vector<std::string>{"Anna"});  // at once after joining
  DPID b = g1.CreatePlayer("Bernd");
  EXPECT_NE(b, 0u);

  DPID c = Join(g2, "Clara");
  EXPECT_NE(c, b);
  std::vector<std::string> newestFirst = {"Clara", "Bernd", "Anna"};
  ASSERT_TRUE(PumpUntil([&] { return PlayerNames(g1) == newestFirst; }));
  EXPECT_EQ(PlayerNames(h), newestFirst);
  EXPECT_EQ(PlayerNames(g2), newestFirst);
  // Records copied out stay valid after the list is replaced.
  TLumPlayer first;
  h.PlayerList->GetPlayer(2, first);
  h.EnumPlayers(NullGuid);
  EXPECT_EQ(first.Name, "Anna");
  EXPECT_EQ(first.ID, hostId);

  // A full session is not listed, and the players of another session are not known here.
  TLumNetwork g3;
  g3.AssignDriver(0);
  g3.EnumSessions(NullGuid, 100);
  EXPECT_EQ(g3.SessionList->Count(), 0);
  EXPECT_EQ(CodeOf([&] { g3.JoinSession(s.InstanceGUID); }), static_cast<std::uint32_t>(DPERR_NOSESSIONS));
  EXPECT_EQ(CodeOf([&] { g3.EnumPlayers(s.InstanceGUID); }), static_cast<std::uint32_t>(DPERR_UNSUPPORTED));

  // Joins and leaves come as events, never as messages.
  DPID from = 0, to = 0;
  std::uint8_t buf[260];
  std::uint32_t size = sizeof buf;
  EXPECT_FALSE(h.Receive(from, to, buf, size));
  TLumNetworkEvent ev;
  ASSERT_TRUE(h.ReceiveEvent(ev));
  EXPECT_EQ(ev.What, TLumNetworkEvent::PlayerJoined);
  EXPECT_EQ(ev.Name, "Bernd");

  // Leaving: the player goes, then the session; the others follow.
  g2.DeletePlayer(c);
  g2.LeaveSession();
  std::vector<std::string> two = {"Bernd", "Anna"};
  ASSERT_TRUE(PumpUntil([&] { return PlayerNames(h) == two && PlayerNames(g1) == two; }));
}

TEST_F(Network, FramesTravelByteExactAndTooSmallBuffersDoNotBlockTheQueue) {
  TLumNetwork h;
  Host(h);
  TLumNetwork g;
  DPID b = Join(g, "Bernd");

  // A protocol frame: four zeros, the text, one zero.
  std::uint8_t frame[260] = {};
  std::memcpy(frame + 4, "k6|d|2|1|", 9);
  h.Send(hostId, 0, frame, 14);
  DPID from = 0, to = 0;
  std::uint8_t buf[260];
  std::uint32_t size = sizeof buf;
  ASSERT_TRUE(PumpUntil([&] {
    size = sizeof buf;
    return g.Receive(from, to, buf, size);
  }));
  EXPECT_EQ(size, 14u);
  EXPECT_EQ(from, hostId);
  EXPECT_EQ(to, b);
  EXPECT_EQ(std::memcmp(buf, frame, 14), 0);
  size = sizeof buf;
  EXPECT_FALSE(h.Receive(from, to, buf, size));  // the sender gets nothing back
  EXPECT_FALSE(g.Receive(from, to, buf, size));

  // Too big for the buffer: the size it needs, and it stays for one more try...
  std::uint8_t ten[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  g.Send(b, 0, ten, 10);
  g.Send(b, hostId, ten, 3);
  ASSERT_TRUE(PumpUntil([&] { return h.DirectPlay->PeekMessage() != nullptr; }));
  size = 4;
  ASSERT_TRUE(h.Receive(from, to, buf, size));
  EXPECT_EQ(size, 10u);
  size = sizeof buf;
  ASSERT_TRUE(h.Receive(from, to, buf, size));
  EXPECT_EQ(size, 10u);
  EXPECT_EQ(buf[9], 10);
  // ...but one that never fits is dropped on the second try and the next comes.
  g.Send(b, 0, ten, 10);
  ASSERT_TRUE(PumpUntil([&] { return h.DirectPlay->WaitingMessages() == 2; }));
  size = 2;
  ASSERT_TRUE(h.Receive(from, to, buf, size));  // the 3-byte one: too big
  EXPECT_EQ(size, 3u);
  size = 2;
  ASSERT_TRUE(h.Receive(from, to, buf, size));  // dropped; the 10-byte one is reported
  EXPECT_EQ(size, 10u);
  size = 2;
  EXPECT_FALSE(h.Receive(from, to, buf, size));  // dropped too; nothing is left

  // Bad sends raise with the wrapper's names.
  std::string msg;
  EXPECT_EQ(CodeOf([&] { g.Send(hostId, 0, ten, 1); }, &msg), static_cast<std::uint32_t>(DPERR_INVALIDPLAYER));
  EXPECT_EQ(msg.substr(0, 17), "TLumNetwork.Send:");
  std::vector<std::uint8_t> huge(session::MaxMessageSize + 1);
  EXPECT_EQ(CodeOf([&] { g.Send(b, 0, huge.data(), static_cast<int>(huge.size())); }),
            static_cast<std::uint32_t>(DPERR_SENDTOOBIG));
  EXPECT_EQ(CodeOf([&] { g.Send(b, 0, ten, -1); }), static_cast<std::uint32_t>(DPERR_INVALIDPARAMS));
}

TEST_F(Network, AClosedHostLeavesADeadSessionThatRaisesNothing) {
  std::unique_ptr<TLumNetwork> g;
  DPID b;
  {
    TLumNetwork h;
    Host(h);
    g = std::make_unique<TLumNetwork>();
    b = Join(*g, "Bernd");
    // The started game takes nobody.
    h.SetJoinable(false);
    TLumNetwork late;
    late.AssignDriver(0);
    late.EnumSessions(NullGuid, 100);
    EXPECT_EQ(late.SessionList->Count(), 0);
  }  // the host's object goes, and with it the session
  ASSERT_TRUE(PumpUntil([&] { return g->SessionLost(); }));
  TLumNetworkEvent ev;
  ASSERT_TRUE(g->ReceiveEvent(ev));
  EXPECT_EQ(ev.What, TLumNetworkEvent::SessionLost);
  DPID from = 0, to = 0;
  std::uint8_t buf[260];
  std::uint32_t size = sizeof buf;
  EXPECT_FALSE(g->Receive(from, to, buf, size));
  EXPECT_NO_THROW(g->Send(b, 0, buf, 5));
  EXPECT_EQ(PlayerNames(*g), std::vector<std::string>{"Bernd"});
  EXPECT_EQ(CodeOf([&] { g->CreatePlayer("Dora"); }), static_cast<std::uint32_t>(DPERR_SESSIONLOST));
  g->DeletePlayer(b);
  g->LeaveSession();
  size = sizeof buf;
  EXPECT_FALSE(g->Receive(from, to, buf, size));
  EXPECT_EQ(CodeOf([&] { g->EnumPlayers(NullGuid); }), static_cast<std::uint32_t>(DPERR_INVALIDOBJECT));

  // The asynchronous search on a fresh object: nothing heard of, nothing listed.
  g->AssignDriver(0);
  g->EnumSessions(NullGuid, -1);
  EXPECT_EQ(g->SessionList->Count(), 0);
}
