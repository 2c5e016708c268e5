// The cards on the table: where each card lies (a place and an index turned
// into a pose), how one card is drawn, picking the human's card with the
// pointer, and the queue of card moves that animates cards between places.
#pragma once

#include <cstdint>

#include "engine/typen.h"
#include "platform/rtl.h"

// --- Poses ----------------------------------------------------------------------
// One card's pose on the table (table coordinates) and, for card moves, the
// move's options.
struct TCardPose {
  float X = 0;
  float Y = 0;
  float Depth = 0;      // larger = further away
  float TurnAngle = 0;  // not 0: one turn by this angle about (RotX, RotY, RotZ)
  float RotX = 0, RotY = 0, RotZ = 0;  // degrees; RotY 180 shows the back, RotZ the fan angle
  int Index = 0;        // 1-based within the place
  int Place = 0;        // cpOwnHand, cpSkat, ...
  bool FaceUp = false;
  bool Hidden = false;  // no card at that index: not drawn
  float Scale = 1;      // 1.2 in the fan layout
  TCard Card;
  int Slot = 0;         // the queued move (1..50) that starts here, 0 none
  bool Concealed = false;
  bool NoSpin = false;
  int SpinKind = 0;
};

// The card size unit.
inline constexpr float CardScale = 1.2f;

// The hovered card's lift in its own frame and the blue tint ("Karte
// hervorheben"), set by the settings pages.
extern float HoverLiftZ;
extern float HoverLiftY;
extern bool HoverTint;
// 1 cut corners, 4 octagon (the lowest geometric detail).
extern int CardBodyKind;

// Textures of the card pictures (0 while none is loaded). Faces by suit
// 1..4 and value 1..8; value 9 of each suit is the deck sample of the
// display settings' preview.
extern CheckedArray<CheckedArray<unsigned, 1, 9>, 1, 4> CardFaceTextures;
extern unsigned CardBackTexture;
extern unsigned DeckSampleTexture;

// The axis of the menu's flying card being drawn.
extern float FlyAxisX;
extern float FlyAxisY;

// The tutorial's cards on the table. x >= 0 is a table position; a negative
// x is minus a card place, y then the index within it. Mode 1 marked, 2 face
// down, else face up.
struct TTutorialCard {
  std::int32_t Wert = 0;
  std::int32_t Farbe = 0;
  std::int32_t X = 0;
  std::int32_t Y = 0;
  std::int32_t Mode = 0;
  std::int32_t Extra = 0;
};
extern bool TutorialRunning;
extern CheckedArray<TTutorialCard, 1, 50> TutorialCards;
extern int TutorialCardCount;

// --- Layout and drawing ------------------------------------------------------------
// Fills the pose for the place and index already stored in it, from the game
// data as they are now. Does nothing while a stop is pending.
void ComputeCardTarget(TCardPose& pose, float cameraZ, float scale);
// One table card by its pose, or by the current pose of the move that
// animates it.
void DrawTableCard(const TCardPose& pose);
// One card. kind 0 a table card, 10 a flying card of the menu (place then
// carries its z, index its angle); spare is not read.
void DrawCard(TCard card, int x, int y, int depth, int kind, int place, int index, int spare,
              float turnAngle, float rotX, float rotY, float rotZ, float scale);
void DrawFlyingCard(TCard card, int x, int y, int kind, int z, int angle);
void ClearPoseTurn(TCardPose& pose);
// The polygons of one card side for a card of size unit s = CardScale x scale.
void DrawCardBodyRound(float s, float z);
void DrawCardBodyOctagon(float s, float z);
void DrawCardHighlight(float s, float z);
// The selection name of a card in the pick (0: it may not be taken).
int CardPickName(int place, int index, TCard card);

// --- Picking ---------------------------------------------------------------------
// The name the previous pick found (0 nothing).
extern int LastPickHit;
// Finds the card under the pointer by a selection render and updates
// HoveredCard, LastPickHit and HintedCard.
void PickCard();
// The hit among `count` selection records in buf (size words): the name of
// the nearest record, 0 for none (also for a negative count).
int ChoosePickHit(const unsigned* buf, int size, int count);
// The state update after a pick: found tells whether a record was hit, h
// its name; kcon is the toolkit's keyboard-navigation mode.
void ApplyPickResult(bool found, int h, bool& kcon);

// --- Card moves ----------------------------------------------------------------------
inline constexpr int MaxCardMoves = 50;
struct TCardMoveQueue {
  CheckedArray<TCardPose, 1, MaxCardMoves> From;
  CheckedArray<TCardPose, 1, MaxCardMoves> To;
  CheckedArray<TCardPose, 1, MaxCardMoves> Current;
  int Count = 0;
};
extern TCardMoveQueue CardMoves;
// Set while PlayCardMoves runs.
extern bool MovesPlaying;

void QueueCardMove(int fromPlace, int fromIndex, int toPlace, int toIndex, bool concealed,
                   bool noSpin);
void PlayCardMoves();
void ClearCardMoves();
// The animation's length in ms for "Animationen" and its speed.
int CardMoveDuration(int animations, int speed);
// The poses of every queued move at fraction f (0 start .. 1 end).
void AdvanceCardMoves(double f);

// The card view's entry points into the engine (card moves) and the shell
// (the pick, the view's state at start, the card body of the geometry
// detail); the shell calls this when there is a real window.
void InstallCardView();
