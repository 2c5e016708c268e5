/*
 * Exercises three platform services through their public calls: a tick counter that an installed
 * virtual clock can drive, string lookups in a text file that plays the registry, and detached
 * program starts. The clock and the registry file are set by free functions and outlast the call
 * that sets them, so the tick test removes its clock before it reads real ticks. The two tests
 * that touch the disk put the process id into their temporary paths, which keeps parallel runs
 * apart.
 */
#include "platform/registry.h"
#include "platform/process.h"
#include "platform/ticks.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

TEST(TickCount, VirtualClockStepsAndAdvances) {
  InstallVirtualClock(1000, 0);
  EXPECT_EQ(GetTickCount64(), 1000u);
  AdvanceVirtualClock(250);
  EXPECT_EQ(GetTickCount64(), 1250u);
  // With a step of 16 the first read gives the start value and the second is one step on:
  // 0xFFFFFFF0 + 0x10 = 0x100000000.
  InstallVirtualClock(0xFFFFFFF0ull, 16);  // past the 32-bit wrap without trouble
  EXPECT_EQ(GetTickCount64(), 0xFFFFFFF0ull);
  EXPECT_EQ(GetTickCount64(), 0x100000000ull);
  RemoveVirtualClock();
  EXPECT_FALSE(VirtualClockInstalled());
  std::uint64_t a = GetTickCount64();
  EXPECT_GE(GetTickCount64(), a);
}

TEST(Registry, ReadsTheValueOfTheNamedKeyOnly) {
  fs::path p = fs::temp_directory_path() / ("skat_registry_test_" + std::to_string(::getpid()) + ".ini");
  {
    std::ofstream f(p, std::ios::binary);
    f << "; written by the installer\r\n"
         "[HKEY_LOCAL_MACHINE\\Software\\Other]\r\n"
         "UninstallString=wrong\r\n"
         "[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\ZarnoSkat]\r\n"
         "DisplayName=Skat\r\n"
         "UninstallString=/opt/skat/uninstall --quiet = yes\r\n";
  }
  SetRegistryFile(p.string());
  std::string v;
  EXPECT_TRUE(RegReadString("HKEY_LOCAL_MACHINE",
                            "\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\ZarnoSkat",
                            "UninstallString", v));
  // The first = splits the line, so the later one stays in the value; the carriage return does
  // not.
  EXPECT_EQ(v, "/opt/skat/uninstall --quiet = yes");
  EXPECT_TRUE(RegReadString("HKEY_LOCAL_MACHINE", "software\\OTHER", "uninstallstring", v));
  EXPECT_EQ(v, "wrong");
  EXPECT_FALSE(RegReadString("HKEY_CURRENT_USER", "Software\\Other", "UninstallString", v));
  // A failed lookup empties the result, which still held "wrong".
  EXPECT_EQ(v, "");
  EXPECT_FALSE(RegReadString("HKEY_LOCAL_MACHINE", "Software\\Other", "Missing", v));
  SetRegistryFile((fs::temp_directory_path() / ("skat_no_such_registry_" + std::to_string(::getpid()) + ".ini")).string());
  EXPECT_FALSE(RegReadString("HKEY_LOCAL_MACHINE", "Software\\Other", "UninstallString", v));
  fs::remove(p);
}

TEST(Spawn, ArgumentsReachTheProgramUninterpreted) {
  fs::path dir = fs::temp_directory_path() / ("skat_spawn_test_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string name = "a;b $(echo x) `c` | d";
  ASSERT_TRUE(SpawnDetached("touch", {(dir / name).string()}));
  // The start does not wait for the program, so the file is polled for, up to 500 * 10 ms = 5 s.
  for (int i = 0; i < 500 && !fs::exists(dir / name); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_TRUE(fs::exists(dir / name));
  // Exactly one file: nothing of the name was run as a command.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
  EXPECT_FALSE(SpawnDetached("skat-no-such-program-here", {}));
  EXPECT_FALSE(SpawnDetached("", {}));
  ReapChildren();
  fs::remove_all(dir);
}
