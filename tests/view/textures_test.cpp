// The texture loader and the loading screen on the generated game data,
// with screenshots under build/screenshots/ for looking at.
#include "view/textures.h"

#include <GL/gl.h>

#include <filesystem>
#include <set>

#include "engine/unitgame.h"
#include "shell/dialogids.h"
#include "shell/dialogs.h"
#include "shell/options.h"
#include "shell/paths.h"
#include "view/cards.h"
#include "view/glunit.h"
#include "view_fixture.h"
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Tests on this fixture share global texture tables and options, so the state is reset before each
// one. The tests then set only the options they are about and call the loader themselves.
class TexturesGL : public ViewGL {
protected:
  void SetUp() override {
    ViewGL::SetUp();
    // GTEST_SKIP in the base SetUp returns only from that function, so the skip has to be asked
    // for here. Without this return the lines below would use a form that was never made.
    if (IsSkipped()) return;
    savedDir_ = ProgramDir;
    ProgramDir = SKAT_GAME_DIR;
    DisplayOptions = DefaultDisplayOptions();
    GameOptions = DefaultGameOptions();
    TextureFolder = 2;
    // Names left by an earlier test belong to a context that is gone. Zeroing the tables lets a
    // non-zero entry prove that this test's load filled it.
    CardBackTextures = {};
    DeckSampleTextures = {};
    TableThumbTextures = {};
    HeadTexturesClosed = {};
    HeadTexturesTalking = {};
    // The loader writes texture names into dialog elements such as the sort bar, the corner bar
    // and the credits, which the tests read back through form->Element.
    CreateShellDialogs(*form, false, nullptr);
  }
  void TearDown() override {
    // savedDir_ is still empty after a skipped SetUp, which never changed ProgramDir.
    if (!savedDir_.empty()) ProgramDir = savedDir_;
    ViewGL::TearDown();
  }
  std::string savedDir_;
};

// Draws a texture as a quad at window pixel (x, y) from the top left.
void DrawTextureAt(unsigned tex, int x, int y, int w, int h) {
  // The caller's projection has its origin at the bottom left, so y is turned over: y 8 with
  // height 56 spans 416 to 472 in GL. Texture coordinate t = 0 goes to the lower edge, so a
  // picture stands upright if its bottom row was uploaded first.
  glBindTexture(GL_TEXTURE_2D, tex);
  glBegin(GL_QUADS);
  glTexCoord2f(0, 0); glVertex2i(x, 480 - y - h);
  glTexCoord2f(1, 0); glVertex2i(x + w, 480 - y - h);
  glTexCoord2f(1, 1); glVertex2i(x + w, 480 - y);
  glTexCoord2f(0, 1); glVertex2i(x, 480 - y);
  glEnd();
}

}  // namespace

// Columns run from suit 4 down to suit 1 and rows from value 8 down to value 1, so the column is 4
// - suit and the row 8 - value. Positions are rounded from the exact product, not summed from
// rounded sizes: in the 402 x 803 sheet, column 3 starts at 3 x 100.5 = 301.5, which becomes 302,
// while three widths of 100 would give 300.
TEST(CardFaceRect, FacesByColumnAndRowWithRounding) {
  struct Case { int w, h, suit, value; TFaceRect r; };
  const Case cases[] = {
      {400, 800, 4, 8, {0, 0, 100, 100}},      // Karo As: top left
      {400, 800, 1, 1, {300, 700, 100, 100}},  // Kreuz 7: bottom right
      {400, 800, 3, 7, {100, 100, 100, 100}},  // Herz 10
      {400, 800, 2, 4, {200, 400, 100, 100}},  // Pik Bube
      // 100.5 x 100.375 per face: halves to even, positions rounded.
      {402, 803, 1, 1, {302, 703, 100, 100}},
      {402, 803, 2, 2, {201, 602, 100, 100}},
      {402, 803, 3, 8, {100, 0, 100, 100}},
      {406, 812, 4, 1, {0, 710, 102, 102}},    // 101.5 rounds up to 102
  };
  for (const Case& c : cases) {
    const TFaceRect r = CardFaceRect(c.w, c.h, c.suit, c.value);
    EXPECT_EQ(r.X, c.r.X) << c.w << " " << c.suit << "/" << c.value;
    EXPECT_EQ(r.Y, c.r.Y) << c.w << " " << c.suit << "/" << c.value;
    EXPECT_EQ(r.Width, c.r.Width) << c.w;
    EXPECT_EQ(r.Height, c.r.Height) << c.h;
  }
}

