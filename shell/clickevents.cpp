// The toolkit's element events on the main form: every click, press, hover
// and leave on the game's dialogs, dialog by dialog.
#include "shell/clickevents.h"

#include <SDL.h>

#include "platform/process.h"
#include "shell/Unit1.h"
#include "shell/highscores.h"
#include "shell/options.h"
#include "shell/settingspages.h"
#include "view/glunit.h"

// Turns the toolkit's element events and the form's mouse events into game actions. A click passes
// through three chains in a fixed order, each picking its branch by dialog and element number.
// Handlers seldom return a result: they leave it in shared state such as QuestionAnswer,
// PickedCard, HoveredCard or GameMenuOpen, which the code waiting for the user reads. Work done
// elsewhere is reached through EventCalls and ShellCalls, and an empty slot is skipped or answered
// by a fallback. The end of a deal and the way back to the main menu are handled here too, and
// both can run without a form.
TEventCalls EventCalls;
bool TextureSettingsChanged = false;
int TextureDetailChoice = 0;
int FilterChoice = 0;
bool HoverSoundArmed = false;
int LastOverElement = 0;
bool SaveDialogLoads = false;

// Assigning a fresh value empties every slot at once, so whatever is still needed has to be
// installed again afterwards.
void ResetEventCalls() { EventCalls = TEventCalls{}; }

