/*
 * Turns picture files into OpenGL textures and keeps their names in tables that the drawing code
 * looks up by number. LoadAllTextures runs the full sequence behind a progress panel: filter
 * choice, card images cut from one sheet, skin, icons, font, faces, numbered pictures, table and
 * heads. Each loader takes the next TextureCounter value as its texture name, so the skin, which
 * sets that counter, has to come before the first of them. Afterwards the display page's calls
 * compare the chosen settings with the loaded ones and replace just the card faces or the table
 * picture.
 */
#include "view/textures.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "panelux/GLutil.h"
#include "panelux/Panelux.h"
#include "platform/window.h"
#include "shell/clickevents.h"
#include "shell/dialogids.h"
#include "shell/options.h"
#include "shell/paths.h"
#include "view/cards.h"
#include "view/glunit.h"
#include "view/heads.h"

int TextureCounter = 0;

CheckedArray<CheckedArray<TBitmap24, 1, 8>, 1, 4> CardImages;
double CardImageWidth = 0;
double CardImageHeight = 0;
// Set wherever the face textures are built. DeckChoice follows the setting at once, so a
// difference between the two means the faces are out of date.
int LoadedDeckKind = 0;
CheckedArray<unsigned, 1, 20> CardBackTextures{};
CheckedArray<unsigned, 1, 20> DeckSampleTextures{};
CheckedArray<unsigned, 1, 20> TableThumbTextures{};
CheckedArray<unsigned, 1, 20> HeadTexturesClosed{};
CheckedArray<unsigned, 1, 20> HeadTexturesTalking{};
CheckedArray<unsigned, 1, 4> SortIconsFrench{};
CheckedArray<unsigned, 1, 4> SortIconsGerman{};
unsigned TablePreviewTexture = 0;
int TableChoice = 1;
int BackChoice = 1;
int DeckChoice = 1;
int TableChooserValue = 1;
int LoadedTextureDetail = 0;
int LoadedFilter = 0;
TLoadingPanel LoadingPanel;

namespace {

std::string Num(int n) { return std::to_string(n); }
std::string BilderDir() { return ProgramDir + "/data/bilder/"; }
std::string DetailDir() { return BilderDir() + Num(TextureFolder) + "/"; }

// A 24-bit image (top row first, blue-green-red) as RGB rows bottom row
// first, the order the textures are uploaded in.
std::vector<std::uint8_t> BottomUpRgb(const TBitmap24& image) {
  // The rows are packed without padding, so uploads from this buffer need an unpack alignment of
  // 1. A picture 5 pixels wide has 15-byte rows, while OpenGL's default alignment of 4 would read
  // them as 16.
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(image.Width) * image.Height * 3);
  std::size_t k = 0;
  for (int y = image.Height - 1; y >= 0; --y) {
    const std::uint8_t* p = image.ScanLine(y);
    for (int x = 0; x < image.Width; ++x, p += 3) {
      rgb[k++] = p[2];
      rgb[k++] = p[1];
      rgb[k++] = p[0];
    }
  }
  return rgb;
}

