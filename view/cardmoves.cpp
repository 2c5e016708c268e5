// The queue of card moves: the moves of one step are queued, then played
// together for a time set by the animation speed. The game data keep every
// card at its source until the animation is over; the card view draws a
// moving card at its move's current pose.
#include <algorithm>
#include <cmath>

#include "engine/unitgame.h"
#include "platform/ticks.h"
#include "shell/Unit1.h"
#include "shell/clickevents.h"
#include "shell/options.h"
#include "view/cards.h"

TCardMoveQueue CardMoves;
bool MovesPlaying = false;

namespace {
constexpr int kAnimNone = 1;
constexpr int kAnimComplex = 3;

bool SameCard(TCard a, TCard b) { return a.Wert == b.Wert && a.Farbe == b.Farbe; }
}  // namespace

int CardMoveDuration(int animations, int speed) {
  static const int kMs[5] = {800, 550, 350, 250, 150};
  // The settings offer speeds 1..5; anything else takes the nearer end.
  const int t = kMs[std::clamp(speed, 1, 5) - 1];
  return animations == kAnimComplex ? t * 3 / 2 : t;
}

void QueueCardMove(int fromPlace, int fromIndex, int toPlace, int toIndex, bool concealed,
                   bool noSpin) {
  if (ShowAllCards && GameState == gsReset) concealed = false;
  // An open Null game of a computer declarer shows its cards as they move.
  const int d = Game.Declarer;
  if (fromPlace != toPlace && d != 3 && d >= 0 && d <= 3 &&
      (Players[d].BidLimit == 46 || Players[d].BidLimit == 59))
    concealed = false;
  if (DisplayOptions.Animations == kAnimNone) return;
  // One step never queues more than a deal's moves; a move beyond the
  // queue is dropped and its card simply jumps.
  if (CardMoves.Count >= MaxCardMoves) return;
  const float scale = DisplayOptions.CardLayout ? 1.2f : 1.0f;
  const int n = ++CardMoves.Count;
  TCardPose& from = CardMoves.From[n];
  TCardPose& to = CardMoves.To[n];
  from.Place = fromPlace;
  from.Index = fromIndex;
  to.Place = toPlace;
  to.Index = toIndex;
  ComputeCardTarget(from, 0, scale);
  ComputeCardTarget(to, 0, scale);
  from.Concealed = concealed;
  from.NoSpin = noSpin;
  if (DisplayOptions.Animations == kAnimComplex)
    from.SpinKind = static_cast<int>(Round(Random() * 6.9 - 0.49)) + 3;
  else
    from.SpinKind = 2;
  // A frame drawn before the moves play shows the card where it starts.
  CardMoves.Current[n] = from;
}

void AdvanceCardMoves(double f) {
  const double g = 1 - f;
  const int count = std::min(CardMoves.Count, MaxCardMoves);
  for (int m = 1; m <= count; ++m) {
    const TCardPose& from = CardMoves.From[m];
    const TCardPose& to = CardMoves.To[m];
    TCardPose& cur = CardMoves.Current[m];
    cur.X = static_cast<float>(from.X * g + to.X * f);
    cur.Y = static_cast<float>(from.Y * g + to.Y * f);
    // The depth goes over to the target's in the last 40 %.
    if (g < 0.4) cur.Depth = static_cast<float>(g * 2.5 * from.Depth + (f - 0.6) * 2.5 * to.Depth);
    if (!from.Concealed) {
      // An arc toward the viewer, highest at half time.
      cur.Depth = static_cast<float>(from.Depth - 200 * std::sin(3.14 * g));
      cur.RotX = static_cast<float>(from.RotX * g + to.RotX * f);
      // A card going where trick slot 1's card is turns the other way round.
      if (SameCard(to.Card, TrickCards.Cards[1]))
        cur.RotY = static_cast<float>(-from.RotY * g + to.RotY * f);
      else
        cur.RotY = static_cast<float>(from.RotY * g + to.RotY * f);
    }
    cur.RotZ = static_cast<float>(from.RotZ * g + to.RotZ * f);
    if (!from.Concealed && !from.NoSpin) {
      const float spin = static_cast<float>(360 * f);
      switch (from.SpinKind) {
        case 3: cur.RotX -= spin; break;
        case 4: cur.RotY -= spin; break;
        case 5: cur.RotZ -= spin; break;
        case 6: cur.RotX += spin; break;
        case 7: cur.RotY += spin; break;
        case 8: cur.RotZ += spin; break;
        default: break;
      }
    }
  }
}

void PlayCardMoves() {
  if (DisplayOptions.Animations == kAnimNone) return;
  MovesPlaying = true;
  const int t = CardMoveDuration(DisplayOptions.Animations, DisplayOptions.AnimationSpeed);
  const int count = std::min(CardMoves.Count, MaxCardMoves);
  for (int m = 1; m <= count; ++m) CardMoves.Current[m] = CardMoves.From[m];
  const std::uint64_t start = GetTickCount64();
  std::int64_t elapsed = 0;
  do {
    // Without a frame step nothing could show the moves: they end at once.
    if (!hook::MainLoopStep()) break;
    elapsed = TicksSince(GetTickCount64(), start);
    AdvanceCardMoves(static_cast<double>(elapsed) / t);
  } while (elapsed <= t && !StopRequested());
  CardMoves.Count = 0;
  MovesPlaying = false;
}

void ClearCardMoves() {
  CardMoves.Count = 0;
  MovesPlaying = false;
  TrickCards.Count = 0;
  CurrentTrick.Count = 0;
  for (int s = 1; s <= 3; ++s) TrickCards.Cards[s].Wert = 0;
}

void InstallCardView() {
  ShellCalls.InitViewState = [] {
    ShowHeads = true;
    CardBodyKind = 1;
    ShowTable = true;
  };
  EventCalls.SetCardBodyKind = [](int kind) { CardBodyKind = kind; };
  Hooks.ClearCardMoves = ClearCardMoves;
  Hooks.QueueCardMove = QueueCardMove;
  Hooks.PlayCardMoves = PlayCardMoves;
  ShellCalls.PickCard = [] {
    PickCard();
    return HoveredCard;
  };
}
