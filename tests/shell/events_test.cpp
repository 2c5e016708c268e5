// The element events and the form's mouse: what a click, a press, a hover
// and a leave do on the game's dialogs, driven through the pointer mapping.
#include "events_fixture.h"
#include "shell/settingspages.h"

#include "engine/unitgame.h"

namespace {

class Events : public EventsTest {};

// Gives seat 3 ten unsorted cards: the values 1 to 8 of Herz, the Kreuz Bube and the Karo As. The
// tests rely on this mix: the As is the only Karo, so following a Karo lead leaves a single
// choice, and different game types sort the hand differently.
void DealFixedHand() {
  // AddCard appends, so the list is emptied first; the loops over slots 1 to 10 need exactly ten
  // cards.
  ClearCardList(Players[3]);
  for (int w = 1; w <= 8; ++w) AddCard(Players[3], MakeCard(w, FarbeHerz));
  AddCard(Players[3], MakeCard(WertBube, FarbeKreuz));
  AddCard(Players[3], MakeCard(WertAs, FarbeKaro));
}

}  // namespace

// A press takes a card only while AwaitingPick is set, HoveredCard is not 0 and the pointer is off
// the bars. Each part below changes one of these conditions and leaves the others fulfilled.
TEST_F(Events, PressTakesTheHoveredCardButNeverOnTheBars) {
  GameState = gsTrickPlay;
  AwaitingPick = true;
  glApp->ShowDialog(DlgSortBar);
  glApp->Dialog(DlgHandSlots).Visible = true;

  // Over the sort bar: the press ends keyboard mode and takes no card.
  PointAt(DlgSortBar, SortBarElements::Kreuz);
  RoutePointer();
  ASSERT_TRUE(Hovered(DlgSortBar, SortBarElements::Kreuz));
  // Set by hand after the routing, so a card is there to be taken. PickedCard staying 0 must then
  // come from the bar under the pointer.
  HoveredCard = 4;
  glApp->kcon = true;
  glApp->FormMouseDown(mbLeft, 0, PointerX, PointerY);
  EXPECT_EQ(PickedCard, 0);
  EXPECT_FALSE(glApp->kcon);
  EXPECT_EQ(Count("up"), 0);
  glApp->FormMouseUp(mbLeft, 0, PointerX, PointerY);

  // Over the table with no card under the pointer: nothing taken, silent.
  sounds.clear();
  PutCursor(400, 300);
  RoutePointer();
  // 0 stands for no card; card places count from 1.
  HoveredCard = 0;
  glApp->FormMouseDown(mbLeft, 0, PointerX, PointerY);
  EXPECT_EQ(PickedCard, 0);
  EXPECT_EQ(Count("up"), 0);

  // A hovered card is taken with the "up" sound.
  HoveredCard = 7;
  // The pointer has not moved since the silent press, so only HoveredCard makes the difference.
  // The press copies the 7 into PickedCard.
  glApp->FormMouseDown(mbLeft, 0, PointerX, PointerY);
  EXPECT_EQ(PickedCard, 7);
  EXPECT_EQ(Count("up"), 1);

  // No card choice awaited: the press takes nothing.
  PickedCard = 0;
  // HoveredCard is still 7 here, so the cleared flag alone keeps PickedCard at 0.
  AwaitingPick = false;
  glApp->FormMouseDown(mbLeft, 0, PointerX, PointerY);
  EXPECT_EQ(PickedCard, 0);
}

// Both messages go through the application's queue and reach the form in ProcessMessages, so the
// test covers the dispatch as well as the handlers. No dialog element is aimed at; the click
// itself sets ContinueClicked.
TEST_F(Events, ClickOnTheFormIsAContinue) {
  TWinMessage m;
  m.kind = TWinMsgKind::MouseDown;
  Application::PostMessage(m);
  m.kind = TWinMsgKind::MouseUp;
  Application::PostMessage(m);
  Application::ProcessMessages();
  EXPECT_TRUE(ContinueClicked);
}

