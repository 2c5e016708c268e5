// What every click, press, hover and leave on the game's dialogs does, and
// how a press on the form picks a card. The handlers run nested inside the
// frame step of whatever wait is current; the game menu's handler runs a
// wait of its own.
#pragma once

#include <functional>
#include <string>

// Entry points of the parts the handlers call that live elsewhere: the
// table entry and its camera flight, the textures, the settings pages'
// heads, save games, the tutorial and the network. Each left empty does
// nothing (or answers as noted), so the handlers run headless; the program
// and the tests install the real ones.
struct TEventCalls {
  // The flight to the table (empty: the table is "entered" at once).
  std::function<void()> EnterTable;
  // A game is on the table (empty: the game state is neither the menu nor
  // a stop).
  std::function<bool()> GameRunning;
  // Redraws the view at once (the loading box's flash).
  std::function<void()> RefreshDisplay;
  // Graphics page: the geometry detail's card body, and the texture detail
  // and filter the textures were loaded with (empty: the settings' own).
  std::function<void(int kind)> SetCardBodyKind;
  std::function<int()> LoadedTextureDetail;
  std::function<int()> LoadedFilter;
  // Display page: the preview follows the "Tisch", "Rückseite" and "Bild"
  // choosers; whether the deck or the table differs from what is loaded;
  // reloading the card faces (with the sort icons) or the table texture.
  std::function<void()> FollowDisplayChoosers;
  std::function<bool()> DeckChoiceChanged;
  std::function<bool()> TableChoiceChanged;
  std::function<void()> ReloadCardFaces;
  std::function<void()> ReloadTableTexture;
  // Players page and network page: the "<" / ">" head buttons.
  std::function<void(int elementid)> StepOpponent;
  // Save games: the list for loading or saving, "Löschen", "OK".
  std::function<void()> OpenSaveDialog;
  std::function<void()> DeleteSaveGame;
  std::function<void()> ConfirmSaveDialog;
  // Tutorial chapter 1..6.
  std::function<void(int chapter, bool fromMenu)> PlayTutorialChapter;
  // Network: lobby, driver, sessions, hosting, joining, the start, the
  // sync point at the end of a deal, and leaving.
  std::function<void()> SetDefaultNetNames;
  std::function<void()> OpenNetworkLobby;
  std::function<void()> SelectNetDriver;
  std::function<void(int timeoutMs)> ListNetSessions;
  std::function<void()> StoreOwnHeadNumber;
  std::function<void()> HostNetSession;
  std::function<void()> JoinNetSession;
  // Deletes the own player, leaves the session, NetworkActive off, the
  // lobby's state back to its start.
  std::function<void()> LeaveNetSession;
  std::function<void(bool firstDeal)> StartNetworkGame;
  std::function<void()> SyncPoint;
  std::function<bool()> NetIsHost;
  std::function<void()> LeaveNetworkGame;
  // Opens the help file at a topic and a web page (empty: the desktop's
  // "open" on the file or the address).
  std::function<void(const std::string& topic)> OpenHelp;
  std::function<void(const std::string& address)> OpenWebPage;
};

extern TEventCalls EventCalls;
void ResetEventCalls();

// The graphics page's choosers as last read, and whether the textures must
// be loaded anew for them.
extern bool TextureSettingsChanged;
extern int TextureDetailChoice;
extern int FilterChoice;
// The next hover over an element may play "over"; the element last hovered.
extern bool HoverSoundArmed;
extern int LastOverElement;
// DlgSaveLoad opens for loading (true) or saving (false).
extern bool SaveDialogLoads;

// With Bock/Ramsch off every Bock and Ramsch option is cleared, except
// "Ramsch if nobody bids".
void ResetBockRamschOptions();
// The rule pages can be changed only in the main menu; the hint switches
// stay changeable while the hints are on.
void EnableRulePages();
// "Weiter" on the score sheet: the next deal, or the end of the series with
// the high-score entry and the way back to the main menu.
void ScoreSheetContinue();
// The engine's entry points served here: the score sheet's "Weiter" for
// self-play, and the hand-slot dialog during the human's card choice.
void InstallEventHooks();
// Back from the table to the main menu (the table code's LeaveGame when it
// is installed). A pending quit is never overwritten.
void LeaveTable();
