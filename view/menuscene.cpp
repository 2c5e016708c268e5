/*
 * Runs the scene behind the main menu and moves the program between menu and table and between
 * window and full screen. RenderMenuFrame drives it: it measures the time since the last frame,
 * steps the camera during a flight, moves and draws the cards, then paints the dialogs over them.
 * Movement depends on elapsed time and goes on without a rendering context. ShowMainMenu and
 * ShowTableDialogs set the shared state at either end of a flight. EnterFullScreen and
 * EnterWindowMode tear the context down before they change the display mode, and build it again
 * only at the final size, because textures need a live context.
 */
#include "view/menuscene.h"

#include <GL/gl.h>
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/unitgame.h"
#include "panelux/GLutil.h"
#include "panelux/Panelux.h"
#include "platform/msgbox.h"
#include "platform/ticks.h"
#include "platform/window.h"
#include "shell/clickevents.h"
#include "shell/dialogids.h"
#include "shell/dialogs.h"
#include "shell/options.h"
#include "view/cards.h"
#include "view/glunit.h"
#include "view/modestate.h"

CheckedArray<TFlyingCard, 1, FlyingCardCount> FlyingCards;
bool CameraFlight = false;
float CameraSpeed = 1;
std::uint64_t CameraTick = 0;
std::uint64_t MenuFrameTick = 0;
bool GameRunning = false;
TSceneCalls SceneCalls;

void ResetSceneCalls() { SceneCalls = TSceneCalls{}; }

namespace {

// Milliseconds from `since` to `now`; a clock set back counts as no time.
std::int64_t Elapsed(std::uint64_t now, std::uint64_t since) {
  // The comparison comes first because the ticks are unsigned: subtracting a later tick would wrap
  // to a huge span.
  return now > since ? static_cast<std::int64_t>(now - since) : 0;
}

// Also false without a form, so code behind this check may use ViewForm directly. Dialog numbers
// run from 1 to Count.
bool DialogExists(int d) { return ViewForm && d >= 1 && d <= ViewForm->diags.Count; }

void HideSortBar() {
  if (DialogExists(DlgSortBar)) ViewForm->Dialog(DlgSortBar).Visible = false;
}

void EnableGameMenuButton(bool on) {
  if (DialogExists(DlgCornerBar)) ViewForm->SetEnabled(DlgCornerBar, CornerBarElements::GameMenu, on);
}

// Moves every card by `step` even when `draw` is false; only the drawing is skipped.
void DrawFallingCards(double step, bool draw) {
  for (int i = 1; i <= FlyingCardCount; ++i) {
    TFlyingCard& c = FlyingCards[i];
    MoveFlyingCard(c, step);
    if (!draw) continue;
    // The turning axis travels in globals, not as arguments, so it has to be set for each card
    // before its draw call.
    FlyAxisX = c.AxisX;
    FlyAxisY = c.AxisY;
    TCard card;
    card.Wert = c.Value;
    card.Farbe = c.Suit;
    DrawFlyingCard(card, static_cast<int>(Round(c.X * 30.0)), static_cast<int>(Round(c.Y * 30.0)),
                   10, static_cast<int>(Round(c.Z * 30.0)), c.Angle);
  }
}

}  // namespace

// ---------------------------------------------------------------- falling cards

void InitFlyingCards(bool afterGame) {
  for (int i = 1; i <= FlyingCardCount; ++i) {
    TFlyingCard& c = FlyingCards[i];
    // In the menu cards start at Y -10 to 35, spread over the whole fall, so the view is filled at
    // once. After a game the range is -50 to -5 and they come in from above.
    c.Y = static_cast<float>(afterGame ? Random() * 45 - 50 : Random() * 45 - 10);
    c.X = static_cast<float>(Random() * 30 - 5);
    c.Z = static_cast<float>(15 - Random() * 40);
    c.FallSpeed = static_cast<float>(Random() / 3 + 0.2);
    c.AxisX = static_cast<float>(Random() + 0.1);
    c.AxisY = static_cast<float>(Random() + 0.1);
    c.SpinSpeed = static_cast<float>(Random() * 20);
    c.Angle = static_cast<int>(Round(Random() * 360));
    // Without drift the cards fall straight down until BurstFlyingCards gives them a sideways
    // speed.
    c.DriftX = 0;
    c.DriftZ = 0;
    // Rounding 1..4 gives suits 1 and 4 half the share of 2 and 3. The value below behaves the
    // same way at its ends, 1 and 8.
    c.Suit = static_cast<std::uint8_t>(Round(Random() * 3 + 1));
    c.Value = static_cast<std::uint8_t>(Round(Random() * 7) + 1);
  }
  FramesPerSecond = 60;
  if (SceneCalls.RestartFrameRate) SceneCalls.RestartFrameRate();
}

