// Every element kind painted in its states over the view, for looking at,
// and the few geometric rules that are easy to get wrong.
#include <GL/gl.h>

#include "engine/unitgame.h"
#include "platform/ticks.h"
#include "view/glunit.h"
#include "view_fixture.h"

namespace {

class Kinds : public ViewGL {
protected:
  void SetUp() override {
    ViewGL::SetUp();
    if (IsSkipped()) return;
    form->LoadText(std::string(SKAT_GAME_DIR) + "/data/panelux/");
    GameState = gsBidding;
    // Only the dialogs: no table and no heads under them.
    ShowTable = false;
    ShowHeads = false;
  }
  void TearDown() override {
    ShowTable = true;
    ShowHeads = true;
    GameState = gsReset;
    ViewGL::TearDown();
  }
  // Window pixel of a virtual-screen point.
  Rgb8 At(int x, int y) { return Pixel(x * kWidth / VirtualScreenWidth, y * kHeight / VirtualScreenHeight); }
};

TEST_F(Kinds, EveryKindInItsStates) {
  TPLXApplication& a = *form;
  const int d = a.CreateCustomDialog(10, 10, 785, 585, false, "Alle Elemente");
  int b = a.CreateCustomObject(ekButton, 20, 50, "Normal", 160, 40, 0);
  int bh = a.CreateCustomObject(ekButton, 200, 50, "Über", 160, 40, 0);
  a.Element(d, bh).State = esHover;
  int bp = a.CreateCustomObject(ekButton, 380, 50, "Gedrückt", 160, 40, 0);
  a.Element(d, bp).State = esPressed;
  int bd = a.CreateCustomObject(ekButton, 560, 50, "Grau", 160, 40, 0);
  a.Element(d, bd).Enabled = false;
  int c1 = a.CreateCustomObject(ekCheckBox, 20, 110, "Aus", -1, -1, 0);
  int c2 = a.CreateCustomObject(ekCheckBox, 200, 110, "Ein", -1, -1, 0);
  a.Element(d, c2).Checked = true;
  a.Element(d, c2).State = esHover;
  a.CreateCustomObject(ekLabel, 380, 105, "Ein Text, der über zwei Zeilen geht", 20, -1, 0);
  int list = a.CreateCustomObject(ekListBox, 20, 160, "", 200, 128, 0);
  for (const char* s : {"Erste", "Zweite", "Dritte", "Vierte", "Fünfte", "Sechste", "Siebte"})
    a.AddString(list, s);
  a.Element(d, list).SelIndex = 2;
  int table = a.CreateCustomObject(ekTable, 300, 160, "", 300, 100, 0);
  a.Element(d, table).Columns = 3;
  for (const char* s : {"Nr", "Wert", "Summe", "1", "24", "24", "2", "-18", "6"}) a.AddString(table, s);
  int ch = a.CreateCustomObject(ekChooser, 20, 330, "", 200, 25, 0);
  for (const char* s : {"Französisch", "Deutsch"}) a.AddString(ch, s);
  a.Element(d, ch).TopIndex = 2;
  int ed = a.CreateCustomObject(ekEdit, 300, 330, "Spieler", 200, 0, 0);
  a.Element(d, ed).Focused = true;
  a.Element(d, ed).SelIndex = 3;
  a.CreateSpecialObject(ekImage, 560, 330, 25, 25, skClose, "");
  a.CreateSpecialObject(ekImage, 600, 330, 25, 25, skMove, "");
  a.ShowDialog(d);
  a.CaretOn = true;
  a.CaretTick = static_cast<int>(GetTickCount64());
  RenderTableFrame();
  SaveScreenshot("toolkit_every_kind");
  (void)b;
  (void)bd;
  (void)c1;

  // A pressed face is sunk and covered white; a dimmed one is darker than
  // a normal one.
  const Rgb8 normal = At(20 + 150, 50 + 30), dimmed = At(560 + 150, 50 + 30);
  EXPECT_GT(normal.r + normal.g + normal.b, dimmed.r + dimmed.g + dimmed.b);
  // A list with more rows than it shows has its background 40 units wider
  // (room for the arrows and the scroller).
  const Rgb8 beside = At(20 + 200 + 20, 160 + 100);
  const Rgb8 far = At(20 + 200 + 60, 160 + 100);
  EXPECT_LT(beside.r + beside.g + beside.b, far.r + far.g + far.b);
}

TEST_F(Kinds, ADialogWithoutHeightHasNoBorder) {
  TPLXApplication& a = *form;
  const int d = a.CreateCustomDialog(100, 100, 400, 0, false, "Titel");
  a.ShowDialog(d);
  // The brightest pixel along the dialog's top edge, left of the caption.
  auto topEdge = [&] {
    int best = 0;
    for (int x = 110; x < 250; x += 2)
      for (int y = 96; y < 110; ++y) {
        const Rgb8 p = At(x, y);
        best = std::max(best, p.r + p.g + p.b);
      }
    return best;
  };
  RenderTableFrame();
  const int without = topEdge();
  a.Dialog(d).Height = 200;
  RenderTableFrame();
  SaveScreenshot("toolkit_border");
  EXPECT_GT(topEdge(), without + 100);
}

}  // namespace
