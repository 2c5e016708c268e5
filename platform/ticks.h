// The millisecond tick count every wait and animation measures against.
// 64 bits, so no wrap-around can hang a wait. Tests install a virtual clock
// so that timed waits pass without real time going by.
#pragma once

#include <cstdint>

// Milliseconds since the process started (or the virtual clock's time).
std::uint64_t GetTickCount64();

// From now on GetTickCount64 returns a virtual time starting at `start`
// that moves on by `stepPerRead` ms at every read (0: only AdvanceClock
// moves it).
void InstallVirtualClock(std::uint64_t start = 0, std::uint64_t stepPerRead = 0);
void AdvanceVirtualClock(std::uint64_t ms);
void RemoveVirtualClock();
bool VirtualClockInstalled();
