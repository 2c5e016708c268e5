#include "fixture.h"

#include <unistd.h>

#include "players/rulefiles.h"
#include "shell/options.h"
#include "shell/paths.h"

namespace ptest {

void Tables::SetUp() {
  dir = std::filesystem::temp_directory_path() /
        ("skat_players_" + std::to_string(::getpid()) + "_" +
         ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir / "data");
  ProgramDir = dir.string();
  DataDir = (dir / "data").string();
  SetErrorLogPath((dir / "errors.txt").string());
  InitGameTables();
  ResetRuleTables();
  GameRecord = TGameRecord{};
  GameState = gsTrickPlay;
  GameOptions = DefaultGameOptions();
  ReplayDeal = false;
  SeedRandom(12345);
}

void Tables::TearDown() {
  CloseProtocolFile();
  ResetRuleTables();
  std::filesystem::remove_all(dir);
}

}  // namespace ptest
