// Whole machines in processes of their own on loopback: this process forks
// a host and one or two guests, each with the game's own module state. They
// start a series over the session and then exchange a few decisions; each
// reports what it ended up with, and the reports must agree seat for seat.
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <chrono>
#include <map>
#include <sstream>

#include "netfixture.h"
#include "players/cardchoice.h"
#include "players/decisions.h"
#include "players/discard.h"
#include "players/evaluate.h"
#include "shell/paths.h"

using namespace nettest;

namespace {

std::string CardsText(const TCardList& l) {
  std::vector<std::string> cards;
  for (int i = 1; i <= l.Count; ++i)
    cards.push_back(std::to_string(l.Cards[i].Farbe) + "/" + std::to_string(l.Cards[i].Wert));
  std::sort(cards.begin(), cards.end());
  std::string s;
  for (const auto& c : cards) s += c + " ";
  return s;
}

// The lobby's part: the session's players, host first.
void RefreshPlayers() {
  Network->EnumPlayers(NullGuid);
  const int n = Network->PlayerList->Count();
  SkatNetwork.HumanCount = n;
  for (int i = 1; i <= n && i <= 3; ++i)
    SkatNetwork.PlayerNames[i].Name = (*Network->PlayerList)[n - i].Name;
}

void Pump() {
  Network->Poll();
  if (Network->DirectPlay->InSession()) {
    RefreshPlayers();
    ProcessNetMessages();
  }
  ::poll(nullptr, 0, 1);
}

bool PumpFor(const std::function<bool()>& done, int ms) {
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < end) {
    Pump();
    if (done()) return true;
  }
  return done();
}

// One decision of the exchange: the network seat that makes it.
struct Step {
  int netSeat, number;
  bool flag;
  const char* label;
};
const Step kSteps[] = {{1, 0, true, "Reizen"}, {3, 7, false, "Drücken"}, {2, 0, false, "Skat"},
                       {1, 11, false, "Ansage"}};

int ViewOf(int netSeat) {
  for (int v = 1; v <= 3; ++v)
    if (Players[v].NetId == netSeat) return v;
  return 0;
}

// Plays the deal to its end with every seat decided by the computer rule:
// on each machine its own seat is the computer and sends its decisions, and
// the other seats are remote there. Reports the outcome.
void PlayDeal(std::ostringstream& out) {
  // Deals that everybody passes are followed by the next one, as "Weiter"
  // on the score sheet does it, until one is played.
  int deals = 0;
  for (;;) {
    ++deals;
    Players[3].Kind = skComputer;
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(25);
    while (GameState != gsScoreSheet && !StopRequested() && std::chrono::steady_clock::now() < end)
      Game.Step();
    if (GameRecord.GameType != gtEingepasst || deals == 10) break;
    DealerSeat = DealerSeat % 3 + 1;
    SyncPoint();
    if (NetIsHost())
      StartNetworkGame(false);
    else
      PumpFor([] { return GameState == gsGameStart; }, 20000);
  }
  out << "deals=" << deals << "\n";
  out << "state=" << int(GameState) << "\n";
  out << "declarer=" << (GameRecord.Declarer >= 1 && GameRecord.Declarer <= 3
                             ? Players[GameRecord.Declarer].NetId : 0) << "\n";
  out << "game=" << GameRecord.GameType << "," << int(GameRecord.Level) << "," << GameRecord.Hand
      << "\n";
  out << "result=" << GameRecord.Won << "," << GameRecord.Value << "," << GameRecord.DeclarerPoints
      << "," << GameRecord.DefenderPoints << "\n";
  out << "bid=" << GameRecord.GameBid << "\n";
  out << "dealer=" << Players[DealerSeat].NetId << "\n";
  for (int v = 1; v <= 3; ++v)
    out << "tricks" << Players[v].NetId << "=" << CardsText(SeatTricks[v]) << "\n";
}

