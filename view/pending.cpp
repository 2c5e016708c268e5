// View routines the frames already call whose drawing is not built yet: the
// heads and the speech bubbles draw nothing and no head relief is loaded.
#include "view/glunit.h"
#include "view/textures.h"

void DrawHead(int /*x*/, int /*y*/, int /*z*/, int /*seat*/, float /*scale*/, bool /*tint*/,
              bool /*wobble*/) {}

void DrawSpeechBubbles() {}

void LoadOpponentHead(int /*headNo*/, int /*seat*/) {}
