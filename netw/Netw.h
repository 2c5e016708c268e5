// Network play: the text messages that travel between the machines of one
// game (frame, tokens, kinds, sending, receiving, dispatch and the logs), and
// the network game itself (the session record, the two seat numberings, the
// start of every game, the seats' profiles, the rules, the deck, the
// exchanged decisions and the sync points).
//
// Every machine runs the whole game; only decisions and shared data travel.
// Everything a peer sends is untrusted: each token is checked before it
// becomes an index, a count, a card or a seat, and a message with a bad
// token is dropped and noted in errors.txt, never acted on in part.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/unitgame.h"
#include "lum/LumNetwork.h"
#include "platform/guid.h"
#include "platform/rtl.h"
#include "shell/options.h"

// --- The session record and the shared network state -------------------------
struct TNetPlayerName {
  std::string Name;
};

struct TSkatNetwork {
  bool IsHost = false;
  std::int32_t PlayerID = 0;     // own player id in the session
  std::string SessionName;
  std::string PlayerName;        // own name as typed in the lobby
  std::int32_t Seat = 0;         // own network seat 1..3
  std::int32_t HumanCount = 0;   // players in the session
  TStapel NetDeck;               // deck of the current network deal
  CheckedArray<TNetPlayerName, 1, 3> PlayerNames;  // session players, seat order
};

extern TSkatNetwork SkatNetwork;
// The session object; the lobby creates and replaces it.
extern std::unique_ptr<TLumNetwork> Network;
// 0 network off, 1 lobby open, 2 in a session as a player.
extern int NetState;
// 1 while in a session: the poll refreshes the players and processes messages.
extern int NetPolling;
// The application id of every session this game creates.
extern const TGUID NetworkAppGuid;
extern const TGUID NullGuid;

// --- Frame and tokens ------------------------------------------------------------
// The send and receive buffers. A frame sits in the buffer after four zero
// bytes and before one. The frames of the classic protocol stay within 255
// characters; the buffers are larger so that a rules message with three
// names of the longest allowed length (100 characters) still fits.
inline constexpr std::size_t NetBufferSize = 512;
inline constexpr std::size_t NetMaxFrame = NetBufferSize - 5;

// "k" + payload length + "|" + payload.
std::string NetFrame(const std::string& payload);
// The payload of a frame text: empty unless it begins with "k"; cut to the
// stated length. A frame whose length is not a number gives an empty payload.
std::string UnframeText(const std::string& text);
// S := the bytes of value 32 or more among the first Size bytes.
void BytesToText(const std::uint8_t* buffer, std::size_t size, std::string& s);
// Token := the text before the first "|" ("0" when empty); S loses it and
// the "|". Without a "|" the whole rest is the token.
void NextToken(std::string& s, std::string& token);
// A decimal token (optional "-", at most nine digits); false otherwise.
bool ParseNetNumber(const std::string& token, std::int32_t& value);
// One byte-coded value: the character of code value + 100 (mod 256).
char ByteCode(int value);
int ByteValue(char c);
// Names travel as tokens, so a "|" in a name becomes the broken bar, which
// reads the same to a person and cannot split the message.
std::string NetSafeName(const std::string& name);

// --- Message kinds (the first character of the first token) --------------------
inline constexpr char MsgStartSeries = '>';
inline constexpr char MsgNextGame = '<';
inline constexpr char MsgSeatInfo = 's';
inline constexpr char MsgRules = 'r';
inline constexpr char MsgDeck = 'k';
inline constexpr char MsgDecision = 'd';
inline constexpr char MsgSyncReached = 'f';

// --- Sending, receiving, dispatch ---------------------------------------------
// Frames the payload, sends it to every player and logs the frame to
// proraus.txt. Nothing is sent without a session object.
void SendNetMessage(const std::string& payload);
// Sends the frame from FromID to all players (zero bytes around it).
// Raises ERangeError for a frame that does not fit the buffer.
void SendFrame(std::int32_t fromID, const std::string& frame);
// Msg := the payload of the next waiting message; with none waiting the last
// payload again. Every call logs Msg to protok.txt.
void ReceiveNetMessage(std::string& msg);
// Receives and dispatches the waiting messages (at most 301 receives); a
// payload equal to the one received just before it is not dispatched.
void ProcessNetMessages();
// Acts on one payload by its kind; unknown kinds and bad tokens are dropped.
void DispatchNetMessage(const std::string& payload);

// The last received buffer and its bookkeeping.
extern std::array<std::uint8_t, NetBufferSize> RecvBuffer;
extern std::uint32_t RecvSize;
extern std::uint32_t RecvFromID;
extern std::uint32_t RecvToID;
extern std::string CurrentMessage;
extern std::string PreviousMessage;

// --- Logs ------------------------------------------------------------------------
// Creates DataDir/protok.txt (received payloads) and DataDir/proraus.txt
// (sent frames) empty; the lobby calls it whenever it opens.
void OpenNetworkLogs(const std::string& dataDir);
void CloseNetworkLogs();
// A dropped message: why, and the payload, to errors.txt.
void NoteDroppedMessage(const std::string& why, const std::string& payload);