// The cut is checked against a second, independent load of the same sheet. The global card size
// keeps the exact fraction of the sheet, while each face has the rounded size from CardFaceRect.
TEST_F(TexturesGL, CardFacesAreCutFromTheSheetOfTheDeckPicture) {
  DisplayOptions.DeckPicture = 0;  // stored back as 1: the French sheet kb0.jpg
  LoadCardFaces();
  EXPECT_EQ(DisplayOptions.DeckPicture, 1);
  const TBitmap24 sheet = LoadJpegFile(std::string(SKAT_GAME_DIR) + "/data/bilder/2/kb0.jpg");
  EXPECT_DOUBLE_EQ(CardImageWidth, sheet.Width / 4.0);
  EXPECT_DOUBLE_EQ(CardImageHeight, sheet.Height / 8.0);
  for (int s = 1; s <= 4; ++s)
    for (int v = 1; v <= 8; ++v) {
      const TFaceRect r = CardFaceRect(sheet.Width, sheet.Height, s, v);
      const TBitmap24& face = CardImages[s][v];
      ASSERT_EQ(face.Width, r.Width);
      ASSERT_EQ(face.Height, r.Height);
      // The first, a middle and the last row and column are compared, so a cut that is off by one
      // pixel shows up at an edge. ScanLine holds three bytes per pixel, hence the x * 3 + c.
      for (int y : {0, r.Height / 2, r.Height - 1})
        for (int x : {0, r.Width / 3, r.Width - 1})
          for (int c = 0; c < 3; ++c)
            ASSERT_EQ(face.ScanLine(y)[x * 3 + c], sheet.ScanLine(r.Y + y)[(r.X + x) * 3 + c])
                << s << "/" << v << " at " << x << "," << y;
    }
  // The German sheet is another picture.
  DisplayOptions.DeckPicture = 2;
  // This must be a copy, since the next LoadCardFaces overwrites CardImages.
  const TBitmap24 french = CardImages[1][4];
  LoadCardFaces();
  EXPECT_NE(CardImages[1][4].Bits, french.Bits);
}

