// Three processes on loopback: this one hosts, two forked children join as
// guests. Each sends 1,000 numbered messages to all; each checks that it gets
// every other peer's messages once and in order, and none of its own. Then
// one child is killed and the others must see its player go.
#include "platform/session.h"

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <functional>

using namespace session;

namespace {

const TGUID App = {0x0ABB88FC, 0xBFF2, 0x4CCD, {0x90, 0x95, 0x52, 0x86, 0x2F, 0x7E, 0x2A, 0x45}};
constexpr int N = 1000;

// Binds to port 0, which makes the kernel choose a free port, and reads the choice back. The
// socket is closed before returning so that the host can bind the number itself.
std::uint16_t FreeUdpPort() {
  int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in sa{};
  sa.sin_family = AF_INET;
  sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa);
  socklen_t len = sizeof sa;
  getsockname(fd, reinterpret_cast<sockaddr*>(&sa), &len);
  ::close(fd);
  return ntohs(sa.sin_port);
}

std::vector<std::uint8_t> Loopback(std::uint16_t port) {
  Connection c;
  c.Name = "loop";
  c.BindAddress = "127.0.0.1";
  c.SearchAddresses = {"127.0.0.1"};
  c.DiscoveryPort = port;
  return PackConnection(c);
}

// Pumps one service until the condition holds or the time is up. The condition runs after each
// pump, may consume messages or events, and is not called again once it has returned true; the
// waitpid condition in the test depends on that.
bool PumpUntil(Service& s, const std::function<bool()>& done, int ms) {
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < end) {
    s.Pump();
    if (done()) return true;
    ::poll(nullptr, 0, 1);
  }
  return done();
}

std::size_t PlayerCount(Service& s) {
  std::vector<PlayerInfo> ps;
  s.Players(ps);
  return ps.size();
}

// One peer's part of the exchange. Messages: kind, sender index, number.
struct Peer {
  Service& s;
  std::uint32_t id;
  int me;
  // Next number expected from each sender, which is also the count received so far. The own slot
  // stays 0.
  int next[3] = {0, 0, 0};
  bool done[3] = {false, false, false};
  bool bye = false;
  bool wrong = false;

  // Byte 0 is the kind, byte 1 the sender's index and bytes 2 to 5 the number in native byte
  // order, which is enough between processes on one machine.
  void Post(char kind, int number) {
    std::uint8_t m[6] = {static_cast<std::uint8_t>(kind), static_cast<std::uint8_t>(me)};
    std::memcpy(m + 2, &number, 4);
    if (s.Send(id, 0, m, sizeof m) != Result::Ok) wrong = true;
  }
  void Drain() {
    while (Message* m = s.PeekMessage()) {
      int from = m->Data.size() == 6 ? m->Data[1] : -1;
      int number = 0;
      if (from >= 0) std::memcpy(&number, m->Data.data() + 2, 4);
      // The index comes from the message, so its range is checked before it reaches next or done.
      // A message sent to everyone must still carry this player's own id in To.
      if (from < 0 || from > 2 || from == me || m->To != id) {
        wrong = true;
      } else if (m->Data[0] == 'm') {
        if (number != next[from] || done[from]) wrong = true;
        ++next[from];
      } else if (m->Data[0] == 'd') {
        // The end mark is sent after the last number, so a count other than 1000 here means
        // something was lost or overtaken.
        if (next[from] != N) wrong = true;
        done[from] = true;
      } else if (m->Data[0] == 'b') {
        bye = true;
      }
      s.PopMessage();
    }
  }
  bool Exchange() {
    for (int i = 0; i < N; ++i) {
      Post('m', i);
      if (i % 25 == 0) Drain();
    }
    Post('d', N);
    return PumpUntil(s, [&] {
      Drain();
      int others = 0;
      for (int k = 0; k < 3; ++k)
        if (k != me && done[k]) ++others;
      // An error ends the wait at once instead of using up the 20 seconds; the check behind the
      // call then turns it into a failure.
      return others == 2 || wrong;
    }, 20000) && !wrong;
  }
};