// Draws the left `columns` columns and top `rows` rows of a picture with its
// top left corner at window pixel (left, top).
void DrawPicture(const TBitmap24& pic, int left, int top, int columns, int rows, int windowHeight) {
  // Limits the cut to the picture. The progress bar's width grows without a bound of its own, and
  // a wider cut would read into the neighbouring rows.
  columns = std::min(columns, pic.Width);
  rows = std::min(rows, pic.Height);
  // Reached by an unreadably small cut such as the progress bar's starting width of 0, and by an
  // empty picture.
  if (columns <= 0 || rows <= 0) return;
  // The rows below the cut are skipped, so the bottom-up data starts there.
  const std::vector<std::uint8_t> rgb = BottomUpRgb(pic);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // The buffer holds full rows even when fewer columns are drawn. With a 300 pixel wide picture
  // and 40 columns, OpenGL takes 120 bytes and steps over the other 780 of each row.
  glPixelStorei(GL_UNPACK_ROW_LENGTH, pic.Width);
  // Row 0 of the buffer is the picture's bottom. For 100 rows of a 150 pixel high picture the
  // lowest 50 are skipped, which leaves the top 100.
  glPixelStorei(GL_UNPACK_SKIP_ROWS, pic.Height - rows);
  glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
  // The raster position is moved by a bitmap of no size, so that a picture
  // partly outside the window is still drawn.
  glRasterPos2i(0, 0);
  // Window pixels count from the top but OpenGL counts from the bottom, so the lower edge is
  // wanted here: in a window 480 high, top 50 and 100 rows give 330.
  glBitmap(0, 0, 0, 0, static_cast<float>(left), static_cast<float>(windowHeight - top - rows),
           nullptr);
  glDrawPixels(columns, rows, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
  // Pixel store settings last beyond this call. Left as they are, they would make later texture
  // uploads read their rows wrongly.
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
}

// The client area the panel fills: the window's, or the form's without one.
void FormSize(int& width, int& height) {
  // The position is asked for only because the calls return it. The preset size stays when there
  // is neither a window nor a form.
  int left = 0, top = 0;
  width = 645;
  height = 483;
  if (WindowBackend().HasWindow())
    WindowBackend().GetBounds(left, top, width, height);
  else if (ViewForm)
    ViewForm->GetFormBounds(left, top, width, height);
}

// Sets an image element's texture when the dialog exists.
void SetElementTexture(int dialog, int element, int texture) {
  if (ViewForm && dialog > 0) ViewForm->SetTi(dialog, element, texture);
}

// Steps 10 of the loading: every face image as a texture, optionally with
// the bar growing around each.
void BuildFaceTextures(bool bar) {
  // Records which card picture these textures show, so that DeckChoiceChanged can tell when
  // another one is chosen.
  LoadedDeckKind = DisplayOptions.DeckPicture;
  for (int s = 1; s <= 4; ++s)
    for (int v = 1; v <= 8; ++v) {
      // Two steps before and two after each face make 4 pixels per card, 128 for all 32.
      if (bar) AdvanceLoadingBar(2);
      CardFaceTextures[s][v] = static_cast<unsigned>(LoadImageTexture(CardImages[s][v]));
      if (bar) AdvanceLoadingBar(2);
    }
}

// The entry for a chooser value; a value outside the table has no picture.
unsigned PictureEntry(const CheckedArray<unsigned, 1, 20>& entries, int value) {
  // The chooser value comes straight from the settings and may be 0, which would lie outside the
  // table. The result 0 is OpenGL's name for no texture of one's own.
  return value >= 1 && value <= 20 ? entries[value] : 0u;
}

// The caller's variable keeps the old name, so callers set it to 0 themselves.
void DeleteTexture(unsigned name) {
  if (name == 0) return;
  const GLuint n = name;
  glDeleteTextures(1, &n);
}

// Only card picture 2 uses the German icons; every other value gets the French ones. Both sets
// must already be loaded, since this merely hands their names to the sort bar.
void SetSortIcons() {
  for (int n = 1; n <= 4; ++n)
    SetElementTexture(DlgSortBar, n,
                      static_cast<int>(DisplayOptions.DeckPicture == 2 ? SortIconsGerman[n]
                                                                       : SortIconsFrench[n]));
}

}  // namespace

// --- Texture loading ------------------------------------------------------------

void SetTextureParams() {
  // These settings belong to the texture bound at the moment, so each loader binds its new name
  // before calling this.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
  const int filter = ViewForm ? ViewForm->filter : GL_LINEAR;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  // Magnification knows only nearest and linear.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER,
                  filter == GL_NEAREST ? GL_NEAREST : GL_LINEAR);
}

// The name is simply the next number, not one requested from OpenGL. A picture without width or
// height still uses up its number, and that texture then has no image.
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

int LoadImageTexture(const TBitmap24& image) {
  ++TextureCounter;
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(TextureCounter));
  SetTextureParams();
  if (image.Width > 0 && image.Height > 0) {
    const std::vector<std::uint8_t> rgb = BottomUpRgb(image);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gluBuild2DMipmaps(GL_TEXTURE_2D, 3, image.Width, image.Height, GL_RGB, GL_UNSIGNED_BYTE,
                      rgb.data());
  }
  return TextureCounter;
}

// --- The loading screen -----------------------------------------------------------

