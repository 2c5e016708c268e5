// The menu scene: a hundred cards falling and turning in front of the
// camera behind the main menu, the camera flights to the table and back,
// the switch between the menu dialogs and the table dialogs, and the switch
// of the program between a 4:3 window and a full-screen display mode.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/rtl.h"

// One falling card. Positions are in flying-card units: drawn at table
// x = 30 X, table y = 30 Y and z offset 30 Z / 100; speeds per 50 ms.
struct TFlyingCard {
  float X = 0, Y = 0, Z = 0;
  float SpinSpeed = 0;  // degrees of turn
  float FallSpeed = 0;  // Y change
  float DriftX = 0, DriftZ = 0;
  float AxisX = 0, AxisY = 0;  // the turning axis (AxisX, AxisY, 0)
  int Angle = 0;               // degrees
  std::uint8_t Value = 1;      // 1..8
  std::uint8_t Suit = 1;       // 1..4
};

inline constexpr int FlyingCardCount = 100;
extern CheckedArray<TFlyingCard, 1, FlyingCardCount> FlyingCards;

// CameraPos (glunit.h) is the flight's position: -50 the menu, 0 the table.
extern bool CameraFlight;   // a flight is running
extern float CameraSpeed;   // +1 toward the table, -1 back to the menu
extern std::uint64_t CameraTick;     // the last camera step
extern std::uint64_t MenuFrameTick;  // the last menu frame
extern bool GameRunning;    // a game is on the table

// What the scene asks of the shell: the frame-rate measurement's restart,
// the settings' fall-back to a window after a failed display switch, and
// the developer panel's list of display modes. Empty members do nothing.
struct TSceneCalls {
  std::function<void()> RestartFrameRate;
  std::function<void()> ResetDisplayAndQuit;
  std::function<void(const std::vector<std::string>& lines)> ListDisplayModes;
};
extern TSceneCalls SceneCalls;
void ResetSceneCalls();

// --- The menu frame --------------------------------------------------------------
// (RenderMenuFrame is declared with the other frames in glunit.h.)
// A new set of falling cards; afterGame starts them 40 units higher, above
// the view. Restarts the frame-rate measurement at 60.
void InitFlyingCards(bool afterGame);
// The burst at the start of the flight toward the table: every card flies
// outwards from the point (12, 12) toward the viewer.
void BurstFlyingCards();
// One card's move for a frame of `step` 50-ms units.
void MoveFlyingCard(TFlyingCard& c, double step);
// The camera's move for ms milliseconds (capped at 100); never above 0.
void StepCamera(std::int64_t ms);
// The flight's speed at a camera position, in position units per ms.
double CameraRate(double pos);

// --- Dialogs ---------------------------------------------------------------------
// From the table (or at start) to the main menu.
void ShowMainMenu();
// At the end of the flight toward the table: the table dialogs and the
// game's first state.
void ShowTableDialogs();
// The corner bar's move, minimise and size controls only in a window.
void UpdateWindowControls();

// --- Window and full screen ------------------------------------------------------
// Switches to the chosen full-screen mode and rebuilds the rendering context
// and the textures. On failure the display settings fall back to a window,
// the program is asked to end and DisplayModeFailed is set.
void EnterFullScreen();
// Back to a 4:3 window of the chosen height.
void EnterWindowMode();
// The message shown when the display mode cannot be set.
std::string DisplayModeErrorText(const std::string& message, int number);
// The window's height for a chosen size, limited to the screen; `moveToCorner`
// tells whether the window must go to the top left corner.
int ChosenWindowHeight(int sizeIndex, int screenHeight, bool& moveToCorner);