// A guest in a child process. Exit code 0 when all went well.
[[noreturn]] void Guest(std::uint16_t port, int me, bool waitToBeKilled) {
  int code = 1;
  {
    Service g;
    std::vector<SessionDesc> found;
    g.InitializeConnection(Loopback(port));
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (found.empty() && std::chrono::steady_clock::now() < end) g.EnumSessions(App, 100, found);
    std::uint32_t id = 0;
    // The order matters: a join needs an instance from the search, and a player needs a session.
    // Waiting for three players before the exchange keeps the first numbers from being sent while
    // somebody is still missing.
    if (!found.empty() && g.Join(found[0].Instance) == Result::Ok &&
        g.CreatePlayer(me == 1 ? "Bernd" : "Clara", id) == Result::Ok &&
        PumpUntil(g, [&] { return PlayerCount(g) == 3; }, 10000)) {
      Peer p{g, id, me};
      if (p.Exchange()) {
        if (waitToBeKilled)
          for (;;) {
            g.Pump();
            ::poll(nullptr, 0, 5);
          }
        // The other guest is killed: its player leaves, then the host says bye.
        bool left = PumpUntil(g, [&] {
          Event e;
          while (g.NextEvent(e))
            if (e.What == Event::PlayerLeft && e.Name == "Clara") return true;
          return false;
        }, 10000);
        bool bye = PumpUntil(g, [&] {
          p.Drain();
          return p.bye;
        }, 10000);
        if (left && bye && PlayerCount(g) == 2 && !p.wrong) code = 0;
      }
    }
  }
  // The inner block has already destroyed the service. _exit then skips the exit handlers and
  // stream buffers that the fork copied from the test program.
  _exit(code);
}

// Kills and reaps whatever is still listed, so a failed ASSERT, which returns from the test early,
// leaves no child behind. A pid must leave the list once it is reaped, as the system may give it
// to another process.
struct Children {
  std::vector<pid_t> pids;
  ~Children() {
    for (pid_t p : pids) {
      ::kill(p, SIGKILL);
      ::waitpid(p, nullptr, 0);
    }
  }
};

}  // namespace

TEST(SessionProcesses, ThreeMachinesExchangeInOrderAndAKilledOneIsRemoved) {
  const std::uint16_t port = FreeUdpPort();
  Children kids;
  for (int me = 1; me <= 2; ++me) {
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    // The fork comes before the host service is created, so the children inherit none of its
    // sockets. Guest does not return, which keeps a child out of the rest of the test.
    if (pid == 0) Guest(port, me, me == 2);
    kids.pids.push_back(pid);
  }

  Service host;
  ASSERT_EQ(host.InitializeConnection(Loopback(port)), Result::Ok);
  SessionDesc d;
  d.Name = "Annas Spiel";
  d.Application = App;
  d.MaxPlayers = 3;
  ASSERT_EQ(host.Host(d), Result::Ok);
  std::uint32_t id = 0;
  ASSERT_EQ(host.CreatePlayer("Anna", id), Result::Ok);
  ASSERT_TRUE(PumpUntil(host, [&] { return PlayerCount(host) == 3; }, 15000));

  Peer p{host, id, 0};
  ASSERT_TRUE(p.Exchange());
  EXPECT_EQ(p.next[1], N);
  EXPECT_EQ(p.next[2], N);

  // Kill the second guest without a word.
  ::kill(kids.pids[1], SIGKILL);
  ::waitpid(kids.pids[1], nullptr, 0);
  kids.pids.pop_back();
  ASSERT_TRUE(PumpUntil(host, [&] { return PlayerCount(host) == 2; }, 10000));
  bool reported = false;
  Event e;
  while (host.NextEvent(e))
    if (e.What == Event::PlayerLeft && e.Name == "Clara") reported = true;
  EXPECT_TRUE(reported);

  p.Post('b', 0);
  int status = -1;
  // WNOHANG gives 0 while the guest still runs, so the host goes on pumping until the guest has
  // its goodbye and exits.
  ASSERT_TRUE(PumpUntil(host, [&] { return ::waitpid(kids.pids[0], &status, WNOHANG) == kids.pids[0]; },
                        15000));
  kids.pids.clear();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}
