// The card under the pointer, found by a selection render in which only the
// cards the human may take carry a name.
#include <GL/gl.h>
#include <GL/glu.h>

#include <array>

#include "panelux/Panelux.h"
#include "shell/Unit1.h"
#include "view/cards.h"
#include "view/glunit.h"

int LastPickHit = 0;

namespace {
constexpr int kSelectBufferSize = 100;

void Perspective() {
  gluPerspective(FieldOfView / AspectRatio, AspectRatio, 1, 50);
}
}  // namespace

int ChoosePickHit(const unsigned* buf, int size, int count) {
  if (count <= 0) return 0;
  int hit = 0;
  unsigned best = 0;
  bool first = true;
  int at = 0;
  for (int r = 0; r < count; ++r) {
    // Each record: the number of names, the depth range, then the names.
    if (at + 3 > size) break;
    const unsigned names = buf[at];
    const unsigned zmin = buf[at + 1];
    if (static_cast<long long>(at) + 3 + names > size) break;
    const int name = names > 0 ? static_cast<int>(buf[at + 2 + names]) : 0;
    // The nearest wins; on equal depth the first. A name of 0 can win and
    // then hides the card behind it.
    if (first || zmin < best) {
      best = zmin;
      hit = name;
      first = false;
    }
    at += 3 + static_cast<int>(names);
  }
  return hit;
}

void ApplyPickResult(bool found, int h, bool& kcon) {
  if (found) {
    // A newly pointed card takes over from a keyboard choice.
    if (h != HoveredCard && h != LastPickHit && HintedCard == 0) kcon = false;
    if ((HoveredCard == 0 || !kcon) && h != LastPickHit && HintedCard == 0) {
      HoveredCard = h;
      LastPickHit = h;
    }
    if (!kcon) HoveredCard = h;
  } else {
    LastPickHit = 0;
    if (!kcon) HoveredCard = 0;
  }
  // The hint shows its card for exactly one pick.
  if (HintedCard != 0) {
    HoveredCard = HintedCard;
    HintedCard = 0;
  }
  if (found) LastPickHit = h;
}

void PickCard() {
  SelectPass = true;
  GLint vp[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_VIEWPORT, vp);
  GLViewport = {vp[0], vp[1], vp[2], vp[3]};

  std::array<GLuint, kSelectBufferSize> buf{};
  glSelectBuffer(kSelectBufferSize, buf.data());
  glRenderMode(GL_SELECT);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  // The pointer through the same 4:3 picture the frame is drawn into: from
  // window pixels to the viewport, then to GL's window coordinates, whose y
  // counts from the bottom.
  int vx = PointerX, vy = PointerY, fheight = vp[3];
  if (ViewForm) {
    ViewForm->WindowToViewport(PointerX, PointerY, vx, vy);
    fheight = ViewForm->fheight;
  }
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluPickMatrix(vp[0] + vx, vp[1] + fheight - vy, 1, 1, vp);
  Perspective();
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glInitNames();
  glPushName(1);

  DrawTableCards(0);

  const int count = glRenderMode(GL_RENDER);
  const int h = ChoosePickHit(buf.data(), kSelectBufferSize, count);
  bool kconLocal = false;
  bool& kcon = ViewForm ? ViewForm->kcon : kconLocal;
  ApplyPickResult(count > 0, h, kcon);

  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  Perspective();
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  SelectPass = false;
}
