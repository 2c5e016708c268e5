// Program entry and the main form's life cycle: the start-up inside the
// first paint, the close request and the orderly shutdown.
#include "shell/Unit1.h"

#include <SDL.h>
#include <unistd.h>

#include <cctype>
#include <memory>

#include "netw/Netw.h"
#include "platform/msgbox.h"
#include "players/cardchoice.h"
#include "players/cardhelpers.h"
#include "players/decisions.h"
#include "players/discard.h"
#include "players/evaluate.h"
#include "platform/process.h"
#include "platform/registry.h"
#include "platform/rtl.h"
#include "shell/dialogs.h"
#include "shell/options.h"
#include "shell/settingspages.h"
#include "view/glunit.h"
#include "view/modestate.h"

TglApp* glApp = nullptr;
bool FirstPaintDone = false;
bool StartUpFailed = false;
TSessionKind SessionKind = SessionNone;
std::array<std::string, 6> MusicTracks;

namespace {
void Call(const std::function<void()>& f) {
  if (f) f();
}

std::string CurrentDirectory() {
  std::string buf(4096, '\0');
  if (!getcwd(buf.data(), buf.size())) return ".";
  buf.resize(std::char_traits<char>::length(buf.c_str()));
  return buf;
}

void RunUninstaller() {
  SetRegistryFile(CurrentDirectory() + "/registry.ini");
  std::string value;
  RegReadString("HKEY_LOCAL_MACHINE", kUninstallKey, "UninstallString", value);
  if (value.size() < 2) {
    ShowNativeMessage("Skat", "Deinstallation fehlgeschlagen!", MsgBoxKind::Error);
    return;
  }
  std::string program, params, file;
  std::vector<std::string> args;
  SplitUninstallString(value, program, params);
  UninstallCommand(program, params, file, args);
  SpawnDetached(file, args);  // its result is not examined
}
}  // namespace

// --- entry ---------------------------------------------------------------------

void SplitUninstallString(const std::string& value, std::string& program, std::string& params) {
  std::size_t blank = value.size() > 1 ? value.find(' ', 1) : std::string::npos;
  if (blank == std::string::npos) {
    program = value;
    params.clear();
    return;
  }
  program = value.substr(0, blank + 1);
  params = value.substr(blank);
}

