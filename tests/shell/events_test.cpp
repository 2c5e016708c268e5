// The element events and the form's mouse: what a click, a press, a hover
// and a leave do on the game's dialogs, driven through the pointer mapping.
#include "events_fixture.h"

#include "engine/unitgame.h"

namespace {

class Events : public EventsTest {};

void DealFixedHand() {
  ClearCardList(Players[3]);
  for (int w = 1; w <= 8; ++w) AddCard(Players[3], MakeCard(w, FarbeHerz));
  AddCard(Players[3], MakeCard(WertBube, FarbeKreuz));
  AddCard(Players[3], MakeCard(WertAs, FarbeKaro));
}

}  // namespace

TEST_F(Events, PressTakesTheHoveredCardButNeverOnTheBars) {
  GameState = gsTrickPlay;
  AwaitingPick = true;
  glApp->ShowDialog(DlgSortBar);
  glApp->Dialog(DlgHandSlots).Visible = true;

  // Over the sort bar: the press ends keyboard mode and takes no card.
  PointAt(DlgSortBar, SortBarElements::Kreuz);
  RoutePointer();
  ASSERT_TRUE(Hovered(DlgSortBar, SortBarElements::Kreuz));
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
  HoveredCard = 0;
  glApp->FormMouseDown(mbLeft, 0, PointerX, PointerY);
  EXPECT_EQ(PickedCard, 0);
  EXPECT_EQ(Count("up"), 0);

  // A hovered card is taken with the "up" sound.
  HoveredCard = 7;
  glApp->FormMouseDown(mbLeft, 0, PointerX, PointerY);
  EXPECT_EQ(PickedCard, 7);
  EXPECT_EQ(Count("up"), 1);

  // No card choice awaited: the press takes nothing.
  PickedCard = 0;
  AwaitingPick = false;
  glApp->FormMouseDown(mbLeft, 0, PointerX, PointerY);
  EXPECT_EQ(PickedCard, 0);
}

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
  GameOptions.BockRounds = 3;
  GameOptions.RamschIfNoBid = true;
  int entered = 0;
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
  EXPECT_EQ(Players[3].Count, 10);
  EXPECT_EQ(Skat.Count, 2);
  EXPECT_EQ(GameOptions.BockRounds, 0);  // Bock/Ramsch off clears its options
  EXPECT_TRUE(GameOptions.RamschIfNoBid);
  EXPECT_TRUE(std::filesystem::exists(dir_ / "data/options.dat"));

  // Outside the menu "Neues Spiel" does nothing.
  GameState = gsBidding;
  glApp->ClickEvent(DlgMainMenu, MainMenuElements::NewGame);
  EXPECT_EQ(entered, 1);
  EXPECT_EQ(GameState, gsBidding);
}

TEST_F(Events, MenuItemsOpenTheirPagesAndZurueckGoesBack) {
  GameState = gsMenu;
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

  Click(DlgMainMenu, MainMenuElements::End + s);
  EXPECT_EQ(GameState, gsQuitRequested);
}

TEST_F(Events, PlayersPageShowsAllCardsOnlyWithTheHintsOn) {
  namespace E = PlayersElements;
  struct Case { bool hints, visible, all; };
  for (Case c : {Case{false, true, false}, {true, true, true}, {true, false, false}}) {
    glApp->SetBoolean(DlgPlayers, E::HintsOn, c.hints);
    glApp->SetBoolean(DlgPlayers, E::CardsVisible, c.visible);
    glApp->ClickEvent(DlgPlayers, E::ShowTrumpCount);
    EXPECT_EQ(ShowAllCards, c.all) << c.hints << c.visible;
    EXPECT_EQ(GameOptions.HintsOn, c.hints);
    EXPECT_EQ(GameOptions.CardsVisible, c.visible);
  }
}

