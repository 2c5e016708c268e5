// Entering the table and leaving it: the camera flights run as waits over
// the virtual clock and end at the table, back in the menu, or at once on a
// close request; and the seat info boxes of the trick play.
#include "engine/cardlist.h"
#include "events_fixture.h"
#include "platform/ticks.h"
#include "shell/settingspages.h"
#include "shell/table.h"
#include "view/cards.h"
#include "view/menuscene.h"

namespace {

class Table : public EventsTest {
protected:
  void SetUp() override {
    EventsTest::SetUp();
    ResetSceneCalls();
    ViewForm = glApp;
    InstallTableCalls();
    // The real menu frame, headless: it moves the camera and the cards.
    ShellCalls.RenderMenuFrame = [this] {
      AdvanceVirtualClock(16);
      RenderMenuFrame();
      ++menuFrames;
      if (onFrame) onFrame();
    };
    CameraFlight = false;
    CameraPos = 0;
    GameRunning = false;
    TutorialRunning = false;
    HeadsHidden = false;
    GameState = gsMenu;
  }
  void TearDown() override {
    ResetSceneCalls();
    ResetEventCalls();
    ViewForm = nullptr;
    CameraFlight = false;
    CameraPos = 0;
    GameRunning = false;
    TutorialRunning = false;
    EventsTest::TearDown();
  }
  static bool Visible(int d) { return glApp->Dialog(d).Visible; }
  // A close request from the system in the middle of a flight.
  void CloseAfterFrames(int n) {
    onFrame = [this, n] {
      if (menuFrames == n) {
        bool can = false;
        glApp->FormCloseQuery(can);
      }
    };
  }
};

TEST_F(Table, TheFlightToTheTableEndsAtTheTableInTheGamesFirstState) {
  Players[1].Cards[1] = TCard{1, 1};
  Players[1].Count = 1;
  DisplayOptions.SortButtons = 1;
  EnterTable();
  EXPECT_EQ(GameState, gsGameStart);
  EXPECT_EQ(CameraPos, 0);
  EXPECT_FALSE(CameraFlight);
  EXPECT_TRUE(GameRunning);
  EXPECT_FALSE(Visible(DlgMainMenu));
  EXPECT_TRUE(Visible(DlgSortBar));
  EXPECT_TRUE(glApp->isEnabled(DlgCornerBar, CornerBarElements::GameMenu));
  EXPECT_EQ(Deck.List.Count, 32);
  EXPECT_EQ(Players[1].Count, 0);
  EXPECT_EQ(Skat.Count, 0);
  // About one and a half seconds of frames.
  EXPECT_GT(menuFrames, 60);
  EXPECT_LT(menuFrames, 200);
  // Every falling card was sent outwards toward the viewer.
  EXPECT_EQ(FlyingCards[1].DriftZ, 1);
}

TEST_F(Table, NewGameFromTheMainMenuFliesToTheTableAndStartsTheSeries) {
  EventCalls.EnterTable = EnterTable;
  Click(DlgMainMenu, MainMenuElements::NewGame);
  EXPECT_EQ(SessionKind, SessionLocal);
  EXPECT_TRUE(GameRunning);
  EXPECT_FALSE(Visible(DlgMainMenu));
  EXPECT_NE(GameState, gsMenu);
  EXPECT_EQ(Players[1].Count + Players[2].Count + Players[3].Count + Skat.Count, 32);
}

TEST_F(Table, ACloseRequestEndsEitherFlightAtOnce) {
  CloseAfterFrames(5);
  EnterTable();
  EXPECT_EQ(GameState, gsQuitRequested);
  EXPECT_EQ(menuFrames, 5);
  EXPECT_FALSE(GameRunning);
  EXPECT_TRUE(Visible(DlgMainMenu));  // the table dialogs were not shown

  // Leaving: the flight stops and options.dat is not read back.
  GameState = gsAbortGame;
  menuFrames = 0;
  GameOptions.GameCount = 72;
  TGameOptions onDisk = DefaultGameOptions();
  onDisk.GameCount = 18;
  ASSERT_TRUE(WriteOptions());  // 72 on disk: no reread could tell
  ASSERT_TRUE(WriteOptionsTo(OptionsPath(), onDisk));
  CloseAfterFrames(3);
  LeaveGame();
  EXPECT_EQ(GameState, gsQuitRequested);
  EXPECT_EQ(menuFrames, 3);
  EXPECT_EQ(GameOptions.GameCount, 72);
  EXPECT_TRUE(CameraFlight);  // left where the stop found it
}

TEST_F(Table, LeavingFliesBackAndRestoresTheRulesOfOptionsDat) {
  // A loaded save game brought rules of its own.
  TGameOptions onDisk = DefaultGameOptions();
  onDisk.GameCount = 18;
  ASSERT_TRUE(WriteOptionsTo(OptionsPath(), onDisk));
  EnterTable();
  GameOptions.GameCount = 72;
  SessionKind = SessionLoaded;
  HeadsHidden = true;
  glApp->ShowDialog(DlgScoreSheet);
  SetGameState(gsAbortGame);
  menuFrames = 0;
  LeaveGame();
  EXPECT_EQ(GameState, gsMenu);
  EXPECT_EQ(SessionKind, SessionNone);
  EXPECT_EQ(GameOptions.GameCount, 18);
  EXPECT_FALSE(CameraFlight);
  EXPECT_EQ(CameraPos, 0);
  EXPECT_EQ(CameraSpeed, 1);
  EXPECT_FALSE(HeadsHidden);
  EXPECT_FALSE(GameRunning);
  EXPECT_TRUE(Visible(DlgMainMenu));
  EXPECT_FALSE(Visible(DlgScoreSheet));
  EXPECT_FALSE(Visible(DlgSortBar));
  EXPECT_FALSE(glApp->isEnabled(DlgCornerBar, CornerBarElements::GameMenu));
  EXPECT_GT(menuFrames, 60);

  // After a tutorial chapter the way leads back through its menu.
  EnterTable();
  TutorialRunning = true;
  SetGameState(gsAbortGame);
  LeaveGame();
  EXPECT_FALSE(TutorialRunning);
  EXPECT_TRUE(Visible(DlgTutorialMenu));
  EXPECT_EQ(glApp->active, DlgTutorialMenu);
  glApp->HideDialog(DlgTutorialMenu);
  EXPECT_EQ(glApp->active, DlgHelpInfo);
}

void Hand(TCardList& l, std::initializer_list<TCard> cards) {
  ClearCardList(l);
  for (TCard c : cards) l.Cards[++l.Count] = c;
}

TEST_F(Table, SeatBoxesShowTrumpsAndPoints) {
  // A Grand of seat 1: the jacks are the trumps.
  Game.GameType = gtGrand;
  Game.Declarer = 1;
  const TCard jack1{4, 1}, jack2{4, 2}, jack3{4, 3}, ace{8, 1}, ten{7, 2}, king{6, 3},
      queen{5, 4};
  Hand(Players[1], {jack1, jack2, ace});
  Hand(Players[2], {jack3, ace});
  Hand(Players[3], {king});
  Hand(SeatTricks[1], {ace, ten});
  Hand(Skat, {king});
  Hand(SeatTricks[2], {queen});
  Hand(SeatTricks[3], {});
  Hand(DefenderTricks, {queen, ten});
  GameOptions.HintsOn = true;
  GameOptions.ShowTrumpCount = true;
  GameRunning = true;
  GameState = gsTrickPlay;
  UpdateSeatInfoBoxes();
  EXPECT_EQ(glApp->ReadCaption(DlgSeatInfo[1], 1), "T:2 P:25");  // tricks and the skat
  EXPECT_EQ(glApp->ReadCaption(DlgSeatInfo[2], 1), "T:1 P:3/13");
  EXPECT_EQ(glApp->ReadCaption(DlgSeatInfo[3], 1), "T:0 P:0/13");
  // Ten characters: 138 wide, the right box ends at 796, the human's is
  // centred on 255.
  EXPECT_EQ(glApp->Dialog(DlgSeatInfo[2]).Width, 138);
  EXPECT_EQ(glApp->Dialog(DlgSeatInfo[2]).X, 658);
  EXPECT_EQ(glApp->Dialog(DlgSeatInfo[3]).X, 186);
  EXPECT_EQ(glApp->Dialog(DlgSeatInfo[1]).X, 8);
  EXPECT_EQ(glApp->Dialog(DlgSeatInfo[1]).Width, 114);
  EXPECT_EQ(glApp->Dialog(DlgSeatInfo[3]).Y, 560);
  for (int s = 1; s <= 3; ++s) EXPECT_TRUE(Visible(DlgSeatInfo[s]));

  // Hidden outside the trick play, in the game menu, or without the hints.
  struct Case {
    TGameState state;
    bool hints, trumps, running, menu;
  } hidden[] = {{gsBidding, true, true, true, false},
                {gsTrickPlay, false, true, true, false},
                {gsTrickPlay, true, false, true, false},
                {gsTrickPlay, true, true, false, false},
                {gsTrickPlay, true, true, true, true}};
  for (const Case& c : hidden) {
    GameState = c.state;
    GameOptions.HintsOn = c.hints;
    GameOptions.ShowTrumpCount = c.trumps;
    GameRunning = c.running;
    GameMenuOpen = c.menu;
    UpdateSeatInfoBoxes();
    for (int s = 1; s <= 3; ++s) EXPECT_FALSE(Visible(DlgSeatInfo[s])) << c.state << c.hints;
  }
  GameMenuOpen = false;
  GameState = gsMenu;
}

}  // namespace
