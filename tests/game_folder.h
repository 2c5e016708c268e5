// A game folder of the test's own below the temp folder, named after the
// process and the running test so that parallel runs never share it: the
// program's folders and errors.txt point into it.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/rtl.h"
#include "shell/paths.h"

inline std::filesystem::path FreshGameFolder(const std::string& prefix) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() /
      (prefix + std::to_string(::getpid()) + "_" +
       ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir / "data");
  ProgramDir = dir.string();
  DataDir = (dir / "data").string();
  SetErrorLogPath((dir / "errors.txt").string());
  return dir;
}
