// Session service on loopback: several endpoints in this one process, all
// pumped from the test's own loop. Every host takes free ports, so parallel
// runs do not meet.
#include "platform/session.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <memory>

using namespace session;

namespace {

const TGUID App = {0x0ABB88FC, 0xBFF2, 0x4CCD, {0x90, 0x95, 0x52, 0x86, 0x2F, 0x7E, 0x2A, 0x45}};

// A host passes 0 and reads the port it got afterwards; a guest passes that port, so its search
// reaches this host.
Connection Loopback(std::uint16_t discovery) {
  Connection c;
  c.Name = "loop";
  c.BindAddress = "127.0.0.1";
  c.SearchAddresses = {"127.0.0.1"};
  c.DiscoveryPort = discovery;
  return c;
}

// Host and guests share one thread, so all of them have to be pumped for one to get an answer.
// With a condition that stays false it simply pumps for the given time, which is how the tests
// check that nothing more arrives.
bool PumpUntil(const std::function<bool()>& done, int ms = 3000) {
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < end) {
    Service::PumpAll();
    if (done()) return true;
    ::poll(nullptr, 0, 1);
  }
  return done();
}

std::vector<std::string> Names(Service& s) {
  std::vector<PlayerInfo> ps;
  s.Players(ps);
  std::vector<std::string> out;
  for (auto& p : ps) out.push_back(p.Name);
  return out;
}

// Empties the queue. Some tests call it just to throw away old events, so that a later count
// starts from zero.
std::vector<Event> Events(Service& s) {
  std::vector<Event> out;
  Event e;
  while (s.NextEvent(e)) out.push_back(e);
  return out;
}

// A host with its own player, and guests that find it on its port.
struct Table {
  Service host;
  std::uint32_t hostId = 0;
  std::uint16_t port = 0;
  TGUID instance;

  // Checks with EXPECT because ASSERT returns from the function, which a constructor does not
  // allow. The instance and the port are read after Host, which fills them in.
  explicit Table(int maxPlayers = 3) {
    EXPECT_EQ(host.InitializeConnection(PackConnection(Loopback(0))), Result::Ok);
    SessionDesc d;
    d.Name = "Annas Spiel";
    d.Application = App;
    d.MaxPlayers = maxPlayers;
    EXPECT_EQ(host.Host(d), Result::Ok);
    instance = d.Instance;
    port = host.DiscoveryPortInUse();
    EXPECT_NE(port, 0);
    EXPECT_EQ(host.CreatePlayer("Anna", hostId), Result::Ok);
  }

  // Handed out by pointer so that a test can destroy a guest halfway through and let its sockets
  // close.
  std::unique_ptr<Service> Searcher() {
    auto g = std::make_unique<Service>();
    EXPECT_EQ(g->InitializeConnection(PackConnection(Loopback(port))), Result::Ok);
    return g;
  }

  // Nothing else pumps while this call waits, so the host in the same thread has to be served from
  // inside EnumSessions for its answer to arrive.
  std::vector<SessionDesc> Search(Service& g, int ms = 150) {
    std::vector<SessionDesc> found;
    EXPECT_EQ(g.EnumSessions(App, ms, found), Result::Ok);
    return found;
  }

  // Finds the session, joins it and creates a player; returns its id.
  std::uint32_t Join(Service& g, const std::string& name) {
    // The search is needed even though the instance is known: a service refuses to join a session
    // it has not heard of.
    auto found = Search(g);
    EXPECT_EQ(found.size(), 1u);
    EXPECT_EQ(g.Join(instance), Result::Ok);
    std::uint32_t id = 0;
    EXPECT_EQ(g.CreatePlayer(name, id), Result::Ok);
    return id;
  }
};