TEST_F(Events, RulePagesAreLockedDuringAGameButTheHintsStayChangeable) {
  namespace R = RulesElements;
  namespace P = PlayersElements;
  glApp->SetBoolean(DlgPlayers, P::HintsOn, true);
  glApp->SetBoolean(DlgRules, R::KontraRe, true);
  glApp->SetBoolean(DlgRules, R::BockRamsch, false);

  GameState = gsMenu;
  EnableRulePages();
  EXPECT_TRUE(glApp->isEnabled(DlgRules, R::Rounds36));
  EXPECT_TRUE(glApp->isEnabled(DlgRules, R::KontraOptions));
  EXPECT_FALSE(glApp->isEnabled(DlgRules, R::BockRamschOptions));
  EXPECT_TRUE(glApp->isEnabled(DlgBockRamsch, BockRamschElements::OnPassed));

  GameState = gsTrickPlay;
  EnableRulePages();
  EXPECT_FALSE(glApp->isEnabled(DlgRules, R::Rounds36));
  EXPECT_FALSE(glApp->isEnabled(DlgBockRamsch, BockRamschElements::OnPassed));
  EXPECT_FALSE(glApp->isEnabled(DlgKontra, KontraElements::Kontra));
  EXPECT_FALSE(glApp->isEnabled(DlgPlayers, P::Name1));
  EXPECT_TRUE(glApp->isEnabled(DlgPlayers, P::CardsVisible));
  EXPECT_TRUE(glApp->isEnabled(DlgPlayers, P::Back));

  glApp->SetBoolean(DlgPlayers, P::HintsOn, false);
  EnableRulePages();
  EXPECT_FALSE(glApp->isEnabled(DlgPlayers, P::CardsVisible));
}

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
  GameOptions.PushJacksAllowed = GameOptions.JungfrauAllowed = true;
  GameOptions.BockAtSeriesEnd = GameOptions.RamschSkatToMostPoints = true;
  ResetBockRamschOptions();
  EXPECT_EQ(GameOptions.BockRounds, 0);
  EXPECT_EQ(GameOptions.RamschRounds, 0);
  EXPECT_FALSE(GameOptions.BockOn6060 || GameOptions.DurchmarschAllowed ||
               GameOptions.PushJacksAllowed || GameOptions.JungfrauAllowed ||
               GameOptions.BockAtSeriesEnd || GameOptions.RamschSkatToMostPoints);
  EXPECT_TRUE(GameOptions.RamschIfNoBid);
}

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
  const int left = c.Children[1], right = c.Children[2];
  glApp->OverEvent(DlgPlayers, left);
  EXPECT_EQ(Count("over"), 0);
  glApp->OverEvent(DlgPlayers, right);
  EXPECT_EQ(Count("over"), 1);

  // During a camera flight the menu is silent.
  sounds.clear();
  CameraPos = -10;
  glApp->OutEvent(0, 0);
  glApp->OverEvent(DlgPlayers, PlayersElements::Back);
  EXPECT_EQ(Count("over"), 0);
}

TEST_F(Events, GameChoiceHoverPreviewsTheSortAndKeinSpielSortsAsGrand) {
  GameState = gsDeclaration;
  DealFixedHand();
  TCardList asGrand = Players[3];
  SortHand(asGrand, gtGrand);
  TCardList asKaro = Players[3];
  SortHand(asKaro, gtKaro);
  ASSERT_FALSE(asGrand.Cards[1] == asKaro.Cards[1] && asGrand.Cards[10] == asKaro.Cards[10] &&
               asGrand.Cards[9] == asKaro.Cards[9]);

  glApp->OverEvent(DlgGameChoice, GameChoiceElements::Karo);
  for (int i = 1; i <= 10; ++i) EXPECT_EQ(Players[3].Cards[i], asKaro.Cards[i]) << i;
  glApp->OverEvent(DlgGameChoice, GameChoiceElements::KeinSpiel);
  for (int i = 1; i <= 10; ++i) EXPECT_EQ(Players[3].Cards[i], asGrand.Cards[i]) << i;
}

TEST_F(Events, GameChoiceAnswersOnlyForItsButtons) {
  QuestionAnswer = AnswerPending;
  glApp->ClickEvent(DlgGameChoice, GameChoiceElements::Label);
  EXPECT_EQ(QuestionAnswer, AnswerPending);
  glApp->ClickEvent(DlgGameChoice, GameChoiceElements::Grand);
  EXPECT_EQ(QuestionAnswer, GameChoiceElements::Grand);
  glApp->ClickEvent(DlgAnnounce, AnnounceElements::Schwarz);
  EXPECT_EQ(QuestionAnswer, AnnounceElements::Schwarz);
}

