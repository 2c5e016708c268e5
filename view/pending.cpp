// View routines the table frame already calls whose drawing is not built
// yet: the cards on the table, the heads and the speech bubbles draw
// nothing, and the menu frame shows the dialogs on black without falling
// cards or camera flights.
#include <GL/gl.h>

#include "panelux/Panelux.h"
#include "view/glunit.h"

void DrawTableCards(float /*cameraZ*/) {}

void DrawHead(int /*x*/, int /*y*/, int /*z*/, int /*seat*/, float /*scale*/, bool /*tint*/,
              bool /*wobble*/) {}

void DrawSpeechBubbles() {}

void RenderMenuFrame() {
  if (ViewCalls.FrameHousekeeping) ViewCalls.FrameHousekeeping();
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glLoadIdentity();
  if (ViewForm) ViewForm->DialogPaint();
  if (ShowFps) DrawText3D(FrameRateText(FramesPerSecond), 2, 2, 1.0f, 0, 1);
  SwapGLBuffers();
  if (ViewCalls.MenuPointer) ViewCalls.MenuPointer();
}
