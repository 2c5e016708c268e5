// Where every card on the table lies and how one card is drawn.
#include "view/cards.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/unitgame.h"
#include "shell/Unit1.h"
#include "shell/options.h"
#include "view/glunit.h"

// The hover lift is in GL units, where the layout's coordinates are hundredths of a unit.
float HoverLiftZ = 0;
float HoverLiftY = 0;
bool HoverTint = false;
// 1 draws the twelve-cornered body and 4 the eight-cornered one; with another value DrawSide draws
// no body.
int CardBodyKind = 1;
// Indexed by Farbe, then Wert. DrawCard overwrites the entries for Wert 9 with DeckSampleTexture
// whenever it draws such a card.
CheckedArray<CheckedArray<unsigned, 1, 9>, 1, 4> CardFaceTextures{};
unsigned CardBackTexture = 0;
unsigned DeckSampleTexture = 0;
// The axis, in the x-y plane, about which DrawCard turns a card of kind 10.
float FlyAxisX = 0;
float FlyAxisY = 0;
bool TutorialRunning = false;
CheckedArray<TTutorialCard, 1, 50> TutorialCards{};
int TutorialCardCount = 0;

namespace {

// The card at a list slot; an index no list can hold is no card.
TCard CardAt(const TCardList& list, int i) {
  if (i < 1 || i > MaxListCards) return TCard{};
  return list.Cards[i];
}

int R(double x) { return static_cast<int>(Round(x)); }

bool Fan() { return DisplayOptions.CardLayout; }

// The sizes of one card side.
struct TCardSize {
  float W, H, c2, c06, e, kx, ky;
};

// The texture factors shrink as the card grows, so the picture spans it at any size: W * kx is
// 0.585 * 1.7 = 0.9945 for every s.
TCardSize SizeFor(float s) {
  const float c = 0.02f * s;
  return {0.585f * s, 0.95f * s, 2 * c, 0.6f * c, 0.005f * s, 1.7f / s, 1.05f / s};
}

struct TCorner {
  float x, y, u, v;
};

// The twelve corners of the cut-corner body, counter-clockwise from the
// front, before centring.
std::array<TCorner, 12> RoundCorners(const TCardSize& k) {
  // Each card corner is cut by three points. At s = 1 the lower right one runs through (0.545,
  // 0.005), (0.573, 0.012) and (0.585, 0.04).
  const float W = k.W, H = k.H, c2 = k.c2, c06 = k.c06, e = k.e, kx = k.kx, ky = k.ky;
  // The left and bottom edges carry e itself as their texture coordinate.
  return {{{c2, e, c2 * kx, e},
           {W - c2, e, (W - c2) * kx, e},
           {W - c06, c06, (W - c06) * kx, c06 * ky},
           {W, c2, W * kx, c2 * ky},
           {W, H - c2, W * kx, (H - c2) * ky},
           {W - c06, H - c06, (W - c06) * kx, (H - c06) * ky},
           {W - c2, H, (W - c2) * kx, H * ky},
           {c2, H, c2 * kx, H * ky},
           {c06, H - c06, c06 * kx, (H - c06) * ky},
           {e, H - c2, e, (H - c2) * ky},
           {e, c2, e, c2 * ky},
           {c06, c06, c06 * kx, c06 * ky}}};
}

// Shifts the origin to the middle of the card, so that DrawCard's rotations turn it about its
// centre.
void Corner(const TCardSize& k, const TCorner& p, float z) {
  glTexCoord2f(p.u, p.v);
  glVertex3f(p.x - k.W / 2, p.y - k.H / 2, z);
}

// HoveredCard uses the numbers CardPickName hands out: hand cards by their index, skat cards 1 and
// 2 as 13 and 14, and 0 for none. A marked card counts as hovered at all times.
bool Hovered(int place, int index) {
  if (!SelectPass && place == cpOwnHand && HoveredCard != 0 && HoveredCard == index) return true;
  if (place == cpSkat && HoveredCard == index + 12) return true;
  return place == cpMarked;
}

// One side of a card: the hover lift, the body and the tint.
void DrawSide(float s, float z, int place, int index) {
  if (Hovered(place, index)) {
    // The lift stays in the current matrix after the return. DrawCard draws the back after a half
    // turn about x, so the back's own lift then runs the opposite way.
    glTranslatef(0, HoverLiftY, HoverLiftZ);
    if (CardBodyKind == 4)
      DrawCardBodyOctagon(s, z);
    else if (CardBodyKind == 1)
      DrawCardBodyRound(s, z);
    if (GameState != gsMenu && (HoverTint || place == cpMarked)) {
      glEnable(GL_BLEND);
      // The text drawn last frame leaves additive blending, under which the
      // half-transparent blue would vanish on a white card.
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      glDisable(GL_TEXTURE_2D);
      glColor4f(0, 0, 0.5f, 0.5f);
      // Puts the tint just in front of the body; in the same plane the two would compete in the
      // depth test.
      glTranslatef(0, 0, 0.002f);
      DrawCardHighlight(s, z);
      glDisable(GL_BLEND);
      glEnable(GL_LIGHTING);
      glEnable(GL_TEXTURE_2D);
    }
    return;
  }
  if (CardBodyKind == 4)
    DrawCardBodyOctagon(s, z);
  else if (CardBodyKind == 1)
    DrawCardBodyRound(s, z);
}

// Poses are computed afresh for each frame. Empty slots need no check here, because a card with
// Wert 0 comes back hidden and DrawTableCard skips it.
void DrawPlace(int place, int count, float cameraZ, float scale) {
  count = std::min(count, MaxListCards);
  for (int i = 1; i <= count; ++i) {
    TCardPose pose;
    pose.Place = place;
    pose.Index = i;
    ComputeCardTarget(pose, cameraZ, scale);
    DrawTableCard(pose);
  }
}

void DrawTutorialCards(float cameraZ, float scale) {
  const int n = std::clamp(TutorialCardCount, 0, 50);
  for (int k = 1; k <= n; ++k) {
    if (StopRequested()) return;
    const TTutorialCard& t = TutorialCards[k];
    const TCard card{t.Wert, t.Farbe};
    const int place = t.Mode == 1 ? cpMarked : 0;
    // A negative X names a table place and Y the slot there: X = -3, Y = 5 means slot 5 of place
    // 3. Only the position and angles are taken from that slot; the card shown is the tutorial's
    // own.
    if (t.X < 0) {
      TCardPose pose;
      pose.Place = -t.X;
      pose.Index = t.Y;
      ComputeCardTarget(pose, cameraZ, scale);
      DrawCard(card, R(pose.X), R(pose.Y), R(pose.Depth), 0, place, k, 0, pose.TurnAngle,
               pose.RotX, pose.RotY, pose.RotZ, pose.Scale);
    } else if (t.Mode == 2) {
      // The half turn about the x axis shows the back. The depth -k - 1 brings later cards nearer
      // to the viewer, so they cover earlier ones.
      DrawCard(card, t.X, t.Y - 180, -k - 1, 0, place, k, 0, 180, 1, 0, 0, 1.0f);
    } else {
      DrawCard(card, t.X, t.Y - 180, -k - 1, 0, place, k, 0, 0, 0, 0, 0, 1.0f);
    }
  }
}

}  // namespace