namespace {
// Serves the slots without argument or result. Calling an empty std::function throws, so slots
// with parameters or an answer are tested where they are used.
void Call(const std::function<void()>& f) {
  if (f) f();
}

// An installed GameRunning decides alone; the game state and a pending stop count only when that
// slot is empty.
bool TableGameRunning() {
  if (EventCalls.GameRunning) return EventCalls.GameRunning();
  return GameState != gsMenu && !StopRequested();
}

// An interface sound for an element: none for an element that is hidden.
void UiSound(const std::string& name, int d, int e) {
  // The pair 0, 0 means "no element" and skips the visibility test, as FormMouseDown uses it. The
  // range checks come before Element(), so a number outside the dialog's elements is never looked
  // up; such a sound is played.
  if (!ShellCalls.PlayUiSound) return;
  if (d + e != 0 && glApp && d >= 1 && d <= glApp->diags.Count &&
      e >= 1 && e <= glApp->Dialog(d).ElementCount && !glApp->Element(d, e).Visible)
    return;
  ShellCalls.PlayUiSound(name);
}

bool IsIn(int e, int first, int last) { return e >= first && e <= last; }

// Answers 0 when the read leaves v untouched. The form is used unchecked, so this and SelectedRow
// may be called only while glApp is set.
int SelectedString(int d, int e) {
  int v = 0;
  glApp->ReadTopIndex(d, e, v);
  return v;
}

int SelectedRow(int d, int e) {
  int v = 0;
  glApp->ReadSelIndex(d, e, v);
  return v;
}

// The game type the hand is sorted for by a sort button or a game button.
int SortTypeOfButton(int k) {
  // Buttons count from 1 and the table from 0: button 1 gives gtKreuz, button 6 gtGrand. Anything
  // else, say 7, gives 0, which SortOwnHand ignores.
  static const int kTypes[6] = {gtKreuz, gtPik, gtHerz, gtKaro, gtNull, gtGrand};
  return k >= 1 && k <= 6 ? kTypes[k - 1] : 0;
}

// The own hand is seat 3. Sorting can move cards to other slots, so a slot number taken before it
// may stand for a different card afterwards.
void SortOwnHand(int gameType) {
  if (gameType == 0) return;
  SortHand(Players[3], gameType);
}

void OpenWebPage(const std::string& address) {
  if (EventCalls.OpenWebPage)
    EventCalls.OpenWebPage(address);
  else
    ShellOpen(address);
}

// The topic reaches only an installed OpenHelp; the fallback opens the help file as a whole.
void OpenHelp(const std::string& topic) {
  if (EventCalls.OpenHelp)
    EventCalls.OpenHelp(topic);
  else
    ShellOpen(ProgramDir + "/" + Application::HelpFile());
}

// The help file and the web pages open outside the game: in full screen the
// program ends first, as it cannot give up the display otherwise.
void CloseFirstInFullScreen(TglApp& app) {
  if (DisplayOptions.FullScreen) app.RunCloseQuery();
}

// The refresh has to stand between showing and hiding, since without a frame drawn there the box
// would never be seen. Callers start the slow loading only after this returns.
void FlashLoadingBox(TglApp& app) {
  app.ShowDialog(DlgLoading);
  Call(EventCalls.RefreshDisplay);
  app.HideDialog(DlgLoading);
}

// --- step 3: the players page --------------------------------------------------
void ReadPlayersPage(TglApp& app) {
  namespace E = PlayersElements;
  // The whole page is read on each click, whichever element was hit, so no box needs a branch of
  // its own. HintsOn must be stored before ShowAllCards is worked out from it below.
  GameOptions.ShowTrumpCount = app.isChecked(DlgPlayers, E::ShowTrumpCount);
  GameOptions.CardsVisible = app.isChecked(DlgPlayers, E::CardsVisible);
  GameOptions.SuggestCard = app.isChecked(DlgPlayers, E::SuggestCard);
  GameOptions.SuggestGame = app.isChecked(DlgPlayers, E::SuggestGame);
  GameOptions.HintsOn = app.isChecked(DlgPlayers, E::HintsOn);
  // Every hand is shown only while the hints are on: with the hints off the
  // box keeps its tick but shows nothing.
  ShowAllCards = GameOptions.HintsOn && GameOptions.CardsVisible;
  hook::UpdateSeatInfoBoxes();
}

// --- step 4 ------------------------------------------------------------------
void MainMenuClick(TglApp& app, int e) {
  namespace E = MainMenuElements;
  // The entries after the network one are numbered from this shift: with a shift of 1 the load
  // entry, s + 3, is element 4.
  const int s = MainMenuShift;
  if (e == E::NewGame) {
    // A series starts only from the menu state; a click arriving in any other state is dropped.
    if (GameState != gsMenu) return;
    ApplySettings(false);
    // Written before the reset below, so what is stored still holds the Bock and Ramsch choices
    // that the reset clears for the coming series.
    WriteOptions();
    ResetBockRamschOptions();
    SessionKind = SessionLocal;
    Call(EventCalls.EnterTable);
    // The flight may have been ended by a quit: no series then.
    if (StopRequested()) return;
    NewSeries();
    Game.EvaluateHands();
  } else if (NetworkGameEnabled && e == E::Network) {
    ApplySettings(true);
    WriteOptions();
    Call(EventCalls.SetDefaultNetNames);
    Call(EventCalls.OpenNetworkLobby);
    app.CallDialog(DlgNetDriver);
  } else if (e == s + 3) {
    // One dialog serves loading and saving, so the direction must be set before OpenSaveDialog
    // prepares it. GameMenuClick sets it to false for saving.
    SaveDialogLoads = true;
    Call(EventCalls.OpenSaveDialog);
    app.CallDialog(DlgSaveLoad);
  } else if (e == s + 4) {
    ShowHighscores();
    app.CallDialog(DlgHighscore);
  } else if (e == s + 5) {
    app.CallDialog(DlgSettings);
  } else if (e == s + 6) {
    app.CallDialog(DlgHelpInfo);
  } else if (e == s + 7) {
    app.RunCloseQuery();
  }
}

void FirstChain(TglApp& app, int d, int e) {
  if (d == DlgMainMenu) {
    // The main menu answers only at camera position 0; clicks at any other position have no
    // effect.
    if (CameraPos == 0) MainMenuClick(app, e);
  } else if (d == DlgTutorialBar) {
    namespace E = TutorialBarElements;
    if (e == E::Previous) QuestionAnswer = AnswerNo;
    else if (e == E::Next) QuestionAnswer = AnswerYes;
    // Through SetGameState: a quit that came in first must stay.
    else if (e == E::Close) SetGameState(gsAbortGame);
  } else if (d == DlgGraphicsSound &&
             IsIn(e, GraphicsSoundElements::Music, GraphicsSoundElements::Music + 3)) {
    // The chooser and the three elements numbered after it are treated alike: whichever was hit,
    // the choice is read anew and a track is selected at once, without waiting for "apply".
    DisplayOptions.Music = SelectedString(DlgGraphicsSound, GraphicsSoundElements::Music);
    if (ShellCalls.SelectMusic) ShellCalls.SelectMusic(true, 0);
  }
}

// --- step 5 ------------------------------------------------------------------
void DisplayChangeTest(TglApp& app) {
  namespace E = GraphicsSoundElements;
  // The geometry detail takes effect at once, while window size, screen mode, texture detail and
  // filter are only compared here and wait for ApplyNow or a later ApplySettings.
  DisplayOptions.GeomDetail = SelectedString(DlgGraphicsSound, E::GeomDetail);
  // Detail row 1 selects card body 4; every other row selects body 1.
  if (EventCalls.SetCardBodyKind) EventCalls.SetCardBodyKind(DisplayOptions.GeomDetail == 1 ? 4 : 1);
  const int sizeRow = SelectedRow(DlgGraphicsSound, E::WindowSizes);
  const int modeRow = SelectedRow(DlgGraphicsSound, E::FullScreenModes);
  TextureDetailChoice = SelectedString(DlgGraphicsSound, E::TextureDetail);
  FilterChoice = SelectedString(DlgGraphicsSound, E::Filter);
  // The comparison is with what the textures were really loaded with, if the view can tell;
  // otherwise the stored settings stand in for it.
  const int loadedDetail =
      EventCalls.LoadedTextureDetail ? EventCalls.LoadedTextureDetail() : DisplayOptions.TextureDetail;
  const int loadedFilter = EventCalls.LoadedFilter ? EventCalls.LoadedFilter() : DisplayOptions.Filter;
  // Both must match for "unchanged": detail 2 and filter 1 against loaded 2 and 0 gives true.
  TextureSettingsChanged = !(TextureDetailChoice == loadedDetail && FilterChoice == loadedFilter);
  const bool window = app.isChecked(DlgGraphicsSound, E::Window);
  const bool full = app.isChecked(DlgGraphicsSound, E::FullScreen);
  // A different row counts only for the mode that is ticked. Size row 3 against a stored 2 is a
  // change with Window ticked, but by itself none with Window unticked. Switching between window
  // and full screen always counts.
  const bool changed = (sizeRow != DisplayOptions.WindowSize && window) ||
                       (modeRow != DisplayOptions.FullScreenMode && full) ||
                       full != DisplayOptions.FullScreen || TextureSettingsChanged;
  app.SetEnabled(DlgGraphicsSound, E::ApplyNow, changed);
}

void ApplyDisplayNow(TglApp& app) {
  // Must come first: the branch below reads DisplayOptions.FullScreen, which DisplayChangeTest
  // only compares and does not store.
  ApplySettings(false);
  WriteOptions();
  app.SetEnabled(DlgGraphicsSound, GraphicsSoundElements::ApplyNow, false);
  if (DisplayOptions.FullScreen)
    Call(ShellCalls.EnterFullScreen);
  else
    Call(ShellCalls.EnterWindowMode);
}

// Runs after FirstChain on the same click. The dialogs form one else-if chain, so at most one
// dialog's branch acts here.
void SecondChain(TglApp& app, int d, int e) {
  if (d == DlgTutorialMenu) {
    namespace E = TutorialMenuElements;
    // Chapter buttons are counted from FirstChapter: that button gives chapter 1, the one after it
    // chapter 2.
    if (e == E::Back) app.HideDialog(d);
    else if (IsIn(e, E::FirstChapter, E::LastChapter) && EventCalls.PlayTutorialChapter)
      EventCalls.PlayTutorialChapter(e - E::FirstChapter + 1, true);
  } else if (d == DlgHelpInfo) {
    namespace E = HelpInfoElements;
    if (e == E::Back) {
      app.HideDialog(d);
    } else if (e == E::Tutorial) {
      app.CallDialog(DlgTutorialMenu);
    } else if (e == E::Help) {
      CloseFirstInFullScreen(app);
      OpenHelp("hi");
    } else if (e == E::SkatRules) {
      CloseFirstInFullScreen(app);
      OpenWebPage(RulesPageAddress);
    } else if (e == E::Credits) {
      app.CallDialog(DlgCredits);
    }
  } else if (d == DlgCredits) {
    if (e == CreditsElements::Back) {
      app.HideDialog(d);
    } else if (e == CreditsLogo1 || e == CreditsLogo2) {
      CloseFirstInFullScreen(app);
      OpenWebPage(e == CreditsLogo1 ? PublisherPageAddress : MakerPageAddress);
    }
  } else if (d == DlgNetPlayers) {
    if (e == NetPlayersElements::Back) {
      Call(EventCalls.LeaveNetSession);
      // Cleared here as well, so that the flag falls even when no LeaveNetSession is installed.
      NetworkActive = false;
      app.HideDialog(d);
    } else if (e == NetStartButton && EventCalls.StartNetworkGame) {
      // True marks the first deal of a series; ScoreSheetContinue passes false for the later ones.
      EventCalls.StartNetworkGame(true);
    }
  } else if (d == DlgNetDriver) {
    if (e == NetDriverElements::Back) {
      app.HideDialog(d);
    } else if (e == NetDriverElements::Next) {
      // Draws a frame before the driver is selected, so the screen is up to date if that step
      // takes a while. The session page opens only after the selection.
      Call(EventCalls.RefreshDisplay);
      Call(EventCalls.SelectNetDriver);
      app.CallDialog(DlgNetSession);
    }
  } else if (d == DlgNetSession) {
    if (e == NetSessionElements::Back) {
      app.HideDialog(d);
      Call(EventCalls.OpenNetworkLobby);
    } else if (e == NetSearchButton) {
      // The search is given a limit of 1000 ms.
      if (EventCalls.ListNetSessions) EventCalls.ListNetSessions(1000);
    } else if (e == NetHostButton) {
      // The head number is stored before the session is hosted, and likewise before joining, so
      // that it is in place when either begins.
      Call(EventCalls.StoreOwnHeadNumber);
      Call(EventCalls.HostNetSession);
    } else if (e == NetJoinButton) {
      Call(EventCalls.StoreOwnHeadNumber);
      Call(EventCalls.JoinNetSession);
    }
    // StepOpponent also serves the players page, which passes its element numbers unchanged.
    // Adding 13 moves this page's two buttons into that numbering, so an element 5 would arrive as
    // 18.
    if ((e == NetHeadLeft || e == NetHeadRight) && EventCalls.StepOpponent)
      EventCalls.StepOpponent(e + 13);
  } else if (d == DlgSettings) {
    namespace E = SettingsElements;
    if (e == E::Rules) {
      // What may be changed depends on the game state, so the pages are enabled or disabled afresh
      // each time before one opens.
      EnableRulePages();
      app.CallDialog(DlgRules);
    } else if (e == E::GraphicsSound) {
      app.CallDialog(DlgGraphicsSound);
    } else if (e == E::Players) {
      EnableRulePages();
      app.CallDialog(DlgPlayers);
    } else if (e == E::Back) {
      app.HideDialog(DlgSettings);
    } else if (e == E::Display) {
      app.CallDialog(DlgDisplay);
    }
  } else if (d == DlgDiscardBar) {
    if (e == DiscardBarElements::Yes) QuestionAnswer = AnswerYes;
  } else if (d == DlgQuestionBar) {
    if (e == QuestionBarElements::Yes) QuestionAnswer = AnswerYes;
    else if (e == QuestionBarElements::No) QuestionAnswer = AnswerNo;
  } else if (d == DlgGraphicsSound &&
             (e == GraphicsSoundElements::FullScreenModes || e == GraphicsSoundElements::Window ||
              e == GraphicsSoundElements::FullScreen || e == GraphicsSoundElements::WindowSizes ||
              IsIn(e, GraphicsSoundElements::TextureDetail, GraphicsSoundElements::GeomDetail + 3))) {
    DisplayChangeTest(app);
  } else if (d == DlgGraphicsSound && e == GraphicsSoundElements::ApplyNow) {
    ApplyDisplayNow(app);
  } else if (d == DlgRules) {
    namespace E = RulesElements;
    if (e == E::StandardRules) ResetRulesToStandard();
    else if (e == E::KontraOptions) app.CallDialog(DlgKontra);
    else if (e == E::BockRamschOptions) app.CallDialog(DlgBockRamsch);
    else if (e == E::MoneyOptions) app.CallDialog(DlgMoney);
    // Runs after each click on the page, whichever branch was taken, so plain check boxes without
    // a branch above are covered too.
    SyncStandardRules();
  } else if (d == DlgKontra || d == DlgBockRamsch || d == DlgMoney) {
    if (e == PageBack) app.HideDialog(d);
  } else if (d == DlgGameChoice) {
    // Only the game buttons answer; the title and the label are no game.
    for (int b : GameChoiceButtons)
      if (e == b) QuestionAnswer = e;
  } else if (d == DlgAnnounce) {
    // As with the game choice, the answer is the element's own number and not AnswerYes or
    // AnswerNo, so the waiting code must know which dialog it asked with.
    for (int b : AnnounceButtons)
      if (e == b) QuestionAnswer = e;
  }
}

// --- step 8 ------------------------------------------------------------------
void DisplayPageClick(TglApp& app, int e) {
  // Settings and preview follow each click, but the costly reloads wait for "back". By then
  // ClickEvent has already hidden the page.
  ApplyDisplayPages();
  Call(EventCalls.FollowDisplayChoosers);
  if (e != PageBack) return;
  // Deck and table are tested separately, so only what differs is loaded, each load with its own
  // flash of the box. An empty slot counts as "not changed".
  if (EventCalls.DeckChoiceChanged && EventCalls.DeckChoiceChanged()) {
    FlashLoadingBox(app);
    Call(EventCalls.ReloadCardFaces);
  }
  if (EventCalls.TableChoiceChanged && EventCalls.TableChoiceChanged()) {
    FlashLoadingBox(app);
    Call(EventCalls.ReloadTableTexture);
  }
}

// The game menu is a wait inside the wait the game was in: the game stands
// still until "Zurück", "Spiel abbrechen" or a stop.
void OpenGameMenu(TglApp& app) {
  // Keeps a second click from nesting another wait inside the first, and keeps the menu shut when
  // no game is running.
  if (GameMenuOpen || !TableGameRunning()) return;
  app.lastactive = app.active;
  app.lastactiveparent = DlgGameMenu;
  app.ShowDialog(DlgGameMenu);
  // Raised before the loop, because the clicks that lower it again are handled inside
  // MainLoopStep, further up this same call stack.
  GameMenuOpen = true;
  hook::UpdateSeatInfoBoxes();
  do {
    MainLoopStep();
  } while (!GameMenuDone());
}

void AbortGame(TglApp& app) {
  // Both dialogs are hidden whether or not they are open, as the game can be left while the score
  // sheet is up.
  app.HideDialog(DlgGameMenu);
  app.HideDialog(DlgScoreSheet);
  SetGameState(gsAbortGame);
  app.lastactiveparent = DlgMainMenu;
  // Has to fall here as in the "back" branch: while it stands, OpenGameMenu refuses to open the
  // menu.
  GameMenuOpen = false;
  // The exclusive dialogs drop out of sight until the next flight tilts them.
  app.DrehDialog(0, true, true);
  Call(ShellCalls.ShowMainMenu);
  if (NetworkActive) Call(EventCalls.LeaveNetworkGame);
  app.ShowDialog(DlgMainMenu);
}

void GameMenuClick(TglApp& app, int e) {
  namespace E = GameMenuElements;
  if (e == E::Back) {
    // Lowers the flag that stands for the open menu. Settings changed from within it are applied
    // on this way back only; AbortGame does not apply them.
    GameMenuOpen = false;
    app.HideDialog(DlgGameMenu);
    ApplySettings(true);
  } else if (e == E::Abort) {
    AbortGame(app);
  } else if (e == E::Settings) {
    app.CallDialog(DlgSettings);
  } else if (e == E::Save) {
    SaveDialogLoads = false;
    Call(EventCalls.OpenSaveDialog);
    app.CallDialog(DlgSaveLoad);
  }
}

void ThirdChain(TglApp& app, int d, int e) {
  if (d == DlgDisplay) {
    DisplayPageClick(app, e);
  } else if (d == DlgCornerBar) {
    if (e == CornerBarMinimize) {
      // The handle is null when there is no window, and then the click does nothing.
      if (SDL_Window* w = WindowBackend().Handle()) SDL_MinimizeWindow(w);
    } else if (e == CornerBarElements::GameMenu) {
      OpenGameMenu(app);
    }
  } else if (d == DlgSortBar) {
    // The sort buttons are elements 1 to 6, the range SortTypeOfButton knows.
    if (IsIn(e, 1, 6)) SortOwnHand(SortTypeOfButton(e));
  } else if (d == DlgGameMenu) {
    GameMenuClick(app, e);
  } else if (d == DlgScoreSheet) {
    if (e == ScoreSheetElements::Weiter) ScoreSheetContinue();
  } else if (d == DlgMessage) {
    // A box with a single button answers AnswerYes, so a wait can treat it like a confirmed
    // question.
    if (e == MessageElements::Ok) QuestionAnswer = AnswerYes;
  } else if (d == DlgNotice) {
    if (e == NoticeElements::Ok) QuestionAnswer = AnswerYes;
  } else if (d == DlgYesNo) {
    if (e == YesNoElements::Yes) QuestionAnswer = AnswerYes;
    else if (e == YesNoElements::No) QuestionAnswer = AnswerNo;
  } else if (d == DlgSaveLoad) {
    namespace E = SaveLoadElements;
    // A click in the file list only copies the chosen caption into the name field; loading, saving
    // or deleting needs a button of its own.
    if (e == E::Cancel) app.HideDialog(d);
    else if (e == E::Delete) Call(EventCalls.DeleteSaveGame);
    else if (e == E::Ok) Call(EventCalls.ConfirmSaveDialog);
    else if (e == E::Files) app.SetCaption(d, E::NameEdit, app.ReadCaption(d, E::Files));
  } else if (d == DlgPlayers) {
    // The arrows of both seats are passed on by element number, from which StepOpponent must tell
    // seat and direction.
    if (IsIn(e, PlayersElements::Seat1Previous, PlayersElements::Seat2Next) &&
        EventCalls.StepOpponent)
      EventCalls.StepOpponent(e);
  }
}
}  // namespace

