// The program as a process: the entry routine, the main form and its life
// cycle, the run loop with its frame step, and the waits and modal boxes
// every part of the game uses.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/unitgame.h"
#include "panelux/GLutil.h"
#include "panelux/Panelux.h"
#include "platform/app.h"
#include "platform/mediaplayer.h"
#include "shell/calls.h"
#include "shell/dialogs.h"
#include "shell/paths.h"
#include "view/glunit.h"
#include "view/modestate.h"

// --- The main form -----------------------------------------------------------
class TglApp : public TPLXApplication {
public:
  TglApp();
  ~TglApp() override;

  // The native window: borderless, black, 645 x 483 at 0, 0, "Skat".
  TForm Form;

  void FormPaint();
  void FormCloseQuery(bool& CanClose);
  void FormDestroy();
  void FormResize();
  // Pointer and keys (element events and typed key sequences).
  void FormMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
  void FormMouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
  void FormClick();
  void FormKeyDown(int& Key, TShiftState Shift);
  // The handlers of the toolkit's element events, for BuildDialogs.
  TDialogEvents FormDialogEvents();
  void ClickEvent(int dialogid, int elementid);
  void DownEvent(int dialogid, int elementid);
  void OverEvent(int dialogid, int elementid);
  void OutEvent(int dialogid, int elementid);
  void DragEvent(int dialogid, int elementid);
  // Paint callbacks of the settings pages' previews: the opponents' heads
  // and the display page's table, at the element's screen position.
  void kopacall(int dialogid, int elementid, int x, int y);
  void vorcall(int dialogid, int elementid, int x, int y);
  // Published answers of the yes/no box; no control is connected to them.
  void bjaClick();
  void bneinClick();

  // The background music's player (disabled until music first plays) and
  // its end-of-track handler: the next track follows at once.
  TMediaPlayer mp;
  void mpNotify();

  // The toolkit's window controls act on the native window.
  void GetFormBounds(int& left, int& top, int& width, int& height) override;
  void SetFormBounds(int left, int top, int width, int height) override;
  void GetScreenSize(int& width, int& height) override;
  void RunCloseQuery() override;
};

extern TglApp* glApp;

// --- Program entry and life cycle --------------------------------------------
// The entry routine: "/uninstall" runs the uninstaller; otherwise the main
// form and the message loop. Returns the process's exit code.
int ProgramMain();
// Every entry point the program installs at start: the computer players'
// decision points, the shell's waits and questions, the view and the rest.
void InstallProgramHooks();
// The uninstall value split at the first blank from its second character
// on: the program with that blank, the parameters from that blank on. A
// value without such a blank is all program and no parameters.
void SplitUninstallString(const std::string& value, std::string& program, std::string& params);
// The program and the argument vector that are started for it.
void UninstallCommand(const std::string& program, const std::string& params, std::string& file,
                      std::vector<std::string>& args);
// Builds the dialogs, then the rendering context and the textures.
void InitGui();
void QuitProgram();
void ShutdownGame();
void ReleaseGLContext();
void ResetDisplayAndQuit();
// gsMenu, unless the program is already ending.
void EnterMenuState();

inline constexpr char kUninstallKey[] =
    "\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\ZarnoSkat";

extern bool FirstPaintDone;
// The start-up failed: the program ended after an error message.
extern bool StartUpFailed;
// Where the game on the table came from; only a local game (or none)
// stores the settings pages at the end.
enum TSessionKind : std::uint8_t {
  SessionNone = 0,
  SessionLocal = 1,
  SessionNetwork = 2,
  SessionLoaded = 3,
};
extern TSessionKind SessionKind;
extern std::array<std::string, 6> MusicTracks;


// --- Main loop and frame step -------------------------------------------------
void RunMainLoop();
void MainLoopStep();
void FrameHousekeeping();
// PointerX, PointerY from the screen cursor and the form's corner, handed
// to the toolkit as a move.
void PointerToToolkit();

extern bool StatisticsMode;
extern int RemarkSeat;
extern std::uint64_t RemarkTick;
extern int FpsFrameCount;
extern std::uint64_t FpsTick;
extern int PointerX, PointerY;
extern int HoveredCard;
extern int LastHoveredCard;
extern bool AwaitingPick;
extern bool GameMenuOpen;

// Milliseconds from `since` to `now` (64-bit, never wraps in practice).
inline std::int64_t TicksSince(std::uint64_t now, std::uint64_t since) {
  return static_cast<std::int64_t>(now - since);
}

// --- Waits and modal boxes ----------------------------------------------------
inline constexpr int AnswerPending = -5;
inline constexpr int AnswerYes = 6;
inline constexpr int AnswerNo = 7;

extern int QuestionAnswer;
extern int TurnDelay, BidDelay, PhaseDelay;
extern int MessageBoxNoWait;
extern bool ContinueClicked;
extern int SuggestedAnswer;
extern int HintedCard;
// Self-play statistics: the number of games to play before the questions
// wait for a real answer again.
extern int SelfPlayGames;

void SetDelayTimes();
void WaitTurnDelay();
void WaitPhaseDelay();
void WaitBidDelay();
void WaitOneSecond();
void WaitForContinue();
int ShowMessageBox(const std::string& caption, const std::string& text,
                   const std::string& button);
int ShowOkBox(const std::string& caption, const std::string& text);
int AskQuestion(const std::string& caption, const std::string& text);
bool QuestionAnswered();
bool GameMenuDone();
// One pass of a modal question: messages, then a menu frame or a frame step.
void ModalStep();
void ShowCardHint(int slot);
void FocusHint(int dialogid, int elementid);
void FocusNextElement();
// The human's questions at the table; each returns after an answer or a
// stop. The bar and the yes/no box answer true only for "Ja".
bool AskQuestionBar(const std::string& text, bool suggestYes);
bool AskYesNo(const std::string& text, bool suggestYes);
// The clicked button's element id; 0 after a stop or self-play's automatic
// answer.
int AskGameChoice(const std::string& label, bool nullEnabled, int focusElement);
int AskAnnouncement(const std::array<bool, 4>& enabled, int focusElement);
void OpenDiscardBar();
// One pick of the discard: the hand slot or skat place picked, 0 for "Ja"
// (only while confirmEnabled) or a stop.
int WaitDiscardPick(bool confirmEnabled, int hintSlot, bool focusConfirm);
void CloseDiscardBar();
// QuestionAnswered notes whether it gave self-play's automatic answer.
void NoteAutomaticAnswer(bool automatic);

// The modal pattern's wait: QuestionAnswer := AnswerPending, then ModalStep
// until an answer or a stop; returns the answer (AnswerPending after a
// stop) and sets QuestionAnswer back to AnswerPending. The caller shows its
// dialog before and hides it after.
int ModalWait();
// The shell's waits, boxes and settings as the engine's entry points.
void InstallEngineHooks();