// A raw TCP client speaking the wire by hand, for peers that misbehave.
struct RawClient {
  int fd = -1;
  explicit RawClient(std::uint16_t port) {
    fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_port = htons(port);
    sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa), 0);
  }
  ~RawClient() {
    if (fd >= 0) ::close(fd);
  }
  void Bytes(const std::vector<std::uint8_t>& b) {
    // MSG_NOSIGNAL turns a send to a closed connection into an error; without it SIGPIPE would end
    // the whole test program.
    ASSERT_EQ(::send(fd, b.data(), b.size(), MSG_NOSIGNAL), static_cast<ssize_t>(b.size()));
  }
  // The length goes first, four bytes with the low one in front, and counts the type byte plus the
  // body but not itself. Type 99 with the body 1, 2, 3 becomes 4, 0, 0, 0, 99, 1, 2, 3.
  void Record(std::uint8_t type, const std::vector<std::uint8_t>& body) {
    std::uint32_t len = static_cast<std::uint32_t>(body.size() + 1);
    std::vector<std::uint8_t> b = {static_cast<std::uint8_t>(len), static_cast<std::uint8_t>(len >> 8),
                                   static_cast<std::uint8_t>(len >> 16),
                                   static_cast<std::uint8_t>(len >> 24), type};
    b.insert(b.end(), body.begin(), body.end());
    Bytes(b);
  }
  // Builds a body of 40 bytes: two 32-bit numbers, then two GUIDs of 16 bytes. Numbers are written
  // byte by byte, low byte first, so the result does not depend on the machine's byte order or on
  // struct padding.
  void Hello(const TGUID& instance) {
    std::vector<std::uint8_t> b;
    auto u32 = [&](std::uint32_t v) {
      for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto guid = [&](const TGUID& g) {
      u32(g.D1);
      b.push_back(static_cast<std::uint8_t>(g.D2));
      b.push_back(static_cast<std::uint8_t>(g.D2 >> 8));
      b.push_back(static_cast<std::uint8_t>(g.D3));
      b.push_back(static_cast<std::uint8_t>(g.D3 >> 8));
      for (auto x : g.D4) b.push_back(x);
    };
    u32(0x48534B53);
    u32(1);
    guid(instance);
    guid(App);
    Record(1, b);
  }
  void Create(const std::string& name) {
    std::vector<std::uint8_t> b = {7, 0, 0, 0, static_cast<std::uint8_t>(name.size())};
    // The name's length was stored in a single byte, so a name here may have at most 255 bytes.
    for (char c : name) b.push_back(static_cast<std::uint8_t>(c));
    Record(5, b);
  }
  // True once the other side has closed (after reading what it sent).
  bool Closed() {
    std::uint8_t buf[4096];
    for (;;) {
      ssize_t n = ::recv(fd, buf, sizeof buf, MSG_DONTWAIT);
      if (n == 0) return true;
      if (n < 0) return errno != EAGAIN && errno != EWOULDBLOCK;
    }
  }
};

}  // namespace

