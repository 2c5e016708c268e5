// The generator's way of running external tools.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "tools/runner.h"

TEST(Runner, ArgumentsReachTheToolUnchangedWithoutAShell) {
  // A shell would split or run these; test(1) only compares two strings.
  const std::string tricky = "a b;touch /tmp/skatgen_never_$(id -u)";
  EXPECT_NO_THROW(gen::RunAll({{"test", tricky, "=", tricky}}));
  EXPECT_FALSE(std::filesystem::exists("/tmp/skatgen_never_0"));
  // test exits with 1 when its strings differ, and RunAll has to turn that status into an
  // exception.
  EXPECT_THROW(gen::RunAll({{"test", tricky, "=", "a"}}), std::runtime_error);
}

TEST(Runner, AFailingOrMissingToolIsNamed) {
  const auto dir = std::filesystem::temp_directory_path() / ("runner_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::vector<gen::Command> cmds;
  for (int i = 0; i < 6; ++i) cmds.push_back({"touch", (dir / std::to_string(i)).string()});
  // The failing command sits third of seven, between commands that succeed, and the message has to
  // name it rather than a neighbour.
  cmds.insert(cmds.begin() + 2, {"false"});
  try {
    gen::RunAll(cmds, 2);
    ADD_FAILURE() << "a failing command must be reported";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("false"), std::string::npos) << e.what();
  }
  try {
    gen::RunAll({{"skatgen-no-such-tool", "x"}});
    ADD_FAILURE() << "a missing tool must be reported";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("skatgen-no-such-tool"), std::string::npos) << e.what();
  }
  std::filesystem::remove_all(dir);
}

TEST(Runner, ParallelForVisitsEveryIndexOnceAndPassesOnAnError) {
  // Atomic because the callback may run on several threads at once; a count of 1 rules out both a
  // skipped and a repeated index from 0 to 499.
  std::vector<std::atomic<int>> seen(500);
  gen::ParallelFor(500, [&](int i) { seen[std::size_t(i)]++; }, 4);
  for (const auto& s : seen) EXPECT_EQ(s.load(), 1);
  // An exception that escapes a worker thread would end the program, so the error from index 17
  // has to be caught there and thrown again to the caller.
  EXPECT_THROW(gen::ParallelFor(50, [](int i) { if (i == 17) throw std::runtime_error("17"); }, 4),
               std::runtime_error);
}
