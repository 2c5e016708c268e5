// Dialog and element creation, child and string lists, showing and hiding,
// and the accessors.
#include <gtest/gtest.h>

#include "panelux/Panelux.h"

namespace {

// Pins down what TPLXApplication builds and how its accessors behave. The fixture opens one
// dialog, which becomes CreateIn, so later create calls place their elements there and return ids
// counted from 1 within it; accessors then take the dialog and element id. Composite elements take
// the next ids for their parts, so tests reach an arrow or scroller as an offset from the owner.
// The Form and ShowHide cases use an application of their own, because they depend on which
// dialogs exist and which is active.
class Creation : public ::testing::Test {
protected:
  TPLXApplication app;
  int d = 0;
  // The empty caption keeps the title label away, so the first element a test creates gets id 1.
  void SetUp() override { d = app.CreateCustomDialog(10, 20, 400, 300, false, ""); }
  TPLXElement& El(int e) { return app.Element(d, e); }
};

// The error dialog has a caption, so its title label takes element 1 and the text and the button
// follow as 2 and 3. It exists from the start but is hidden, and active stays 0.
TEST(Form, ConstructorBuildsOnlyTheErrorDialog) {
  TPLXApplication app;
  EXPECT_EQ(app.diags.Count, 1);
  EXPECT_EQ(app.diags.Current, 0);
  EXPECT_EQ(app.ErrDialog, 1);
  EXPECT_EQ(app.ErrText, 2);
  EXPECT_EQ(app.ErrOk, 3);
  EXPECT_EQ(app.filter, 9729);
  EXPECT_TRUE(app.kcion);
  EXPECT_FALSE(app.kcon);
  EXPECT_EQ(app.active, 0);
  const TPLXDialog& e = app.Dialog(app.ErrDialog);
  EXPECT_TRUE(e.Exclusive);
  EXPECT_FALSE(e.Visible);
  // rfind with position 0 tests for a prefix only; what follows "Fehler in " is left open.
  EXPECT_EQ(e.Caption.rfind("Fehler in ", 0), 0u);
  EXPECT_EQ(app.ReadCaption(1, app.ErrText), "Unbekannter Fehler");
  EXPECT_EQ(app.Element(1, app.ErrText).Width, 47);
  EXPECT_EQ(app.ReadCaption(1, app.ErrOk), "   Ok");
  EXPECT_EQ(app.Element(1, app.ErrOk).Width, 120);
  EXPECT_EQ(app.Element(1, app.ErrOk).Height, 32);
  EXPECT_EQ(app.Element(1, app.ErrOk).X, 240);
  EXPECT_EQ(app.Element(1, app.ErrOk).Y, 140);
}

TEST(Form, NewDialogDefaultsAndTitleLabel) {
  TPLXApplication app;
  struct Case {
    std::string caption;
    // The id the next element gets tells whether a title label was made: "" and "h" make none and
    // leave 1 free, while "#" and ordinary text use up 1.
    int firstFree;
  } cases[] = {{"", 1}, {"h", 1}, {"#", 2}, {"Einstellungen", 2}};
  for (const Case& c : cases) {
    int d = app.CreateCustomDialog(5, 6, 300, 200, false, c.caption);
    EXPECT_EQ(app.CreateIn, d);
    const TPLXDialog& dlg = app.Dialog(d);
    EXPECT_TRUE(dlg.Exists);
    EXPECT_FALSE(dlg.Visible);
    EXPECT_FALSE(dlg.Exclusive);
    // -1 means that no dialog is remembered to return to.
    EXPECT_EQ(dlg.PrevActive, -1);
    EXPECT_FLOAT_EQ(dlg.Blue, 0.2f);
    EXPECT_FLOAT_EQ(dlg.Alpha, 0.7f);
    EXPECT_EQ(app.CreateObject(ekButton, 0, 0, "x"), c.firstFree) << c.caption;
    if (c.firstFree == 2) {
      const TPLXElement& t = app.Element(d, 1);
      EXPECT_EQ(t.Kind, ekLabel);
      EXPECT_EQ(t.Width, 300);
      EXPECT_EQ(t.Height, 32);
      EXPECT_EQ(t.TopIndex, 1);
      EXPECT_EQ(t.Depth, 0);
    }
  }
  // The preset kinds bring their own place and size. CreateDialog gives an exclusive dialog, and
  // CreateCapDialog adds a title label, hence one element.
  int k0 = app.CreateDialog(0);
  EXPECT_EQ(app.Dialog(k0).X, 260);
  EXPECT_EQ(app.Dialog(k0).Height, 410);
  EXPECT_TRUE(app.Dialog(k0).Exclusive);
  int k1 = app.CreateCapDialog(3, "Titel");
  EXPECT_EQ(app.Dialog(k1).Width, 700);
  EXPECT_EQ(app.Dialog(k1).ElementCount, 1);
}

TEST_F(Creation, DefaultSizesPerKind) {
  struct Case {
    std::uint8_t kind;
    const char* caption;
    int w, h;
    // The depth asked for: 0 takes the kind's default, a negative value gives 0 and a positive one
    // is used as it stands, as the three button rows show.
    float param;
    // The given size does not hold for every kind. A check box ignores the width 500 and goes by
    // its caption: 7 characters give 122 and 9 give 146, which fits 12 each plus 38. Groups and
    // paint boxes end up with 0 by 0, and an image of height 0 takes its width, 64.
    int expW, expH;
    float expDepth;
  } cases[] = {
      {ekButton, "Ok", -1, -1, 0, 200, 40, 0.05f},
      {ekButton, "Ok", 120, 32, -1, 120, 32, 0.0f},
      {ekButton, "Ok", 120, 32, 0.2f, 120, 32, 0.2f},
      {ekLabel, "Text", -1, -1, 0, 58, 17, 0.0f},
      {ekCheckBox, "Mit Rum", 500, -1, 0, 122, 30, 0.015f},
      {ekCheckBox, "Kontra/Re", -1, 20, 0, 146, 20, 0.015f},
      {ekGroup, "", 50, 50, 0, 0, 0, 0.05f},
      {ekPaintBox, "", 50, 50, 0, 0, 0, 0.05f},
      {ekImage, " ", 64, 0, 0, 64, 64, 0.05f},
      {ekImage, " ", 64, 32, -1, 64, 32, 0.0f},
      {ekEdit, "abc", -1, 1, 3, 200, 30, 0.015f},
  };
  for (const Case& c : cases) {
    int e = app.CreateCustomObject(c.kind, 3, 4, c.caption, c.w, c.h, c.param);
    const TPLXElement& el = El(e);
    SCOPED_TRACE(testing::Message() << "kind " << int(c.kind) << " " << c.caption);
    EXPECT_EQ(el.Width, c.expW);
    EXPECT_EQ(el.Height, c.expH);
    EXPECT_FLOAT_EQ(el.Depth, c.expDepth);
    EXPECT_TRUE(el.Visible);
    EXPECT_TRUE(el.Enabled);
    EXPECT_EQ(el.State, esNormal);
    EXPECT_EQ(el.ChildCount, 0);
  }
}

TEST_F(Creation, EditDefaults) {
  // For an edit the last two arguments are not height and depth: 1 lands in InputType and 3 in
  // VisibleRows, while the height stays 30. SelIndex starts at 2, the length of "12".
  int e = app.CreateCustomObject(ekEdit, 0, 0, "12", 130, 1, 3);
  EXPECT_EQ(El(e).InputType, 1);
  EXPECT_EQ(El(e).VisibleRows, 3);
  EXPECT_EQ(El(e).SelIndex, 2);
  EXPECT_EQ(El(e).VisibleChars, 10);
  EXPECT_EQ(El(e).Height, 30);
  int t = app.CreateCustomObject(ekEdit, 0, 0, "", -1, 0, 0);
  // A last argument of 0 becomes the default of 20.
  EXPECT_EQ(El(t).VisibleRows, 20);
  EXPECT_EQ(El(t).VisibleChars, 15);
}

TEST_F(Creation, ListAndTableBuildArrowsAndScroller) {
  for (std::uint8_t kind : {ekListBox, ekTable}) {
    int l = app.CreateCustomObject(kind, 30, 40, "", 300, 200, 0);
    const TPLXElement& list = El(l);
    EXPECT_EQ(list.VisibleRows, 8);
    EXPECT_EQ(list.Columns, kind == ekTable ? 6 : 1);
    ASSERT_EQ(list.ChildCount, 3);
    for (int i = 1; i <= 3; ++i) {
      // The parts take the three ids right after the list, in the order upper arrow, lower arrow,
      // scroller; DelStrings is later checked against the scroller at l + 3.
      EXPECT_EQ(El(l).Children[i], l + i);
      EXPECT_EQ(El(l + i).Parent, l);
    }
    EXPECT_EQ(El(l + 1).Kind, ekArrow);
    // The parts stand outside the right edge: 30 + 300 + 6 = 336 for the arrows and 338 for the
    // scroller. The scroller runs from 68 to 68 + 142 = 210, just above the lower arrow at 213.
    EXPECT_EQ(El(l + 1).X, 336);
    EXPECT_EQ(El(l + 1).Y, 42);
    // Checked tells the two arrows apart: false for the upper, true for the lower.
    EXPECT_FALSE(El(l + 1).Checked);
    EXPECT_EQ(El(l + 2).Y, 40 + 200 - 27);
    EXPECT_TRUE(El(l + 2).Checked);
    EXPECT_EQ(El(l + 3).Kind, ekVScroller);
    EXPECT_EQ(El(l + 3).X, 338);
    EXPECT_EQ(El(l + 3).Y, 68);
    EXPECT_EQ(El(l + 3).Width, 22);
    EXPECT_EQ(El(l + 3).Height, 142);
  }
  int def = app.CreateObject(ekListBox, 0, 0, "");
  EXPECT_EQ(El(def).Width, 200);
  EXPECT_EQ(El(def).Height, 128);
  EXPECT_EQ(El(def).VisibleRows, 5);
}

TEST_F(Creation, ChooserHasFourPartsInOrder) {
  for (const char* cap : {"HorList2", "Other"}) {
    int c = app.CreateCustomObject(ekChooser, 100, 50, cap, 200, 22, 0);
    SCOPED_TRACE(cap);
    // With this caption arrows and text share one row; otherwise the arrows sit 28 lower, at 78.
    bool hor2 = std::string(cap) == "HorList2";
    ASSERT_EQ(El(c).ChildCount, 4);
    EXPECT_EQ(El(c).VisibleRows, 1);
    for (int i = 1; i <= 4; ++i) {
      EXPECT_EQ(El(c).Children[i], c + i);
      EXPECT_EQ(El(c + i).Parent, c);
    }
    EXPECT_EQ(El(c + 1).Kind, ekArrow);
    EXPECT_EQ(El(c + 1).X, 106);
    EXPECT_EQ(El(c + 1).Y, hor2 ? 50 : 78);
    EXPECT_FALSE(El(c + 1).Checked);
    // 100 + 200 + 6 = 306. The text between the arrows starts at 136 and is 170 wide, so it ends
    // exactly where this arrow begins.
    EXPECT_EQ(El(c + 2).X, 306);
    EXPECT_TRUE(El(c + 2).Checked);
    EXPECT_EQ(El(c + 3).Kind, ekHScroller);
    EXPECT_EQ(El(c + 3).Width, 170);
    // The scroller is created even where it is not wanted, only hidden and disabled, so the text
    // keeps the id c + 4 in both forms.
    EXPECT_EQ(El(c + 3).Visible, !hor2);
    EXPECT_EQ(El(c + 3).Enabled, !hor2);
    const TPLXElement& t = El(c + 4);
    EXPECT_EQ(t.Kind, ekImage);
    EXPECT_EQ(t.Caption, "ListText");
    EXPECT_EQ(t.InputType, -1);
    EXPECT_EQ(t.X, 136);
    EXPECT_EQ(t.Y, hor2 ? 51 : 50);
    EXPECT_EQ(t.Width, 170);
    EXPECT_EQ(t.Height, 26);
    EXPECT_FLOAT_EQ(t.Depth, 0.01f);
  }
}

TEST_F(Creation, SpecialObjects) {
  int p = app.CreateSpecialObject(ekImage, 1, 2, 90, 60, skPassive, "");
  EXPECT_EQ(El(p).Width, 90);
  EXPECT_FLOAT_EQ(El(p).Depth, 0.0001f);
  int x = app.CreateSpecialObject(ekImage, 1, 2, 90, 60, skClose, "");
  // The close element has a fixed size of 25 by 25, whatever size is passed.
  EXPECT_EQ(El(x).Width, 25);
  EXPECT_EQ(El(x).Height, 25);
  EXPECT_EQ(El(x).SubKind, skClose);
  EXPECT_FLOAT_EQ(El(x).Depth, 0.005f);
  int b = app.CreateSpecialObject(ekButton, 1, 2, 90, 60, skImage, "");
  // A button with this sub kind still gets an id, but the given size is not applied.
  EXPECT_EQ(El(b).Width, 0);
}

TEST_F(Creation, StringListsKeepSlotZeroEmptyAndCutAt100) {
  int l = app.CreateObject(ekListBox, 0, 0, "");
  app.AddString(l, "eins");
  app.AddString(l, std::string(250, 'x'));
  EXPECT_EQ(El(l).StringCount, 2);
  EXPECT_EQ(El(l).RowCount, 2);
  // Strings count from 1; slot 0 exists and stays empty.
  EXPECT_EQ(El(l).Strings[0], "");
  EXPECT_EQ(El(l).Strings[2].size(), 100u);
  int t = app.CreateObject(ekTable, 0, 0, "");
  for (int i = 0; i < 13; ++i) app.AddString(t, "c");
  // A table has 6 columns, so 13 cells give 13 / 6 = 2 rows; the loose last cell does not count as
  // one.
  EXPECT_EQ(El(t).RowCount, 2);

  app.SetSelIndex(d, l, 2);
  app.SetTopIndex(d, l, 1);
  // With false only the strings go, and selection and scroll position stay, so a list can be
  // refilled in place. With true both return to 0, and so do the values of the scroller at l + 3.
  app.DelStrings(d, l, false);
  EXPECT_EQ(El(l).StringCount, 0);
  EXPECT_EQ(El(l).RowCount, 0);
  EXPECT_EQ(El(l).SelIndex, 2);
  EXPECT_EQ(El(l).TopIndex, 1);
  app.Element(d, l + 3).TopIndex = 40;
  app.Element(d, l + 3).VisibleChars = 7;
  app.DelStrings(d, l, true);
  EXPECT_EQ(El(l).SelIndex, 0);
  EXPECT_EQ(El(l).TopIndex, 0);
  EXPECT_EQ(El(l + 3).TopIndex, 0);
  EXPECT_EQ(El(l + 3).VisibleChars, 0);
  // Once the strings are deleted, even slot 1 is out of range and raises.
  EXPECT_THROW(El(l).Strings[1], ERangeError);
}

TEST_F(Creation, SixteenBitFieldsRaiseOutsideTheirRange) {
  int e = app.CreateObject(ekListBox, 0, 0, "");
  app.SetSelIndex(d, e, 32767);
  EXPECT_THROW(app.SetSelIndex(d, e, 32768), ERangeError);
  // The range is checked before the write, so the last good value survives a refused one.
  EXPECT_EQ(El(e).SelIndex, 32767);
  EXPECT_THROW(app.SetTopIndex(d, e, -32769), ERangeError);
  EXPECT_THROW(app.SetTi(d, e, 70000), ERangeError);
  EXPECT_EQ(El(e).InputType, 0);
}

TEST_F(Creation, UnknownIdsRaise) {
  EXPECT_THROW(app.SetCaption(d, 99, "x"), ERangeError);
  EXPECT_THROW(app.ShowDialog(42), ERangeError);
  // Dialogs count from 1, so 0 is as unknown as an id never given out.
  EXPECT_THROW(app.Element(0, 1), ERangeError);
}

TEST_F(Creation, AccessorsReadAndWrite) {
  int c = app.CreateObject(ekCheckBox, 0, 0, "Box");
  app.SetBoolean(d, c, true);
  bool b = false;
  app.ReadBoolean(d, c, b);
  EXPECT_TRUE(b);
  EXPECT_TRUE(app.isChecked(d, c));
  app.SetEnabled(d, c, false);
  EXPECT_FALSE(app.isEnabled(d, c));
  app.SetVisible(d, c, false);
  EXPECT_FALSE(El(c).Visible);
  app.ChangeCaption(d, c, "Neu");
  EXPECT_EQ(app.ReadCaption(d, c), "Neu");
  app.SetTopIndex(d, c, 5);
  int v = 0;
  app.ReadTopIndex(d, c, v);
  EXPECT_EQ(v, 5);
  app.SetSelIndex(d, c, 3);
  app.ReadSelIndex(d, c, v);
  EXPECT_EQ(v, 3);
  int seen = 0;
  int p = app.CreateObject(ekPaintBox, 7, 8, "");
  app.SetPaintCall(d, p, [&](int, int, int x, int) { seen = x; });
  // Calls the stored function the way a painter would, with dialog, element and position; the
  // third argument is the x of 7.
  El(p).PaintCall(d, p, El(p).X, El(p).Y);
  EXPECT_EQ(seen, 7);
}

TEST_F(Creation, AbleChildsKeepsUncheckedBoxDependentsDisabled) {
  int g = app.CreateObject(ekGroup, 0, 0, "");
  int box = app.CreateObject(ekCheckBox, 0, 0, "Eigene");
  int dep = app.CreateObject(ekButton, 0, 0, "Optionen");
  int deeper = app.CreateObject(ekCheckBox, 0, 0, "tief");
  int leaf = app.CreateObject(ekButton, 0, 0, "leaf");
  // The tree is g over box, box over dep and deeper, deeper over leaf.
  app.AddChild(g, box);
  app.AddChild(box, dep);
  app.AddChild(box, deeper);
  app.AddBaby(deeper, leaf);
  EXPECT_EQ(El(leaf).Parent, 0);  // AddBaby leaves the parent alone
  // deeper is checked while box is not, so leaf may only stay disabled because of the unchecked
  // box two levels up.
  app.Element(d, deeper).Checked = true;
  app.AbleChilds(d, g, true);
  EXPECT_TRUE(El(box).Enabled);
  EXPECT_FALSE(El(dep).Enabled);
  EXPECT_FALSE(El(deeper).Enabled);
  EXPECT_FALSE(El(leaf).Enabled);
  app.Element(d, box).Checked = true;
  app.AbleChilds(d, g, true);
  EXPECT_TRUE(El(dep).Enabled);
  EXPECT_TRUE(El(deeper).Enabled);
  EXPECT_TRUE(El(leaf).Enabled);
  // Disabling goes down the whole tree, whatever the boxes say.
  app.AbleChilds(d, g, false);
  EXPECT_FALSE(El(box).Enabled);
  EXPECT_FALSE(El(leaf).Enabled);
}

TEST(ShowHide, ActiveDialogRules) {
  TPLXApplication app;
  int a = app.CreateCustomDialog(0, 0, 10, 10, true, "");
  int b = app.CreateCustomDialog(0, 0, 10, 10, true, "");
  int c = app.CreateCustomDialog(0, 0, 10, 10, false, "");
  // Set by hand as the dialog to fall back to when the active one is hidden and nothing is
  // remembered.
  app.lastactive = c;
  app.kcon = true;
  app.ShowDialog(a);
  EXPECT_TRUE(app.Dialog(a).Visible);
  EXPECT_EQ(app.active, a);
  EXPECT_FALSE(app.kcon);
  // Hiding a dialog shown plainly leaves another visible exclusive one active.
  app.ShowDialog(b);
  // a is already visible; showing it again makes it the active one in place of b, so hiding b must
  // not touch active.
  app.ShowDialog(a);
  app.HideDialog(b);
  EXPECT_EQ(app.active, a);
  // Hiding the active one falls back to lastactive.
  app.HideDialog(a);
  EXPECT_EQ(app.active, c);

  // CallDialog remembers what was active and hiding returns there.
  app.ShowDialog(a);
  app.CallDialog(b);
  EXPECT_EQ(app.Dialog(b).PrevActive, a);
  app.kcon = true;
  app.HideDialog(b);
  EXPECT_EQ(app.active, a);
  EXPECT_EQ(app.Dialog(b).PrevActive, -1);
  EXPECT_FALSE(app.kcon);
  // ... but not to a dialog that is no longer visible.
  app.CallDialog(b);
  // Hidden through the field and not by HideDialog, so b still remembers a; the fallback then has
  // to be c.
  app.Dialog(a).Visible = false;
  app.HideDialog(b);
  EXPECT_EQ(app.active, c);
}

TEST(ShowHide, CallDialogOnItselfKeepsWhatLiesBeneath) {
  TPLXApplication app;
  int q = app.CreateCustomDialog(0, 0, 10, 10, true, "");
  app.ShowDialog(q);
  app.CallDialog(app.ErrDialog);
  // The second call finds the error dialog already active. If it stored that as PrevActive, the
  // dialog would point to itself and hiding it would not lead back to q.
  app.CallDialog(app.ErrDialog);
  EXPECT_EQ(app.Dialog(app.ErrDialog).PrevActive, q);
  app.HideDialog(app.ErrDialog);
  EXPECT_EQ(app.active, q);
}

TEST(Label, LinesAreCutAtBlanksOrHard) {
  // An empty text gives no line at all, not one empty line.
  EXPECT_EQ(LabelLines("", 10), std::vector<std::string>{});
  EXPECT_EQ(LabelLines("kurz", 10), std::vector<std::string>{"kurz"});
  // The blank at a cut stays at the end of its line and counts towards the width: "eins zwei " is
  // exactly 10.
  EXPECT_EQ(LabelLines("eins zwei drei", 10), (std::vector<std::string>{"eins zwei ", "drei"}));
  // The blank after "zweiX" would be the eleventh character, so the cut goes back to the one
  // before. The rest, "zweiX drei", is exactly 10 long and is still split: only a rest shorter
  // than the width is kept whole.
  EXPECT_EQ(LabelLines("eins zweiX drei", 10), (std::vector<std::string>{"eins ", "zweiX ", "drei"}));
  // With no blank within the width the word is cut hard at 10 characters.
  EXPECT_EQ(LabelLines("abcdefghijklmno", 10), (std::vector<std::string>{"abcdefghij", "klmno"}));
  EXPECT_EQ(LabelLines("abcdefghi jklmnopqrstu", 10),
            (std::vector<std::string>{"abcdefghi ", "jklmnopqrs", "tu"}));
}

}  // namespace