TEST(SessionNames, ControlBytesGoAndLengthIsBounded) {
  struct Case {
    std::string in;
    std::size_t max;
    // The literals below are split because a hex escape takes in every hex digit that follows:
    // "\x1Fa" and "\xFCck" would not mean the intended bytes. The second case passes its length of
    // 8, as its embedded zero would otherwise end the string after three characters.
    std::string out;
  } cases[] = {
      {"Anna", 100, "Anna"},
      {std::string("A\rn\0n\x1F" "a\x7F", 8), 100, "Anna"},
      {"Zur\xFC" "ck", 100, "Zur\xFC" "ck"},  // Windows-1252 letters stay
      {std::string(300, 'x'), 100, std::string(100, 'x')},
      {"\t\t", 100, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(CleanName(c.in, c.max), c.out);
}

TEST(SessionConnections, PackedConnectionRoundTripsAndDamageIsRefused) {
  Connection c = Loopback(4711);
  c.SearchAddresses.push_back("127.0.0.2");
  Connection back;
  ASSERT_TRUE(UnpackConnection(PackConnection(c), back));
  EXPECT_EQ(back.BindAddress, "127.0.0.1");
  EXPECT_EQ(back.SearchAddresses.size(), 2u);
  EXPECT_EQ(back.DiscoveryPort, 4711);

  auto bytes = PackConnection(c);
  // One byte short must already be refused, as must an empty block.
  bytes.pop_back();
  EXPECT_FALSE(UnpackConnection(bytes, back));
  EXPECT_FALSE(UnpackConnection({}, back));
  Service s;
  EXPECT_EQ(s.InitializeConnection({1, 2, 3}), Result::InvalidParams);
  std::vector<SessionDesc> found;
  // The refused connection left the service without one, so a search fails at once.
  EXPECT_EQ(s.EnumSessions(App, 10, found), Result::Uninitialized);

  // The built-in list: the local network and this computer alone.
  Settings d = DefaultSettings();
  ASSERT_EQ(d.Connections.size(), 2u);
  EXPECT_EQ(d.Connections[1].BindAddress, "127.0.0.1");
}

TEST(SessionService, GuestsFindJoinAndSeeOneListInJoinOrder) {
  Table t;
  auto g1 = t.Searcher();
  auto found = t.Search(*g1);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].Name, "Annas Spiel");
  EXPECT_EQ(found[0].CurrentPlayers, 1);
  EXPECT_EQ(found[0].MaxPlayers, 3);
  EXPECT_EQ(std::memcmp(&found[0].Instance, &t.instance, sizeof t.instance), 0);

  ASSERT_EQ(g1->Join(t.instance), Result::Ok);
  // Right after joining, the guest already knows who is there.
  EXPECT_EQ(Names(*g1), std::vector<std::string>{"Anna"});
  std::uint32_t id1 = 0;
  ASSERT_EQ(g1->CreatePlayer("Bernd", id1), Result::Ok);
  EXPECT_NE(id1, 0u);
  EXPECT_NE(id1, t.hostId);

  auto g2 = t.Searcher();
  found = t.Search(*g2);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].CurrentPlayers, 2);
  std::uint32_t id2 = t.Join(*g2, "Clara");
  EXPECT_NE(id2, 0u);

  std::vector<std::string> all = {"Anna", "Bernd", "Clara"};
  // The first guest has to hear of Clara from the host, so its list is waited for. The host has
  // accepted her by then and her own CreatePlayer has returned, so the other two lists are
  // compared directly.
  ASSERT_TRUE(PumpUntil([&] { return Names(*g1) == all; }));
  EXPECT_EQ(Names(t.host), all);
  EXPECT_EQ(Names(*g2), all);

  // Joins are events, not messages.
  auto he = Events(t.host);
  // Bernd and Clara; the host's own player makes no event.
  ASSERT_EQ(he.size(), 2u);
  EXPECT_EQ(he[0].What, Event::PlayerJoined);
  EXPECT_EQ(he[0].Name, "Bernd");
  EXPECT_EQ(he[1].Id, id2);
  auto e1 = Events(*g1);
  // Neither Anna, who was there before this guest joined, nor the guest's own player is reported,
  // which leaves Clara. The last to join has no events for the same reason.
  ASSERT_EQ(e1.size(), 1u);
  EXPECT_EQ(e1[0].Name, "Clara");
  EXPECT_TRUE(Events(*g2).empty());
  EXPECT_EQ(t.host.PeekMessage(), nullptr);
  EXPECT_EQ(g1->PeekMessage(), nullptr);

  // Full: nobody lists it, so a fourth machine cannot even try to join.
  auto g3 = t.Searcher();
  EXPECT_TRUE(t.Search(*g3).empty());
  EXPECT_EQ(g3->Join(t.instance), Result::NoSessions);  // never heard of it
}