TEST_F(Events, NewGameStartsALocalSeriesOnlyFromTheMenuAndNotDuringAFlight) {
  GameOptions.BockRamsch = false;
  // BockRounds is 3 although BockRamsch is off. Starting the game has to clear it, which the check
  // for 0 after the second click shows.
  GameOptions.BockRounds = 3;
  GameOptions.RamschIfNoBid = true;
  ShowSettings(true);  // the pages are the working copy
  int entered = 0;
  // EnterTable is replaced by a counter, so a rejected click is told from an accepted one by the
  // count as well as by GameState.
  EventCalls.EnterTable = [&] { ++entered; };

  GameState = gsMenu;
  CameraPos = -20;  // a flight is running: main-menu clicks are ignored
  Click(DlgMainMenu, MainMenuElements::NewGame);
  EXPECT_EQ(entered, 0);
  EXPECT_EQ(GameState, gsMenu);

  CameraPos = 0;
  Click(DlgMainMenu, MainMenuElements::NewGame);
  EXPECT_EQ(entered, 1);
  EXPECT_EQ(SessionKind, SessionLocal);
  EXPECT_EQ(GameState, gsGameStart);
  // The cards are already dealt when the click returns: ten in the hand and two in the skat.
  EXPECT_EQ(Players[3].Count, 10);
  EXPECT_EQ(Skat.Count, 2);
  EXPECT_EQ(GameOptions.BockRounds, 0);  // Bock/Ramsch off clears its options
  EXPECT_TRUE(GameOptions.RamschIfNoBid);
  EXPECT_TRUE(std::filesystem::exists(dir_ / "data/options.dat"));

  // Outside the menu "Neues Spiel" does nothing.
  GameState = gsBidding;
  // Calls the handler directly, without the pointer mapping, so it is the state gsBidding that
  // makes the click do nothing.
  glApp->ClickEvent(DlgMainMenu, MainMenuElements::NewGame);
  EXPECT_EQ(entered, 1);
  EXPECT_EQ(GameState, gsBidding);
}

// Walks down the menu tree and back up. Leaving a page hides it and makes its parent active again,
// so the two levels Settings and Players have to unwind in the order Players, Settings, main menu.
TEST_F(Events, MenuItemsOpenTheirPagesAndZurueckGoesBack) {
  GameState = gsMenu;
  // The main menu's element numbers are used with this shift added; the pages below are addressed
  // without it.
  const int s = MainMenuShift;
  Click(DlgMainMenu, MainMenuElements::Highscore + s);
  ASSERT_TRUE(glApp->Dialog(DlgHighscore).Visible);
  // No hs.dat yet: the empty list, no error.
  const TPLXElement& list = glApp->Element(DlgHighscore, HighscoreElements::List);
  ASSERT_EQ(list.StringCount, 15);
  EXPECT_EQ(list.Strings[1], "1 .     Kein Eintrag      0");
  EXPECT_EQ(list.Strings[12], "12.     Kein Eintrag      0");
  Click(DlgHighscore, HighscoreElements::Back);
  EXPECT_FALSE(glApp->Dialog(DlgHighscore).Visible);
  EXPECT_EQ(glApp->active, DlgMainMenu);

  Click(DlgMainMenu, MainMenuElements::Settings + s);
  ASSERT_TRUE(glApp->Dialog(DlgSettings).Visible);
  Click(DlgSettings, SettingsElements::Players);
  ASSERT_TRUE(glApp->Dialog(DlgPlayers).Visible);
  Click(DlgPlayers, PageBack);
  EXPECT_FALSE(glApp->Dialog(DlgPlayers).Visible);
  EXPECT_EQ(glApp->active, DlgSettings);
  Click(DlgSettings, SettingsElements::Back);
  EXPECT_EQ(glApp->active, DlgMainMenu);

  // The click only requests the quit. It is the main loop that later turns gsQuitRequested into
  // gsLoopEnd.
  Click(DlgMainMenu, MainMenuElements::End + s);
  EXPECT_EQ(GameState, gsQuitRequested);
}

// ShowAllCards is the logical AND of the two switches: with the hints off, CardsVisible is still
// stored as chosen but has no effect on the game.
TEST_F(Events, PlayersPageShowsAllCardsOnlyWithTheHintsOn) {
  namespace E = PlayersElements;
  struct Case { bool hints, visible, all; };
  for (Case c : {Case{false, true, false}, {true, true, true}, {true, false, false}}) {
    glApp->SetBoolean(DlgPlayers, E::HintsOn, c.hints);
    glApp->SetBoolean(DlgPlayers, E::CardsVisible, c.visible);
    // The click goes to a third element on purpose of the check: any values set on the two
    // switches beforehand are taken over into GameOptions by it.
    glApp->ClickEvent(DlgPlayers, E::ShowTrumpCount);
    EXPECT_EQ(ShowAllCards, c.all) << c.hints << c.visible;
    EXPECT_EQ(GameOptions.HintsOn, c.hints);
    EXPECT_EQ(GameOptions.CardsVisible, c.visible);
  }
}

