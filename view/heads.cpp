/*
 * Turns relief pictures into opponents' heads, draws them as curved textured meshes and moves
 * them. LoadOpponentHead fills a seat's depth and mouth-weight maps; AnimateHeads then updates its
 * angles and mouth opening in Heads, and DrawHead reads them. For each vertex HeadDepthAt samples
 * the maps, HeadCoord bends the sample onto a rounded shape and HeadVertex sends it to GL.
 * DrawTablePreview is separate and shows a lit piece of table with two sample cards.
 */
#include "view/heads.h"

#include <GL/gl.h>

#include <cmath>

#include "panelux/GLutil.h"
#include "platform/picture.h"
#include "platform/ticks.h"
#include "shell/options.h"
#include "shell/paths.h"
#include "engine/cardlist.h"
#include "view/cards.h"
#include "view/glunit.h"

CheckedArray<TKopfDepth, 1, 3> Heads;
// Shared by all heads: the mesh reads every map with these sizes, so heads in use together have to
// be loaded at the same texture detail.
int ReliefGridX = 80, ReliefGridY = 112;
int LightSliderPosition = 0;

namespace {

// Relief sample positions are stored as bytes.
constexpr int kMaxReliefSide = 255;

// The colour of a pixel as red + 256 green + 65536 blue; -1 outside.
long long PixelColour(const TBitmap24& bmp, int x, int y) {
  if (x < 0 || y < 0 || x >= bmp.Width || y >= bmp.Height) return -1;
  const std::uint8_t* p = bmp.ScanLine(y) + static_cast<std::size_t>(x) * 3;
  // Pixels are stored blue, green, red, so p[2] is the red byte.
  return p[2] + 256LL * p[1] + 65536LL * p[0];
}

void CheckReliefSize(const TBitmap24& bmp) {
  CheckRange(bmp.Width, 0, kMaxReliefSide);
  CheckRange(bmp.Height, 0, kMaxReliefSide);
}

int SamplePos(int i, int grid, int side) {
  return static_cast<int>(Round(static_cast<double>(i) / grid * side));
}

int Digit(char c) { return c >= '0' && c <= '9' ? c - '0' : 0; }

}  // namespace

// Bright is near, dark is deep: white (16777215) gives 100 - 99 = 1 and black gives 100. The -1
// for a point outside the picture also gives 100, so results from PixelColour fit a byte.
int ReliefValue(long long colour) { return static_cast<int>(100 - Round(colour / 170000.0)); }

void LoadHeadRelief(const std::string& folder, int headNo, THeadMap& depth, THeadMap& weights,
                    int& texClosed, int& texTalking) {
  const std::string reliefFile = folder + "/ko1a.bmp";
  if (!FileExists(reliefFile)) return;
  if (DisplayOptions.TextureDetail == 1) {
    ReliefGridX = 40;
    ReliefGridY = 56;
  } else {
    ReliefGridX = 80;
    ReliefGridY = 112;
  }
  // Both pictures are read and checked first, so a failing load leaves the
  // head as it was rather than half replaced.
  const TBitmap24 relief = LoadBmpFile(reliefFile);
  CheckReliefSize(relief);
  const TBitmap24 mouth = LoadBmpFile(folder + "/ko1b.bmp");
  CheckReliefSize(mouth);

  // The upper ends are included because HeadDepthAt also reads the next column and row: at grid
  // width 40 and 36 mesh columns, column 35 reads samples 39 and 40. The last sample falls just
  // outside the picture and becomes 100.
  for (int i = 0; i <= ReliefGridX; ++i)
    for (int j = 0; j <= ReliefGridY; ++j)
      depth[i][j] = static_cast<std::uint8_t>(ReliefValue(PixelColour(
          relief, SamplePos(i, ReliefGridX, relief.Width), SamplePos(j, ReliefGridY, relief.Height))));
  // The last sample column and row of the weights are never read by the mesh.
  for (int i = 0; i < ReliefGridX; ++i)
    for (int j = 0; j < ReliefGridY; ++j)
      weights[i][j] = static_cast<std::uint8_t>(ReliefValue(PixelColour(
          mouth, SamplePos(i, ReliefGridX, mouth.Width), SamplePos(j, ReliefGridY, mouth.Height))));
  texClosed = static_cast<int>(HeadTexturesClosed[headNo]);
  texTalking = static_cast<int>(HeadTexturesTalking[headNo]);
}