TEST(SessionService, FourthPlayerAndJoinsAfterTheStartAreRefused) {
  Table t;
  auto g1 = t.Searcher();
  auto g2 = t.Searcher();
  auto g3 = t.Searcher();
  // All three learn of the session while it has room.
  ASSERT_EQ(t.Search(*g1).size(), 1u);
  ASSERT_EQ(t.Search(*g2).size(), 1u);
  ASSERT_EQ(t.Search(*g3).size(), 1u);
  ASSERT_EQ(g1->Join(t.instance), Result::Ok);
  ASSERT_EQ(g2->Join(t.instance), Result::Ok);
  // Two guests hold the two free places, even before their players exist.
  EXPECT_EQ(g3->Join(t.instance), Result::NoNewPlayers);
  EXPECT_FALSE(g3->InSession());
  std::uint32_t id = 0;
  ASSERT_EQ(g1->CreatePlayer("Bernd", id), Result::Ok);
  ASSERT_EQ(g2->CreatePlayer("Clara", id), Result::Ok);
  EXPECT_EQ(g1->CreatePlayer("Dora", id), Result::NoNewPlayers);
  // A refusal sets the id to 0; before the call it still held Clara's.
  EXPECT_EQ(id, 0u);
  EXPECT_EQ(t.host.CreatePlayer("Emil", id), Result::NoNewPlayers);

  // A started game takes nobody, even with a free place.
  Table s;
  // This guest hears of the session while it is open, so its later join gets as far as the host's
  // refusal. Without the search it would end in NoSessions instead.
  auto late = s.Searcher();
  ASSERT_EQ(s.Search(*late).size(), 1u);
  s.host.SetJoinable(false);
  auto other = s.Searcher();
  EXPECT_TRUE(s.Search(*other).empty());
  EXPECT_EQ(late->Join(s.instance), Result::NoNewPlayers);
  // Closing the session to newcomers can be undone: the same searcher that found nothing now sees
  // it.
  s.host.SetJoinable(true);
  EXPECT_EQ(s.Search(*other).size(), 1u);
}

TEST(SessionService, MessagesArriveOnceInOrderAndNeverAtTheSender) {
  Table t;
  auto g1 = t.Searcher();
  auto g2 = t.Searcher();
  // A braced list is evaluated from left to right, so Bernd joins before Clara and ids[k] belongs
  // to peers[k] below.
  std::uint32_t ids[3] = {t.hostId, t.Join(*g1, "Bernd"), t.Join(*g2, "Clara")};
  Service* peers[3] = {&t.host, g1.get(), g2.get()};
  // Sending starts when both guests know three players; a number sent earlier could miss somebody
  // and upset the counts.
  ASSERT_TRUE(PumpUntil([&] { return Names(*g1).size() == 3 && Names(*g2).size() == 3; }));

  constexpr int N = 1000;
  int next[3][3] = {};  // next[receiver][sender]: sequence number expected
  int got[3] = {};
  bool wrong = false;
  // Takes everything waiting at the three peers. The sender is looked up by its id and must match
  // the index in the first data byte, so a message credited to the wrong player is noticed.
  auto drain = [&] {
    for (int r = 0; r < 3; ++r) {
      while (Message* m = peers[r]->PeekMessage()) {
        int s = -1;
        for (int k = 0; k < 3; ++k)
          if (ids[k] == m->From) s = k;
        // Stays -1 when the size or the sender is wrong. No expected number is negative, so such a
        // message fails the comparison below.
        int seq = -1;
        if (m->Data.size() == 5 && s >= 0 && m->Data[0] == s)
          std::memcpy(&seq, m->Data.data() + 1, 4);
        if (s < 0 || s == r || m->To != ids[r] || seq != next[r][s]) wrong = true;
        if (s >= 0) ++next[r][s];
        ++got[r];
        peers[r]->PopMessage();
      }
    }
  };
  for (int i = 0; i < N; ++i) {
    // The three peers take turns, so their streams overlap: 3000 sends, each heard by two others,
    // make the 6000 messages counted at the end.
    for (int s = 0; s < 3; ++s) {
      std::uint8_t msg[5] = {static_cast<std::uint8_t>(s)};
      std::memcpy(msg + 1, &i, 4);
      ASSERT_EQ(peers[s]->Send(ids[s], 0, msg, sizeof msg), Result::Ok);
    }
    if (i % 50 == 0) drain();
  }
  ASSERT_TRUE(PumpUntil([&] {
    drain();
    // The counts must match exactly. Duplicates would either push one past 2000, so that the wait
    // runs out, or turn up in the extra 50 ms afterwards.
    return got[0] == 2 * N && got[1] == 2 * N && got[2] == 2 * N;
  }, 10000));
  EXPECT_FALSE(wrong);
  // Nothing more comes.
  PumpUntil([] { return false; }, 50);
  drain();
  EXPECT_EQ(got[0] + got[1] + got[2], 6 * N);

  // A message to one player reaches that player only.
  std::uint8_t one = 42;
  ASSERT_EQ(g1->Send(ids[1], ids[2], &one, 1), Result::Ok);
  // The message is looked at but not popped. It is still queued when the next one comes, hence the
  // count of 2 further down.
  ASSERT_TRUE(PumpUntil([&] { return g2->PeekMessage() != nullptr; }));
  EXPECT_EQ(g2->PeekMessage()->From, ids[1]);
  EXPECT_EQ(g2->PeekMessage()->Data, std::vector<std::uint8_t>{42});
  EXPECT_EQ(t.host.PeekMessage(), nullptr);

  // Messages still waiting for a player go when it is deleted.
  ASSERT_EQ(g1->Send(ids[1], ids[2], &one, 1), Result::Ok);
  ASSERT_TRUE(PumpUntil([&] { return g2->WaitingMessages() == 2; }));
  ASSERT_EQ(g2->DestroyPlayer(ids[2]), Result::Ok);
  EXPECT_EQ(g2->WaitingMessages(), 0u);
  // Deleting the same player twice is an error, not a silent success.
  EXPECT_EQ(g2->DestroyPlayer(ids[2]), Result::InvalidPlayer);

  // Sending as somebody else, to nobody, or too much is refused here already.
  EXPECT_EQ(g1->Send(ids[0], 0, &one, 1), Result::InvalidPlayer);
  EXPECT_EQ(g1->Send(ids[1], 999, &one, 1), Result::InvalidPlayer);
  // One byte over the limit, the smallest size that must be refused.
  std::vector<std::uint8_t> big(MaxMessageSize + 1);
  EXPECT_EQ(g1->Send(ids[1], 0, big.data(), big.size()), Result::SendTooBig);
}

