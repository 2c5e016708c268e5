// Whole short series through the real program: the start-up builds the
// dialogs, the main menu's "Neues Spiel" starts the series, every question
// the human is asked is answered by clicking its dialog's elements through
// the pointer mapping, cards are taken with a press while the view's
// picking (here a stand-in) reports the card under the pointer, "Weiter"
// ends every score sheet, and "Ende" in the main menu ends the program.
#include <fstream>
#include <map>
#include <set>

#include "engine/unitgame.h"
#include "shell/clickevents.h"
#include "shell/highscores.h"
#include "shell_fixture.h"
#include "platform/keys.h"
#include "view/cards.h"
#include "view/glunit.h"
#include "view/menuscene.h"

namespace {

class Series : public ShellTest {
protected:
  void SetUp() override {
    ShellTest::SetUp();
    InstallProgramHooks();
    // The computer players read the game's own rule files and profiles; the
    // start-up reads the shipped developer options.
    namespace fs = std::filesystem;
    const fs::path data = fs::path(SKAT_GAME_DIR) / "data";
    for (const char* f : {"buben.zsd", "karten.zsd", "kartenf.zsd", "xoptions.zsd"})
      fs::copy_file(data / f, dir_ / "data" / f);
    fs::copy(data / "ai", dir_ / "data/ai",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    ResetEventCalls();
    // Music off: the random choice of a track reseeds the generator from the
    // clock whenever the settings pages are stored.
    DisplayOptions.Music = 8;
    InstallVirtualClock(1000, 25);
    SeedRandom(20261219);
    // The view's viewport: the virtual screen one to one.
    glApp->fwidth = VirtualScreenWidth;
    glApp->fheight = VirtualScreenHeight;
    ShellCalls.RenderMenuFrame = [this] {
      FrameHousekeeping();
      // The camera flies as in the view's menu frame.
      if (CameraFlight) StepCamera(50);
      int sx = 0, sy = 0;
      WindowBackend().GetCursorScreenPos(sx, sy);
      PointerX = sx - glApp->Form.Left();
      PointerY = sy - glApp->Form.Top();
      glApp->Coords(PointerX, PointerY, paMove, true);
      Robot();
    };
    ShellCalls.DrawFrame = [this] { Robot(); };
    // The view's picking without its selection render: the robot says
    // which card is under the pointer, the view's own rules decide what
    // becomes the hovered card (a keyboard choice stays while the pointer
    // rests on no card).
    ShellCalls.PickCard = [this] {
      ApplyPickResult(wantedCard != 0, wantedCard, glApp->kcon);
      return HoveredCard;
    };
  }

  void TearDown() override {
    RemoveVirtualClock();
    ShellTest::TearDown();
  }

  // Options as the settings pages would have stored them.
  void WriteSeriesOptions(const TGameOptions& o) {
    ASSERT_TRUE(WriteOptionsTo((dir_ / "data/options.dat").string(), o));
  }

  static void PointAt(int d, int e) {
    const TPLXDialog& dlg = glApp->Dialog(d);
    const TPLXElement& el = glApp->Element(d, e);
    const int gx = dlg.X + el.X + std::max(0, el.Width / 2);
    const int gy = dlg.Y + el.Y + std::max(0, el.Height / 2);
    NullSetCursorScreenPos(glApp->Form.Left() + gx - 1, glApp->Form.Top() + gy - 3);
  }

  static void PostPressAndRelease() {
    for (TWinMsgKind k : {TWinMsgKind::MouseDown, TWinMsgKind::MouseUp}) {
      TWinMessage m;
      m.kind = k;
      m.x = PointerX;
      m.y = PointerY;
      Application::PostMessage(m);
    }
  }

  static bool Shown(int d) { return d != 0 && glApp->Dialog(d).Visible; }

  // One element to click: point at it, and press once a frame has hovered
  // it. Over a dialog the picking finds no card.
  void ClickWhenHovered(int d, int e) {
    wantedCard = 0;
    if (glApp->Element(d, e).State == esHover && HoveredCard == 0) {
      PostPressAndRelease();
      ++clicks[d];
    } else {
      PointAt(d, e);
    }
  }

  // A card to take: the pointer rests on the table, away from every dialog,
  // and the picking reports the card.
  void TakeCard(int slot) {
    NullSetCursorScreenPos(glApp->Form.Left() + 400, glApp->Form.Top() + 300);
    if (wantedCard == slot && HoveredCard == slot) {
      PostPressAndRelease();
      ++cardsTaken;
    }
    wantedCard = slot;
  }

  static void PostKey(int key) {
    for (TWinMsgKind k : {TWinMsgKind::KeyDown, TWinMsgKind::KeyUp}) {
      TWinMessage m;
      m.kind = k;
      m.key = key;
      Application::PostMessage(m);
    }
  }

  // Tab walks the keyboard focus over the hand slots, which keeps it only
  // on a card that may be played; Enter plays the focused card.
  void PlayCardByKeys() {
    wantedCard = 0;
    NullSetCursorScreenPos(glApp->Form.Left() + 400, glApp->Form.Top() + 300);
    TCardList legal;
    SeatPlayableCards(3, legal);
    const int slot = glApp->kcEIndex - 2;
    const bool onSlot = glApp->kcon && glApp->kcDIndex == DlgHandSlots && slot >= 1 &&
                        slot <= Players[3].Count && HoveredCard == slot;
    if (onSlot) {
      EXPECT_TRUE(HasCard(legal, Players[3].Cards[slot])) << "the focus stayed on a card that may not be played";
      PostKey(VK_RETURN);
      ++cardsByKey;
    } else {
      PostKey(VK_TAB);
      ++tabs;
    }
  }

  static int FirstEnabled(int d, std::initializer_list<int> elements) {
    for (int e : elements)
      if (glApp->isEnabled(d, e)) return e;
    return 0;
  }

  // The human at the table: answers whatever is asked, one action a frame.
  void Robot() {
    // The start-up seeded the generator from the clock: the deals of the
    // test come from a seed of its own.
    if (frames == 0) SeedRandom(seed);
    ++frames;
    if (frames > kFrameLimit) {
      if (!gaveUp) ADD_FAILURE() << "the series did not finish; state " << int(GameState);
      gaveUp = true;
      GameState = gsQuitRequested;
      return;
    }
    if (!AwaitingPick) wantedCard = 0;
    if (Shown(DlgMessage)) {
      messages.insert(glApp->ReadCaption(DlgMessage, MessageElements::Text));
      ClickWhenHovered(DlgMessage, MessageElements::Ok);
    } else if (Shown(DlgYesNo)) {
      ClickWhenHovered(DlgYesNo, YesNoElements::No);
    } else if (Shown(DlgQuestionBar)) {
      // Bids up to 20 and every skat question are answered yes, so that the
      // human declares some games and passes others.
      const std::string q = glApp->ReadCaption(DlgQuestionBar, QuestionBarElements::Question);
      const int bid = std::atoi(q.c_str());
      questions.insert(q);
      ClickWhenHovered(DlgQuestionBar, bid == 0 || bid <= 20 ? QuestionBarElements::Yes
                                                              : QuestionBarElements::No);
    } else if (Shown(DlgGameChoice)) {
      namespace E = GameChoiceElements;
      const int e = FirstEnabled(DlgGameChoice, {E::Grand, E::Kreuz, E::Pik, E::Herz, E::Karo});
      ClickWhenHovered(DlgGameChoice, e);
      ++gameChoices;
    } else if (Shown(DlgAnnounce)) {
      namespace E = AnnounceElements;
      ClickWhenHovered(DlgAnnounce,
                       FirstEnabled(DlgAnnounce, {E::Nothing, E::Schneider, E::Schwarz, E::Offen}));
    } else if (Shown(DlgDiscardBar)) {
      if (Skat.Count >= 2) {
        ClickWhenHovered(DlgDiscardBar, DiscardBarElements::Yes);
      } else if (AwaitingPick) {
        for (int i = 1; i <= Players[3].Count; ++i)
          if (MayLayAway(Players[3].Cards[i])) {
            TakeCard(i);
            break;
          }
      }
    } else if (AwaitingPick && GameState == gsTrickPlay && useKeys) {
      PlayCardByKeys();
    } else if (AwaitingPick && GameState == gsTrickPlay) {
      TCardList legal;
      SeatPlayableCards(3, legal);
      for (int i = 1; i <= Players[3].Count; ++i)
        if (HasCard(legal, Players[3].Cards[i])) {
          TakeCard(i);
          break;
        }
    } else if (Shown(DlgScoreSheet) && GameState == gsScoreSheet) {
      if (ScoreList.RowCount > sheetsSeen) {
        sheetsSeen = ScoreList.RowCount;
        if (GameRecord.Bock) ++bockGames;
        if (GameRecord.Ramsch) ++ramschGames;
        // The series result as the last sheet leaves it for the list; the
        // return to the menu reads options.dat again.
        scoreAtEnd = GameOptions.Seats[3].SeriesScore;
      }
      // The standing the high-score entry takes; leaving the table reloads
      // the seats from options.dat.
      scoreAtEnd = GameOptions.Seats[3].SeriesScore;
      ClickWhenHovered(DlgScoreSheet, ScoreSheetElements::Weiter);
    } else if (GameState == gsMenu && Shown(DlgMainMenu) && glApp->active == DlgMainMenu &&
               !CameraFlight) {
      if (!started) {
        ClickWhenHovered(DlgMainMenu, MainMenuElements::NewGame);
        if (GameState != gsMenu) started = true;
      } else {
        // What the series left, before the shutdown clears it.
        rowsAtEnd = ScoreList.RowCount;
        ClickWhenHovered(DlgMainMenu, MainMenuElements::End + MainMenuShift);
      }
    }
    if (GameState != gsMenu && GameState != gsGameStart && !StopRequested()) started = true;
  }

  void PlaySeries() {
    glApp->Form.Show();  // the first paint runs the start-up and the loop
    Application::Run(glApp->Form);
    // No handler and no game step failed on the way.
    std::ifstream log(dir_ / "errors.txt", std::ios::binary);
    const std::string errors((std::istreambuf_iterator<char>(log)), {});
    EXPECT_EQ(errors, "");
  }

  static constexpr int kFrameLimit = 400000;
  std::uint64_t seed = 7;
  int frames = 0;
  bool gaveUp = false;
  bool started = false;
  int wantedCard = 0;
  int cardsTaken = 0;
  bool useKeys = false;
  int cardsByKey = 0;
  int tabs = 0;
  int gameChoices = 0;
  int sheetsSeen = 0;
  int rowsAtEnd = -1;
  int bockGames = 0;
  int ramschGames = 0;
  int scoreAtEnd = 0;
  std::map<int, int> clicks;
  std::set<std::string> messages;
  std::set<std::string> questions;
};

TGameOptions ShortSeries(int games) {
  TGameOptions o = DefaultGameOptions();
  o.OwnGameCount = true;
  o.GameCount = games;
  o.HintsOn = false;
  o.Seats[1].Strength = 3;  // a "Profi": the series counts for the list
  o.Seats[3].Name = "Anna";
  return o;
}

}  // namespace

TEST_F(Series, StandardRulesFromTheMainMenuToTheEndAndTheHighscore) {
  WriteSeriesOptions(ShortSeries(4));
  // A list of fifteen weak results: whatever the series gives ranks first.
  THighscoreTable old = EmptyHighscoreTable();
  for (int k = 1; k <= kHighscoresShown; ++k) {
    old.Names[k] = "Alt";
    old.Scores[k] = -100000;
  }
  ASSERT_TRUE(WriteHighscoresTo((dir_ / "data/hs.dat").string(), old));
  PlaySeries();
  EXPECT_FALSE(gaveUp);
  EXPECT_EQ(GameState, gsDestroyed);  // the program ended
  EXPECT_TRUE(started);
  EXPECT_EQ(rowsAtEnd, 4);
  EXPECT_EQ(clicks[DlgScoreSheet], 4);  // one "Weiter" per deal
  EXPECT_GT(cardsTaken, 0);
  EXPECT_GT(gameChoices, 0);  // the human declared at least once
  EXPECT_GT(clicks[DlgQuestionBar], 0);
  // The last sheet led back to the menu, where "Ende" was clicked.
  EXPECT_EQ(clicks[DlgMainMenu], 2);
  EXPECT_EQ(SessionKind, SessionNone);
  // The result entered the list, and its place was announced.
  THighscoreTable t = ReadHighscoresFrom((dir_ / "data/hs.dat").string());
  EXPECT_EQ(t.Names[1], "Anna");
  EXPECT_EQ(t.Names[2], "Alt");
  EXPECT_EQ(t.Scores[1], scoreAtEnd);
  EXPECT_TRUE(messages.count("Sie sind 1. Platz in der Highscore-Liste")) << messages.size();
}

TEST_F(Series, HouseRulesWithBockAndRamschRounds) {
  // Twelve deals: enough for a trigger and the round after it to come up
  // for any seed, not only for the one used here.
  TGameOptions o = ShortSeries(12);
  o.StandardRules = false;
  o.KontraRe = true;
  o.KontraLevel1 = true;
  o.BockRamsch = true;
  o.BockRounds = 2;   // "Ein Spiel"
  o.RamschRounds = 2;
  o.BockOnPassed = true;
  o.BockOnKontraLost = true;
  o.BockOn6060 = true;
  o.BockOver100 = true;
  o.RamschIfNoBid = true;
  o.JungfrauAllowed = true;
  o.GrandHandAllowed = true;
  o.HintsOn = true;  // hints on: no high-score entry
  WriteSeriesOptions(o);
  PlaySeries();
  EXPECT_FALSE(gaveUp);
  EXPECT_EQ(GameState, gsDestroyed);  // the program ended
  EXPECT_EQ(rowsAtEnd, 12);
  EXPECT_EQ(sheetsSeen, 12);
  // A trigger started a Bock/Ramsch round, announced in a message box.
  EXPECT_GT(bockGames, 0);
  EXPECT_GT(ramschGames, 0);
  bool announced = false;
  for (const std::string& m : messages)
    announced = announced || m.find("Neue Bock/Ramschrunde") != std::string::npos;
  EXPECT_TRUE(announced) << messages.size();
  EXPECT_EQ(clicks[DlgScoreSheet], rowsAtEnd);
  EXPECT_EQ(clicks[DlgMainMenu], 2);
  EXPECT_EQ(ReadHighscoresFrom((dir_ / "data/hs.dat").string()).Names[1], kEmptyHighscoreName);
}

TEST_F(Series, CardsPlayedWithTheKeyboardOverTheHandSlots) {
  WriteSeriesOptions(ShortSeries(2));
  useKeys = true;
  PlaySeries();
  EXPECT_FALSE(gaveUp);
  EXPECT_EQ(GameState, gsDestroyed);
  EXPECT_EQ(rowsAtEnd, 2);
  EXPECT_GT(cardsByKey, 0);
  // The focus walked; a card that moves up under a focus left on its slot
  // may be played without a step.
  EXPECT_GT(tabs, 0);
}