// Runs one machine; returns its report (key value lines).
std::string RunMachine(int seat, int humans, const std::string& dir, bool deal) {
  static const char* names[] = {"", "Anna", "Bert", "Cora"};
  OpenProtocolFile(dir + "/protokoll.txt");
  OpenNetworkLogs(dir);
  SetErrorLogPath(dir + "/errors.txt");
  // NETW_SEED varies the deals from one run to the next.
  const char* seed = std::getenv("NETW_SEED");
  SeedRandom(static_cast<std::uint64_t>(seat) * 7919u + (seed ? std::strtoull(seed, nullptr, 10) : 0));
  GameState = gsMenu;
  DataDir = dir;
  InstallDecisionHooks();
  InstallDiscardHook();
  InstallCardChoiceHook();
  InstallEvaluationHooks();
  InstallNetworkHooks();
  NetCalls = TNetCalls{};
  NetCalls.MainLoopStep = Pump;
  Network = std::make_unique<TLumNetwork>();
  Network->AssignDriver(0);
  SkatNetwork.PlayerName = names[seat];
  GameOptions = DefaultGameOptions();
  GameOptions.Seats[3].Name = names[seat];
  GameOptions.Seats[3].OpponentNo = 10 + seat;
  GameOptions.Seats[3].Strength = deal ? 3 : seat;
  if (seat == 1 && !deal) {
    GameOptions.StandardRules = false;
    GameOptions.OwnGameCount = true;
    GameOptions.GameCount = 12;
    GameOptions.KontraRe = true;
    GameOptions.FirstDealer = 2;
    GameOptions.Seats[1].Name = "Links";
    GameOptions.Seats[1].OpponentNo = 7;
    GameOptions.Seats[1].Strength = 1;
    GameOptions.Seats[2].Name = "Rechts";
    GameOptions.Seats[2].OpponentNo = 8;
    GameOptions.Seats[2].Strength = 3;
  }
  if (seat == 1) {
    Network->CreateSession("Annas Spiel", NetworkAppGuid, 3);
    SkatNetwork.PlayerID = static_cast<std::int32_t>(Network->CreatePlayer(names[seat]));
    SkatNetwork.IsHost = true;
    SkatNetwork.Seat = 1;
    NetworkActive = true;
    if (!PumpFor([&] { return SkatNetwork.HumanCount == humans; }, 15000)) return "error:nobody came";
    StartNetworkGame(true);
  } else {
    // Guests join one after the other, as their seat numbers say.
    if (!PumpFor([&] {
          Network->EnumSessions(NullGuid, 100);
          if (Network->SessionList->Count() != 1 ||
              (*Network->SessionList)[0].CurrentPlayers != seat - 1)
            return false;
          return true;
        }, 15000))
      return "error:no session";
    Network->JoinSession((*Network->SessionList)[0].InstanceGUID);
    RefreshPlayers();
    SkatNetwork.Seat = SkatNetwork.HumanCount + 1;
    SkatNetwork.PlayerID = static_cast<std::int32_t>(Network->CreatePlayer(names[seat]));
    NetworkActive = true;
    if (!PumpFor([] { return GameState == gsGameStart; }, 20000)) return "error:no game";
  }

  std::ostringstream out;
  out << "seat=" << SkatNetwork.Seat << "\n";
  out << "dealer=" << Players[DealerSeat].NetId << "\n";
  out << "skat=" << CardsText(Skat) << "\n";
  out << "rules=" << RulesMessageText().substr(0, 34) << "\n";
  for (int v = 1; v <= 3; ++v) {
    const int n = Players[v].NetId;
    out << "hand" << n << "=" << CardsText(Players[v]) << "\n";
    out << "kind" << n << "=" << int(Players[v].Kind) << "\n";
    out << "name" << n << "=" << GameOptions.Seats[v].Name << "\n";
    if (v != 3) out << "profile" << n << "=" << GameOptions.Seats[v].OpponentNo << ","
                    << GameOptions.Seats[v].Strength << "\n";
  }
  if (deal) PlayDeal(out);
  for (const Step& s : kSteps) {
    if (deal) break;
    if (s.netSeat > 3) continue;
    const int v = ViewOf(s.netSeat);
    if (v == 0) return "error:no view seat";
    if (Players[v].Kind == skRemote) {
      const TRemoteDecision r = WaitRemoteDecision(s.label);
      out << "got" << s.label << "=" << r.Number << "," << r.Flag << "\n";
    } else {
      SendDecision(v, s.number, s.flag, s.label);
    }
  }
  out << "syncno=" << SyncNo << "\n";
  const std::string errors = ReadAll(dir + "/errors.txt");
  out << "dropped=" << (errors.find("Netzwerknachricht") != std::string::npos) << "\n";
  CloseProtocolFile();
  out << "protocol=" << ReadAll(dir + "/protokoll.txt").size() << "\n";
  return out.str();
}