// EnableRulePages works out the enabled elements from GameState and from the switches on the
// pages. It is called again after each change here, because the expectations are about the state
// it computes.
TEST_F(Events, RulePagesAreLockedDuringAGameButTheHintsStayChangeable) {
  namespace R = RulesElements;
  namespace P = PlayersElements;
  glApp->SetBoolean(DlgPlayers, P::HintsOn, true);
  glApp->SetBoolean(DlgRules, R::KontraRe, true);
  // The two switches are set differently, so each options button is seen to follow its own switch:
  // KontraOptions enabled, BockRamschOptions disabled.
  glApp->SetBoolean(DlgRules, R::BockRamsch, false);

  GameState = gsMenu;
  EnableRulePages();
  EXPECT_TRUE(glApp->isEnabled(DlgRules, R::Rounds36));
  EXPECT_TRUE(glApp->isEnabled(DlgRules, R::KontraOptions));
  EXPECT_FALSE(glApp->isEnabled(DlgRules, R::BockRamschOptions));
  // The elements on the Bock/Ramsch page itself stay enabled in the menu, even while the button on
  // the rules page is disabled.
  EXPECT_TRUE(glApp->isEnabled(DlgBockRamsch, BockRamschElements::OnPassed));

  GameState = gsTrickPlay;
  EnableRulePages();
  EXPECT_FALSE(glApp->isEnabled(DlgRules, R::Rounds36));
  EXPECT_FALSE(glApp->isEnabled(DlgBockRamsch, BockRamschElements::OnPassed));
  EXPECT_FALSE(glApp->isEnabled(DlgKontra, KontraElements::Kontra));
  // On the players page the lock is per element: the names are closed during a game, while
  // CardsVisible and Back stay usable.
  EXPECT_FALSE(glApp->isEnabled(DlgPlayers, P::Name1));
  EXPECT_TRUE(glApp->isEnabled(DlgPlayers, P::CardsVisible));
  EXPECT_TRUE(glApp->isEnabled(DlgPlayers, P::Back));

  // CardsVisible depends on HintsOn as well, so it is disabled with the hints off even though the
  // game state has not changed.
  glApp->SetBoolean(DlgPlayers, P::HintsOn, false);
  EnableRulePages();
  EXPECT_FALSE(glApp->isEnabled(DlgPlayers, P::CardsVisible));
}

// ResetBockRamschOptions does nothing while BockRamsch is on. When it is off, the round counts
// become 0 and the switches false, with RamschIfNoBid as the exception.
TEST_F(Events, BockRamschOffClearsEveryBockAndRamschOptionButRamschIfNoBid) {
  GameOptions.BockRamsch = true;
  GameOptions.BockRounds = 3;
  GameOptions.BockOn6060 = true;
  GameOptions.DurchmarschAllowed = true;
  ResetBockRamschOptions();
  EXPECT_EQ(GameOptions.BockRounds, 3);  // on: kept

  GameOptions.BockRamsch = false;
  GameOptions.RamschIfNoBid = true;
  GameOptions.RamschRounds = 2;
  // BockOn6060 and DurchmarschAllowed are still true from the first part, so together with these
  // four all six switches checked below start out set.
  GameOptions.PushJacksAllowed = GameOptions.JungfrauAllowed = true;
  GameOptions.BockAtSeriesEnd = GameOptions.RamschSkatToMostPoints = true;
  ResetBockRamschOptions();
  EXPECT_EQ(GameOptions.BockRounds, 0);
  EXPECT_EQ(GameOptions.RamschRounds, 0);
  // The OR is false only if every one of the six switches has been cleared.
  EXPECT_FALSE(GameOptions.BockOn6060 || GameOptions.DurchmarschAllowed ||
               GameOptions.PushJacksAllowed || GameOptions.JungfrauAllowed ||
               GameOptions.BockAtSeriesEnd || GameOptions.RamschSkatToMostPoints);
  EXPECT_TRUE(GameOptions.RamschIfNoBid);
}