void PaintLoadingPanel() {
  // The loading bar is also advanced when the panel is hidden, as during ReloadCardFaces; nothing
  // is painted then.
  if (!LoadingPanel.Visible || !WindowBackend().HasGLContext()) return;
  int w = 0, h = 0;
  FormSize(w, h);
  // The attribute stack brings back the viewport, clear colour, matrix mode and switches, but not
  // the matrices themselves, which are therefore pushed separately. Each push needs its pop below.
  glPushAttrib(GL_ALL_ATTRIB_BITS);
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  // One unit equals one pixel with the origin at the bottom left, which is what DrawPicture's
  // offsets assume.
  glOrtho(0, w, 0, h, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  glViewport(0, 0, w, h);
  // A scissor area would limit the clear, and depth test, texturing, fog and blending also act on
  // pixels drawn with glDrawPixels.
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_LIGHTING);
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_FOG);
  glDisable(GL_BLEND);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  const TLoadingImage& a = LoadingPanel.Image1;
  const TLoadingImage& b = LoadingPanel.Image2;
  DrawPicture(a.Picture, a.Left, a.Top, a.Width, a.Height, h);
  // Drawn second so that the growing bar covers the background picture.
  DrawPicture(b.Picture, b.Left, b.Top, b.Width, b.Height, h);
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
  glPopAttrib();
  // Without the swap here the progress would stay invisible, because loading runs on without
  // returning to the normal frame drawing.
  SwapGLBuffers();
}

// The width grows even while the panel is hidden; LoadAllTextures sets it back to 0 before showing
// the panel.
void AdvanceLoadingBar(int n) {
  LoadingPanel.Image2.Width += n;
  PaintLoadingPanel();
}

// --- Card faces ---------------------------------------------------------------------

TFaceRect CardFaceRect(int sheetWidth, int sheetHeight, int suit, int value) {
  // Offsets are multiplied from the unrounded size so that rounding errors do not add up. A sheet
  // 1001 wide gives columns of 250.25: the width is 250, suit 3 starts at 250 and suit 1 at 751
  // rather than 750.
  const double w = sheetWidth / 4.0, h = sheetHeight / 8.0;
  TFaceRect r;
  r.Width = static_cast<int>(Round(w));
  r.Height = static_cast<int>(Round(h));
  // Columns from the left Karo, Herz, Pik, Kreuz; rows from the top As .. 7.
  r.X = static_cast<int>(Round((4 - suit) * w));
  r.Y = static_cast<int>(Round((8 - value) * h));
  return r;
}

void LoadCardFaces() {
  // The file number is the setting less one, so 1 opens kb0.jpg and 0 would ask for kb-1.jpg. The
  // corrected value goes back into the settings, where later code relies on it.
  if (DisplayOptions.DeckPicture == 0) DisplayOptions.DeckPicture = 1;
  const TBitmap24 sheet =
      LoadJpegFile(DetailDir() + "kb" + Num(DisplayOptions.DeckPicture - 1) + ".jpg");
  CardImageWidth = sheet.Width / 4.0;
  CardImageHeight = sheet.Height / 8.0;
  for (int s = 1; s <= 4; ++s) {
    AdvanceLoadingBar(5);
    for (int v = 1; v <= 8; ++v) {
      const TFaceRect r = CardFaceRect(sheet.Width, sheet.Height, s, v);
      TBitmap24& face = CardImages[s][v];
      // SetSize comes first because the fill and the copy both work on the buffer of the new size.
      face.SetSize(r.Width, r.Height);
      std::fill(face.Bits.begin(), face.Bits.end(), std::uint8_t{0});
      // A rounded area reaching past the sheet's edge stays black there.
      for (int y = 0; y < r.Height; ++y) {
        const int sy = r.Y + y;
        if (sy < 0 || sy >= sheet.Height) continue;
        for (int x = 0; x < r.Width; ++x) {
          const int sx = r.X + x;
          if (sx < 0 || sx >= sheet.Width) continue;
          std::copy_n(sheet.ScanLine(sy) + sx * 3, 3, face.ScanLine(y) + x * 3);
        }
      }
    }
  }
}

void ReloadCardFaceTextures() { BuildFaceTextures(false); }

// --- Everything -------------------------------------------------------------------