// --- the element events ---------------------------------------------------------

void TglApp::ClickEvent(int dialogid, int elementid) {
  const int d = dialogid, e = elementid;
  if (DisplayOptions.SoundLevel > 1) UiSound("up", d, e);
  // With kcon set, a click on a hand slot takes the card that DownEvent left in HoveredCard. That
  // may be 0, meaning no card.
  if (kcon && d == DlgHandSlots) PickedCard = HoveredCard;
  // Comes before the chains, so that they already work with the options as ticked.
  if (d == DlgPlayers) ReadPlayersPage(*this);
  FirstChain(*this, d, e);
  SecondChain(*this, d, e);
  if (d == DlgHighscore && e == HighscoreElements::Back) HideDialog(d);
  if ((d == DlgGraphicsSound || d == DlgRules || d == DlgPlayers || d == DlgDisplay) &&
      e == PageBack)
    HideDialog(d);
  // Must stay last: opening the game menu from here does not return until that menu is closed, and
  // any step after it would be held up as long.
  ThirdChain(*this, d, e);
}

void TglApp::DownEvent(int dialogid, int elementid) {
  if (DisplayOptions.SoundLevel > 1) UiSound("down", dialogid, elementid);
  // Cleared first, so a press elsewhere leaves no earlier card behind to be picked.
  HoveredCard = 0;
  // A dialog that exists but is hidden cannot keep the focus; with active at 0 the test below
  // counts the focus as the game's own.
  if (active >= 1 && active <= diags.Count && diags.Items[active].Exists &&
      !diags.Items[active].Visible)
    active = 0;
  if (!kcon || dialogid != DlgHandSlots) return;
  // A keyboard focus on a hand slot: it stays only on a card that may be
  // chosen now; otherwise it skips on (the toolkit bounds that chain).
  const bool ownDialog =
      active == 0 || active == DlgHandSlots || active == DlgCornerBar || active == DlgDiscardBar;
  if (!(ownDialog && AwaitingPick)) {
    FocusNextElement();
    return;
  }
  // Slot elements start at 3: element 3 is card 1, element 14 card 12, and 15 and 16 are the skat
  // cards 13 and 14.
  HoveredCard = elementid - 2;
  // With two cards already in the skat no further hand card may be put down. The 0 fails both
  // range tests below, so the focus moves on.
  if (Skat.Count >= 2 && GameState == gsDruecken && IsIn(HoveredCard, 1, 12)) HoveredCard = 0;
  if (HoveredCard == 13 || HoveredCard == 14) {
    // Skat cards can hold the focus only while discarding.
    if (GameState != gsDruecken) FocusNextElement();
    return;
  }
  // The limit is the number of cards still held: with 7 left, slot 8 is passed over.
  if (IsIn(HoveredCard, 1, Players[3].Count)) {
    // The legal cards are worked out anew for each press, as they change with the state of play.
    TCardList playable;
    SeatPlayableCards(3, playable);
    if (HasCard(playable, Players[3].Cards[HoveredCard])) return;
  }
  FocusNextElement();
}