TEST(SessionService, ALeavingGuestIsRemovedEverywhereAndAClosedHostIsReported) {
  Table t;
  auto g1 = t.Searcher();
  auto g2 = t.Searcher();
  std::uint32_t id1 = t.Join(*g1, "Bernd");
  t.Join(*g2, "Clara");
  ASSERT_TRUE(PumpUntil([&] { return Names(*g1).size() == 3; }));
  // The joins are thrown away so that each queue holds exactly one event after the guest has gone.
  Events(t.host);
  Events(*g1);
  Events(*g2);

  // The guest vanishes without a word (its sockets just close).
  g1.reset();
  std::vector<std::string> left = {"Anna", "Clara"};
  ASSERT_TRUE(PumpUntil([&] { return Names(t.host) == left && Names(*g2) == left; }));
  for (Service* s : {&t.host, g2.get()}) {
    auto ev = Events(*s);
    ASSERT_EQ(ev.size(), 1u);
    EXPECT_EQ(ev[0].What, Event::PlayerLeft);
    EXPECT_EQ(ev[0].Id, id1);
  }

  // A message sent just before the host closes still arrives; then the session is lost.
  std::uint8_t b = 7;
  // Nothing is pumped between the send and the close, so Close itself must see to it that waiting
  // data still goes out.
  ASSERT_EQ(t.host.Send(t.hostId, 0, &b, 1), Result::Ok);
  t.host.Close();
  ASSERT_TRUE(PumpUntil([&] { return g2->Lost(); }));
  auto ev = Events(*g2);
  // The loss is reported as a single event; Anna's disappearance from the list brings no
  // PlayerLeft of its own.
  ASSERT_EQ(ev.size(), 1u);
  EXPECT_EQ(ev[0].What, Event::SessionLost);
  // Losing the session does not empty the message queue: what came in before can still be read.
  ASSERT_NE(g2->PeekMessage(), nullptr);
  g2->PopMessage();
  EXPECT_EQ(g2->PeekMessage(), nullptr);
  // The guest keeps its own player and drops the others.
  EXPECT_EQ(Names(*g2), std::vector<std::string>{"Clara"});
  std::vector<PlayerInfo> ps;
  g2->Players(ps);
  EXPECT_EQ(g2->Send(ps[0].Id, 0, &b, 1), Result::Ok);  // nobody to hear it, no error
  std::uint32_t id = 0;
  EXPECT_EQ(g2->CreatePlayer("Dora", id), Result::SessionLost);
  EXPECT_EQ(g2->Close(), Result::Ok);
  EXPECT_FALSE(g2->InSession());
}