void LoadAllTextures() {
  if (!ViewForm) return;
  TPLXApplication& f = *ViewForm;
  // Must precede every texture load, because SetTextureParams reads the form's filter as each
  // texture is created. A value outside 1..4 leaves the filter as it was.
  switch (DisplayOptions.Filter) {
    case 1: f.filter = GL_NEAREST; break;
    case 2: f.filter = GL_NEAREST_MIPMAP_NEAREST; break;
    case 3: f.filter = GL_LINEAR; break;
    case 4: f.filter = GL_LINEAR_MIPMAP_LINEAR; break;
    default: break;
  }

  // The loading screen: the progress picture grows over the background one.
  int w = 0, h = 0;
  FormSize(w, h);
  TLoadingImage& a = LoadingPanel.Image1;
  TLoadingImage& b = LoadingPanel.Image2;
  a.Width = b.Width = 300;
  a.Height = b.Height = 150;
  a.Picture = LoadJpegFile(BilderDir() + "laden2.jpg");
  b.Picture = LoadJpegFile(BilderDir() + "laden1.jpg");
  // Half of the 300 by 150 panel is subtracted from the window's centre: a window of 800 by 600
  // puts it at 250, 225.
  a.Left = static_cast<int>(Round(w / 2.0 - 150));
  a.Top = static_cast<int>(Round(h / 2.0 - 75));
  b.Left = a.Left;
  b.Top = a.Top;
  // The bar starts empty at the background's position. This also discards whatever width an
  // earlier load left behind.
  b.Width = 0;
  LoadingPanel.Visible = true;
  PaintLoadingPanel();

  LoadCardFaces();
  AdvanceLoadingBar(5);

  const std::string panelux = ProgramDir + "/data/panelux/";
  // The counter is replaced by the skin loader's result, not increased. A texture made earlier
  // could have its number handed out again; LoadCardFaces above is no problem, as it makes images
  // only.
  TextureCounter = f.LoadText(panelux);
  AdvanceLoadingBar(10);

  for (int n = 1; n <= 4; ++n) {
    // Both sets are loaded whatever the current card picture is, so a later change only needs
    // SetSortIcons.
    SortIconsFrench[n] = static_cast<unsigned>(LoadTexture(BilderDir() + "bf" + Num(n) + ".bmp"));
    SortIconsGerman[n] = static_cast<unsigned>(LoadTexture(BilderDir() + "bf" + Num(n) + "d.bmp"));
    AdvanceLoadingBar(2);
  }
  SetSortIcons();
  SetElementTexture(DlgSortBar, 5, LoadTexture(BilderDir() + "bf5.bmp"));
  AdvanceLoadingBar(2);
  SetElementTexture(DlgSortBar, 6, LoadTexture(BilderDir() + "bf6.bmp"));
  AdvanceLoadingBar(2);
  SetElementTexture(DlgCornerBar, 1, LoadTexture(panelux + "c_option.bmp"));
  AdvanceLoadingBar(3);
  SetElementTexture(DlgCredits, CreditsLogo1, LoadTexture(BilderDir() + "logo1.jpg"));
  AdvanceLoadingBar(3);
  SetElementTexture(DlgCredits, CreditsLogo2, LoadTexture(BilderDir() + "logo2.jpg"));
  AdvanceLoadingBar(3);
  FontTexture = static_cast<unsigned>(LoadTexture(panelux + "font.bmp"));
  AdvanceLoadingBar(10);

  // Uses the images that LoadCardFaces cut above.
  BuildFaceTextures(true);
  LoadedTextureDetail = DisplayOptions.TextureDetail;
  LoadedFilter = DisplayOptions.Filter;

  // Card backs, deck samples and table thumbnails, as many as the folder has.
  for (int i = 1; i <= 20; ++i) {
    // Entries count from 1 and files from 0: entry 1 belongs to h0.jpg, entry 20 to h19.jpg. Each
    // of the three kinds is tested separately, so gaps in the numbering do no harm.
    const std::string k = Num(i - 1);
    if (FileExists(DetailDir() + "h" + k + ".jpg")) {
      AdvanceLoadingBar(5);
      CardBackTextures[i] = static_cast<unsigned>(LoadTexture(DetailDir() + "h" + k + ".jpg"));
    }
    if (FileExists(DetailDir() + "kbb" + k + ".jpg")) {
      AdvanceLoadingBar(5);
      DeckSampleTextures[i] = static_cast<unsigned>(LoadTexture(DetailDir() + "kbb" + k + ".jpg"));
    }
    if (FileExists(DetailDir() + "tischk" + k + ".jpg")) {
      AdvanceLoadingBar(5);
      TableThumbTextures[i] =
          static_cast<unsigned>(LoadTexture(DetailDir() + "tischk" + k + ".jpg"));
    }
  }

  // The settings may hold 0, but these values index tables that start at 1 and give the file
  // number less one. LoadCardFaces has already raised a card picture of 0 to 1.
  TableChoice = std::max(DisplayOptions.Table, 1);
  BackChoice = std::max(DisplayOptions.CardBack, 1);
  DeckChoice = DisplayOptions.DeckPicture;
  TableChooserValue = TableChoice;
  TablePreviewTexture = TableThumbTextures[TableChoice];
  CardBackTexture = CardBackTextures[BackChoice];
  DeckSampleTexture = DeckSampleTextures[DeckChoice];
  AdvanceLoadingBar(5);

  // Only the chosen table is loaded in full; the others exist as thumbnails until
  // ReloadTableTexture fetches one.
  TableTexture =
      static_cast<unsigned>(LoadTexture(DetailDir() + "tisch" + Num(TableChoice - 1) + ".jpg"));
  AdvanceLoadingBar(15);

  for (int n = 1; n <= 20; ++n) {
    const std::string folder = ProgramDir + "/data/enemies/" + Num(n);
    // Opponent numbers without a folder are passed over, and their numbers stay free for others.
    if (!std::filesystem::is_directory(folder)) continue;
    HeadTexturesClosed[n] =
        static_cast<unsigned>(LoadTexture(folder + "/" + Num(TextureFolder) + "kop1.jpg"));
    AdvanceLoadingBar(5);
    HeadTexturesTalking[n] =
        static_cast<unsigned>(LoadTexture(folder + "/" + Num(TextureFolder) + "kop2.jpg"));
    AdvanceLoadingBar(5);
  }

  LoadingPanel.Visible = false;

  for (int seat = 1; seat <= 3; ++seat) {
    // The seat's voice folder follows its opponent too.
    Heads[seat].HeadNo = GameOptions.Seats[seat].OpponentNo;
    LoadOpponentHead(GameOptions.Seats[seat].OpponentNo, seat);
  }
}

