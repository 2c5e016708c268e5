// The game flow: the game state, the shared game variables, the game-flow
// object with its step, and the bidding roles. Includes the card model, the
// card-list operations, the rules and the engine's entry points, so that one
// include gives a caller the whole engine.
#pragma once

#include <cstdint>
#include <string>

#include "engine/cardlist.h"
#include "engine/hooks.h"
#include "engine/rules.h"
#include "engine/typen.h"
#include "platform/rtl.h"

// --- Game state ---------------------------------------------------------------
using TGameState = std::uint8_t;
inline constexpr TGameState gsReset = 0;
inline constexpr TGameState gsDealing = 1;
inline constexpr TGameState gsQuitRequested = 2;
inline constexpr TGameState gsBidding = 3;
inline constexpr TGameState gsSkatPhase = 4;
inline constexpr TGameState gsDruecken = 5;
inline constexpr TGameState gsTrickPlay = 6;
inline constexpr TGameState gsDeclaration = 7;
inline constexpr TGameState gsEvaluation = 8;
inline constexpr TGameState gsLoopEnd = 9;
inline constexpr TGameState gsGameStart = 10;
inline constexpr TGameState gsMenu = 11;
inline constexpr TGameState gsScoreSheet = 12;
inline constexpr TGameState gsAbortGame = 13;
inline constexpr TGameState gsDestroyed = 15;
inline constexpr TGameState gsTutorial = 16;

extern TGameState GameState;

// True while a stop is pending: program end, loop left or game abandoned.
inline bool StopRequested() {
  return GameState == gsQuitRequested || GameState == gsLoopEnd ||
         GameState == gsAbortGame;
}
// Every phase change of the engine goes through here, so a pending stop is
// never overwritten.
void SetGameState(TGameState s);

// --- The game-flow object --------------------------------------------------------
class TGame {
public:
  std::int32_t Declarer = 0;    // declarer seat 1..3 (in a Ramsch: the seat to act)
  std::int32_t SkatPhase = 0;   // the current seat has had its first skat step
  TGameType GameType = 0;       // game of the deal; 0 while none is declared
  std::int32_t ToPlay = 0;      // seat whose card comes next
  std::int32_t CardsToCome = 0; // cards to come after the one asked for; -1 trick complete

  // One step of the state machine, chosen by GameState.
  void Step();
  // Series and deal.
  void NextDeal();
  void EvaluateHands();
  // Bidding.
  void BidStep();
  void SetDeclarer(int seat);
  // Skat phase, Drücken, declaration and Kontra.
  void SkatStep();
  void DrueckenStep();
  void PassSkatOn();
  void Declare();
  void KontraRound();
  // Trick play.
  void TrickStep();
  // Evaluation and scoring.
  void Evaluate();
  // Speak, wait, clear the bubble.
  void SayAndWait(const std::string& bubbleText, const std::string& voiceText, int seat);
};

// --- Shared game variables ---------------------------------------------------
extern TGame Game;

// The rule forms for the current game; inline, the computer players ask
// them for nearly every card they look at.
inline bool IsTrump(TCard card) { return IsTrumpIn(card, Game.GameType); }
inline bool IsNullOrRamsch() { return Game.GameType == gtNull || Game.GameType == gtRamsch; }
inline bool Takes(TCard a, TCard b) { return TakesIn(a, b, Game.GameType); }
// Index 1 the left opponent, 2 the right opponent, 3 the local human; 0 unused.
extern CheckedArray<TSpieler, 0, 3> Players;
// Each seat as evaluated at the deal (matadors of the dealt hand, replays).
extern CheckedArray<TSpieler, 0, 3> DealtPlayers;
extern TStapel Deck;
extern TCardList Skat;          // the skat; receives the two cards laid away
extern TCardList SkatCopy;      // the skat as dealt
extern TCardList TrickCards;    // the current trick by seat (Wert 0: none yet)
extern TCardList CurrentTrick;  // the current trick in play order
extern TCardList DeclarerTricks;
extern TCardList DefenderTricks;
extern TCardList AllTricks;
extern CheckedArray<TCardList, 1, 3> SeatTricks;
extern TReizen Reizen;       // the bidding of the current deal
extern TReizen ReizenStart;  // the roles at the start of the deal
extern TGameRecord GameRecord;
extern std::int32_t DealerSeat;
extern std::int32_t DeclareStep;
extern bool GrandHandTaken;
extern std::int32_t TrickEndKind;
extern bool EarlyLoss;
extern bool ReplayDeal;
// Queued special games, 'B' Bock and 'R' Ramsch; the first is the current one.
extern std::string RoundQueue;
inline constexpr std::size_t RoundQueueCapacity = 200;
extern TListe ScoreList;
// 1..3 per declarer seat, 5 all games, 4 unused.
extern CheckedArray<TPlayerStats, 1, 5> PlayerStats;

// The game type the hands are sorted for.
extern TGameType SortGameType;
// Seat 3 is a local human (off: three computer players).
extern bool HumanPlays;
// The network game has assigned the seat kinds; keep them.
extern bool NetSeatsAssigned;
// A network session is open.
extern bool NetworkActive;

// All hands are drawn face up (developer option): the human's skat is then
// not laid aside face down, and computer hands are not shuffled before a
// card leaves them.
extern bool ShowAllCards;

// --- Skat phase ------------------------------------------------------------------
// The card may be laid away: no Bube in a pushing round unless the rules
// allow pushing Buben.
bool MayLayAway(const TCard& card);
// Two different cards of the hand that may both be laid away.
bool IsLegalDiscard(const TCardList& hand, const TCardList& discard);

// --- Developer options and the human's card pick -------------------------------
// Read from the developer options file by the shell; the defaults stand
// when it is missing.
extern bool ClickToContinue;  // every trick step waits for a click on the table
extern std::int32_t SmartSeats;     // which seats play by strategy (0..4)
// Set by the shell: the games of one self-play statistics run, and the run
// itself (no drawing, no waits, every question yes).
extern int SelfPlayGames;
extern bool StatisticsMode;
// The hand slot (1-based) the human picked, 0 none; set by the view and
// the shell while AwaitingPick (both the shell's).
extern std::int32_t PickedCard;
extern bool AwaitingPick;

// --- Trick play and evaluation ----------------------------------------------------
// A seat's Ramsch points: its tricks, plus the skat for the last trick's
// winner unless the skat goes to the seat with the most points.
int RamschPoints(int seat);
// The smallest k x base value of the overbid game (k = 1..18) reaching the
// bid; 9999 when none does.
int OverbidValue(int bid);
// A game played for card points: no Ramsch, no Null.
bool IsPointsGame();

// --- Series and deal ------------------------------------------------------------
void NewSeries();
void PrepareDeal();
int SeatFromDealer(int k);
void DealCards();
// The deck message the network host sends: "k|", two characters per card
// (Farbe + 100, Wert + 100), "|", the dealer's NetId + 100, "|".
std::string DeckMessageText(const TCardList& deck, int dealerNetId);

// Next seat after s (3 is followed by 1).
inline int NextSeat(int s) { return s % 3 + 1; }
