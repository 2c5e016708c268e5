// The one run loop and the frame step that every wait repeats.
#include "shell/Unit1.h"
#include "shell/devpanel.h"

#include "platform/ticks.h"
#include "shell/options.h"

bool StatisticsMode = false;
int RemarkSeat = 0;
std::uint64_t RemarkTick = 0;
int FpsFrameCount = 0;
std::uint64_t FpsTick = 0;
int PointerX = 0, PointerY = 0;
int HoveredCard = 0;
int LastHoveredCard = 0;
bool AwaitingPick = false;
bool GameMenuOpen = false;

namespace {
void Call(const std::function<void()>& f) {
  if (f) f();
}

// One pass of the run loop.
void RunLoopPass() {
  if (!StatisticsMode) {
    Application::ProcessMessages();
    if (GameState == gsMenu) {
      Call(ShellCalls.RenderMenuFrame);
    } else {
      MainLoopStep();
      if (RemarkSeat != 0 && TicksSince(GetTickCount64(), RemarkTick) > 1000) {
        Players[RemarkSeat].BubbleText.clear();
        RemarkSeat = 0;
      }
    }
  }
  if (GameState != gsMenu && !StopRequested()) Game.Step();
  if (GameState == gsAbortGame) {
    Call(ShellCalls.LeaveGame);
    // Without the table code to leave it, the abandoned game still ends here.
    if (GameState == gsAbortGame) EnterMenuState();
  }
}
}  // namespace

void RunMainLoop() {
  do {
    // An error in a game step or a frame is reported and the loop goes on,
    // so the program never freezes on one failing step.
    Application::Guarded(RunLoopPass);
  } while (GameState != gsQuitRequested && GameState != gsLoopEnd);
  GameState = gsLoopEnd;
  QuitProgram();
}

void PointerToToolkit() {
  if (!glApp) return;
  int sx = 0, sy = 0;
  WindowBackend().GetCursorScreenPos(sx, sy);
  PointerX = sx - glApp->Form.Left();
  PointerY = sy - glApp->Form.Top();
  glApp->Coords(PointerX, PointerY, paMove, true);
}

void MainLoopStep() {
  Application::ProcessMessages();
  FrameHousekeeping();
  Call(ShellCalls.AnimateHeads);
  PointerToToolkit();
  if (!GameMenuOpen) {
    if (AwaitingPick)
      HoveredCard = ShellCalls.PickCard ? ShellCalls.PickCard() : 0;
    else
      HoveredCard = 0;
  }
  if (GameState != gsQuitRequested) Call(ShellCalls.DrawFrame);
  if (NetworkActive) Call(ShellCalls.PollNetwork);
  if (HoveredCard != LastHoveredCard && HoveredCard != 0 && ShellCalls.PlayUiSound)
    ShellCalls.PlayUiSound("over");
  LastHoveredCard = HoveredCard;
}

void FrameHousekeeping() {
  if (DisplayOptions.Music != 8 && ShellCalls.SelectMusic &&
      !(ShellCalls.MusicPlaying && ShellCalls.MusicPlaying()))
    ShellCalls.SelectMusic(true, 0);
  Application::ProcessMessages();
  ++FpsFrameCount;
  std::uint64_t now = GetTickCount64();
  if (TicksSince(now, FpsTick) > 500) {
    FpsTick = now;
    FramesPerSecond = FpsFrameCount * 2;
    FpsFrameCount = 0;
    // Shown inside the view (its frame-rate text) and on the developer
    // panel while that is open.
    if (!StatisticsMode && DevPanel.Visible()) {
      DevPanel.FpsText = std::to_string(FramesPerSecond);
      DevPanel.TextsChanged();
    }
  }
}
