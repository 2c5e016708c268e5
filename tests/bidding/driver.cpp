/*
 * Each test runs the engine step by step against its global state, with lambdas in place of the
 * waits, questions and drawing. SetUp brings that state to a fixed start and points the hooks at
 * rec, which collects what the engine does, and at human and rec.remote, from which answers are
 * taken. A test then sets hands and answers, calls Game.Step or StepWhile, and reads rec. The
 * lambdas hold a pointer to the fixture, so TearDown has to reset the hooks before the fixture is
 * destroyed.
 */
#include "driver.h"
#include "game_folder.h"

#include <set>

#include "players/decisions.h"
#include "players/discard.h"
#include "players/evaluate.h"
#include "players/rulefiles.h"
#include "shell/options.h"
#include "shell/paths.h"

namespace btest {

std::vector<std::string> Recorder::SpeechOf(int seat) const {
  std::vector<std::string> out;
  for (const auto& [s, text] : speech)
    if (s == seat) out.push_back(text);
  return out;
}

namespace {
// ADD_FAILURE does not end the test, so the engine still needs an answer: an empty queue yields
// false, 0 or an empty struct instead of a front() on an empty deque, which is undefined.
template <class T>
T Take(std::deque<T>& q, const std::string& what) {
  if (q.empty()) {
    ADD_FAILURE() << "the human was asked without a scripted answer: " << what;
    return T{};
  }
  T v = q.front();
  q.pop_front();
  return v;
}
}  // namespace

// The engine's state is global and outlives a test, so whatever one test changes and the next
// relies on has to be set again here.
void TableTest::SetUp() {
  dir = FreshGameFolder("skat_bidding_");
  InitGameTables();
  ResetRuleTables();

  GameOptions = DefaultGameOptions();
  DisplayOptions = DefaultDisplayOptions();
  DisplayOptions.SoundOn = true;
  DisplayOptions.Animations = 2;
  GameOptions.HintsOn = false;
  GameState = gsGameStart;
  RoundQueue.clear();
  ReplayDeal = false;
  NetworkActive = false;
  NetSeatsAssigned = false;
  HumanPlays = false;
  ShowAllCards = false;
  GrandHandTaken = false;
  Game = TGame{};
  GameRecord = TGameRecord{};
  DealerSeat = 1;
  // A fixed seed makes random choices in the engine repeat from run to run.
  SeedRandom(4711);

  rec = Recorder{};
  human = HumanScript{};
  ResetEngineHooks();
  Hooks.WaitTurnDelay = [this] { ++rec.turnDelays; };
  Hooks.WaitOneSecond = [this] { ++rec.oneSeconds; };
  // An empty bubble is left out of rec.speech, yet the engine is still told that the speech went
  // through.
  Hooks.SaySpeech = [this](int seat, const std::string& b, const std::string&, bool) {
    if (!b.empty()) rec.speech.push_back({seat, b});
    return true;
  };
  Hooks.QueueCardMove = [this](int fp, int fi, int tp, int ti, bool c, bool n) {
    rec.moves.push_back({fp, fi, tp, ti, c, n});
  };
  Hooks.SetHeadRest = [this](int head, int x, int y) {
    (head == 1 ? rec.heads : rec.heads2).push_back({x, y});
  };
  Hooks.SendDecision = [this](int seat, int number, bool flag, const std::string& label) {
    // The network sends nothing for a remote seat.
    if (Players[seat].Kind != skRemote) rec.sent.push_back({seat, number, flag, label});
  };
  Hooks.WaitRemoteDecision = [this](const std::string& label) {
    rec.remoteLabels.push_back(label);
    return Take(rec.remote, "remote " + label);
  };
  auto ask = [this](const std::string& text, bool suggestYes) {
    rec.questions.push_back(text);
    rec.suggestions.push_back(suggestYes);
    // operator[] creates an empty queue for a text nobody scripted, so an unexpected question, or
    // one worded differently, fails in Take.
    auto& q = human.yesNo[text];
    return Take(q, text);
  };
  Hooks.AskQuestionBar = ask;
  Hooks.AskYesNo = ask;
  Hooks.GameChoice = [this](const std::string& label, bool nullEnabled, int focus) {
    rec.gameChoiceLabel = label;
    rec.nullEnabled = nullEnabled;
    rec.gameChoiceFocus = focus;
    return Take(human.gameChoice, "game choice");
  };
  Hooks.Announce = [this](const std::array<bool, 4>& enabled, int focus) {
    rec.announceEnabled = enabled;
    rec.announceFocus = focus;
    return Take(human.announce, "announcement");
  };
  Hooks.OpenDiscardBar = [this] { rec.discardBarOpen = true; };
  Hooks.CloseDiscardBar = [this] { rec.discardBarOpen = false; };
  Hooks.WaitDiscardPick = [this](bool confirmEnabled, int hint, bool focusConfirm) {
    rec.discardPasses.push_back({confirmEnabled, hint, focusConfirm});
    if (human.picks.empty()) {
      // Nothing scripted any more: end the wait the way a stop does.
      ADD_FAILURE() << "discard pick without a scripted answer";
      // The 0 returned is also "Ja", which is refused while the skat lacks two cards; without the
      // change of state the same question could come again endlessly.
      GameState = gsAbortGame;
      return 0;
    }
    return Take(human.picks, "discard pick");
  };
}

void TableTest::TearDown() {
  ResetEngineHooks();
  // Closed before the folder is removed, since an open file can block its deletion on some
  // platforms.
  CloseProtocolFile();
  ResetRuleTables();
  GameState = gsGameStart;
  std::filesystem::remove_all(dir);
}

// Call this after SetUp, which resets the hooks; a test that leaves it out runs with the engine's
// default answers.
void TableTest::InstallPlayers() {
  InstallEvaluationHooks();
  InstallDecisionHooks();
  InstallDiscardHook();
}

void TableTest::SetKinds(int kind3) {
  NetSeatsAssigned = true;
  Players[1].Kind = skComputer;
  Players[2].Kind = skComputer;
  Players[3].Kind = static_cast<std::uint8_t>(kind3);
  for (int s = 1; s <= 3; ++s) Players[s].SeatNo = s;
}

// Only the cards and SeatNo of a player are replaced; Kind and PlannedGame stay. A hand of 12 with
// an empty skat stands for a skat already taken up.
void TableTest::SetHands(const TCardList& h1, const TCardList& h2, const TCardList& h3,
                         const TCardList& skat) {
  const TCardList* hands[3] = {&h1, &h2, &h3};
  for (int s = 1; s <= 3; ++s) {
    TSpieler& p = Players[s];
    ClearCardList(p);
    for (int i = 1; i <= hands[s - 1]->Count; ++i) AddCard(p, hands[s - 1]->Cards[i]);
    p.SeatNo = s;
  }
  ClearCardList(Skat);
  for (int i = 1; i <= skat.Count; ++i) AddCard(Skat, skat.Cards[i]);
}

// The phase must be left in fewer than limit steps, 199 at the default; the limit keeps a stuck
// state from looping forever.
int TableTest::StepWhile(std::initializer_list<TGameState> states, int limit) {
  int n = 0;
  auto in = [&] {
    for (TGameState s : states)
      if (GameState == s) return true;
    return false;
  };
  while (in() && n < limit) {
    Game.Step();
    ++n;
  }
  EXPECT_LT(n, limit) << "the game did not leave its phase";
  return n;
}

// Both sizes are needed: with one card doubled and another lost, seen still holds 32 but distinct
// only 31. TrickCards is walked by slot because its Count is already 3 when trick play begins; a
// Wert of 0 marks an empty place.
void ExpectWholeDeck() {
  std::multiset<std::pair<int, int>> seen;
  auto add = [&](const TCardList& l) {
    for (int i = 1; i <= l.Count; ++i)
      if (l.Cards[i].Wert != 0) seen.insert({l.Cards[i].Farbe, l.Cards[i].Wert});
  };
  for (int s = 1; s <= 3; ++s) add(Players[s]);
  add(Skat);
  add(AllTricks);
  for (int k = 1; k <= 3; ++k)
    if (TrickCards.Cards[k].Wert != 0)
      seen.insert({TrickCards.Cards[k].Farbe, TrickCards.Cards[k].Wert});
  EXPECT_EQ(seen.size(), 32u);
  std::set<std::pair<int, int>> distinct(seen.begin(), seen.end());
  EXPECT_EQ(distinct.size(), 32u);
}

}  // namespace btest