void BurstFlyingCards() {
  for (int i = 1; i <= FlyingCardCount; ++i) {
    TFlyingCard& c = FlyingCards[i];
    // Speed grows with the distance from the point (12, 12). A card at X 22, Y 2 gets DriftX 1 and
    // FallSpeed -1, so it moves right and upwards.
    c.DriftX = (c.X - 12) / 10;
    c.FallSpeed = (c.Y - 12) / 10;
    c.DriftZ = 1;
  }
}

void MoveFlyingCard(TFlyingCard& c, double step) {
  // The turn is rounded to whole degrees: speed 10 in a 16 ms frame (step 0.32) gives 3.2, so 3
  // degrees.
  c.Angle += static_cast<int>(Round(c.SpinSpeed * step));
  if (c.Angle > 360) c.Angle = 0;
  // During a flight all three directions run three times as fast, whichever way the camera goes;
  // the spin does not.
  const double k = CameraFlight ? 3 : 1;
  c.Y = static_cast<float>(c.Y + c.FallSpeed * step * k);
  c.X = static_cast<float>(c.X + c.DriftX * step * k);
  c.Z = static_cast<float>(c.Z + c.DriftZ * step * k);
  // The upper bound leaves parked cards alone: one set to 1000 below no longer meets the
  // condition, so it is not sent back to the top. Only the lower edge is tested, so cards rising
  // after a burst are not brought back.
  if (c.Y > 35 && c.Y < 999) {
    // In the flight toward the table a card that leaves the view stays out
    // of it; otherwise it starts falling again from the top.
    if (!CameraFlight || CameraSpeed < 0)
      c.Y = -10;
    else
      c.Y = 1000;
  }
}

// ---------------------------------------------------------------- camera

double CameraRate(double pos) {
  // Fastest far from the table, slowing toward it; the 0.002 keeps the
  // flight from stopping short of 0.
  return std::sin(-pos / 50 + 0.002) / 5;
}

void StepCamera(std::int64_t ms) {
  // The cap keeps a stalled frame from jumping the whole way: CameraRate is at most 0.2 per ms, so
  // one step covers at most 20 units at speed 1.
  ms = std::clamp<std::int64_t>(ms, 0, 100);
  // At -50 the rate is sin(1.002) / 5, about 0.169 per ms, so a 16 ms frame moves 2.7 units. At 0
  // it is still 0.0004, which lets a flight back leave the table.
  CameraPos += CameraRate(CameraPos) * static_cast<double>(ms) * CameraSpeed;
  // CameraRate reaches zero only at +0.1, so a flight toward the table does cross 0 and is stopped
  // here exactly on it.
  if (CameraPos > 0) CameraPos = 0;
}

// ---------------------------------------------------------------- the menu frame

void RenderMenuFrame() {
  if (ViewCalls.FrameHousekeeping) ViewCalls.FrameHousekeeping();
  const std::uint64_t now = GetTickCount64();
  // After a stall, or on the first frame with MenuFrameTick still 0, the cards advance by 300 ms
  // at most, which is a step of 6.
  const std::int64_t dt = std::min<std::int64_t>(300, Elapsed(now, MenuFrameTick));
  MenuFrameTick = now;
  const double step = static_cast<double>(dt) / 50;
  // Without a rendering context the scene still moves, so flights end.
  const bool draw = WindowBackend().HasGLContext();
  if (draw) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
  }
  // The flight keeps its own clock, CameraTick, separate from the cards' MenuFrameTick. Drawing
  // the table first puts the cards and dialogs after it.
  if (CameraFlight) {
    const std::uint64_t t = GetTickCount64();
    StepCamera(Elapsed(t, CameraTick));
    CameraTick = t;
    if (draw) DrawScene(static_cast<float>(CameraPos));
  }
  DrawFallingCards(step, draw);
  if (draw && ViewForm) ViewForm->DialogPaint();
  if (ViewCalls.NetState && ViewCalls.NetState() != 0 && ViewCalls.PollNetwork) ViewCalls.PollNetwork();
  // The dialogs turn with the camera: position -50 gives -10 and position 0 gives 40. The last
  // argument tells that the flight goes back to the menu.
  if (CameraFlight && ViewForm)
    ViewForm->DrehDialog(static_cast<int>(Round(CameraPos + 40)), false, CameraSpeed < 0);
  // The frame rate is drawn last, over the dialogs, and the finished picture is then swapped in.
  if (draw) {
    if (ShowFps) DrawText3D(FrameRateText(FramesPerSecond), 2, 2, 1.0f, 0, 1);
    SwapGLBuffers();
  }
  // The pointer's position relative to the form, handed to the toolkit.
  if (ViewCalls.MenuPointer) ViewCalls.MenuPointer();
}