// One full load is followed through its results: the bar's length, the texture names, the dialog
// elements and the recorded choices. After that come a load in a fresh context and a reload of the
// faces alone, which show how the name counters go on.
TEST_F(TexturesGL, AllTexturesLoadInOrderBehindTheLoadingScreen) {
  DisplayOptions.DeckPicture = 2;
  DisplayOptions.Table = 0;  // picture number 0, entry 1
  DisplayOptions.CardBack = 0;
  DisplayOptions.Filter = 1;
  LoadAllTextures();
  EXPECT_FALSE(LoadingPanel.Visible);
  // 214 fixed, 5 per picture of the detail folder (3 backs, 2 decks, 4
  // thumbnails), 10 per opponent.
  EXPECT_EQ(LoadingPanel.Image2.Width, 214 + 5 * 9 + 10 * 20);
  EXPECT_EQ(form->filter, GL_NEAREST);

  // Every name after the skin's, each once, all real textures.
  const int skinLast = form->TextureCount;
  std::set<unsigned> names;
  // Three things are asked of each name: it lies above the skin's last one, GL knows it as a
  // texture, and it was not seen before. The insert into the set fails on a repeated name, which
  // would mean that two pictures overwrite each other.
  auto check = [&](unsigned t, const char* what) {
    EXPECT_GT(t, static_cast<unsigned>(skinLast)) << what;
    EXPECT_TRUE(glIsTexture(t)) << what;
    EXPECT_TRUE(names.insert(t).second) << what;
  };
  for (int s = 1; s <= 4; ++s)
    for (int v = 1; v <= 8; ++v) check(CardFaceTextures[s][v], "face");
  for (int n = 1; n <= 4; ++n) {
    check(SortIconsFrench[n], "French icon");
    check(SortIconsGerman[n], "German icon");
    // Deck picture 2 is the German one, so the sort bar has to carry the German icons although
    // both sets are loaded.
    EXPECT_EQ(form->Element(DlgSortBar, n).InputType, static_cast<int>(SortIconsGerman[n]));
  }
  for (int i = 1; i <= 20; ++i) {
    // Entries past the last picture must stay 0, because 0 is how the tables mark a missing
    // picture.
    EXPECT_EQ(CardBackTextures[i] != 0, i <= 3) << i;
    EXPECT_EQ(DeckSampleTextures[i] != 0, i <= 2) << i;
    EXPECT_EQ(TableThumbTextures[i] != 0, i <= 4) << i;
    check(HeadTexturesClosed[i], "closed face");
    check(HeadTexturesTalking[i], "talking face");
  }
  check(FontTexture, "font");
  check(TableTexture, "table");
  // The set is ordered, so its last element is the highest name checked. It equals the counter
  // only if none of these textures was numbered beyond it.
  EXPECT_EQ(TextureCounter, static_cast<int>(*names.rbegin()));
  EXPECT_GT(form->Element(DlgCornerBar, 1).InputType, skinLast);
  EXPECT_GT(form->Element(DlgCredits, CreditsLogo1).InputType, skinLast);
  EXPECT_GT(form->Element(DlgCredits, CreditsLogo2).InputType, skinLast);

  EXPECT_EQ(TableChoice, 1);
  EXPECT_EQ(BackChoice, 1);
  EXPECT_EQ(DeckChoice, 2);
  EXPECT_EQ(TableChooserValue, 1);
  EXPECT_EQ(TablePreviewTexture, TableThumbTextures[1]);
  EXPECT_EQ(CardBackTexture, CardBackTextures[1]);
  EXPECT_EQ(DeckSampleTexture, DeckSampleTextures[2]);
  EXPECT_EQ(LoadedDeckKind, 2);
  EXPECT_EQ(LoadedTextureDetail, DisplayOptions.TextureDetail);
  EXPECT_EQ(LoadedFilter, 1);

  // A new context loads everything again; the view's names follow the
  // skin's, whose counter goes on counting.
  const int skinBefore = form->TextureCount;
  // Textures die with their context, so every name has to be made again. The skin's count must
  // have grown, and the first face must again lie above it, or view and skin would share names.
  DoneGL();
  InitGL(kWidth, kHeight);
  LoadAllTextures();
  EXPECT_GT(form->TextureCount, skinBefore);
  EXPECT_GT(static_cast<int>(CardFaceTextures[1][1]), form->TextureCount);
  EXPECT_TRUE(glIsTexture(CardFaceTextures[4][8]));

  // A new deck picture: only the faces are made again.
  const int last = TextureCounter;
  DisplayOptions.DeckPicture = 1;
  LoadCardFaces();
  ReloadCardFaceTextures();
  EXPECT_EQ(LoadedDeckKind, 1);
  // 4 suits x 8 values take 32 new names. Face [4][8] is made last and so gets the highest of
  // them.
  EXPECT_EQ(TextureCounter, last + 32);
  EXPECT_EQ(static_cast<int>(CardFaceTextures[4][8]), last + 32);
}

