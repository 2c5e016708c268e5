// Every texture of the view, loaded anew into each rendering context behind
// the loading screen: the skin, icons and logos, the 3D text's font, the 32
// card faces cut from the card-face sheet, card backs, deck samples, table
// pictures and the opponents' faces. Texture names come from TextureCounter
// (glunit.h), which continues after the skin's names and never restarts.
#pragma once

#include <string>

#include "platform/picture.h"
#include "platform/rtl.h"

// --- The card faces ---------------------------------------------------------------
// The faces cut from the sheet, per suit 1..4 (Kreuz, Pik, Herz, Karo) and
// value 1..8 (7, 8, 9, Bube, Dame, König, 10, As).
extern CheckedArray<CheckedArray<TBitmap24, 1, 8>, 1, 4> CardImages;
// One face on the sheet: sheet width / 4 and height / 8.
extern double CardImageWidth;
extern double CardImageHeight;
// The "Bild" setting the face textures were made for.
extern int LoadedDeckKind;

// --- Pictures by number -----------------------------------------------------------
// Entries 1..20: the detail folder's h<k>.jpg, kbb<k>.jpg and tischk<k>.jpg
// for k = 0..19; 0 where no such picture was ever loaded.
extern CheckedArray<unsigned, 1, 20> CardBackTextures;
extern CheckedArray<unsigned, 1, 20> DeckSampleTextures;
extern CheckedArray<unsigned, 1, 20> TableThumbTextures;
// Per opponent 1..20: the face with the mouth closed and while talking.
extern CheckedArray<unsigned, 1, 20> HeadTexturesClosed;
extern CheckedArray<unsigned, 1, 20> HeadTexturesTalking;
// The sort bar's suit icons 1..4 for the French and the German cards.
extern CheckedArray<unsigned, 1, 4> SortIconsFrench;
extern CheckedArray<unsigned, 1, 4> SortIconsGerman;
// The chosen table's thumbnail (the display page's preview).
extern unsigned TablePreviewTexture;

// --- What the textures were loaded for --------------------------------------------
// "Tisch", "Rückseite" (both at least 1) and "Bild" at load time; the table
// chooser's value starts at TableChoice.
extern int TableChoice;
extern int BackChoice;
extern int DeckChoice;
extern int TableChooserValue;
// Texture detail and "Filtern" the textures were loaded with.
extern int LoadedTextureDetail;
extern int LoadedFilter;

// --- The loading screen -----------------------------------------------------------
// One picture on the loading panel, in window pixels from the top left.
struct TLoadingImage {
  int Left = 0, Top = 0, Width = 0, Height = 0;
  TBitmap24 Picture;  // shown from its top left, cut to Width x Height
};
// The black panel over the whole window while the textures load: Image1
// the background picture, Image2 the progress bar over it, growing from
// width 0.
struct TLoadingPanel {
  bool Visible = false;
  TLoadingImage Image1;
  TLoadingImage Image2;
};
extern TLoadingPanel LoadingPanel;
// Paints the panel (when visible) straight to the screen.
void PaintLoadingPanel();
// Image2 grows by n pixels and is painted at once.
void AdvanceLoadingBar(int n);

// --- Loading ----------------------------------------------------------------------
// The card-face sheet of the current "Bild" and texture detail cut into
// CardImages ("Bild" 0 is stored back as 1). The bar grows by 5 per suit.
// Raises EPictureError when the sheet cannot be read.
void LoadCardFaces();
// The 32 face textures anew from CardImages for the current "Bild"; the
// caller deletes the old ones and calls LoadCardFaces first.
void ReloadCardFaceTextures();
// The face image's area of the sheet: its top left corner and size.
struct TFaceRect {
  int X = 0, Y = 0, Width = 0, Height = 0;
};
TFaceRect CardFaceRect(int sheetWidth, int sheetHeight, int suit, int value);
// A 24-bit image as a mipmapped RGB texture under the next name.
int LoadImageTexture(const TBitmap24& image);

// The display page's preview follows its "Tisch", "Rückseite" and "Bild"
// choosers (as stored in the settings): chooser value, preview texture.
void FollowDisplayChoosers();
// After a change of "Bild": the 32 faces anew (old ones deleted) and the
// sort bar's suit icons of that card picture.
void ReloadCardFaces();
// After a change of "Tisch": the table picture anew (the old one deleted).
void ReloadTableTexture();
// The settings pages' entry points into the textures (needs a window).
void InstallTextureCalls();

// The relief of opponent headNo into the head of the seat.
void LoadOpponentHead(int headNo, int seat);