// ---------------------------------------------------------------- dialogs

void ShowMainMenu() {
  // This and the new cards come before the form check, so the state changes even without a form.
  GameRunning = false;
  InitFlyingCards(false);
  if (!ViewForm) return;
  if (DialogExists(DlgScoreSheet)) ViewForm->HideDialog(DlgScoreSheet);
  if (DialogExists(DlgMainMenu)) ViewForm->ShowDialog(DlgMainMenu);
  EnableGameMenuButton(false);
  HideSortBar();
}

void ShowTableDialogs() {
  // Open cards need both options; with the hints off, CardsVisible alone has no effect.
  ShowAllCards = GameOptions.HintsOn && GameOptions.CardsVisible;
  if (DialogExists(DlgSortBar)) ViewForm->Dialog(DlgSortBar).Visible = DisplayOptions.SortButtons == 1;
  EnableGameMenuButton(true);
  // Ends the flight and puts the camera exactly on the table, wherever the last step left it.
  CameraFlight = false;
  CameraPos = 0;
  if (ViewForm) ViewForm->DrehDialog(1, true, false);
  if (DialogExists(DlgMainMenu)) ViewForm->HideDialog(DlgMainMenu);
  GameRunning = true;
  GameState = TutorialRunning ? gsTutorial : gsBidding;
}

void UpdateWindowControls() {
  if (!DialogExists(DlgCornerBar)) return;
  const bool window = !ViewForm->fullscreen;
  for (int e : {static_cast<int>(CornerBarElements::Move), CornerBarMinimize,
                static_cast<int>(CornerBarElements::Size)})
    ViewForm->SetVisible(DlgCornerBar, e, window);
}

// ---------------------------------------------------------------- window and full screen

std::string DisplayModeErrorText(const std::string& message, int number) {
  return "Beim Einstellen einer neuer Auflösung ist ein Fehler aufgetreten. Fehlermeldung: " +
         message + " Fehlernr.:" + std::to_string(number) + '\r' +
         "Die Bildschirmauflösung wird auf den Standard zurückgesetzt.";
}

int ChosenWindowHeight(int sizeIndex, int screenHeight, bool& moveToCorner) {
  moveToCorner = false;
  // Without any size in the list there is nothing to fall back on, so a fixed height is used.
  if (WindowSizes.Count == 0) return 480;
  // A size index from a damaged file gives the standard window.
  if (sizeIndex < 1 || sizeIndex > WindowSizes.Count) sizeIndex = std::min(FallbackWindowSize, WindowSizes.Count);
  int h = WindowSizes[sizeIndex].Height;
  // A screen height of 0 means unknown and sets no limit. A chosen height of 1024 on a screen 768
  // high gives 768 and asks for the corner, since the window then fills the screen from top to
  // bottom.
  if (screenHeight > 0 && h > screenHeight) {
    h = screenHeight;
    moveToCorner = true;
  }
  return h;
}

namespace {

// Gives 0 x 0 without a form; the position is read only because GetFormBounds delivers all four
// values.
void ClientSize(int& w, int& h) {
  int l = 0, t = 0;
  w = h = 0;
  if (ViewForm) ViewForm->GetFormBounds(l, t, w, h);
}

// Reads the form's size at the moment of the call, so the bounds must be set before it.
void InitGLOnClient() {
  int w, h;
  ClientSize(w, h);
  InitGL(w, h);
}

void ShowCursorAgain() {
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(SDL_ENABLE);
}

// After a failed switch the desktop mode comes back and the program keeps a
// plain window with a context, so the message and the shutdown still show.
void FallBackToWindow() {
  if (DisplayModes) DisplayModes->Restore();
  if (ViewForm) ViewForm->fullscreen = false;
  ShowCursorAgain();
  if (SDL_Window* w = WindowBackend().Handle()) {
    SDL_SetWindowFullscreen(w, 0);
    SDL_SetWindowAlwaysOnTop(w, SDL_FALSE);
  }
  // A failed switch can end with or without a context, depending on the step that failed, so one
  // is built only if none is there.
  if (!WindowBackend().HasGLContext()) {
    try {
      InitGLOnClient();
    } catch (const std::exception&) {
      // No context at all: the program ends without drawing again.
    }
  }
}

}  // namespace

