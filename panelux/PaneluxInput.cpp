// Pointer input: the mapping from window pixels to the virtual screen, the
// hit test, and the built-in behaviour of every element kind.
#include "panelux/Panelux.h"

void TPLXApplication::WindowToViewport(int x, int y, int& vx, int& vy) const {
  vx = x - ViewportX;
  vy = y - ViewportY;
}

bool TPLXApplication::WindowToVirtual(int x, int y, int& gx, int& gy) const {
  gx = 0;
  gy = 0;
  if (fwidth <= 0 || fheight <= 0) return false;
  int vx, vy;
  WindowToViewport(x, y, vx, vy);
  const int a = fullscreen ? 3 : 1;
  const int b = fullscreen ? 4 : 3;
  gx = static_cast<int>(Round(static_cast<double>(vx + a) / fwidth * VirtualScreenWidth));
  gy = static_cast<int>(Round(static_cast<double>(vy + b) / fheight * VirtualScreenHeight));
  return true;
}

void TPLXApplication::Coords(int X, int Y, int, bool) {
  MouseX = X;
  MouseY = Y;
}

void TPLXApplication::buttonup() {}
void TPLXApplication::ElementPress(int, int) {}
void TPLXApplication::ElementDrag(int, int) {}
void TPLXApplication::ElementClick(int, int) {}

void TPLXApplication::ElementOver(int d, int e) {
  if (onElementOver) onElementOver(d, e);
}

void TPLXApplication::ElementOut(int d, int e) {
  if (onElementOut) onElementOut(d, e);
}