void TglApp::OverEvent(int dialogid, int elementid) {
  const int d = dialogid, e = elementid;
  bool sound = true;
  const TPLXElement& el = Element(d, e);
  if (el.Parent != 0 && Element(d, el.Parent).Kind == ekChooser &&
      (el.Kind == ekArrow || el.Kind == ekImage)) {
    // The count is tested before Children[2] is read, so a chooser with fewer than two children
    // stays silent.
    const TPLXElement& chooser = Element(d, el.Parent);
    // Only the right arrow of a chooser sounds; its other parts are one
    // element with it to the ear.
    sound = chooser.ChildCount >= 2 && chooser.Children[2] == e;
  }
  if (sound && CameraPos == 0) {
    const std::uint8_t k = Element(d, e).Kind;
    if (k == ekButton || k == ekCheckBox || IsIn(k, ekListBox, ekChooser)) {
      // One entry gives one sound. Over element 5 twice in a row sounds once; after an OutEvent,
      // or from another element, it sounds again.
      if (e != LastOverElement) HoverSoundArmed = true;
      if (HoverSoundArmed && DisplayOptions.SoundLevel > 1) UiSound("over", d, e);
      // Disarmed even when the sound level kept it silent, so raising the level does not release a
      // late sound.
      HoverSoundArmed = false;
    }
    // Also kept for elements that make no sound by kind, but not for the chooser parts silenced
    // above.
    LastOverElement = e;
  }
  // Hovering over a game already sorts the hand for it, so the player sees the cards in that order
  // before clicking. Declining a game sorts as for Grand.
  if (d == DlgGameChoice) {
    namespace E = GameChoiceElements;
    switch (e) {
      case E::Kreuz: SortOwnHand(gtKreuz); break;
      case E::Pik: SortOwnHand(gtPik); break;
      case E::Herz: SortOwnHand(gtHerz); break;
      case E::Karo: SortOwnHand(gtKaro); break;
      case E::Null: SortOwnHand(gtNull); break;
      case E::Grand:
      case E::KeinSpiel: SortOwnHand(gtGrand); break;
      default: break;
    }
  }
}

