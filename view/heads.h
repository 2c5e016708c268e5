// The opponents' heads: the front of a tall sphere pushed in by a relief
// picture and covered with the opponent's face, turning slowly around a
// rest direction and stretching its jaw while the opponent speaks.
#pragma once

#include <cstdint>
#include <string>

#include "platform/rtl.h"
#include "view/textures.h"

// Samples of a relief picture, [column sample][row sample].
using THeadMap = CheckedArray<CheckedArray<std::uint8_t, 0, 150>, 0, 90>;

struct TKopfDepth {
  THeadMap DepthMap{};   // 1 surface .. 100 deepest
  THeadMap ShadeMap{};   // mouth weight 1 .. 100
  int HeadTexClosed = 0;
  int HeadTexTalking = 0;
  float AngleX = 0, AngleY = 0;    // current turn and nod, degrees
  float SpinX = 0, SpinY = 0;      // sway phases of the preview
  float BaseX = 0, BaseY = 0;      // rest direction
  float TargetX = 0, TargetY = 0;  // current targets
  float DistX = 0, DistY = 0;      // angle minus target when the target was chosen
  bool Spinning = false;           // being previewed
  float MouthOpen = 0;             // 0 when silent
  int HeadNo = 0;                  // opponent 1..20
  bool Talking = false;
  std::int64_t TalkEnd = 0, TalkStart = 0;  // ticks
  int TalkDuration = 0;                     // ms
  std::string MouthCodes;                   // one digit per mouth shape
};

// 1 the left opponent, 2 the right one, 3 the human's seat (voice timing,
// network preview).
extern CheckedArray<TKopfDepth, 1, 3> Heads;
// The face textures per opponent number (HeadTexturesClosed,
// HeadTexturesTalking) are the texture loader's, in view/textures.h.
// Sample intervals across and down a relief picture: 80 x 112, or 40 x 56
// at the lowest texture detail. Set by every relief load.
extern int ReliefGridX, ReliefGridY;

// The relief of opponent headNo's folder into Heads[seat] (HeadNo unchanged).
void LoadOpponentHead(int headNo, int seat);
// Samples folder/ko1a.bmp into depth and folder/ko1b.bmp into weights and
// takes the opponent's two face textures. Without ko1a.bmp nothing changes.
// A missing ko1b.bmp or a picture wider or higher than 255 pixels raises
// before any map is touched.
void LoadHeadRelief(const std::string& folder, int headNo, THeadMap& depth, THeadMap& weights,
                    int& texClosed, int& texTalking);
// The value of a relief pixel colour (red + 256 green + 65536 blue, -1 for a
// point outside the picture): white 1, black 100.
int ReliefValue(long long colour);

// --- The mesh -------------------------------------------------------------------
// Columns x rows of the head's mesh for a geometric detail.
void HeadMeshSize(int geomDetail, int& gx, int& gy);

struct THeadFrameScales {
  int GX = 20, GY = 24;
  float Mouth = 0;               // MouthOpen / 360
  float ColStep = 4, RowStep = 4.6667f;  // map samples per mesh column / row
  float AngleStepX = 0, AngleStepY = 0;  // radians per mesh column / row
};
THeadFrameScales HeadFrameScales(const TKopfDepth& head, int gx, int gy);

// The relief depth under mesh point (j, i - b), deep parts sinking twice as
// fast, and the mouth weight there.
void HeadDepthAt(const TKopfDepth& head, const THeadFrameScales& f, int j, int i, int b, int& depth,
                 int& weight);

struct THeadVertex {
  float x = 0, y = 0, z = 0;
  float s = 0, t = 0;
};
// Position and texture coordinates of mesh vertex (j, i, b); b = 1 is the
// row above.
THeadVertex HeadCoord(const TKopfDepth& head, const THeadFrameScales& f, int j, int i, int b,
                      float scale);
// Sends that vertex.
void HeadVertex(const TKopfDepth& head, const THeadFrameScales& f, int j, int i, int b, float scale);
// Vertices one head sends per frame at a geometric detail.
int HeadVertexCount(int geomDetail);

// --- Animation ------------------------------------------------------------------
// One step of the two opponents' heads: turn or nod toward the targets,
// choose new ones at rest, follow the mouth codes while talking.
void AnimateHeads();
// The mouth opening at tick `now` for a head that talks (MouthOpen is left
// unchanged when it returns false: no codes).
bool MouthOpeningAt(const TKopfDepth& head, std::int64_t now, float& open);

// --- The display page's table preview ---------------------------------------------
// The position 0..100 of the developer panel's light slider, which sets the
// preview's spot exponent (0 until the panel moves it).
extern int LightSliderPosition;
// The table thumbnail at (x, y) of the virtual screen with two sample cards
// of the chosen deck.
void DrawTablePreview(int x, int y);