// The hover sound belongs to entering an element, not to resting on it. Routing the pointer twice
// on one spot therefore counts once, while leaving and returning counts again.
TEST_F(Events, HoverSoundsOncePerElementAndOnlyOnAChoosersRightArrow) {
  GameState = gsMenu;
  DisplayOptions.SoundLevel = 3;
  glApp->CallDialog(DlgSettings);
  PointAt(DlgSettings, SettingsElements::Rules);
  RoutePointer();
  RoutePointer();  // staying on it plays nothing more
  EXPECT_EQ(Count("over"), 1);
  PointAt(DlgSettings, SettingsElements::Players);
  RoutePointer();
  EXPECT_EQ(Count("over"), 2);
  PutCursor(5, 5);  // off every element, then back onto the same one
  RoutePointer();
  PointAt(DlgSettings, SettingsElements::Players);
  RoutePointer();
  EXPECT_EQ(Count("over"), 3);

  sounds.clear();
  glApp->CallDialog(DlgPlayers);
  const int chooser = PlayersElements::Strength1;
  const TPLXElement& c = glApp->Element(DlgPlayers, chooser);
  // The children are counted from 1: the first is the left arrow, the second the right one.
  // Hovering the left is silent, so passing over a chooser gives one sound.
  const int left = c.Children[1], right = c.Children[2];
  glApp->OverEvent(DlgPlayers, left);
  EXPECT_EQ(Count("over"), 0);
  glApp->OverEvent(DlgPlayers, right);
  EXPECT_EQ(Count("over"), 1);

  // During a camera flight the menu is silent.
  sounds.clear();
  // A negative CameraPos is a flight under way, as in the test of the new game.
  CameraPos = -10;
  glApp->OutEvent(0, 0);
  glApp->OverEvent(DlgPlayers, PlayersElements::Back);
  EXPECT_EQ(Count("over"), 0);
}

// Hovering a game in the choice dialog sorts the real hand in Players[3] at once, before anything
// is clicked. The expected orders come from SortHand on copies, so the test pins which game type
// each element stands for.
TEST_F(Events, GameChoiceHoverPreviewsTheSortAndKeinSpielSortsAsGrand) {
  GameState = gsDeclaration;
  DealFixedHand();
  TCardList asGrand = Players[3];
  SortHand(asGrand, gtGrand);
  TCardList asKaro = Players[3];
  SortHand(asKaro, gtKaro);
  // If both sorts gave the same order at places 1, 9 and 10, the hover checks could pass without
  // telling Karo from Grand. The test stops here in that case.
  ASSERT_FALSE(asGrand.Cards[1] == asKaro.Cards[1] && asGrand.Cards[10] == asKaro.Cards[10] &&
               asGrand.Cards[9] == asKaro.Cards[9]);

  glApp->OverEvent(DlgGameChoice, GameChoiceElements::Karo);
  for (int i = 1; i <= 10; ++i) EXPECT_EQ(Players[3].Cards[i], asKaro.Cards[i]) << i;
  // The hand is still in Karo order when this hover comes, yet it has to match a copy sorted
  // straight from the deal. The result must not depend on the previous preview.
  glApp->OverEvent(DlgGameChoice, GameChoiceElements::KeinSpiel);
  for (int i = 1; i <= 10; ++i) EXPECT_EQ(Players[3].Cards[i], asGrand.Cards[i]) << i;
}

// An answer is the number of the clicked element, stored in QuestionAnswer. The label is no button
// and leaves AnswerPending in place, so a question still waiting would go on waiting.
TEST_F(Events, GameChoiceAnswersOnlyForItsButtons) {
  QuestionAnswer = AnswerPending;
  glApp->ClickEvent(DlgGameChoice, GameChoiceElements::Label);
  EXPECT_EQ(QuestionAnswer, AnswerPending);
  glApp->ClickEvent(DlgGameChoice, GameChoiceElements::Grand);
  EXPECT_EQ(QuestionAnswer, GameChoiceElements::Grand);
  // The announcements write into the same variable and replace the Grand from before, without a
  // reset in between.
  glApp->ClickEvent(DlgAnnounce, AnnounceElements::Schwarz);
  EXPECT_EQ(QuestionAnswer, AnnounceElements::Schwarz);
}