// Without this, returning to the element last hovered would stay silent.
void TglApp::OutEvent(int, int) { HoverSoundArmed = true; }

// Dragging has no action of its own here, though FormDialogEvents still binds the event.
void TglApp::DragEvent(int, int) {}

// --- the form's mouse ---------------------------------------------------------------

void TglApp::FormMouseDown(TMouseButton, TShiftState, int, int) {
  auto barHovered = [this](int d) {
    // A dialog that was not built may have number 0, which must not be used as an index.
    if (d < 1 || d > diags.Count) return false;
    const TPLXDialog& dlg = diags.Items[d];
    for (int e = 1; e <= dlg.ElementCount; ++e)
      if (dlg.Elements[e].State == esHover) return true;
    return false;
  };
  // A press on the corner bar or the sort bar never takes a card.
  if (barHovered(DlgCornerBar) || barHovered(DlgSortBar)) {
    // Must happen before PickedCard is set below, so that a press on a bar picks 0, no card, even
    // if one was under the pointer.
    kcon = false;
    HoveredCard = 0;
  }
  // Outside a card choice PickedCard is left alone, so a stray press cannot answer a later one.
  if (AwaitingPick) PickedCard = HoveredCard;
  Coords(PointerX, PointerY, paPress, true);
  if (PickedCard != 0) UiSound("up", 0, 0);
}

