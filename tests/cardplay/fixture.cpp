/*
 * Brings the engine's global state to a known start for each test, lays a scripted deal into it
 * and steps the game to the score sheet. Lay builds the hands from the trick texts and installs a
 * ChooseCard hook that answers with the scripted card, so no playing strategy is involved. PlayOut
 * continues from the state Lay leaves and needs it to have run first. What the hooks observe
 * gathers in the fixture's seen member.
 */
#include "fixture.h"

#include <unistd.h>

#include <fstream>
#include <sstream>

#include "platform/msgbox.h"
#include "players/rulefiles.h"
#include "shell/options.h"
#include "shell/paths.h"

namespace ctest {

// Positions in the two strings plus 1 give the engine's numbers, so the order of the letters
// matters: "Zk" is value 7, suit 1. A bad token records a test failure but does not stop the
// function.
TCard C(const std::string& t) {
  static const std::string values = "789BDKZA";
  static const std::string suits = "kphd";
  if (t.size() != 2) ADD_FAILURE() << "bad card " << t;
  const auto w = values.find(t[0]);
  const auto f = suits.find(t[1]);
  if (w == std::string::npos || f == std::string::npos) ADD_FAILURE() << "bad card " << t;
  return TCard{static_cast<int>(w) + 1, static_cast<int>(f) + 1};
}

TCardList L(const std::string& cards) {
  TCardList l;
  std::istringstream in(cards);
  std::string t;
  while (in >> t) AddCard(l, C(t));
  return l;
}

void LoadProfile(int seat, int strength) {
  const auto path = std::filesystem::temp_directory_path() /
                    ("skat_cardplay_ch_" + std::to_string(::getpid()) + ".zsd");
  {
    // The inner block closes the stream, so the text is fully written before the loader opens the
    // file by its path.
    std::ofstream out(path, std::ios::binary);
    out << BuiltinProfileText();
  }
  LoadSeatProfileFrom(path.string(), strength, GameOptions.Seats[seat]);
  std::filesystem::remove(path);
}

void CardPlayTest::SetUp() {
  dir = std::filesystem::temp_directory_path() /
        ("skat_cardplay_" + std::to_string(::getpid()) + "_" +
         ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir / "data");
  ProgramDir = dir.string();
  DataDir = (dir / "data").string();
  SetErrorLogPath((dir / "errors.txt").string());
  SetNativeMessagesHeadless(true);
  InitGameTables();
  ResetRuleTables();
  ResetEngineHooks();
  GameOptions = DefaultGameOptions();
  GameOptions.Scoring = 1;
  DisplayOptions = DefaultDisplayOptions();
  DisplayOptions.Animations = 2;
  GameRecord = TGameRecord{};
  Game = TGame{};
  RoundQueue.clear();
  ScoreList = TListe{};
  // Row 0 is a placeholder, since booked rows are numbered from 1.
  ScoreList.Rows.assign(1, TScoreRow{});
  for (auto& p : PlayerStats) p = TPlayerStats{};
  ShowAllCards = false;
  ClickToContinue = false;
  SmartSeats = 3;
  StatisticsMode = false;
  PickedCard = 0;
  AwaitingPick = false;
  HumanPlays = false;
  EarlyLoss = false;
  TrickEndKind = 0;
  ReplayDeal = false;
  SeedRandom(4711);
  seen = Seen{};

  Hooks.ShowOkBox = [this](const std::string&, const std::string& text) {
    seen.okBoxes.push_back(text);
  };
  Hooks.SayRemark = [this](int seat, int cat) { seen.remarks.push_back({seat, cat}); };
  Hooks.ShowScoreSheetDialog = [this](const std::string& r, const std::string& v) {
    seen.sheetResult = r;
    seen.sheetValue = v;
  };
}

void CardPlayTest::TearDown() {
  // The hooks capture this fixture, so they must be gone before it is destroyed.
  ResetEngineHooks();
  CloseProtocolFile();
  ResetRuleTables();
  GameState = gsGameStart;
  std::filesystem::remove_all(dir);
}

void CardPlayTest::Lay(const ScriptedDeal& deal) {
  for (int s = 1; s <= 3; ++s) {
    ClearCardList(Players[s]);
    Players[s].SeatNo = s;
    Players[s].Kind = skComputer;
    ClearCardList(SeatTricks[s]);
    GameRecord.NoTrick[s] = true;
    GameRecord.JungfrauSaid[s] = false;
  }
  script = {};
  for (std::size_t k = 0; k < deal.tricks.size(); ++k) {
    TCardList t = L(deal.tricks[k]);
    EXPECT_EQ(t.Count, 3) << deal.tricks[k];
    for (int s = 1; s <= 3 && s <= t.Count; ++s) {
      // Trick numbers start at 1 in the script, and filling the hand in the same pass keeps both
      // in step.
      script[k + 1][s] = t.Cards[s];
      AddCard(Players[s], t.Cards[s]);
    }
  }
  Skat = L(deal.skat);
  SkatCopy = Skat;
  // Keeps the full hands, since play changes Players.
  for (int s = 1; s <= 3; ++s) DealtPlayers[s] = Players[s];

  Game.GameType = deal.gameType;
  Game.Declarer = deal.declarer;
  GameRecord.GameType = deal.gameType;
  GameRecord.Declarer = deal.declarer;
  GameRecord.Bids.fill(0);
  GameRecord.Bids[deal.declarer] = deal.bid;
  GameRecord.GameBid = deal.bid;
  GameRecord.Hand = deal.hand;
  GameRecord.Level = deal.level;
  GameRecord.Ramsch = deal.gameType == gtRamsch;
  SetRankTables(deal.gameType);
  for (int s = 1; s <= 3; ++s) SortHand(Players[s], deal.gameType);

  ReizenStart.Hoeren = deal.vorhand;
  Game.ToPlay = deal.vorhand;
  Game.CardsToCome = 2;
  ClearCardList(TrickCards);
  TrickCards.Count = 3;
  for (int s = 1; s <= 3; ++s) TrickCards.Cards[s] = TCard{};
  ClearCardList(CurrentTrick);
  ClearCardList(DeclarerTricks);
  ClearCardList(DefenderTricks);
  ClearCardList(AllTricks);
  EarlyLoss = false;
  GameState = gsTrickPlay;

  scripted = true;
  Hooks.ChooseCard = [this](const TSpieler& p, int, bool) {
    // Finished tricks tell which one is running: with 6 cards in AllTricks it is trick 3.
    const int trick = AllTricks.Count / 3 + 1;
    const TCard c = script[trick][p.SeatNo];
    TCardList legal;
    SeatPlayableCards(p.SeatNo, legal);
    // An illegal card is counted and still played; PlayOut reports it at the end.
    if (!HasCard(legal, c)) ++seen.illegalCards;
    return c;
  };
}

void CardPlayTest::PlayOut(int maxSteps) {
  // The limit turns a game that never finishes into a failed check instead of an endless loop.
  for (int i = 0; i < maxSteps && GameState != gsScoreSheet; ++i) Game.Step();
  EXPECT_EQ(GameState, gsScoreSheet);
  EXPECT_EQ(seen.illegalCards, 0);
}

}  // namespace ctest
