#include "shell/calls.h"

#include "platform/window.h"
#include "shell/Unit1.h"
#include "shell/clickevents.h"
#include "shell/devoptions.h"
#include "shell/devpanelwindow.h"
#include "shell/savegames.h"
#include "shell/settingspages.h"
#include "shell/sounds.h"
#include "shell/table.h"
#include "shell/tutorial.h"
#include "view/cards.h"
#include "view/glunit.h"
#include "view/speech.h"
#include "view/textures.h"
#include "view/voice.h"

TShellCalls ShellCalls;

void ResetShellCalls() { ShellCalls = TShellCalls{}; }

// The view, the sound and the network install their entry points here as
// they are built; until then the frame step draws nothing and the start-up
// skips their steps. (The dialogs are built by InitGui itself.)
void InstallShellCalls() {
  ShellCalls.ReadXOptions = ReadXOptions;
  ShellCalls.CreateDisplay = CreateDisplay;
  ShellCalls.FreeDisplay = FreeDisplay;
  // Interface sounds need no window: without a device they stay silent.
  ShellCalls.PlayUiSound = [](const std::string& name) { PlayUiSound(name, 0, 0); };
  ShellCalls.FreeSoundDevice = FreeSoundDevice;
  ViewCalls.StatisticsMode = [] { return StatisticsMode; };
  ViewCalls.FrameHousekeeping = FrameHousekeeping;
  ViewCalls.MenuPointer = PointerToToolkit;
  InstallTableCalls();
  InstallSaveGameCalls();
  InstallSettingsPageCalls();
  InstallTutorialCalls();
  // The table view draws only into a real window, and only a program with
  // one plays music (its choice of tracks re-seeds the random generator,
  // which headless runs keep to themselves).
  if (WindowBackend().IsNull()) return;
  // The developer panel is a native window of its own beside the game's.
  InstallDevPanelWindow();
  ShellCalls.MusicPlaying = MusicPlaying;
  ShellCalls.SelectMusic = SelectMusic;
  ShellCalls.InitGL = [](int width, int height) {
    ViewForm = glApp;
    InitGL(width, height);
  };
  ShellCalls.ResizeViewport = ResizeViewport;
  ShellCalls.DoneGL = DoneGL;
  ShellCalls.LoadAllTextures = LoadAllTextures;
  InstallTextureCalls();
  ShellCalls.DrawFrame = DrawFrame;
  // A click that blocks afterwards (the lobby's search) shows its frame first.
  EventCalls.RefreshDisplay = [] {
    if (Display) Display->Refresh();
  };
  ShellCalls.RenderMenuFrame = RenderMenuFrame;
  InstallCardView();
  InstallHeadsAndSpeech();
}