void UninstallCommand(const std::string& program, const std::string& params, std::string& file,
                      std::vector<std::string>& args) {
  // The blank that ends the program string is no part of the file name; the
  // parameters are split at blanks into separate arguments.
  file = program;
  while (!file.empty() && file.back() == ' ') file.pop_back();
  args.clear();
  std::string word;
  for (char c : params) {
    if (c == ' ' || c == '\t') {
      if (!word.empty()) args.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  if (!word.empty()) args.push_back(word);
}

void InstallProgramHooks() {
  InstallDecisionHooks();
  InstallDiscardHook();
  InstallCardChoiceHook();
  InstallEvaluationHooks();
  ConstructErrorHooks.RenderTableFrame = [] { RenderTableFrame(); };
  InstallEngineHooks();
  InstallShellCalls();
  InstallNetworkHooks();
}

int ProgramMain() {
  if (ParamStr(1) == "/uninstall") {
    RunUninstaller();
    return 0;
  }
  Application::SetTitle("Skat");
  // The help opens as a page in the desktop's browser: Linux has no
  // help viewer for the original help format.
  Application::SetHelpFile("data/hilfe.html");
  if (!UseSdlBackend())
    ShowNativeMessage("Skat", "Keine Anzeige gefunden: das Spiel läuft ohne Fenster.",
                      MsgBoxKind::Warning);
  InstallProgramHooks();
  {
    auto app = std::make_unique<TglApp>();
    glApp = app.get();
    if (!Application::Run(app->Form)) {
      ShowNativeMessage("Skat", "Das Fenster des Spiels konnte nicht geöffnet werden.",
                        MsgBoxKind::Error);
      StartUpFailed = true;
    }
    glApp = nullptr;
  }
  return StartUpFailed ? 1 : 0;
}

// --- the main form ----------------------------------------------------------------

TglApp::TglApp() {
  Form.SetCaption("Skat");
  Form.SetBorderStyle(TBorderStyle::bsNone);
  Form.SetBounds(0, 0, 645, 483);
  Form.OnPaint = [this] { FormPaint(); };
  Form.OnCloseQuery = [this](bool& can) { FormCloseQuery(can); };
  Form.OnDestroy = [this] { FormDestroy(); };
  Form.OnResize = [this] { FormResize(); };
  Form.OnMouseDown = [this](TMouseButton b, TShiftState s, int x, int y) {
    FormMouseDown(b, s, x, y);
  };
  Form.OnMouseUp = [this](TMouseButton b, TShiftState s, int x, int y) {
    FormMouseUp(b, s, x, y);
  };
  Form.OnClick = [this] { FormClick(); };
  Form.OnKeyDown = [this](int& key, TShiftState s) { FormKeyDown(key, s); };
  mp.OnNotify = [this] { mpNotify(); };
}

// The toolkit's form installs (and removes) the application's error handler
// and the key hook.
TglApp::~TglApp() = default;

void TglApp::GetFormBounds(int& left, int& top, int& width, int& height) {
  left = Form.Left();
  top = Form.Top();
  width = Form.Width();
  height = Form.Height();
}

void TglApp::SetFormBounds(int left, int top, int width, int height) {
  Form.SetBounds(left, top, width, height);
}

void TglApp::GetScreenSize(int& width, int& height) {
  TPLXApplication::GetScreenSize(width, height);
  if (SDL_Window* w = WindowBackend().Handle()) {
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(SDL_GetWindowDisplayIndex(w), &mode) == 0) {
      width = mode.w;
      height = mode.h;
    }
  }
}

void TglApp::RunCloseQuery() { Form.Close(); }

namespace {
// Steps 1 to 13 of the first paint; false when the program is to end
// without its loop (a failed switch to full screen).
bool StartUp(TglApp& self) {
  MusicTracks = {"newcourse.mp3",   "walburgisnight.mp3", "spellonyou.mp3",
                 "therace.mp3",     "underthewood.mp3",   "magician.mp3"};
  Call(ShellCalls.InitViewState);  // ShowHeads, CardBodyKind, ShowTable
  FirstPaintDone = true;
  GameState = gsGameStart;

  ProgramDir = CurrentDirectory();
  DataDir = ProgramDir + "/data";
  SetErrorLogPath(ProgramDir + "/errors.txt");
  SetRegistryFile(ProgramDir + "/registry.ini");

  Call(ShellCalls.ReadXOptions);

  Call(ShellCalls.CreateNetDeck);
  Deck = TStapel{};
  Call(ShellCalls.CreateDisplay);
  Game = TGame{};
  Reizen = TReizen{};
  ReizenStart = TReizen{};
  hook::ClearCardMoves();

  InitGameTables();
  ReadOptions2();
  WriteOptions2();
  if (DisplayOptions.TextureDetail == 0) DisplayOptions.TextureDetail = 1;
  if (DisplayOptions.DeckPicture == 0) DisplayOptions.DeckPicture = 1;

  Randomize();
  delete DisplayModes;
  DisplayModes = new tFullScreen();

  InitGui();

  if (DisplayModeFailed) {
    GameState = gsQuitRequested;
    QuitProgram();
    return false;
  }
  self.Form.SetBorderWidth(1);
  EnterMenuState();
  Call(ShellCalls.ShowMainMenu);
  ResizeEnabled = true;
  self.FormResize();
  return true;
}

// A start-up that cannot complete (the data folder missing, no rendering
// context) would leave a dead black window: the error is reported where the
// user sees it and the program ends, storing none of the half-read settings.
void AbortStartUp(const std::string& message) {
  StartUpFailed = true;
  Application::HandleException(message);
  ShowNativeMessage("Skat", message, MsgBoxKind::Error);
  Application::Guarded(ShutdownGame);
  GameState = gsLoopEnd;
  if (glApp) glApp->Form.Close();
}
}  // namespace

void TglApp::FormPaint() {
  if (FirstPaintDone) return;
  bool started = false;
  try {
    started = StartUp(*this);
  } catch (const std::exception& e) {
    AbortStartUp(e.what());
  } catch (...) {
    AbortStartUp("Unbekannter Fehler");
  }
  if (started) RunMainLoop();
}

void InitGui() {
  if (glApp) BuildDialogs(*glApp, DisplayModes, glApp->FormDialogEvents());
  if (DisplayOptions.FullScreen) {
    Call(ShellCalls.EnterFullScreen);
    return;
  }
  if (ShellCalls.InitGL && glApp)
    ShellCalls.InitGL(glApp->Form.ClientWidth(), glApp->Form.ClientHeight());
  Call(ShellCalls.EnterWindowMode);
  Call(ShellCalls.LoadAllTextures);
}

void TglApp::FormCloseQuery(bool& CanClose) {
  CanClose = true;
  // Once the loop has ended the settings pages and the game objects are
  // gone: a further close request has nothing left to do.
  if (GameState == gsLoopEnd || GameState == gsDestroyed) return;
  // Closing must work even when the pages cannot be refreshed.
  if (GameState != gsMenu)
    Application::Guarded([] {
      ReadOptions();
      ShowSettings(false);
    });
  GameState = gsQuitRequested;
}

void QuitProgram() {
  // Each step on its own: a failing one is reported and the program still
  // closes its window and ends.
  if (SessionKind == SessionNone || SessionKind == SessionLocal)
    Application::Guarded([] {
      ApplySettings(false);
      WriteOptions();
    });
  Application::Guarded(ShutdownGame);
  Application::Guarded([] { Call(ShellCalls.LeaveNetworkAtExit); });
  GameState = gsLoopEnd;
  if (glApp) glApp->Form.Close();
}

void ShutdownGame() {
  ScoreList = TListe{};
  Deck = TStapel{};
  Call(ShellCalls.FreeNetDeck);
  Call(ShellCalls.FreeDisplay);
  Game = TGame{};
  Reizen = TReizen{};
  ReizenStart = TReizen{};
  Call(ShellCalls.FreeSoundDevice);
  CloseProtocolFile();
  if (DisplayModes) DisplayModes->Restore();
  if (glApp) {
    glApp->Form.SetBorderStyle(TBorderStyle::bsSizeable);
    glApp->Form.SetMaximizeIcon(true);
  }
  Call(ShellCalls.EnterWindowMode);
  WindowSizes.Clear();
  delete DisplayModes;
  DisplayModes = nullptr;
  ReleaseGLContext();
}

void ReleaseGLContext() {
  Call(ShellCalls.DoneGL);
  WindowBackend().DeleteGLContext();
}

void TglApp::FormDestroy() {
  if (WindowBackend().HasGLContext()) ReleaseGLContext();
  GameState = gsDestroyed;
}

void TglApp::FormResize() {
  if (StopRequested() || !ResizeEnabled) return;
  if (ShellCalls.ResizeViewport) ShellCalls.ResizeViewport(Form.Width(), Form.Height());
}

void ResetDisplayAndQuit() {
  DisplayOptions.FullScreen = false;
  DisplayOptions.WindowSize = 4;
  WriteOptions2();
  GameState = gsQuitRequested;
}

void EnterMenuState() {
  // A quit request that came in meanwhile stays; leaving an abandoned game
  // (gsAbortGame) is what this is for.
  if (GameState == gsQuitRequested || GameState == gsLoopEnd || GameState == gsDestroyed)
    return;
  GameState = gsMenu;
}

void TglApp::bjaClick() { QuestionAnswer = AnswerYes; }
void TglApp::bneinClick() { QuestionAnswer = AnswerNo; }
