#include "shell/table.h"

#include <algorithm>

#include "engine/cardlist.h"
#include "engine/rules.h"
#include "platform/ticks.h"
#include "platform/window.h"
#include "shell/Unit1.h"
#include "shell/clickevents.h"
#include "shell/options.h"
#include "shell/settingspages.h"
#include "view/cards.h"
#include "view/heads.h"
#include "view/menuscene.h"

namespace {

bool DialogExists(int d) { return glApp && d >= 1 && d <= glApp->diags.Count; }

// One frame of the flight: the menu frame that moves the camera. Without a
// window the view's own frame still moves it, so a flight always ends.
void FlightFrame() {
  if (ShellCalls.RenderMenuFrame)
    ShellCalls.RenderMenuFrame();
  else
    RenderMenuFrame();
}

}  // namespace

// ---------------------------------------------------------------- the flights

void EnterTable() {
  if (!ViewForm) ViewForm = glApp;
  ClearCardMoves();
  FillDeck(Deck);
  for (int s = 1; s <= 3; ++s) ClearCardList(Players[s]);
  ClearCardList(Skat);
  CameraFlight = true;
  CameraPos = -50;
  // The menu frame draws the flight.
  SetGameState(gsMenu);
  BurstFlyingCards();
  CameraSpeed = 1;
  do {
    FlightFrame();
  } while (CameraPos < 0 && !StopRequested());
  if (CameraPos < 0) return;
  CameraPos = 0;
  ShowTableDialogs();
  SetGameState(gsGameStart);
}

void LeaveGame() {
  if (!ViewForm) ViewForm = glApp;
  SessionKind = SessionNone;
  // The game is off the table from here on.
  GameRunning = false;
  if (glApp) {
    if (DialogExists(DlgSortBar)) glApp->Dialog(DlgSortBar).Visible = false;
    if (DialogExists(DlgCornerBar))
      glApp->SetEnabled(DlgCornerBar, CornerBarElements::GameMenu, false);
    if (DialogExists(DlgScoreSheet)) glApp->HideDialog(DlgScoreSheet);
    if (DialogExists(DlgMainMenu)) glApp->ShowDialog(DlgMainMenu);
    if (TutorialRunning) {
      // "Zurück" then leads back through the help page to the main menu.
      if (DialogExists(DlgHelpInfo)) glApp->CallDialog(DlgHelpInfo);
      if (DialogExists(DlgTutorialMenu)) glApp->CallDialog(DlgTutorialMenu);
    }
  }
  TutorialRunning = false;
  InitFlyingCards(true);
  CameraPos = 0;
  // This ends a pending gsAbortGame; a quit request stays and ends the
  // flight at once.
  EnterMenuState();
  CameraSpeed = -1;
  CameraFlight = true;
  while (CameraPos >= -50 && !StopRequested()) FlightFrame();
  HeadsHidden = false;
  if (CameraPos >= -50) return;
  // options.dat replaces what a save game, a network game or the game menu
  // changed.
  ReadOptions();
  ShowSettings(true);
  CameraSpeed = 1;
  CameraPos = 0;
  CameraFlight = false;
  SetGameState(gsMenu);
}

// ---------------------------------------------------------------- seat boxes

std::string SeatInfoCaption(int seat) {
  const int trumps = CountSuit(Players[seat], 6);
  int points = HandPoints(SeatTricks[seat]);
  const bool declarer = seat == Game.Declarer;
  if (declarer) points += HandPoints(Skat);
  std::string caption = "T:" + std::to_string(trumps) + " P:" + std::to_string(points);
  if (!declarer) caption += "/" + std::to_string(HandPoints(DefenderTricks));
  return caption;
}

void UpdateSeatInfoBoxes() {
  if (!glApp) return;
  const bool show = GameState == gsTrickPlay && GameOptions.HintsOn &&
                    GameOptions.ShowTrumpCount && GameRunning && !GameMenuOpen;
  for (int s = 1; s <= 3; ++s) {
    const int d = DlgSeatInfo[s];
    if (!DialogExists(d)) continue;
    const std::string caption = SeatInfoCaption(s);
    glApp->SetCaption(d, SeatInfoElements::Text, caption);
    TPLXDialog& box = glApp->Dialog(d);
    box.Visible = show;
    box.Width = 12 * static_cast<int>(caption.size()) + 18;
    if (s == 1)
      box.X = 8;
    else if (s == 2)
      box.X = 796 - box.Width;
    else
      box.X = 255 - static_cast<int>(Round(box.Width / 2.0));
  }
}

// ---------------------------------------------------------------- previews

int PreviewHead(const std::string& paintBoxName) {
  if (paintBoxName == "Vorschau1") return 1;
  if (paintBoxName == "Vorschau2") return 2;
  if (paintBoxName == "Vorschau3" || paintBoxName == "NVorschau") return 3;
  return 0;
}

void TglApp::kopacall(int dialogid, int elementid, int x, int y) {
  const int h = PreviewHead(ReadCaption(dialogid, elementid));
  if (h == 0) return;
  TKopfDepth& head = Heads[h];
  // A slow sway, the same whatever the frame rate.
  const float fps = static_cast<float>(std::max(FramesPerSecond, 1));
  head.SpinX += 0.5f / fps;
  head.SpinY += 0.25f / fps;
  head.Spinning = true;
  // Tinted while a game runs (the element is disabled then).
  DrawHead(x, y, 100, h, 0.5f, !isEnabled(dialogid, elementid), true);
}

// The display page's table thumbnail follows its choosers.
void TglApp::vorcall(int /*dialogid*/, int /*elementid*/, int x, int y) { DrawTablePreview(x, y); }

// ---------------------------------------------------------------- installing

void InstallTableCalls() {
  SceneCalls.RestartFrameRate = [] {
    FpsFrameCount = 0;
    FpsTick = GetTickCount64();
  };
  SceneCalls.ResetDisplayAndQuit = ResetDisplayAndQuit;
  ShellCalls.ShowMainMenu = [] {
    if (!ViewForm) ViewForm = glApp;
    ShowMainMenu();
  };
  ShellCalls.LeaveGame = LeaveGame;
  EventCalls.EnterTable = EnterTable;
  EventCalls.GameRunning = [] { return GameRunning; };
  Hooks.UpdateSeatInfoBoxes = UpdateSeatInfoBoxes;
  // The display switch needs a real window to act on.
  if (WindowBackend().IsNull()) return;
  ShellCalls.EnterFullScreen = [] {
    ViewForm = glApp;
    EnterFullScreen();
  };
  ShellCalls.EnterWindowMode = EnterWindowMode;
}