void LoadOpponentHead(int headNo, int seat) {
  TKopfDepth& h = Heads[seat];
  LoadHeadRelief(ProgramDir + "/data/enemies/" + std::to_string(headNo), headNo, h.DepthMap,
                 h.ShadeMap, h.HeadTexClosed, h.HeadTexTalking);
}

// ---------------------------------------------------------------- mesh

void HeadMeshSize(int geomDetail, int& gx, int& gy) {
  switch (geomDetail) {
    case 2: gx = 14; gy = 16; break;
    case 4: gx = 30; gy = 24; break;
    case 5: gx = 36; gy = 40; break;
    default: gx = 20; gy = 24; break;
  }
}

// Must match the loops in DrawHead: gy - 4 strips, each with gx - 2 columns of two vertices. The
// default 20 x 24 mesh gives 2 * 18 * 20 = 720.
int HeadVertexCount(int geomDetail) {
  int gx, gy;
  HeadMeshSize(geomDetail, gx, gy);
  return 2 * (gx - 2) * (gy - 4);
}

THeadFrameScales HeadFrameScales(const TKopfDepth& head, int gx, int gy) {
  THeadFrameScales f;
  f.GX = gx;
  f.GY = gy;
  f.Mouth = head.MouthOpen / 360.0f;
  f.ColStep = static_cast<float>(ReliefGridX) / gx;
  f.RowStep = static_cast<float>(ReliefGridY) / gy;
  f.AngleStepX = 3.1f / gx;
  f.AngleStepY = 3.1f / gy;
  return f;
}

// b 0 takes mesh row i and b 1 the row above it, i - 1. HeadCoord shifts its angle the same way,
// so neighbouring strips compute identical vertices along their shared edge and no gap opens. The
// depth is the mean of four samples; above 84 it is stretched, 100 becoming 116.
void HeadDepthAt(const TKopfDepth& head, const THeadFrameScales& f, int j, int i, int b, int& depth,
                 int& weight) {
  const int mx = static_cast<int>(Round(j * f.ColStep));
  const int my = static_cast<int>(Round((i - b) * f.RowStep));
  const THeadMap& d = head.DepthMap;
  depth = static_cast<int>(Round((d[mx][my] + d[mx + 1][my] + d[mx][my + 1] + d[mx + 1][my + 1]) / 4.0));
  // Deep parts sink twice as fast, so the face stands out from its ground.
  if (depth > 84) depth = 2 * depth - 84;
  weight = head.ShadeMap[mx][my];
}

THeadVertex HeadCoord(const TKopfDepth& head, const THeadFrameScales& f, int j, int i, int b,
                      float scale) {
  int d = 0, w = 0;
  HeadDepthAt(head, f, j, i, b, d, w);
  const float theta = static_cast<float>(Round(f.GX / 2.0 - j)) * f.AngleStepX;
  const float phi = (static_cast<float>(Round(f.GY / 2.0 - i)) + b) * f.AngleStepY;
  const float r = 1 - d / 150.0f;
  const float ex = std::sin(theta) * std::cos(phi);
  const float ey = 1.3f * std::sin(phi);
  const float ez = std::cos(phi) * std::cos(theta);
  THeadVertex v;
  v.x = r * ex * scale / 3;
  // The mouth stretches the height away from the centre by weight times opening: weight 100 at the
  // full opening of 27 gives a factor of 1.075. The texture coordinates below leave this out, so
  // the picture stretches with the skin.
  v.y = r * ey * scale / 3 * (1 + w * f.Mouth / 120 * 1.2f);
  v.z = r * ez * scale / 3;
  float s = 0.99f * r * ex + 0.5f;
  v.t = 0.675f * r * ey + 0.5f;
  if (r * ez < 0.25f) {
    // The sides of the head: the face picture's edge is stretched round them.
    s = 1 - static_cast<float>(j) / f.GX;
    // Both halves are pushed towards their own edge: in 20 columns, j 4 gives 0.8, moved to about
    // 0.867, and j 16 gives 0.2, moved to about 0.133.
    if (s < 0.5f)
      s -= s / 3;
    else if (s > 0.5f)
      s += (1 - s) / 3;
  }
  v.s = s;
  return v;
}

