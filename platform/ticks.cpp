/*
 * Serves a millisecond count from either the steady clock or a settable virtual counter, chosen by
 * one flag at each read.
 */
#include "platform/ticks.h"

#include <chrono>

namespace {
const auto g_start = std::chrono::steady_clock::now();
bool g_virtual = false;
std::uint64_t g_now = 0;
std::uint64_t g_step = 0;
}  // namespace

std::uint64_t GetTickCount64() {
  if (g_virtual) {
    // The read returns the time before the step: start 100 with step 5 gives 100, 105, 110.
    std::uint64_t t = g_now;
    g_now += g_step;
    return t;
  }
  return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                        std::chrono::steady_clock::now() - g_start)
                                        .count());
}

void InstallVirtualClock(std::uint64_t start, std::uint64_t stepPerRead) {
  g_virtual = true;
  g_now = start;
  g_step = stepPerRead;
}

void AdvanceVirtualClock(std::uint64_t ms) { g_now += ms; }
void RemoveVirtualClock() { g_virtual = false; }
bool VirtualClockInstalled() { return g_virtual; }