// In keyboard mode DownEvent does not stop on a slot whose card may not be chosen. It moves on
// until one may be and then sets HoveredCard and kcEIndex to it, so that the highlighted card and
// the focus agree.
TEST_F(Events, KeyboardWalkOverTheHandSlotsSkipsCardsThatMayNotBeChosen) {
  GameState = gsTrickPlay;
  Game.GameType = gtGrand;
  DealFixedHand();
  SortHand(Players[3], gtGrand);
  // A Karo is led: the human must follow suit.
  ClearCardList(CurrentTrick);
  AddCard(CurrentTrick, MakeCard(Wert7, FarbeKaro));
  // The led card is entered both in CurrentTrick and in TrickCards.
  TrickCards.Cards[1] = MakeCard(Wert7, FarbeKaro);
  AwaitingPick = true;
  glApp->Dialog(DlgHandSlots).Visible = true;
  glApp->active = DlgHandSlots;
  glApp->kcon = true;
  glApp->kcDIndex = DlgHandSlots;
  glApp->kcl = kbcTab;

  // The only Karo is the As: every focus walk ends on it.
  int asSlot = 0;
  for (int i = 1; i <= Players[3].Count; ++i)
    if (Players[3].Cards[i] == MakeCard(WertAs, FarbeKaro)) asSlot = i;
  // 0 would mean the As was not found, and 1 would put it on the starting slot, where nothing has
  // to be skipped.
  ASSERT_GT(asSlot, 1);
  glApp->kcEIndex = HandSlotElement(1);
  // Slot 1 holds a card that does not follow the Karo lead, so the walk leaves it and ends on the
  // As.
  glApp->DownEvent(DlgHandSlots, HandSlotElement(1));
  EXPECT_EQ(HoveredCard, asSlot);
  EXPECT_EQ(glApp->kcEIndex, HandSlotElement(asSlot));

  // Drücken with two cards in the skat: only the skat places may be chosen.
  GameState = gsDruecken;
  ClearCardList(CurrentTrick);
  Game.GameType = 0;
  Skat.Count = 2;
  // Starts in the middle of the hand. The hand's ten cards are passed over and the walk stops at
  // 13, a place of the skat.
  glApp->kcEIndex = HandSlotElement(3);
  glApp->DownEvent(DlgHandSlots, HandSlotElement(3));
  EXPECT_EQ(HoveredCard, 13);

  // No card may be chosen at all: the walk ends (bounded), nothing hovered.
  GameState = gsTrickPlay;
  Skat.Count = 0;
  // With the skat count at 0 and the hand empty, no place qualifies. HoveredCard still holds 13
  // from the step before, so the 0 expected below means it is actively cleared.
  ClearCardList(Players[3]);
  glApp->kcEIndex = HandSlotElement(1);
  glApp->DownEvent(DlgHandSlots, HandSlotElement(1));
  EXPECT_EQ(HoveredCard, 0);
}

TEST_F(Events, SortBarSortsTheOwnHand) {
  DealFixedHand();
  TCardList expected = Players[3];
  // The expected order is made by SortHand on a copy, so the test checks that the Null button
  // sorts for gtNull and not what that order looks like.
  SortHand(expected, gtNull);
  glApp->ClickEvent(DlgSortBar, SortBarElements::Null);
  for (int i = 1; i <= 10; ++i) EXPECT_EQ(Players[3].Cards[i], expected.Cards[i]) << i;
}

// AskQuestionBar does not return before the question is settled, so the clicks have to come from
// onFrame, which runs inside the wait. The order is: open the game menu, go back, then answer Yes.
TEST_F(Events, GameMenuHoldsTheWaitAndZurueckResumesIt) {
  GameState = gsBidding;
  glApp->SetEnabled(DlgCornerBar, CornerBarElements::GameMenu, true);
  TClicker clicker;
  clicker.targets = {{DlgCornerBar, CornerBarElements::GameMenu},
                     {DlgGameMenu, GameMenuElements::Back},
                     {DlgQuestionBar, QuestionBarElements::Yes}};
  bool menuSeen = false;
  int framesInMenu = 0;
  onFrame = [&] {
    if (GameMenuOpen) {
      menuSeen = true;
      // More than one frame with the menu open shows that the question is really held up, and that
      // the menu is not closed again in the frame that opened it.
      ++framesInMenu;
      EXPECT_TRUE(glApp->Dialog(DlgGameMenu).Visible);
    }
    clicker.Step();
  };
  // The true is the Yes clicked after the menu was closed, so the interrupted question could still
  // be answered.
  EXPECT_TRUE(AskQuestionBar("18 Reizen ?", true));
  EXPECT_TRUE(clicker.Done());
  EXPECT_TRUE(menuSeen);
  EXPECT_GT(framesInMenu, 1);
  EXPECT_FALSE(GameMenuOpen);
  EXPECT_FALSE(glApp->Dialog(DlgGameMenu).Visible);
  EXPECT_EQ(GameState, gsBidding);
}