void HeadVertex(const TKopfDepth& head, const THeadFrameScales& f, int j, int i, int b, float scale) {
  const THeadVertex v = HeadCoord(head, f, j, i, b, scale);
  glTexCoord2f(v.s, v.t);
  glVertex3f(v.x, v.y, v.z);
}

void DrawHead(int x, int y, int z, int seat, float scale, bool tint, bool wobble) {
  const TKopfDepth& h = Heads[seat];
  int gx, gy;
  HeadMeshSize(DisplayOptions.GeomDetail, gx, gy);

  glLoadIdentity();
  glTranslatef(-0.803f, 0.605f, -1.9f);
  glTranslatef(x / 637.0f, -y / 637.0f, z / 637.0f);
  // Heads farther right turn further toward the centre.
  glRotatef(-x / 35.0f, 0, 1, 0);
  if (wobble || h.Spinning) {
    glRotatef(20 * std::sin(h.SpinX) + 10, 0, 1, 0);
    glRotatef(8 * std::sin(h.SpinY) + 15, 1, 0, 0);
  } else {
    // The fixed 15 balances the turn by x above: with AngleX 0 a head at x 0 stands at 15 degrees
    // and one at x 1020 at about -14.
    glRotatef(h.AngleX + 15, 0, 1, 0);
    glRotatef(h.AngleY + 20, 1, 0, 0);
  }
  glDisable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glColor4f(1, 1, 1, 1);

  const THeadFrameScales f = HeadFrameScales(h, gx, gy);
  for (int i = 3; i <= gy - 2; ++i) {
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(h.Talking ? h.HeadTexTalking : h.HeadTexClosed));
    if (tint) {
      glEnable(GL_BLEND);
      glEnable(GL_TEXTURE_2D);
      glEnable(GL_COLOR_MATERIAL);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      glColor4f(0.2f, 0.2f, 1, 0.5f);
    }
    // Columns run from right to left with the lower vertex first, which makes the outside the
    // front face. Swapping the two vertices would have the visible side culled.
    glBegin(GL_TRIANGLE_STRIP);
    for (int j = 2; j <= gx - 1; ++j) {
      HeadVertex(h, f, j, i, 0, scale);
      HeadVertex(h, f, j, i, 1, scale);
    }
    glEnd();
  }
  glDisable(GL_BLEND);
}

// ---------------------------------------------------------------- animation

bool MouthOpeningAt(const TKopfDepth& head, std::int64_t now, float& open) {
  const std::size_t n = head.MouthCodes.size();
  if (n == 0) return false;
  // The padding gives the mouth a way in and out and supplies neighbours to blend with. For codes
  // "59", halfway through the talk, pos is 1.5 and k is 1, so digits 1 and 5 mix evenly to 3 and
  // the opening is 9.
  const std::string codes = "01" + head.MouthCodes + "10";
  const double pos =
      static_cast<double>(now + 10 - head.TalkStart) / head.TalkDuration * static_cast<double>(n - 1) + 1;
  // A talk of no length has no position in its codes.
  if (!std::isfinite(pos) || std::fabs(pos) > 1e9) {
    open = 0;
    return true;
  }
  // At a whole position either neighbouring k gives the same opening, because frac is then 0 or 1.
  const long long k = Round(pos - 0.5);
  if (k < 0 || static_cast<long long>(codes.size()) < k + 2) {
    open = 0;
    return true;
  }
  // Between the two codes around the position, in proportion to how far it
  // has come: digits 0..9 open the mouth 0..27.
  const double frac = pos - static_cast<double>(k);
  const double a = Digit(codes[static_cast<std::size_t>(k)]);
  const double b = Digit(codes[static_cast<std::size_t>(k) + 1]);
  open = static_cast<float>(Round(3 * (a * (1 - frac) + b * frac)));
  return true;
}