// --- The display page -------------------------------------------------------------

void FollowDisplayChoosers() {
  // Only the previews change here. TableChoice keeps the loaded table, so going from 1 to 3 makes
  // TableChoiceChanged true until ReloadTableTexture copies the 3 across.
  TableChooserValue = DisplayOptions.Table;
  TablePreviewTexture = PictureEntry(TableThumbTextures, TableChooserValue);
  BackChoice = DisplayOptions.CardBack;
  CardBackTexture = PictureEntry(CardBackTextures, BackChoice);
  DeckChoice = DisplayOptions.DeckPicture;
  DeckSampleTexture = PictureEntry(DeckSampleTextures, DeckChoice);
}

void ReloadCardFaces() {
  for (int s = 1; s <= 4; ++s)
    for (int v = 1; v <= 8; ++v) {
      DeleteTexture(CardFaceTextures[s][v]);
      // LoadCardFaces can raise when the sheet is unreadable; the zeros then keep deleted names
      // from being used for drawing.
      CardFaceTextures[s][v] = 0;
    }
  LoadCardFaces();
  ReloadCardFaceTextures();
  SetSortIcons();
}

void ReloadTableTexture() {
  // Takes over the chooser's value first, since the file name below is built from it and
  // TableChoiceChanged compares the two.
  TableChoice = TableChooserValue;
  DeleteTexture(TableTexture);
  TableTexture = 0;
  TableTexture =
      static_cast<unsigned>(LoadTexture(DetailDir() + "tisch" + Num(TableChoice - 1) + ".jpg"));
}

void InstallTextureCalls() {
  // The small functions read the globals when called, so they report the current state and not
  // that of installation.
  EventCalls.LoadedTextureDetail = [] { return LoadedTextureDetail; };
  EventCalls.LoadedFilter = [] { return LoadedFilter; };
  EventCalls.FollowDisplayChoosers = FollowDisplayChoosers;
  EventCalls.DeckChoiceChanged = [] { return DeckChoice != LoadedDeckKind; };
  EventCalls.TableChoiceChanged = [] { return TableChoice != TableChooserValue; };
  EventCalls.ReloadCardFaces = ReloadCardFaces;
  EventCalls.ReloadTableTexture = ReloadTableTexture;
}