// ---------------------------------------------------------------- layout

void ClearPoseTurn(TCardPose& pose) { pose.TurnAngle = 0; }

// Fills a pose from its Place and Index, which the caller must set. X, Y and Depth are in
// hundredths of a GL unit, y grows downward and a smaller depth is nearer to the viewer. Both
// DrawPlace and QueueCardMove use it, so a move starts and ends where the resting card is drawn.
// After a stop request the pose is left untouched.
void ComputeCardTarget(TCardPose& pose, float cameraZ, float scale) {
  if (StopRequested()) return;
  const int i = pose.Index;
  const int place = pose.Place;
  const bool fan = Fan();

  // Remembers the queued move that starts at this slot, 0 for none; DrawTableCard then draws the
  // move's current pose instead.
  pose.Slot = 0;
  for (int m = 1; m <= std::min(CardMoves.Count, MaxCardMoves); ++m)
    if (CardMoves.From[m].Place == place && CardMoves.From[m].Index == i) pose.Slot = m;

  switch (place) {
    case cpLeftHand:
    case cpRightHand:
    // The hand places share their numbers with the seats, so the place indexes Players directly.
    case cpOwnHand: pose.Card = CardAt(Players[place], i); break;
    case cpSkat:
    case cpSkatHidden: pose.Card = CardAt(Skat, i); break;
    case cpTrick: pose.Card = CardAt(TrickCards, i); break;
    case cpDeck: pose.Card = CardAt(Deck.List, i); break;
    default: break;  // the trick piles and unknown places hold no card
  }
  pose.Hidden = false;
  pose.FaceUp = true;

  // A place without a position keeps the angle it had.
  float a = pose.RotZ;
  if (place == cpOwnHand) {
    if (fan) {
      // Card 1 leans 20 degrees and card 10 leans -20. The cubed angle lowers the outer cards: 20
      // cubed / 200 = 40 puts them at y = 340, while the middle ones stay at 300.
      a = static_cast<float>(R((5.5 - i) * 4.5));
      pose.X = static_cast<float>(R((i - 1) * 86 / 1.6 * static_cast<double>(CardScale) + 80));
      pose.Y = static_cast<float>(R(std::pow(std::abs(a), 3) / 10 / 20) + 300);
      pose.Depth = static_cast<float>(-i - 1);
    } else {
      a = 0;
      pose.X = static_cast<float>(R((i - 1) * 80 / 1.33 * static_cast<double>(CardScale) + 45));
      pose.Y = 320;
      // One depth is enough here: the cards stand about 60 * CardScale apart and are 58.5 *
      // CardScale wide, so they don't overlap.
      pose.Depth = -2;
    }
    // The two picked-up skat cards lie apart above the hand.
    if (i == 11) {
      pose.X = 330;
      pose.Y = 150;
      a = fan ? 10 : 0;
    } else if (i == 12) {
      pose.X = 430;
      pose.Y = 150;
      a = fan ? -20 : 0;
    }
  } else if (place == cpLeftHand) {
    if (fan) {
      // From card 1 to card 10 the angle falls from 79 to 21 degrees while the fan runs from
      // (169.3, -80) to (100, 100). The right hand mirrors this about x = 370.
      a = static_cast<float>(R((5.5 - i) * 6.5) + 50);
      pose.X = static_cast<float>(170 - 0.7 * i * i);
      pose.Y = static_cast<float>((i - 5) * 20);
    } else {
      a = 0;
      pose.X = static_cast<float>(R(214 - i * 22 / 1.2 + 60));
      pose.Y = static_cast<float>((i - 1) * 26 - 80);
    }
    pose.Depth = static_cast<float>(-i - 1);
  } else if (place == cpRightHand) {
    if (fan) {
      a = static_cast<float>(130 - R((5.5 - i) * 6.5));
      pose.X = static_cast<float>(0.7 * i * i + 570);
      pose.Y = static_cast<float>((i - 5) * 20);
    } else {
      a = 0;
      pose.X = static_cast<float>(R(i * 22 / 1.2 + 459 + 20));
      pose.Y = static_cast<float>((i - 1) * 26 - 80);
    }
    pose.Depth = static_cast<float>(-i - 1);
  }

  // A first choice for the hands; the skat, trick and deck branches below replace it.
  pose.FaceUp = ShowAllCards || (place == Game.Declarer && GameRecord.Level == alOffen) ||
                place == cpOwnHand;

  if (place == cpSkat || place == cpSkatHidden) {
    a = 0;
    pose.Depth = static_cast<float>(-i - 10);
    if (fan) {
      a = static_cast<float>(20 * i + 60);
      pose.Y = static_cast<float>(-50 - 20 * i);
      pose.X = 380;
    } else {
      pose.Y = -60;
      pose.X = static_cast<float>(70 * i + 275);
    }
    // The two skat places share their positions, but cpSkatHidden stays face down even when all
    // cards are shown.
    pose.FaceUp = place == cpSkat &&
                  (ShowAllCards || (GameState == gsDruecken && Game.Declarer == 3));
  } else if (place == cpTrick) {
    // A higher slot lies nearer to the viewer and covers the lower ones.
    pose.Depth = static_cast<float>(-i);
    pose.FaceUp = true;
    static const float kFan[3][3] = {{305, 30, -120}, {435, 50, -57}, {350, 160, 10}};
    static const float kFlat[3][2] = {{320, 80}, {420, 80}, {370, 200}};
    if (i >= 1 && i <= 3) {
      if (fan) {
        pose.X = kFan[i - 1][0];
        pose.Y = kFan[i - 1][1];
        a = kFan[i - 1][2];
      } else {
        pose.X = kFlat[i - 1][0];
        pose.Y = kFlat[i - 1][1];
        a = 0;
      }
    }
  } else if (place == cpDeck) {
    pose.X = 380;
    pose.Y = 80;
    // Stacks the deck toward the viewer: card 1 gets depth -8 and card 32 gets -52.
    pose.Depth = static_cast<float>(R(-7 - 1.4 * i));
    a = 70;
    pose.FaceUp = false;
  } else if (place == cpTrickPile) {
    static const float kPile[3][2] = {{-100, 200}, {900, 200}, {400, 600}};
    // Index selects one of the three piles here, not a card within a pile.
    if (i >= 1 && i <= 3) {
      pose.X = kPile[i - 1][0];
      pose.Y = kPile[i - 1][1];
    }
    a = 0;
  }

  // cameraZ is in GL units, hence the factor 100. It must enter through the depth because DrawCard
  // resets the matrix for each card.
  if (cameraZ != 0) pose.Depth -= cameraZ * 100;
  // A pile or an empty target slot ends up hidden, yet a card moving there stays visible: its
  // current pose is a copy of the From pose, and AdvanceCardMoves changes only position and
  // angles.
  pose.Hidden = pose.Card.Wert == 0;
  pose.Scale = scale;
  pose.RotX = 0;
  pose.RotY = 0;
  pose.RotZ = a;
  if (!pose.FaceUp) {
    pose.RotY = 180;
    // The factor is -1. The half turn about y mirrors the card's lean, so the opposite angle makes
    // a face-down card lean as a face-up one would.
    pose.RotZ = (90 - 180) * a / 90;
  }
  ClearPoseTurn(pose);
  // The flat layout has no leaning cards; this also clears the deck's 70 degrees.
  if (!fan) pose.RotZ = 0;
}