// Aborting from the game menu ends the pending question with false, though neither Yes nor No was
// clicked, and leaves gsAbortGame for the run loop to act on.
TEST_F(Events, SpielAbbrechenEndsTheWaitAndTheRunLoopReturnsToTheMenu) {
  GameState = gsBidding;
  glApp->SetEnabled(DlgCornerBar, CornerBarElements::GameMenu, true);
  // Hidden first, so that finding it visible after the abort shows that the abort brought it up.
  glApp->HideDialog(DlgMainMenu);
  TClicker clicker;
  clicker.targets = {{DlgCornerBar, CornerBarElements::GameMenu},
                     {DlgGameMenu, GameMenuElements::Abort}};
  onFrame = [&] { clicker.Step(); };
  EXPECT_FALSE(AskQuestionBar("18 Reizen ?", true));
  EXPECT_TRUE(clicker.Done());
  EXPECT_EQ(GameState, gsAbortGame);
  EXPECT_FALSE(GameMenuOpen);
  EXPECT_FALSE(glApp->Dialog(DlgGameMenu).Visible);
  EXPECT_TRUE(glApp->Dialog(DlgMainMenu).Visible);
  EXPECT_EQ(glApp->lastactiveparent, DlgMainMenu);

  // The run loop takes no further game step and goes back to the menu;
  // "Ende" there ends the program.
  int steps = 0;
  // Counts bids asked for by the game. It has to stay 0, since the loop must leave the aborted
  // game before it takes another step.
  Hooks.AskBid = [&](int, int, bool) { ++steps; return false; };
  // Replaces the clicker. The close query is run only once the loop has reached gsMenu, so ending
  // in gsLoopEnd also proves the way back to the menu.
  onFrame = [&] {
    if (GameState == gsMenu) glApp->RunCloseQuery();
  };
  RunMainLoop();
  EXPECT_EQ(steps, 0);
  EXPECT_GT(menuFrames, 0);
  EXPECT_EQ(GameState, gsLoopEnd);
}

// Herz is led and the human has only Pik and Karo, so every card is allowed. The choice must be
// offered and the picked card returned, even though the list of led-suit cards is empty in this
// case.
TEST_F(Events, AHumanVoidInTheLedSuitMayPlayAnyCard) {
  InstallProgramHooks();
  GameState = gsTrickPlay;
  // In a Null game the strategy keeps only the cards of the led suit.
  Game.GameType = gtNull;
  GameRecord.GameType = gtNull;
  Game.Declarer = 1;
  for (int s = 1; s <= 3; ++s) ClearCardList(Players[s]);
  // Herz is led and followed; the human holds no Herz.
  SetSortKeys(gtNull);
  // The order of adding matters: Pik 7, 8, 9 and then the Karo Dame make the Pik 8 card 2, the one
  // picked below.
  for (int w : {Wert7, Wert8, Wert9}) AddCard(Players[3], MakeCard(w, FarbePik));
  AddCard(Players[3], MakeCard(WertDame, FarbeKaro));
  AddCard(Players[1], MakeCard(WertKoenig, FarbeKaro));
  AddCard(Players[2], MakeCard(WertAs, FarbeKaro));
  ClearCardList(CurrentTrick);
  ClearCardList(TrickCards);
  TrickCards.Count = 3;
  // All three places are emptied before the two played cards are entered. Place 3 stays empty, as
  // the human has yet to play.
  for (int s = 1; s <= 3; ++s) TrickCards.Cards[s] = TCard{};
  TrickCards.Cards[1] = MakeCard(Wert10, FarbeHerz);
  TrickCards.Cards[2] = MakeCard(WertAs, FarbeHerz);
  AddCard(CurrentTrick, TrickCards.Cards[1]);
  AddCard(CurrentTrick, TrickCards.Cards[2]);
  Players[3].SeatNo = 3;
  Players[3].Kind = skHuman;
  int frames = 0;
  // ChooseCard waits by drawing frames, so this hook acts as the player and picks card 2 in the
  // second frame. After 50 frames it requests a quit, so a pick that is never accepted ends in a
  // failed check and not in an endless wait.
  ShellCalls.DrawFrame = [&] {
    if (++frames == 2) PickedCard = 2;
    if (frames > 50) GameState = gsQuitRequested;
  };
  const TCard played = hook::ChooseCard(Players[3], 0, false);
  EXPECT_EQ(played, MakeCard(Wert8, FarbePik));
  // Well below the limit of 50, so the wait ended through the pick and not through the quit.
  EXPECT_LT(frames, 10);
  EXPECT_FALSE(AwaitingPick);
}