void TglApp::FormMouseUp(TMouseButton, TShiftState, int, int) {
  Coords(PointerX, PointerY, paRelease, true);
}

// Only raises the flag. Code that waits for a click must lower it beforehand, or an old click
// would end the new wait.
void TglApp::FormClick() { ContinueClicked = true; }

TDialogEvents TglApp::FormDialogEvents() {
  TDialogEvents ev;
  // Each callback holds this form by pointer, so the returned set must not be used after the form
  // is gone.
  ev.Click = [this](int d, int e) { ClickEvent(d, e); };
  ev.Down = [this](int d, int e) { DownEvent(d, e); };
  ev.Over = [this](int d, int e) { OverEvent(d, e); };
  ev.Out = [this](int d, int e) { OutEvent(d, e); };
  ev.Drag = [this](int d, int e) { DragEvent(d, e); };
  ev.HeadPreview = [this](int d, int e, int x, int y) { kopacall(d, e, x, y); };
  ev.TablePreview = [this](int d, int e, int x, int y) { vorcall(d, e, x, y); };
  return ev;
}

// --- rules pages ------------------------------------------------------------------

void ResetBockRamschOptions() {
  TGameOptions& o = GameOptions;
  // With the main option on, the sub-options stay just as chosen.
  if (o.BockRamsch) return;
  o.BockRounds = 0;
  o.RamschRounds = 0;
  o.BockOnPassed = false;
  o.BockOnKontraLost = false;
  o.BockOnGrandHandLost = false;
  o.BockOnGrandHandWon = false;
  o.BockOn6060 = false;
  o.BockOver100 = false;
  o.BockOnSchneider = false;
  o.BockAtSeriesEnd = false;
  o.PushJacksAllowed = false;
  o.JungfrauAllowed = false;
  o.GrandHandAllowed = false;
  o.DurchmarschAllowed = false;
  o.RamschSkatToMostPoints = false;
}