TEST(SessionService, APeerSendingGarbageOrTooLongARecordIsDropped) {
  Table t;
  const std::uint16_t tcp = t.host.SessionPortInUse();
  {
    RawClient junk(tcp);
    // Read as a length, the first four bytes are 0x20544547, about 542 million.
    junk.Bytes({'G', 'E', 'T', ' ', '/', ' ', 'H', 'T', 'T', 'P'});
    EXPECT_TRUE(PumpUntil([&] { return junk.Closed(); }));
  }
  {
    RawClient huge(tcp);
    // A length of 0x7FFFFFFF, the largest positive signed 32-bit value, with one byte behind it.
    // The host has to judge by the length alone; waiting for the rest would keep the connection
    // open for good.
    huge.Bytes({0xFF, 0xFF, 0xFF, 0x7F, 1});
    EXPECT_TRUE(PumpUntil([&] { return huge.Closed(); }));
  }
  {
    // A real guest turns bad after it has a player: the player goes with it.
    RawClient bad(tcp);
    bad.Hello(t.instance);
    // The name has 205 bytes. Without the carriage return 204 remain, and those are cut to the
    // permitted length, so cleaning and cutting are both seen at work.
    bad.Create(std::string("Ev\ril") + std::string(200, 'e'));
    ASSERT_TRUE(PumpUntil([&] { return Names(t.host).size() == 2; }));
    std::string shown = Names(t.host)[1];
    EXPECT_EQ(shown.size(), MaxPlayerNameLength);
    EXPECT_EQ(shown.substr(0, 4), "Evil");
    // It speaks for the host's player: ignored, nothing reaches the host.
    bad.Record(8, {static_cast<std::uint8_t>(t.hostId), 0, 0, 0, 0, 0, 0, 0, 'x'});
    bad.Record(8, {static_cast<std::uint8_t>(t.hostId), 0, 0, 0, 0, 0, 0, 0, 'y'});
    // That nothing arrives cannot be waited for, so the host gets a fixed 50 ms to mishandle the
    // two records.
    PumpUntil([] { return false; }, 50);
    EXPECT_EQ(t.host.PeekMessage(), nullptr);
    // Unlike the forged sender, which costs only the message, an unknown record type costs the
    // connection and the player with it.
    bad.Record(99, {1, 2, 3});
    EXPECT_TRUE(PumpUntil([&] { return bad.Closed(); }));
    EXPECT_EQ(Names(t.host), std::vector<std::string>{"Anna"});
  }
  {
    // A wrong session or a record before the hello.
    RawClient wrong(tcp);
    // The hello is well formed but names an instance that nobody hosts; the application's id
    // serves as one.
    wrong.Hello(App);
    EXPECT_TRUE(PumpUntil([&] { return wrong.Closed(); }));
  }

  // Garbage on the discovery port is ignored, proper searches still answered.
  int u = ::socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in sa{};
  sa.sin_family = AF_INET;
  sa.sin_port = htons(t.port);
  sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  std::vector<std::uint8_t> noise(600, 0xAB);
  // The sizes run from an empty datagram to 600 bytes, so short, middling and long packets all
  // reach the parser.
  for (std::size_t n : {0, 1, 8, 200, 600})
    ::sendto(u, noise.data(), n, 0, reinterpret_cast<sockaddr*>(&sa), sizeof sa);
  ::close(u);
  t.host.Pump();
  auto g = t.Searcher();
  EXPECT_EQ(t.Search(*g).size(), 1u);
  EXPECT_EQ(t.Join(*g, "Bernd") != 0, true);
  EXPECT_EQ(Names(t.host).size(), 2u);
}