void EnterFullScreen() {
  bool failed = false;
  DisplayModeFailed = false;
  std::string message;
  int number = 0;
  try {
    // The context goes before the mode is looked up, so even a bad mode index leaves the program
    // without one until FallBackToWindow rebuilds it.
    DoneGL();
    if (!DisplayModes) throw std::runtime_error("Keine Bildschirmmodi");
    // A mode index outside the list raises and counts as a failed switch.
    const TScreenMode mode = DisplayModes->Mode(DisplayOptions.FullScreenMode);
    SDL_Window* wnd = WindowBackend().Handle();
    // A full-screen mode still in force is left first, so the new switch starts from the desktop
    // mode.
    if (DisplayModes->Active) DisplayModes->Restore();
    if (SceneCalls.ListDisplayModes) {
      std::vector<std::string> lines;
      for (int k = 1; k <= DisplayModes->ModeCount; ++k) {
        const TScreenMode& m = DisplayModes->Mode(k);
        char buf[64];
        std::snprintf(buf, sizeof buf, " %d x %d x %d", m.Width, m.Height, m.BitsPerPixel);
        lines.emplace_back(buf);
      }
      SceneCalls.ListDisplayModes(lines);
    }
    // The form takes the mode's size before the switch because InitGLOnClient below reads the size
    // from the form.
    if (ViewForm) ViewForm->SetFormBounds(0, 0, mode.Width, mode.Height);
    DisplayModes->SetMode(mode, wnd, true);
    // SetMode's success is judged by Active; a refusal without an exception ends in the else
    // branch.
    if (DisplayModes->Active) {
      if (ViewForm) ViewForm->fullscreen = true;
      if (wnd) {
        SDL_ShowWindow(wnd);
        SDL_RaiseWindow(wnd);
      }
    } else {
      failed = true;
      char buf[96];
      std::snprintf(buf, sizeof buf, "Could not change screen resolution to %d x %d", mode.Width,
                    mode.Height);
      message = buf;
    }
    InitGLOnClient();
  } catch (const std::exception& e) {
    failed = true;
    message = e.what();
    number = 0;
  }
  // The window comes back first so that the message can be seen. The flag is set last: it blocks
  // the settings writer, and the fall-back to a window has to be stored before that.
  if (failed) {
    FallBackToWindow();
    if (SceneCalls.ResetDisplayAndQuit) SceneCalls.ResetDisplayAndQuit();
    ShowNativeMessage("Skat", DisplayModeErrorText(message, number), MsgBoxKind::Error);
    DisplayModeFailed = true;
    return;
  }
  // The new context starts without textures, so they are all loaded again.
  LoadAllTextures();
  ShowCursorAgain();
  UpdateWindowControls();
}

void EnterWindowMode() {
  // While the program is stopping, changed texture settings no longer cause a rebuild; an active
  // full-screen mode is still left.
  if (StopRequested()) TextureSettingsChanged = false;
  int left = 0, top = 0, fw = 0, fh = 0;
  if (ViewForm) ViewForm->GetFormBounds(left, top, fw, fh);
  int sw = 0, sh = 0;
  if (ViewForm) ViewForm->GetScreenSize(sw, sh);
  bool corner = false;
  const int h = ChosenWindowHeight(DisplayOptions.WindowSize, sh, corner);
  if (corner) left = top = 0;
  // Remembered before Restore, because the steps further down must still know that the context was
  // torn down.
  const bool modeActive = DisplayModes && DisplayModes->Active;
  if (modeActive || TextureSettingsChanged) {
    DoneGL();
    if (modeActive) DisplayModes->Restore();
    if (ViewForm) ViewForm->fullscreen = false;
    if (SDL_Window* w = WindowBackend().Handle()) {
      SDL_SetWindowFullscreen(w, 0);
      SDL_SetWindowAlwaysOnTop(w, SDL_FALSE);
    }
  }
  if (ViewForm) {
    // The height is set with the old width first, then read back, since the system may grant
    // another one. A real height of 600 then gives a width of 800.
    ViewForm->SetFormBounds(left, top, fw, h);
    int l2, t2, w2, h2;
    ViewForm->GetFormBounds(l2, t2, w2, h2);
    // The width follows the height the window really got.
    const int w2r = static_cast<int>(Round(h2 / 3.0 * 4.0));
    ViewForm->SetFormBounds(l2, t2, w2r, h2);
    // If the context survives, fitting the viewport is enough; otherwise InitGLOnClient below
    // takes the new size.
    if (!(modeActive || TextureSettingsChanged) && WindowBackend().HasGLContext())
      ResizeViewport(w2r, h2);
  }
  // Rebuilding waits until the window has its final size and is shown.
  if (modeActive || TextureSettingsChanged) {
    if (SDL_Window* w = WindowBackend().Handle()) {
      SDL_RestoreWindow(w);
      SDL_ShowWindow(w);
    }
    InitGLOnClient();
    LoadAllTextures();
    UpdateWindowControls();
  }
}