void EnableRulePages() {
  if (!glApp) return;
  TglApp& app = *glApp;
  const bool m = GameState == gsMenu;
  auto enableFrom3 = [&](int d) {
    // Number 0 stands for a page that was not built. Elements 1 and 2 are left as they are; from 3
    // on all follow the menu state.
    if (d == 0) return;
    for (int e = 3; e <= app.Dialog(d).ElementCount; ++e) app.SetEnabled(d, e, m);
  };
  enableFrom3(DlgRules);
  // Has to follow the sweep above, which would otherwise enable the own rule set's boxes even with
  // that choice unticked. During a game the sweep has turned them all off and they stay off.
  if (m) app.AbleChilds(DlgRules, RulesElements::RulesetOwn,
                        app.isChecked(DlgRules, RulesElements::RulesetOwn));
  enableFrom3(DlgPlayers);
  // Not tied to m, and after the sweep, which is what gives the hint switches their state during a
  // game.
  app.AbleChilds(DlgPlayers, PlayersElements::HintsOn,
                 app.isChecked(DlgPlayers, PlayersElements::HintsOn));
  enableFrom3(DlgBockRamsch);
  enableFrom3(DlgMoney);
  enableFrom3(DlgKontra);
  namespace E = RulesElements;
  // These three buttons follow their check boxes even during a game: the sub-pages can be opened
  // and looked at while the sweep keeps their contents locked.
  app.SetEnabled(DlgRules, E::KontraOptions, app.isChecked(DlgRules, E::KontraRe));
  app.SetEnabled(DlgRules, E::BockRamschOptions, app.isChecked(DlgRules, E::BockRamsch));
  app.SetEnabled(DlgRules, E::MoneyOptions, app.isChecked(DlgRules, E::PlayForMoney));
  // RulePagesHook: nothing further to do here.
}