// The button is offered when window size, full screen, texture detail or filter differs from what
// is in use. Geometry detail does not count, but it does select the card body.
TEST_F(Events, JetztAendernIsOfferedExactlyWhenTheDisplayWouldChange) {
  namespace G = GraphicsSoundElements;
  DisplayOptions.WindowSize = 4;
  DisplayOptions.FullScreen = false;
  DisplayOptions.TextureDetail = 2;
  DisplayOptions.Filter = 2;
  int bodyKind = 0;
  EventCalls.SetCardBodyKind = [&](int k) { bodyKind = k; };
  // Texture detail and filter are compared with what is loaded, here 2 and 2, and not with the
  // last setting made.
  EventCalls.LoadedTextureDetail = [] { return 2; };
  EventCalls.LoadedFilter = [] { return 2; };
  struct Case { const char* what; int size; bool full; int detail, filter, geom; int clicked;
                bool offered; int body; };
  // In the row "another filter" the filter is 1 against the loaded 2, so the button is offered and
  // TextureSettingsChanged is set. Its geometry 1 also gives body 4, while geometry 3 gives body
  // 1. The last row changes the geometry alone: body 4, nothing offered.
  for (Case c : {Case{"as loaded", 4, false, 2, 2, 3, G::Window, false, 1},
                 {"another window size", 5, false, 2, 2, 3, G::WindowSizes, true, 1},
                 {"to full screen", 4, true, 2, 2, 3, G::FullScreen, true, 1},
                 {"another texture detail", 4, false, 3, 2, 3, G::TextureDetail + 2, true, 1},
                 {"another filter", 4, false, 2, 1, 1, G::Filter, true, 4},
                 {"lowest geometry only", 4, false, 2, 2, 1, G::GeomDetail + 1, false, 4}}) {
    glApp->SetSelIndex(DlgGraphicsSound, G::WindowSizes, c.size);
    glApp->SetBoolean(DlgGraphicsSound, G::Window, !c.full);
    glApp->SetBoolean(DlgGraphicsSound, G::FullScreen, c.full);
    glApp->SetTopIndex(DlgGraphicsSound, G::TextureDetail, c.detail);
    glApp->SetTopIndex(DlgGraphicsSound, G::Filter, c.filter);
    glApp->SetTopIndex(DlgGraphicsSound, G::GeomDetail, c.geom);
    // A single click takes over the whole page, which is why one clicked element per row is enough
    // for all the values set above.
    glApp->ClickEvent(DlgGraphicsSound, c.clicked);
    EXPECT_EQ(glApp->isEnabled(DlgGraphicsSound, G::ApplyNow), c.offered) << c.what;
    EXPECT_EQ(TextureSettingsChanged, c.detail != 2 || c.filter != 2) << c.what;
    EXPECT_EQ(DisplayOptions.GeomDetail, c.geom) << c.what;
    EXPECT_EQ(bodyKind, c.body) << c.what;
  }

  // "Jetzt ändern" applies and switches; it is then offered no more.
  int windows = 0;
  ShellCalls.EnterWindowMode = [&] { ++windows; };
  // The last row of the table left the button disabled, so it is enabled again for this click.
  glApp->SetEnabled(DlgGraphicsSound, G::ApplyNow, true);
  glApp->ClickEvent(DlgGraphicsSound, G::ApplyNow);
  EXPECT_EQ(windows, 1);
  EXPECT_FALSE(glApp->isEnabled(DlgGraphicsSound, G::ApplyNow));
}