TEST(SessionService, ALostSessionStaysLostUntilLeftAndCannotBeJoinedAgain) {
  Table t;
  auto g = t.Searcher();
  t.Join(*g, "Bernd");
  t.host.Close();
  ASSERT_TRUE(PumpUntil([&] { return g->Lost(); }));
  // A lost session still counts as the current one until Close is called.
  EXPECT_EQ(g->Join(t.instance), Result::AlreadyInSession);
  g->Close();
  // The earlier search is remembered after Close, so the join does try to connect and fails there,
  // instead of answering NoSessions.
  EXPECT_EQ(g->Join(t.instance), Result::ConnectionFailed);
  EXPECT_FALSE(g->InSession());
}

TEST(SessionService, SearchesFilterByApplicationAndKeepTheAsyncCache) {
  Table t;
  auto g = t.Searcher();
  std::vector<SessionDesc> found;
  TGUID other = App;
  // A single flipped bit makes it another application, so the whole id has to match.
  other.D1 ^= 1;
  ASSERT_EQ(g->EnumSessions(other, 100, found), Result::Ok);
  EXPECT_TRUE(found.empty());
  ASSERT_EQ(g->EnumSessions(TGUID{}, 100, found), Result::Ok);  // every application
  EXPECT_EQ(found.size(), 1u);
  // The asynchronous form returns at once with what has been heard so far.
  ASSERT_EQ(g->EnumSessions(TGUID{}, -1, found), Result::Ok);
  EXPECT_EQ(found.size(), 1u);
  auto fresh = t.Searcher();
  ASSERT_EQ(fresh->EnumSessions(TGUID{}, -1, found), Result::Ok);
  // The list still held one session from the search before; the call replaces its contents and
  // does not add to them.
  EXPECT_TRUE(found.empty());
  ASSERT_TRUE(PumpUntil([&] {
    // The first call sent the search. Repeating it between pumps picks up the answer once it is
    // in.
    fresh->EnumSessions(TGUID{}, -1, found);
    return found.size() == 1;
  }));
}

TEST(SessionSettings, EnvironmentSetsTheLanPortsAndAddresses) {
  ::setenv("SKAT_NET_DISCOVERY_PORT", "4711", 1);
  ::setenv("SKAT_NET_SESSION_PORT", "99999", 1);  // not a port: the default stays
  ::setenv("SKAT_NET_SEARCH", "127.0.0.2,,127.0.0.3", 1);
  // The variables are read during this call and removed right after it, before the checks, so a
  // failing check cannot leave them set for other tests.
  Settings s = DefaultSettings();
  ::unsetenv("SKAT_NET_DISCOVERY_PORT");
  ::unsetenv("SKAT_NET_SESSION_PORT");
  ::unsetenv("SKAT_NET_SEARCH");
  EXPECT_EQ(s.Connections[0].DiscoveryPort, 4711);
  // 99999 is above 65535, the highest port.
  EXPECT_EQ(s.Connections[0].SessionPort, 0);
  // The empty part between the two commas is skipped.
  EXPECT_EQ(s.Connections[0].SearchAddresses, (std::vector<std::string>{"127.0.0.2", "127.0.0.3"}));
  // The entry for this computer alone does not take the search list from the environment.
  EXPECT_EQ(s.Connections[1].SearchAddresses, std::vector<std::string>{"127.0.0.1"});
}