// ---------------------------------------------------------------- drawing

void DrawTableCards(float cameraZ) {
  // The same factors as in QueueCardMove, so a card keeps its size when a move starts or ends.
  const float scale = Fan() ? 1.2f : 1.0f;
  // The selection pass draws only what CardPickName can give a number: the own hand and, while
  // seat 3 is discarding, the skat.
  for (int seat = 1; seat <= 3; ++seat)
    if (!SelectPass || seat == 3) DrawPlace(seat, Players[seat].Count, cameraZ, scale);
  if (!SelectPass || (GameState == gsDruecken && Game.Declarer == 3))
    DrawPlace(cpSkat, Skat.Count, cameraZ, scale);
  // All three slots are tried, whatever the trick's count, since empty ones are hidden.
  if (!SelectPass) DrawPlace(cpTrick, 3, cameraZ, scale);
  if (!TutorialRunning && !SelectPass) DrawPlace(cpDeck, Deck.List.Count, cameraZ, scale);
  if (TutorialRunning && !StopRequested()) DrawTutorialCards(cameraZ, scale);
}

void DrawTableCard(const TCardPose& pose) {
  const TCardPose* p = &pose;
  const int m = pose.Slot;
  // Place and index are compared again because the queue may have changed since the pose was
  // computed; a stale slot falls back to the resting pose.
  if (m >= 1 && m <= std::min(CardMoves.Count, MaxCardMoves) &&
      CardMoves.From[m].Place == pose.Place && CardMoves.From[m].Index == pose.Index)
    p = &CardMoves.Current[m];
  if (StopRequested() || p->Hidden) return;
  DrawCard(p->Card, R(p->X), R(p->Y), R(p->Depth), 0, p->Place, p->Index, 0, p->TurnAngle,
           p->RotX, p->RotY, p->RotZ, p->Scale);
}

