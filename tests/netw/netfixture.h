// Machines of a network game in one process, on loopback: each has its own
// session object, which the test puts in place of the game's one while that
// machine acts. The logs go to a fresh folder per test.
#pragma once

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>

#include "netw/Netw.h"
#include "platform/rtl.h"

namespace nettest {

inline session::Connection Loopback(std::uint16_t discovery) {
  session::Connection c;
  c.Name = "Dieser Computer";
  c.BindAddress = "127.0.0.1";
  c.SearchAddresses = {"127.0.0.1"};
  c.DiscoveryPort = discovery;
  return c;
}

inline void UseLoopback(std::uint16_t discovery) {
  session::Settings s = session::DefaultSettings();
  s.Connections = {Loopback(discovery)};
  session::SetSettings(s);
}

// A UDP port that was free a moment ago, for a test's discovery.
inline std::uint16_t FreeUdpPort() {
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

inline bool PumpUntil(const std::function<bool()>& done, int ms = 3000) {
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < end) {
    session::Service::PumpAll();
    if (done()) return true;
    ::poll(nullptr, 0, 1);
  }
  return done();
}

inline std::string ReadAll(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

struct Machine {
  std::unique_ptr<TLumNetwork> Net;
  DPID Id = 0;
};

// Hosts a session with one player on a fresh loopback port.
inline Machine HostMachine(const std::string& player) {
  UseLoopback(0);
  Machine m;
  m.Net = std::make_unique<TLumNetwork>();
  m.Net->AssignDriver(0);
  m.Net->CreateSession(player + "s Spiel", NetworkAppGuid, 3);
  m.Id = m.Net->CreatePlayer(player);
  UseLoopback(m.Net->DirectPlay->DiscoveryPortInUse());
  return m;
}

inline Machine JoinMachine(const std::string& player) {
  Machine m;
  m.Net = std::make_unique<TLumNetwork>();
  m.Net->AssignDriver(0);
  m.Net->EnumSessions(NullGuid, 150);
  TLumSession s;
  m.Net->SessionList->GetSession(0, s);
  m.Net->JoinSession(s.InstanceGUID);
  m.Id = m.Net->CreatePlayer(player);
  return m;
}

// While it lives, the machine's session object is the game's one.
class Acting {
public:
  explicit Acting(Machine& m) : m_(m) {
    std::swap(Network, m_.Net);
    SkatNetwork.PlayerID = static_cast<std::int32_t>(m_.Id);
  }
  ~Acting() { std::swap(Network, m_.Net); }
  Acting(const Acting&) = delete;
  Acting& operator=(const Acting&) = delete;

private:
  Machine& m_;
};

class NetTest : public ::testing::Test {
protected:
  void SetUp() override {
    namespace fs = std::filesystem;
    dir_ = fs::temp_directory_path() /
           ("netw_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    SetErrorLogPath((dir_ / "errors.txt").string());
    OpenNetworkLogs(dir_.string());
    OpenProtocolFile((dir_ / "protokoll.txt").string());
    ResetNetworkGameState();
    ResetEngineHooks();
    NetCalls = TNetCalls{};
    NetworkActive = false;
    NetSeatsAssigned = false;
    GameState = gsReset;
    GameOptions = DefaultGameOptions();
  }
  void TearDown() override {
    CloseNetworkLogs();
    CloseProtocolFile();
    Network.reset();
    NetworkActive = false;
    NetSeatsAssigned = false;
    NetCalls = TNetCalls{};
    session::SetSettings(session::DefaultSettings());
    // A forked machine may still be closing its logs here; a leftover
    // folder must not fail the test.
    std::error_code ec;
    if (!std::getenv("NETW_KEEP_LOGS")) std::filesystem::remove_all(dir_, ec);
  }
  std::string Log(const char* name) const { return ReadAll(dir_ / name); }

  std::filesystem::path dir_;
};

}  // namespace nettest

// A forked machine's report, "key=value" a line, as a map.
inline std::map<std::string, std::string> ParseReport(const std::string& report) {
  std::map<std::string, std::string> m;
  std::istringstream in(report);
  std::string line;
  while (std::getline(in, line)) {
    const auto eq = line.find('=');
    if (eq != std::string::npos) m[line.substr(0, eq)] = line.substr(eq + 1);
  }
  return m;
}