// A host that answers a search by hand and then never says a word: the join
// gives up after the answer bound, and the name it gave is shown clean.
TEST(SessionService, AJoinWithoutAnswerEndsAfterTheBound) {
  // The settings are shared by the services of the process, so they are kept here and put back at
  // the end; other tests would otherwise run with the 200 ms bound.
  Settings saved = CurrentSettings();
  Settings quick = saved;
  quick.AnswerTimeoutMs = 200;
  SetSettings(quick);

  int udp = ::socket(AF_INET, SOCK_DGRAM, 0);
  int tcp = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in sa{};
  sa.sin_family = AF_INET;
  sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // The port in sa is still 0 for both binds, so each socket gets a free one. The getsockname
  // calls below overwrite sa, which is why the first port is copied out before the second is asked
  // for.
  ASSERT_EQ(::bind(udp, reinterpret_cast<sockaddr*>(&sa), sizeof sa), 0);
  ASSERT_EQ(::bind(tcp, reinterpret_cast<sockaddr*>(&sa), sizeof sa), 0);
  ASSERT_EQ(::listen(tcp, 4), 0);  // the kernel takes the connection; nobody answers
  socklen_t len = sizeof sa;
  getsockname(udp, reinterpret_cast<sockaddr*>(&sa), &len);
  const std::uint16_t udpPort = ntohs(sa.sin_port);
  getsockname(tcp, reinterpret_cast<sockaddr*>(&sa), &len);
  const std::uint16_t tcpPort = ntohs(sa.sin_port);

  Service g;
  ASSERT_EQ(g.InitializeConnection(PackConnection(Loopback(udpPort))), Result::Ok);
  std::vector<SessionDesc> found;
  ASSERT_EQ(g.EnumSessions(App, -1, found), Result::Ok);  // sends the search, returns at once
  std::uint8_t buf[512];
  sockaddr_in from{};
  socklen_t flen = sizeof from;
  // This read blocks, so the search must have left during the call above. It also yields the
  // address to which the answer has to go.
  ASSERT_GT(::recvfrom(udp, buf, sizeof buf, 0, reinterpret_cast<sockaddr*>(&from), &flen), 0);

  // The answer is put together by hand: five numbers, the session's and the application's GUID,
  // four more numbers, the name behind its length byte, and the TCP port. That makes 20 + 32 + 16
  // + 1 + 9 + 2 = 80 bytes, with numbers low byte first.
  std::vector<std::uint8_t> a;
  auto u32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) a.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  u32(0x41534B53);
  u32(1);
  u32(0x44);
  u32(3);
  u32(1);
  const TGUID inst = {7, 7, 7, {7, 7, 7, 7, 7, 7, 7, 7}};
  for (const TGUID* g2 : {&inst, &App}) {
    u32(g2->D1);
    a.push_back(static_cast<std::uint8_t>(g2->D2));
    a.push_back(static_cast<std::uint8_t>(g2->D2 >> 8));
    a.push_back(static_cast<std::uint8_t>(g2->D3));
    a.push_back(static_cast<std::uint8_t>(g2->D3 >> 8));
    for (auto x : g2->D4) a.push_back(x);
  }
  for (int i = 0; i < 4; ++i) u32(0);
  const std::string name = "Fake\x07\x1B[2J";
  a.push_back(static_cast<std::uint8_t>(name.size()));
  a.insert(a.end(), name.begin(), name.end());
  // Names the listening socket above, so the join connects there and finds nobody to talk to.
  a.push_back(static_cast<std::uint8_t>(tcpPort));
  a.push_back(static_cast<std::uint8_t>(tcpPort >> 8));
  ::sendto(udp, a.data(), a.size(), 0, reinterpret_cast<sockaddr*>(&from), flen);

  ASSERT_TRUE(PumpUntil([&] {
    g.EnumSessions(App, -1, found);
    return found.size() == 1;
  }));
  // The bytes 0x07 and 0x1B are removed. What is left of the terminal sequence, "[2J", is plain
  // text and stays.
  EXPECT_EQ(found[0].Name, "Fake[2J");
  // The connection itself succeeds, as the kernel completes it for a listening socket. The missing
  // reply is what ends the join, so the result is Timeout and not ConnectionFailed.
  EXPECT_EQ(g.Join(inst), Result::Timeout);
  EXPECT_FALSE(g.InSession());
  ::close(udp);
  ::close(tcp);
  SetSettings(saved);
}
