/*
 * Puts the engine's global state back to known defaults before each test and clears up afterwards.
 */
#include "fixture.h"
#include "game_folder.h"

#include "players/rulefiles.h"
#include "shell/options.h"
#include "shell/paths.h"

namespace ptest {

void Tables::SetUp() {
  dir = FreshGameFolder("skat_players_");
  InitGameTables();
  ResetRuleTables();
  GameRecord = TGameRecord{};
  GameState = gsTrickPlay;
  GameOptions = DefaultGameOptions();
  ReplayDeal = false;
  // The fixed seed makes shuffled deals repeat between runs.
  SeedRandom(12345);
}

void Tables::TearDown() {
  CloseProtocolFile();
  ResetRuleTables();
  std::filesystem::remove_all(dir);
}

}  // namespace ptest