struct Child {
  pid_t pid = -1;
  int report = -1;  // the child writes its report, then waits
  int release = -1; // the parent writes to it once every report is in
};

Child Fork(int seat, int humans, const std::string& dir, bool deal) {
  int rep[2], rel[2];
  if (::pipe(rep) != 0 || ::pipe(rel) != 0) return {};
  pid_t pid = ::fork();
  if (pid == 0) {
    ::alarm(90);
    ::close(rep[0]);
    ::close(rel[1]);
    std::string r;
    try {
      r = RunMachine(seat, humans, dir, deal);
    } catch (const std::exception& e) {
      r = std::string("error:") + e.what();
    }
    r += "end=1\n";
    if (::write(rep[1], r.data(), r.size()) < 0) ::_exit(2);
    ::close(rep[1]);
    // Keep the session served (the host relays) until everyone has reported.
    for (;;) {
      pollfd p{rel[0], POLLIN, 0};
      if (::poll(&p, 1, 0) > 0) break;
      Network->Poll();
      ::poll(nullptr, 0, 1);
    }
    ::_exit(0);
  }
  ::close(rep[1]);
  ::close(rel[0]);
  return {pid, rep[0], rel[1]};
}

std::string ReadReport(int fd) {
  std::string s;
  char buf[4096];
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(100);
  while (std::chrono::steady_clock::now() < end) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 100) <= 0) continue;
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n <= 0) break;
    s.append(buf, static_cast<std::size_t>(n));
    if (s.find("end=1\n") != std::string::npos) break;
  }
  return s;
}