// Here z travels in DrawCard's place argument and angle in its index argument. With a kind of 10
// or more, z = 250 moves the card 2.5 units toward the viewer.
void DrawFlyingCard(TCard card, int x, int y, int kind, int z, int angle) {
  DrawCard(card, x, y, 0, kind, z, angle, 0, 0, 0, 0, 0, 1.0f);
}

// Returns 0 for a card that can't be chosen, the hand index for an own card and 13 or 14 for the
// skat. The own card must be among seat 3's playable ones.
int CardPickName(int place, int index, TCard card) {
  if (place == cpOwnHand) {
    TCardList legal;
    SeatPlayableCards(3, legal);
    if (!HasCard(legal, card)) return 0;
    if (card.Wert == WertBube && GameRecord.Schieben && GameState == gsDruecken &&
        !GameOptions.PushJacksAllowed)
      return 0;
    // With two cards in the skat the discard is complete, so no further hand card can be picked
    // until one is taken back.
    if (GameState == gsDruecken && Skat.Count >= 2) return 0;
    return index;
  }
  if (place == cpSkat && GameState == gsDruecken && Game.Declarer == 3) return index + 12;
  return 0;
}

// Draws both sides of a card from hundredths of a unit. A turnAngle of 0 makes rotX, rotY and rotZ
// three separate angles; otherwise they are the axis for that single turn.
void DrawCard(TCard card, int x, int y, int depth, int kind, int place, int index, int /*spare*/,
              float turnAngle, float rotX, float rotY, float rotZ, float scale) {
  if (SelectPass) {
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    // The name must be set before glBegin. A card with name 0 is still drawn, so it can cover
    // others.
    glLoadName(static_cast<GLuint>(CardPickName(place, index, card)));
  }
  glLoadIdentity();
  if (TableTurn) glRotatef(TableAngle, 0, 0, 1);
  // A flying card of the menu is not tilted with the table; its place
  // argument carries its z.
  if (kind < 10)
    glRotatef(-10, 1, 0, 0);
  else
    glTranslatef(0, 0, place / 100.0f);
  glTranslatef(0, 1.4f, 0);
  // x = 372 is the horizontal centre, and depth -11 gives z = -8.89, nearer than the base distance
  // of 9.
  glTranslatef(x / 100.0f - 3.72f, 1.65f - y / 100.0f, -9 - depth / 100.0f);
  const float s = CardScale * scale;
  if (kind == 10) glRotatef(static_cast<float>(index), FlyAxisX, FlyAxisY, 0);

  if (turnAngle == 0) {
    if (MovesPlaying && (rotY != 0 || rotX != 0)) {
      // A turning card rises off the table while it moves.
      const float l = std::abs(std::sin(rotY * 3.14f / 180)) +
                      std::abs(std::sin(rotX * 3.14f / 180)) + depth / 100.0f;
      // At a quarter turn the sine is 1, so a card at depth -11 rises by 0.89; near 0 or 180
      // degrees the lift all but disappears.
      if (l > 0) glTranslatef(0, 0, l);
    }
    // GL applies the last rotation first: the card leans in its own plane, then turns over about y
    // and x.
    glRotatef(rotX, 1, 0, 0);
    glRotatef(rotY, 0, 1, 0);
    glRotatef(rotZ, 0, 0, 1);
  } else {
    glRotatef(turnAngle, rotX, rotY, rotZ);
  }

  glColor4f(1, 1, 1, 1);
  // Face.
  if (card.Wert == 9 && card.Farbe >= 1 && card.Farbe <= 4)
    CardFaceTextures[card.Farbe][9] = DeckSampleTexture;
  // For a card outside these ranges the previously bound texture stays in use.
  if (!SelectPass && card.Wert >= 1 && card.Wert <= 9 && card.Farbe >= 1 && card.Farbe <= 4)
    glBindTexture(GL_TEXTURE_2D, CardFaceTextures[card.Farbe][card.Wert]);
  DrawSide(s, 0, place, index);
  // Back, in the same accumulated transform.
  if (!SelectPass) glBindTexture(GL_TEXTURE_2D, CardBackTexture);
  glRotatef(180, 1, 0, 0);
  // After the half turn, 0.05 lies behind the face, which keeps the two sides from sharing a
  // plane.
  DrawSide(s, 0.05f, place, index);

  if (SelectPass) {
    glEnable(GL_LIGHTING);
    glEnable(GL_TEXTURE_2D);
  }
}

void DrawCardBodyRound(float s, float z) {
  const TCardSize k = SizeFor(s);
  glBegin(GL_POLYGON);
  for (const TCorner& p : RoundCorners(k)) Corner(k, p, z);
  glEnd();
}

void DrawCardBodyOctagon(float s, float z) {
  const TCardSize k = SizeFor(s);
  const std::array<TCorner, 12> r = RoundCorners(k);
  // The round body without its four corner cuts.
  glBegin(GL_POLYGON);
  // Skips points 2, 5, 8 and 11, the middle one of each cut.
  for (int j : {0, 1, 3, 4, 6, 7, 9, 10}) Corner(k, r[static_cast<std::size_t>(j)], z);
  glEnd();
}

void DrawCardHighlight(float s, float z) {
  const TCardSize k = SizeFor(s);
  const std::array<TCorner, 12> r = RoundCorners(k);
  glBegin(GL_POLYGON);
  // Sends no texture coordinates, as DrawSide has switched texturing off for the tint.
  for (const TCorner& p : r) glVertex3f(p.x - k.W / 2, p.y - k.H / 2, z);
  glVertex3f(r[0].x - k.W / 2, r[0].y - k.H / 2, z);
  glEnd();
}