// --- The network game ---------------------------------------------------------------
// Network seats by number 1..3: only Kind and NetId are used; NetId -10 unset.
extern CheckedArray<TSpieler, 0, 3> NetworkSeats;
// Name, strength and opponent of each network seat.
extern CheckedArray<TSeatSettings, 1, 3> NetSeatProfiles;
// The number of the last decision received; -5 none.
extern std::int32_t RemoteDecision;
inline constexpr std::int32_t NoRemoteDecision = -5;
extern std::int32_t SyncNo;
extern CheckedArray<bool, 1, 4> SeatAtSync;
extern std::int32_t SyncLag;
// The games of the series so far (1 for its first), alike on every machine; the
// sync message carries it after the seat, so that a repeat from the game
// before is not taken for this one's. A sync message without it counts
// for the current game.
extern std::int32_t NetGameNo;
inline constexpr std::int32_t MaxNetGameNo = 100000000;
// The highest sync point of this game each seat has said it reached; -1 none.
extern CheckedArray<std::int32_t, 1, 3> SeatReachedSync;
// A deck message has arrived since the game started (guests deal from it).
extern bool NetDeckArrived;

// The highest sync number and decision number a message of ours can carry.
inline constexpr std::int32_t MaxSyncNo = 9999;
inline constexpr std::int32_t MaxDecisionNumber = 12;

// Starts the first game of a series (first) or the next one.
void StartNetworkGame(bool first);
// Own network seat s is view seat 3, NextSeat(s) view seat 1, the next view seat 2.
void UpdateSeatView();
void SendRules();
// The payload of the rules message for the current options and profiles.
std::string RulesMessageText();
void ReceiveRules(const std::string& payload);
void ReceiveSeatInfo(const std::string& payload);
void ReceiveDeck(const std::string& payload);
void ReceiveDecision(const std::string& payload);
void ReceiveSyncReached(const std::string& payload);
// Sends a local seat's decision (Number 0: the flag as 1 or 0), logs it and
// waits at the sync point. Nothing outside a network game or for a remote seat.
void SendDecision(int viewSeat, int number, bool flag, const std::string& label);
// Waits for the remote seat's next decision (a stop gives -5 and true).
TRemoteDecision WaitRemoteDecision(const std::string& label);
// The barrier over the human seats; does nothing outside a network game.
void SyncPoint();
bool NetIsHost();

// What the network game calls in the shell and the view. The program's
// installation fills them; each left empty does nothing, so the protocol
// and the game start run headless in tests.
struct TNetCalls {
  // One frame step of the main loop (which polls the network).
  std::function<void()> MainLoopStep;
  // The window system's pending messages.
  std::function<void()> ProcessMessages;
  // The box "Spiel starten..." shown without waiting for an answer.
  std::function<void(const std::string& caption, const std::string& text)> ShowStartBox;
  // Hides the message box dialog and the lobby's players dialog.
  std::function<void()> HideStartDialogs;
  // The settings pages show the options and the seats.
  std::function<void(bool withSeats)> ShowSettings;
  // The flight to the table at the start of a series.
  std::function<void()> EnterTable;
  // The screen redrawn once (the lobby, before a search that blocks).
  std::function<void()> RefreshDisplay;
};
extern TNetCalls NetCalls;

// Puts the network's decision exchange, deck and sending into the engine's
// entry points and the shell's pieces into NetCalls.
void InstallNetworkHooks();
// Back to the state of a fresh start (tests, and a session that was left).
void ResetNetworkGameState();

// --- The lobby -----------------------------------------------------------------------
// From the main menu into a session: the connection, the search, hosting or
// joining, the players dialog until the host starts. Each routine fills the
// lobby's dialogs when they exist (a build with network play); the session
// work is done all the same.

// Rows of the lists and the players dialog.
inline constexpr char NetSearchingRow[] = "Spiele suchen...";
inline constexpr char NetNoSessionsRow[] = "Keine Spiele gefunden";
inline constexpr char NetOpenSeatRow[] = "Offen";
inline constexpr char NetDuplicateName[] = "Spieler existiert schon. Ändern Sie Ihren Spielernamen.";
inline constexpr std::size_t NetSessionNameMax = 107;

// The name edit := the own seat's name; the session name := that + "s Spiel".
void SetDefaultNetNames();
// Fresh logs and a fresh session object; the connections into the list.
void OpenNetworkLobby();
// The chosen connection on a fresh session object, then a first search.
void SelectNetDriver();
// Searches Timeout ms and lists the sessions found ("Name (n/m Players)").
void ListNetSessions(int timeoutMs);
// The own seat's opponent := the head shown in the session dialog.
void StoreOwnHeadNumber();
// Opens a session of three as its host, seat 1, and shows the players.
void HostNetSession();
// Joins the selected session (no selection: the first) as the next seat;
// a name already taken is refused and the session left.
void JoinNetSession();
// The session's players in join order: PlayerNames[1] is the host.
void RefreshNetPlayers();
// Every frame while the lobby is open: the players' rows, then the
// messages. Does nothing unless NetPolling is 1.
void PollNetwork();
// The players dialog's way back: own player gone, session left, lobby open.
void LeaveNetSession();
// Out of the session and the lobby (a game aborted, a series ended).
void LeaveNetworkGame();
// The program's end: the session left and the session object freed.
void LeaveNetworkAtExit();
// The lobby's routines into the shell's element events, its frame step and
// the view's frames.
void InstallLobbyCalls();