void AnimateHeads() {
  const auto now = static_cast<std::int64_t>(GetTickCount64());
  for (int seat = 1; seat <= 2; ++seat) {
    TKopfDepth& h = Heads[seat];
    h.Spinning = false;
    // 0.04 degrees a step as a turn begins, 0.02 as it arrives.
    float stepX = std::fabs((h.TargetX - h.AngleX - h.DistX) / 100 / h.DistX * 2);
    float stepY = std::fabs((h.TargetY - h.AngleY - h.DistY) / 100 / h.DistY * 2);
    // A target chosen where the head already stood gives no proportion.
    if (!std::isfinite(stepX)) stepX = 0.02f;
    if (!std::isfinite(stepY)) stepY = 0.02f;
    // One axis moves at a time: Y waits until X is within half a degree, and new targets are drawn
    // only when both are. That band is wider than a step, so the head does not swing about its
    // target.
    if (h.AngleX > h.TargetX + 0.5f)
      h.AngleX -= stepX;
    else if (h.AngleX < h.TargetX - 0.5f)
      h.AngleX += stepX;
    else if (h.AngleY > h.TargetY + 0.5f)
      h.AngleY -= stepY;
    else if (h.AngleY < h.TargetY - 0.5f)
      h.AngleY += stepY;
    else {
      if (Random() < 0.04) {
        h.TargetX = h.BaseX + static_cast<float>(RandomInt(30) - 15);
        // Recorded together with the target, because the step size above divides by this starting
        // distance.
        h.DistX = h.AngleX - h.TargetX;
      }
      if (Random() < 0.001) {
        h.TargetY = h.BaseY + static_cast<float>(RandomInt(12) - 6);
        h.DistY = h.AngleY - h.TargetY;
      }
    }
    if (!h.Talking) {
      h.MouthOpen = 0;
    } else {
      float open = 0;
      if (MouthOpeningAt(h, now, open)) h.MouthOpen = open;
    }
    // Checked after the mouth is set, so the mouth closes on the next run, which finds Talking
    // false.
    if (h.TalkEnd < now) h.Talking = false;
  }
}

// ---------------------------------------------------------------- table preview

void DrawTablePreview(int x, int y) {
  glLoadIdentity();
  glTranslatef(-0.803f, 0.605f, -1.9f);
  glTranslatef(x / 637.0f, -y / 637.0f, 150 / 637.0f);
  glColor4f(1, 1, 1, 1);
  glRotatef(-40, 1, 0, 0);
  // Called after the transforms so that the light is placed in the tilted plane's own frame.
  SetupSpotLight1(LightSliderPosition);
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, TablePreviewTexture);
  glEnable(GL_LIGHTING);
  glEnable(GL_LIGHT1);
  glBegin(GL_QUADS);
  glTexCoord2f(0, 0);
  glVertex3f(0, -0.3f, 0);
  glTexCoord2f(1, 0);
  glVertex3f(0.4f, -0.3f, 0);
  glTexCoord2f(1, 1);
  glVertex3f(0.4f, 0, 0);
  glTexCoord2f(0, 1);
  glVertex3f(0, 0, 0);
  glEnd();
  glDisable(GL_LIGHT1);
  // Value 9 draws the deck's sample picture.
  const TCard sample = MakeCard(9, 1);
  // The turns of -40 and 140 degrees lie 180 apart, so the two cards show opposite sides.
  DrawCard(sample, 352, 295, -759, 0, 0, 0, 0, -40, 1, 0, 0.2f, 0.12f);
  DrawCard(sample, 342, 298, -760, 0, 0, 0, 0, 140, 1, 0.2f, 0, 0.12f);
}
