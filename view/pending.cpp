// View routines the frames already call whose drawing is not built yet: the
// heads and the speech bubbles draw nothing and no head relief is loaded;
// the menu frame shows the dialogs on black without falling cards or
// camera flights.
#include <GL/gl.h>

#include "panelux/Panelux.h"
#include "platform/window.h"
#include "view/glunit.h"
#include "view/textures.h"

void DrawHead(int /*x*/, int /*y*/, int /*z*/, int /*seat*/, float /*scale*/, bool /*tint*/,
              bool /*wobble*/) {}

void DrawSpeechBubbles() {}

void LoadOpponentHead(int /*headNo*/, int /*seat*/) {}

void RenderMenuFrame() {
  if (ViewCalls.FrameHousekeeping) ViewCalls.FrameHousekeeping();
  if (WindowBackend().HasGLContext()) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    if (ViewForm) ViewForm->DialogPaint();
    if (ShowFps) DrawText3D(FrameRateText(FramesPerSecond), 2, 2, 1.0f, 0, 1);
    SwapGLBuffers();
  }
  if (ViewCalls.MenuPointer) ViewCalls.MenuPointer();
}
