// Entry points of the table view, the sound, the network and the shell's
// own dialogs that the program's life cycle, its loop and its waits call.
// Each member left empty does nothing (or answers "nothing there"), so the
// loop runs headless; the program installs the real ones at start
// (InstallShellCalls) and tests install counting or scripted ones.
#pragma once

#include <functional>
#include <string>

struct TShellCalls {
  // --- start-up and shutdown ---
  // ShowHeads, ShowTable, CardBodyKind.
  std::function<void()> InitViewState;
  std::function<void()> ReadXOptions;
  std::function<void()> CreateDisplay;
  std::function<void()> FreeDisplay;
  std::function<void()> CreateNetDeck;
  std::function<void()> FreeNetDeck;
  std::function<void()> FreeSoundDevice;
  // Full screen: switches the display mode, creates the rendering context
  // and loads the textures (sets DisplayModeFailed when the switch fails).
  std::function<void()> EnterFullScreen;
  // Window: the rendering context on the window, of this client size.
  std::function<void(int width, int height)> InitGL;
  std::function<void()> EnterWindowMode;
  std::function<void()> LoadAllTextures;
  std::function<void()> DoneGL;
  std::function<void()> ShowMainMenu;
  std::function<void(int width, int height)> ResizeViewport;
  // Leaves an open network session and frees the network object.
  std::function<void()> LeaveNetworkAtExit;

  // --- the loop and the frame step ---
  std::function<void()> RenderMenuFrame;
  std::function<void()> DrawFrame;
  std::function<void()> AnimateHeads;
  // The card under the pointer (hand slot 1..12, skat 13/14, 0 none).
  std::function<int()> PickCard;
  std::function<void()> PollNetwork;
  std::function<void()> LeaveGame;
  // Interface sound by name ("over", "up", ...).
  std::function<void(const std::string& name)> PlayUiSound;
  // Music: whether a track is playing, and the choice of the next one.
  std::function<bool()> MusicPlaying;
  std::function<void(bool force, int kind)> SelectMusic;
};

extern TShellCalls ShellCalls;

// Installs the real entry points that exist in the program.
void InstallShellCalls();
void ResetShellCalls();
