// View routines the frames already call whose drawing is not built yet: the
// texture loader loads the skin, the corner bar's options icon, the 3D
// text's font and the table, without the loading screen, the cards, the
// other icons and logos, and the heads.
#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>

#include "panelux/GLutil.h"
#include "panelux/Panelux.h"
#include "platform/window.h"
#include "shell/dialogids.h"
#include "shell/options.h"
#include "shell/paths.h"
#include "view/glunit.h"

int TextureCounter = 0;

void SetTextureParams() {
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
  const int filter = ViewForm ? ViewForm->filter : GL_LINEAR;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  // Magnification knows only nearest and linear.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter == GL_NEAREST ? GL_NEAREST : GL_LINEAR);
}

int LoadTexture(const std::string& fileName) {
  ++TextureCounter;
  TTexture tex(TextureCounter, fileName);
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(TextureCounter));
  SetTextureParams();
  if (tex.Width > 0 && tex.Height > 0)
    gluBuild2DMipmaps(GL_TEXTURE_2D, 3, tex.Width, tex.Height, GL_RGB, GL_UNSIGNED_BYTE,
                      tex.Pixels.data());
  return TextureCounter;
}

void LoadAllTextures() {
  if (!ViewForm) return;
  switch (DisplayOptions.Filter) {
    case 1: ViewForm->filter = GL_NEAREST; break;
    case 2: ViewForm->filter = GL_NEAREST_MIPMAP_NEAREST; break;
    case 3: ViewForm->filter = GL_LINEAR; break;
    case 4: ViewForm->filter = GL_LINEAR_MIPMAP_LINEAR; break;
    default: break;
  }
  const std::string panelux = ProgramDir + "/data/panelux/";
  TextureCounter = ViewForm->LoadText(panelux);
  if (DlgCornerBar > 0) ViewForm->SetTi(DlgCornerBar, 1, LoadTexture(panelux + "c_option.bmp"));
  FontTexture = static_cast<unsigned>(LoadTexture(panelux + "font.bmp"));
  const int table = std::max(DisplayOptions.Table, 1);
  TableTexture = static_cast<unsigned>(LoadTexture(ProgramDir + "/data/bilder/" +
                                                   std::to_string(TextureFolder) + "/tisch" +
                                                   std::to_string(table - 1) + ".jpg"));
}