// --- the end of a deal ---------------------------------------------------------------

void ScoreSheetContinue() {
  const int played = ScoreList.RowCount;
  // The score list holds one row per deal played: with a GameCount of 36, 35 rows lead to another
  // deal and 36 end the series. In StatisticsMode the series never ends here.
  if (GameOptions.GameCount - played > 0 || StatisticsMode) {
    if (GameRecord.Declarer == 3 && ShellCalls.SelectMusic) ShellCalls.SelectMusic(true, 0);
    // Self-play may run without a form: the series goes on all the same.
    if (glApp) glApp->HideDialog(DlgScoreSheet);
    // The deal passes from 1 to 2 to 3 and back to 1, as 3 % 3 + 1 is 1.
    DealerSeat = DealerSeat % 3 + 1;
    if (NetworkActive) {
      // Every machine goes through the sync point, but only the host starts the next deal.
      Call(EventCalls.SyncPoint);
      if (EventCalls.NetIsHost && EventCalls.NetIsHost() && EventCalls.StartNetworkGame)
        EventCalls.StartNetworkGame(false);
    } else {
      Game.NextDeal();
    }
    return;
  }
  // Done before the table is left, while the series score still stands. Without a form, as in
  // self-play, nothing is entered.
  if (glApp && SeriesQualifiesForHighscore(GameOptions.GameCount, GameOptions.Seats[1].Strength,
                                           GameOptions.Seats[2].Strength, GameOptions.HintsOn))
    AddHighscore(GameOptions.Seats[3].Name, GameOptions.Seats[3].SeriesScore);
  // The series is over for every machine: the session goes with it, so that
  // a game begun from the menu afterwards is a local one again.
  if (NetworkActive) Call(EventCalls.LeaveNetworkGame);
  LeaveTable();
}

void LeaveTable() {
  // A quit that came in meanwhile (from the high-score box, say) stays: the
  // run loop ends the program instead of returning to the menu.
  if (GameState == gsQuitRequested || GameState == gsLoopEnd) return;
  // An installed LeaveGame takes over the whole way back, so none of the steps below may run after
  // it.
  if (ShellCalls.LeaveGame) {
    ShellCalls.LeaveGame();
    return;
  }
  // Without the table view there is no flight back: the main menu returns
  // at once.
  SessionKind = SessionNone;
  if (glApp) {
    // The bars may not have been built, hence the test of their numbers. The game menu button is
    // switched off because no game is left for it to act on.
    if (DlgSortBar) glApp->Dialog(DlgSortBar).Visible = false;
    if (DlgCornerBar) glApp->SetEnabled(DlgCornerBar, CornerBarElements::GameMenu, false);
    glApp->HideDialog(DlgScoreSheet);
    glApp->ShowDialog(DlgMainMenu);
  }
  // Last, so that the menu dialog is already showing when the state changes.
  EnterMenuState();
}

void InstallEventHooks() {
  // Lets self-play go on to the next deal by the same path as the click on the score sheet.
  Hooks.ScoreSheetContinue = ScoreSheetContinue;
  // The hand slots take the keyboard while a card is to be chosen.
  Hooks.ShowHandSlots = [](bool visible) {
    // Does nothing without a form or before the slot dialog exists, so the engine may call it when
    // headless.
    if (glApp && DlgHandSlots != 0) glApp->Dialog(DlgHandSlots).Visible = visible;
  };
}