// Forks one machine per human seat and collects their reports.
std::vector<std::map<std::string, std::string>> RunMachines(const std::filesystem::path& base,
                                                            int humans, bool deal) {
  UseLoopback(FreeUdpPort());
  std::vector<Child> kids;
  for (int seat = 1; seat <= humans; ++seat) {
    const std::string d = (base / ("m" + std::to_string(seat))).string();
    std::filesystem::create_directories(d);
    kids.push_back(Fork(seat, humans, d, deal));
    if (kids.back().pid <= 0) ADD_FAILURE() << "fork";
  }
  std::vector<std::map<std::string, std::string>> r;
  for (auto& k : kids) r.push_back(ParseReport(ReadReport(k.report)));
  // The later children hold copies of the earlier ones' pipes, so the
  // release is a byte, not the end of the pipe.
  for (auto& k : kids) {
    if (::write(k.release, "x", 1) != 1) ADD_FAILURE() << "release";
    ::close(k.release);
    ::close(k.report);
    int status = 0;
    ::waitpid(k.pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  for (int i = 0; i < humans; ++i) {
    EXPECT_EQ(r[i]["end"], "1") << "machine " << i + 1 << " did not finish";
    EXPECT_EQ(r[i].count("error"), 0u) << r[i]["error"];
    EXPECT_EQ(r[i]["seat"], std::to_string(i + 1));
  }
  return r;
}

class NetworkSeries : public NetTest, public ::testing::WithParamInterface<int> {};

TEST_P(NetworkSeries, MachinesAgreeOnRulesSeatsAndDeckAndDecisionsReachTheOthers) {
  const int humans = GetParam();
  auto r = RunMachines(dir_, humans, false);
  if (HasFailure()) return;
  const auto& host = r[0];
  // The host's first dealer is its view seat 2: network seat 3.
  EXPECT_EQ(host.at("dealer"), "3");
  for (int n = 1; n <= 3; ++n) EXPECT_EQ(host.at("hand" + std::to_string(n)).size(), 10u * 4);
  for (int i = 1; i < humans; ++i) {
    const auto& g = r[i];
    for (const char* key : {"dealer", "skat", "rules", "hand1", "hand2", "hand3", "syncno"})
      EXPECT_EQ(g.at(key), host.at(key)) << key << " on machine " << i + 1;
    EXPECT_EQ(g.at("name1"), "Anna");
    EXPECT_EQ(g.at("profile1"), "11,1");
    EXPECT_EQ(g.at("kind1"), "2");
    EXPECT_EQ(g.at("dropped"), "0");
  }
  EXPECT_EQ(host.at("name2"), "Bert");
  EXPECT_EQ(host.at("profile2"), "12,2");
  EXPECT_EQ(host.at("kind2"), "2");
  if (humans == 2) {
    // The third seat is the computer with the host's left opponent; only the
    // host decides for it.
    EXPECT_EQ(host.at("kind3"), "0");
    EXPECT_EQ(r[1].at("kind3"), "2");
    EXPECT_EQ(host.at("name3"), "Links");
    EXPECT_EQ(host.at("profile3"), "7,1");
    EXPECT_EQ(r[1].at("name3"), "Links");
    EXPECT_EQ(r[1].at("profile3"), "7,1");
    EXPECT_EQ(r[1].at("gotDrücken"), "7,1");
    EXPECT_EQ(host.at("gotSkat"), "0,0");
  } else {
    EXPECT_EQ(host.at("kind3"), "2");
    EXPECT_EQ(r[1].at("name3"), "Cora");
    EXPECT_EQ(r[1].at("profile3"), "13,3");
    EXPECT_EQ(r[2].at("gotSkat"), "0,0");
    EXPECT_EQ(r[1].at("gotDrücken"), "7,1");
    EXPECT_EQ(host.at("gotDrücken"), "7,1");
  }
  for (int i = 1; i < humans; ++i) {
    EXPECT_EQ(r[i].at("gotReizen"), "1,1");
    EXPECT_EQ(r[i].at("gotAnsage"), "11,1");
  }
  // One sync point at the start and one per decision.
  EXPECT_EQ(host.at("syncno"), "5");
}

INSTANTIATE_TEST_SUITE_P(Machines, NetworkSeries, ::testing::Values(2, 3));

TEST_P(NetworkSeries, ADealPlayedToItsEndEndsAlikeOnEveryMachine) {
  const int humans = GetParam();
  auto r = RunMachines(dir_, humans, true);
  if (HasFailure()) return;
  EXPECT_EQ(r[0].at("state"), std::to_string(gsScoreSheet));
  // All may pass every deal; then no seat declares and the last deal is
  // compared as it was passed in.
  const bool played = r[0].at("game").rfind(std::to_string(gtEingepasst) + ",", 0) != 0;
  if (played) EXPECT_NE(r[0].at("declarer"), "0");
  for (int i = 1; i < humans; ++i) {
    if (played) EXPECT_EQ(r[i].at("declarer"), r[0].at("declarer")) << "machine " << i + 1;
    for (const char* key : {"deals", "state", "game", "result", "bid", "dealer",
                            "hand1", "hand2", "hand3", "skat", "tricks1", "tricks2", "tricks3",
                            "syncno", "dropped"})
      EXPECT_EQ(r[i].at(key), r[0].at(key)) << key << " on machine " << i + 1;
  }
}

}  // namespace