TEST_F(Events, MusicChooserPicksTheTrackAtOnce) {
  std::vector<std::pair<bool, int>> picks;
  // Records each request with its arguments, so both the number of calls and their values can be
  // checked.
  ShellCalls.SelectMusic = [&](bool force, int kind) { picks.push_back({force, kind}); };
  glApp->SetTopIndex(DlgGraphicsSound, GraphicsSoundElements::Music, 3);
  // The chooser already shows 3. The click stores that value in DisplayOptions and asks for a
  // track once, forced and with kind 0.
  glApp->ClickEvent(DlgGraphicsSound, GraphicsSoundElements::Music + 2);
  EXPECT_EQ(DisplayOptions.Music, 3);
  ASSERT_EQ(picks.size(), 1u);
  EXPECT_EQ(picks[0], std::make_pair(true, 0));
}

// Choosers on the display page only call FollowDisplayChoosers. The costly reloads wait until the
// page is left, and then run just for the part whose choice has changed.
TEST_F(Events, DisplayPageReloadsOnlyWhatChangedWhenLeft) {
  int loadingShown = 0, faces = 0, tables = 0, follows = 0;
  // The hooks capture these by reference, so the test can change the answers between two visits to
  // the page.
  bool deckChanged = true, tableChanged = false;
  EventCalls.RefreshDisplay = [&] {
    // Counts only refreshes made while the loading dialog is visible, which shows that it is on
    // the screen before the reload and hidden afterwards.
    if (glApp->Dialog(DlgLoading).Visible) ++loadingShown;
  };
  EventCalls.FollowDisplayChoosers = [&] { ++follows; };
  EventCalls.DeckChoiceChanged = [&] { return deckChanged; };
  EventCalls.TableChoiceChanged = [&] { return tableChanged; };
  EventCalls.ReloadCardFaces = [&] { ++faces; };
  EventCalls.ReloadTableTexture = [&] { ++tables; };

  glApp->CallDialog(DlgDisplay);
  glApp->ClickEvent(DlgDisplay, DisplayElements::DeckPicture + 2);  // a chooser: no reload yet
  EXPECT_EQ(follows, 1);
  EXPECT_EQ(faces, 0);
  glApp->ClickEvent(DlgDisplay, PageBack);
  EXPECT_EQ(loadingShown, 1);
  EXPECT_EQ(faces, 1);
  EXPECT_EQ(tables, 0);
  EXPECT_FALSE(glApp->Dialog(DlgLoading).Visible);
  EXPECT_FALSE(glApp->Dialog(DlgDisplay).Visible);

  deckChanged = false;
  // A second visit with nothing changed: both counts stay at 1, so neither the loading dialog nor
  // the card faces are brought up again.
  glApp->CallDialog(DlgDisplay);
  glApp->ClickEvent(DlgDisplay, PageBack);
  EXPECT_EQ(loadingShown, 1);
  EXPECT_EQ(faces, 1);
}

TEST_F(Events, SaveListRowGoesIntoTheNameField) {
  namespace S = SaveLoadElements;
  glApp->SetCaption(DlgSaveLoad, S::Files, "Runde vom Sonntag");
  // The click copies the list's caption into the name field; saving waits for Ok, which calls
  // ConfirmSaveDialog once.
  glApp->ClickEvent(DlgSaveLoad, S::Files);
  EXPECT_EQ(glApp->ReadCaption(DlgSaveLoad, S::NameEdit), "Runde vom Sonntag");
  int confirmed = 0;
  EventCalls.ConfirmSaveDialog = [&] { ++confirmed; };
  glApp->ClickEvent(DlgSaveLoad, S::Ok);
  EXPECT_EQ(confirmed, 1);
}

TEST_F(Events, SelfPlayGoesOnAfterEverySheetEvenWithoutAForm) {
  StatisticsMode = true;
  GameOptions.GameCount = 1;
  ScoreList.RowCount = 5;  // past the series' end: self-play keeps dealing
  DealerSeat = 3;
  GameState = gsScoreSheet;
  TglApp* form = glApp;
  // Self-play can run without a form, so ScoreSheetContinue must get through without using glApp.
  // The pointer is put back right after the call.
  glApp = nullptr;
  hook::ScoreSheetContinue();
  glApp = form;
  StatisticsMode = false;
  // The deal passes from seat 3 round to seat 1.
  EXPECT_EQ(DealerSeat, 1);
  EXPECT_EQ(GameState, gsGameStart);
  EXPECT_EQ(Players[3].Count, 10);
}