TEST_F(Events, KeyboardWalkOverTheHandSlotsSkipsCardsThatMayNotBeChosen) {
  GameState = gsTrickPlay;
  Game.GameType = gtGrand;
  DealFixedHand();
  SortHand(Players[3], gtGrand);
  // A Karo is led: the human must follow suit.
  ClearCardList(CurrentTrick);
  AddCard(CurrentTrick, MakeCard(Wert7, FarbeKaro));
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
  ASSERT_GT(asSlot, 1);
  glApp->kcEIndex = HandSlotElement(1);
  glApp->DownEvent(DlgHandSlots, HandSlotElement(1));
  EXPECT_EQ(HoveredCard, asSlot);
  EXPECT_EQ(glApp->kcEIndex, HandSlotElement(asSlot));

  // Drücken with two cards in the skat: only the skat places may be chosen.
  GameState = gsDruecken;
  ClearCardList(CurrentTrick);
  Game.GameType = 0;
  Skat.Count = 2;
  glApp->kcEIndex = HandSlotElement(3);
  glApp->DownEvent(DlgHandSlots, HandSlotElement(3));
  EXPECT_EQ(HoveredCard, 13);

  // No card may be chosen at all: the walk ends (bounded), nothing hovered.
  GameState = gsTrickPlay;
  Skat.Count = 0;
  ClearCardList(Players[3]);
  glApp->kcEIndex = HandSlotElement(1);
  glApp->DownEvent(DlgHandSlots, HandSlotElement(1));
  EXPECT_EQ(HoveredCard, 0);
}

TEST_F(Events, SortBarSortsTheOwnHand) {
  DealFixedHand();
  TCardList expected = Players[3];
  SortHand(expected, gtNull);
  glApp->ClickEvent(DlgSortBar, SortBarElements::Null);
  for (int i = 1; i <= 10; ++i) EXPECT_EQ(Players[3].Cards[i], expected.Cards[i]) << i;
}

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
      ++framesInMenu;
      EXPECT_TRUE(glApp->Dialog(DlgGameMenu).Visible);
    }
    clicker.Step();
  };
  EXPECT_TRUE(AskQuestionBar("18 Reizen ?", true));
  EXPECT_TRUE(clicker.Done());
  EXPECT_TRUE(menuSeen);
  EXPECT_GT(framesInMenu, 1);
  EXPECT_FALSE(GameMenuOpen);
  EXPECT_FALSE(glApp->Dialog(DlgGameMenu).Visible);
  EXPECT_EQ(GameState, gsBidding);
}

TEST_F(Events, SpielAbbrechenEndsTheWaitAndTheRunLoopReturnsToTheMenu) {
  GameState = gsBidding;
  glApp->SetEnabled(DlgCornerBar, CornerBarElements::GameMenu, true);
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
  Hooks.AskBid = [&](int, int, bool) { ++steps; return false; };
  onFrame = [&] {
    if (GameState == gsMenu) glApp->RunCloseQuery();
  };
  RunMainLoop();
  EXPECT_EQ(steps, 0);
  EXPECT_GT(menuFrames, 0);
  EXPECT_EQ(GameState, gsLoopEnd);
}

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
  for (int w : {Wert7, Wert8, Wert9}) AddCard(Players[3], MakeCard(w, FarbePik));
  AddCard(Players[3], MakeCard(WertDame, FarbeKaro));
  AddCard(Players[1], MakeCard(WertKoenig, FarbeKaro));
  AddCard(Players[2], MakeCard(WertAs, FarbeKaro));
  ClearCardList(CurrentTrick);
  ClearCardList(TrickCards);
  TrickCards.Count = 3;
  for (int s = 1; s <= 3; ++s) TrickCards.Cards[s] = TCard{};
  TrickCards.Cards[1] = MakeCard(Wert10, FarbeHerz);
  TrickCards.Cards[2] = MakeCard(WertAs, FarbeHerz);
  AddCard(CurrentTrick, TrickCards.Cards[1]);
  AddCard(CurrentTrick, TrickCards.Cards[2]);
  Players[3].SeatNo = 3;
  Players[3].Kind = skHuman;
  int frames = 0;
  ShellCalls.DrawFrame = [&] {
    if (++frames == 2) PickedCard = 2;
    if (frames > 50) GameState = gsQuitRequested;
  };
  const TCard played = hook::ChooseCard(Players[3], 0, false);
  EXPECT_EQ(played, MakeCard(Wert8, FarbePik));
  EXPECT_LT(frames, 10);
  EXPECT_FALSE(AwaitingPick);
}
