// Self-play speed: complete deals per second on one core with three
// computer seats of one strength, the waits replaced by no-ops, every deal
// checked as the self-play tests check it.
//
//   bench_selfplay [deals per strength] [seed]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include "bench/selfplay.h"
#include "platform/msgbox.h"

int main(int argc, char** argv) {
  const int deals = argc > 1 ? std::atoi(argv[1]) : 20000;
  const std::uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;
  const auto dir = std::filesystem::temp_directory_path() /
                   ("skat_selfplay_bench_" + std::to_string(::getpid()));
  selfplay::PrepareFolder(dir);
  const char* names[4] = {"", "Anfänger", "Standard", "Profi"};
  int status = 0;
  {
    // A few untimed series first, so that the first figure is not the one
    // that pays for cold caches and a slow clock.
    selfplay::Driver warm;
    warm.Configure(selfplay::StandardRules(2), 2, 2, 2);
    warm.Play(30, 36, seed);
  }
  for (int strength = 1; strength <= 3; ++strength) {
    for (int rules = 0; rules < 2; ++rules) {
      selfplay::Driver d;
      d.Configure(rules == 0 ? selfplay::StandardRules(2) : selfplay::HouseRules(1), strength,
                  strength, strength);
      const int series = (deals + 35) / 36;
      const auto t0 = std::chrono::steady_clock::now();
      d.Play(series, 36, seed + strength, rules == 0 ? "" : "BBBRRR");
      const double s =
          std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
      const auto& r = d.report;
      std::printf("%-9s %-8s %7ld deals %8.0f deals/s %7.1f us/deal  cards %ld  "
                  "suit %ld grand %ld null %ld ramsch %ld passed %ld overbid %ld  digest %016llx  %s\n",
                  Cp1252ToUtf8(names[strength]).c_str(), rules == 0 ? "standard" : "house",
                  r.deals, r.deals / s, 1e6 * s / r.deals, r.cards,
                  r.games.count(1) ? r.games.at(1) + r.games.at(2) + r.games.at(3) + r.games.at(4)
                                   : 0L,
                  r.games.count(gtGrand) ? r.games.at(gtGrand) : 0L,
                  r.games.count(gtNull) ? r.games.at(gtNull) : 0L,
                  r.games.count(gtRamsch) ? r.games.at(gtRamsch) : 0L,
                  r.games.count(gtEingepasst) ? r.games.at(gtEingepasst) : 0L,
                  r.games.count(gtUeberreizt) ? r.games.at(gtUeberreizt) : 0L,
                  static_cast<unsigned long long>(r.digest),
                  r.ok() ? "all checks hold" : r.firstError.c_str());
      if (!r.ok()) status = 1;
    }
  }
  CloseProtocolFile();
  std::filesystem::remove_all(dir);
  return status;
}