// The folder is put together from links to the generated data, leaving out just the files whose
// absence is tested. The voices' and opponents' folder is not linked at all, so no heads are
// found.
TEST_F(TexturesGL, MissingOptionalPicturesLeaveTheirEntriesEmpty) {
  // A game folder whose low-detail pictures lack a table's thumbnail and
  // every card back but the first, with no opponents at all.
  const fs::path dir = fs::temp_directory_path() / ("skat_textures_missing_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  const fs::path game = SKAT_GAME_DIR;
  fs::create_directories(dir / "data/bilder/1");
  fs::create_directory_symlink(game / "data/panelux", dir / "data/panelux");
  for (const auto& e : fs::directory_iterator(game / "data/bilder"))
    if (e.is_regular_file()) fs::create_symlink(e.path(), dir / "data/bilder" / e.path().filename());
  for (const auto& e : fs::directory_iterator(game / "data/bilder/1")) {
    const std::string n = e.path().filename().string();
    // File numbers start at 0 and table entries at 1: tischk1.jpg belongs to entry 2, and h1.jpg
    // and h2.jpg to entries 2 and 3.
    if (n == "tischk1.jpg" || n == "h1.jpg" || n == "h2.jpg") continue;
    fs::create_symlink(e.path(), dir / "data/bilder/1" / n);
  }
  ProgramDir = dir.string();
  TextureFolder = 1;
  DisplayOptions.TextureDetail = 1;
  // Table 2 is the one without a thumbnail, so its preview must be empty while the table picture
  // itself still loads.
  DisplayOptions.Table = 2;
  LoadAllTextures();
  EXPECT_EQ(TablePreviewTexture, 0u);
  EXPECT_NE(TableThumbTextures[1], 0u);
  EXPECT_NE(TableThumbTextures[3], 0u);
  EXPECT_NE(CardBackTextures[1], 0u);
  EXPECT_EQ(CardBackTextures[2], 0u);
  EXPECT_EQ(HeadTexturesClosed[1], 0u);
  // Only pictures that were found move the bar: 3 thumbnails, 1 back and 2 decks give 214 + 5 x 6
  // = 244, with nothing added for opponents.
  EXPECT_EQ(LoadingPanel.Image2.Width, 214 + 5 * (3 + 1 + 2));
  EXPECT_TRUE(glIsTexture(TableTexture));
  // remove_all deletes the links themselves and does not follow them, so the generated game data
  // stays.
  fs::remove_all(dir);
}

// Unlike a thumbnail or a card back, the card sheet is required. The picture folder exists but is
// empty, so the load has to throw instead of leaving the faces blank.
TEST_F(TexturesGL, MissingSheetRaisesAPictureError) {
  const fs::path dir = fs::temp_directory_path() / ("skat_textures_nosheet_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "data/bilder/2");
  ProgramDir = dir.string();
  EXPECT_THROW(LoadCardFaces(), EPictureError);
  fs::remove_all(dir);
}

TEST_F(TexturesGL, LoadingScreenShowsTheBarOverItsBackground) {
  // The panel as the loader sets it up, stopped a third of the way.
  LoadAllTextures();
  TLoadingImage& a = LoadingPanel.Image1;
  TLoadingImage& b = LoadingPanel.Image2;
  // The finished load leaves the bar at its full length, so it is set back to 0 before the 100
  // steps.
  b.Width = 0;
  LoadingPanel.Visible = true;
  AdvanceLoadingBar(100);
  SaveScreenshot("loading_screen");
  LoadingPanel.Visible = false;
  // The pictures sit at the centre of the 640 x 480 window.
  EXPECT_EQ(a.Left, 170);
  EXPECT_EQ(a.Top, 165);
  EXPECT_EQ(b.Left, a.Left);
  // The bitmap stores blue, green, red while Pixel returns red, green, blue, hence q[2] against
  // p.r. A difference below 8 per channel is accepted, which leaves room for rounding in the
  // drawing.
  auto near = [](Rgb8 p, const TBitmap24& pic, int x, int y) {
    const std::uint8_t* q = pic.ScanLine(y) + x * 3;
    return std::abs(p.r - q[2]) < 8 && std::abs(p.g - q[1]) < 8 && std::abs(p.b - q[0]) < 8;
  };
  int barHits = 0, backHits = 0, samples = 0;
  // The 7 rows and 6 columns give 42 samples. Columns 5 to 80 stay inside a bar 100 wide, and the
  // same columns shifted by 200 lie to its right, where the background must show.
  for (int y = 10; y < 150; y += 20)
    for (int x = 5; x < 95; x += 15) {
      ++samples;
      barHits += near(Pixel(a.Left + x, a.Top + y), b.Picture, x, y);
      backHits += near(Pixel(a.Left + 200 + x, a.Top + y), a.Picture, 200 + x, y);
    }
  EXPECT_EQ(barHits, samples);
  EXPECT_EQ(backHits, samples);
  const Rgb8 outside = Pixel(20, 20);
  EXPECT_EQ(outside.r + outside.g + outside.b, 0);
}

TEST_F(TexturesGL, LoadedTexturesOnScreen) {
  LoadAllTextures();
  glClearColor(0.1f, 0.1f, 0.1f, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glOrtho(0, 640, 0, 480, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  // The attributes are saved after the matrix mode was set to modelview, so glPopAttrib brings
  // that mode back. That is why the projection is selected again before its matrix is popped.
  glPushAttrib(GL_ALL_ATTRIB_BITS);
  glViewport(0, 0, 640, 480);
  glDisable(GL_LIGHTING);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_FOG);
  glDisable(GL_CULL_FACE);
  glEnable(GL_TEXTURE_2D);
  // The current colour tints a texture under the default modulate mode, so white is needed to see
  // the pictures unchanged.
  glColor3f(1, 1, 1);
  // The 32 faces in the sheet's own layout, then backs, decks, table, heads.
  for (int s = 1; s <= 4; ++s)
    for (int v = 1; v <= 8; ++v) DrawTextureAt(CardFaceTextures[s][v], 8 + (4 - s) * 40, 8 + (8 - v) * 56, 38, 54);
  for (int i = 1; i <= 3; ++i) DrawTextureAt(CardBackTextures[i], 180 + (i - 1) * 44, 8, 40, 56);
  for (int i = 1; i <= 2; ++i) DrawTextureAt(DeckSampleTextures[i], 180 + (i - 1) * 44, 72, 40, 56);
  DrawTextureAt(TableTexture, 320, 8, 150, 110);
  for (int i = 1; i <= 4; ++i) DrawTextureAt(TableThumbTextures[i], 476 + ((i - 1) % 2) * 80, 8 + ((i - 1) / 2) * 56, 76, 52);
  for (int n = 1; n <= 20; ++n) {
    // Ten opponents fit in a row, so number 11 starts the second row at x 180, y 260. The talking
    // face stands 58 pixels below the closed one.
    DrawTextureAt(HeadTexturesClosed[n], 180 + ((n - 1) % 10) * 45, 140 + ((n - 1) / 10) * 120, 42, 56);
    DrawTextureAt(HeadTexturesTalking[n], 180 + ((n - 1) % 10) * 45, 198 + ((n - 1) / 10) * 120, 42, 56);
  }
  for (int n = 1; n <= 4; ++n) {
    DrawTextureAt(SortIconsFrench[n], 180 + (n - 1) * 34, 390, 30, 30);
    DrawTextureAt(SortIconsGerman[n], 180 + (n - 1) * 34, 424, 30, 30);
  }
  glPopAttrib();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  SwapGLBuffers();
  SaveScreenshot("textures_loaded");
  // The Karo As (top left face) is mostly white card, the table is not grey.
  const Rgb8 face = Pixel(8 + 19, 8 + 10);
  EXPECT_GT(face.r + face.g + face.b, 450);
  // The table's quad covers x 320 to 470 and y 8 to 118, so this point is close to its middle.
  const Rgb8 table = Pixel(395, 60);
  EXPECT_NE(table.r + table.g + table.b, 3 * 25);
}

TEST_F(TexturesGL, DealtTableWithTheLoadedPictures) {
  DisplayOptions.CardLayout = true;
  LoadAllTextures();
  form->HideDialog(DlgMainMenu);
  GameState = gsTrickPlay;
  Game.Declarer = 1;
  Game.GameType = gtGrand;
  DealTable(11);
  RenderTableFrame();
  SaveScreenshot("table_with_loaded_textures");
  // The own hand shows faces at the bottom: light pixels of card paper.
  int light = 0;
  // The strip is sampled at 110 points, of which more than 20 must be light in all three channels.
  // Coloured pips and gaps may therefore fall on many of them.
  for (int x = 100; x < 540; x += 4) {
    const Rgb8 p = Pixel(x, 430);
    if (p.r > 150 && p.g > 150 && p.b > 150) ++light;
  }
  EXPECT_GT(light, 20);
  // The hands and the skat are globals that the fixture's TearDown does not clear, so the cards
  // are removed here for the tests that follow.
  for (int s = 1; s <= 3; ++s) ClearCardList(Players[s]);
  ClearCardList(Skat);
  GameState = gsReset;
  DisplayOptions.CardLayout = false;
}

TEST_F(TexturesGL, DisplayPageChoicesFollowAndReloadOnlyWhatChanged) {
  DisplayOptions.DeckPicture = 1;
  DisplayOptions.Table = 1;
  LoadAllTextures();
  // The names are kept so that the test can later ask GL whether the old textures were deleted,
  // or, for the font, left alone.
  const unsigned oldFace = CardFaceTextures[2][5];
  const unsigned oldTable = TableTexture;
  const unsigned font = FontTexture;

  // The preview follows the choosers at once; nothing is reloaded yet.
  DisplayOptions.Table = 3;
  DisplayOptions.CardBack = 2;
  DisplayOptions.DeckPicture = 2;
  // Following the choosers only picks among pictures already loaded. TableChoice and
  // LoadedDeckKind keep describing what is on the table until a reload.
  FollowDisplayChoosers();
  EXPECT_EQ(TableChooserValue, 3);
  EXPECT_EQ(TablePreviewTexture, TableThumbTextures[3]);
  EXPECT_EQ(CardBackTexture, CardBackTextures[2]);
  EXPECT_EQ(DeckSampleTexture, DeckSampleTextures[2]);
  EXPECT_EQ(TableChoice, 1);
  EXPECT_EQ(LoadedDeckKind, 1);
  DisplayOptions.Table = 0;  // a value without a picture previews none
  FollowDisplayChoosers();
  EXPECT_EQ(TablePreviewTexture, 0u);
  // The valid choice is put back, since ReloadTableTexture below is expected to load table 3.
  DisplayOptions.Table = 3;
  FollowDisplayChoosers();

  ReloadCardFaces();
  EXPECT_EQ(LoadedDeckKind, 2);
  // A false answer shows that the old face was deleted and that its name was not given to another
  // texture.
  EXPECT_FALSE(glIsTexture(oldFace));
  EXPECT_TRUE(glIsTexture(CardFaceTextures[2][5]));
  for (int n = 1; n <= 4; ++n)
    EXPECT_EQ(form->Element(DlgSortBar, n).InputType, static_cast<int>(SortIconsGerman[n]));

  ReloadTableTexture();
  EXPECT_EQ(TableChoice, 3);
  EXPECT_FALSE(glIsTexture(oldTable));
  EXPECT_TRUE(glIsTexture(TableTexture));
  EXPECT_TRUE(glIsTexture(font));
}
