// Pointer input: the mapping onto the virtual screen, hover, press, drag
// and click, and the built-in behaviour of lists, scrollers, choosers,
// check boxes, edits and the window handles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "panelux/Panelux.h"

namespace {

struct Event {
  std::string kind;
  int d, e;
  bool operator==(const Event&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Event& ev) {
  return os << ev.kind << "(" << ev.d << "," << ev.e << ")";
}

// A form whose viewport is exactly the virtual screen, so that a window
// pixel (x, y) lies at virtual (x + 1, y + 3); the helpers take virtual
// positions.
class Pointer : public ::testing::Test {
protected:
  TPLXApplication app;
  std::vector<Event> events;
  int d = 0;

  void SetUp() override {
    app.fwidth = VirtualScreenWidth;
    app.fheight = VirtualScreenHeight;
    app.onElementClick = [this](int d, int e) { events.push_back({"click", d, e}); };
    app.onElementDown = [this](int d, int e) { events.push_back({"down", d, e}); };
    app.onElementDrag = [this](int d, int e) { events.push_back({"drag", d, e}); };
    app.onElementOut = [this](int, int) { events.push_back({"out", 0, 0}); };
    d = app.CreateCustomDialog(100, 100, 400, 300, false, "");
    app.ShowDialog(d);
  }
  void Report(int gx, int gy, int action) { app.Coords(gx - 1, gy - 3, action, true); }
  void Move(int gx, int gy) { Report(gx, gy, paMove); }
  void Press(int gx, int gy) { Report(gx, gy, paPress); }
  void Release(int gx, int gy) { Report(gx, gy, paRelease); }
  void Click(int gx, int gy) {
    Move(gx, gy);
    Press(gx, gy);
    Release(gx, gy);
  }
  std::vector<Event> Clicks() const {
    std::vector<Event> r;
    for (const Event& e : events)
      if (e.kind == "click") r.push_back(e);
    return r;
  }
  TPLXElement& El(int e) { return app.Element(d, e); }
  TPLXElement& El(int dlg, int e) { return app.Element(dlg, e); }
};

TEST(PointerMapping, WindowPixelsToVirtualScreen) {
  TPLXApplication app;
  struct Case {
    int fw, fh, vx, vy;
    bool full;
    int x, y, gx, gy;
  } cases[] = {
      {640, 480, 0, 0, false, 319, 237, 404, 304},
      {640, 480, 0, 0, true, 317, 236, 404, 304},
      {807, 607, 0, 0, false, 0, 0, 1, 3},
      // A letterboxed picture: the offset is taken off first.
      {640, 480, 160, 0, false, 479, 237, 404, 304},
      {640, 480, 0, 60, true, 317, 296, 404, 304},
  };
  for (const Case& c : cases) {
    app.fwidth = c.fw;
    app.fheight = c.fh;
    app.ViewportX = c.vx;
    app.ViewportY = c.vy;
    app.fullscreen = c.full;
    int gx, gy;
    ASSERT_TRUE(app.WindowToVirtual(c.x, c.y, gx, gy));
    EXPECT_EQ(gx, c.gx);
    EXPECT_EQ(gy, c.gy);
  }
  int vx, vy;
  app.WindowToViewport(200, 100, vx, vy);
  EXPECT_EQ(vx, 200);
  EXPECT_EQ(vy, 40);
}

TEST_F(Pointer, ZeroSizedWindowHitsNothingAndChangesNothing) {
  int b = app.CreateCustomObject(ekButton, 0, 0, "Ok", 100, 40, 0);
  Move(110, 110);
  ASSERT_EQ(El(b).State, esHover);
  app.fwidth = 0;
  Move(110, 110);
  Press(110, 110);
  Release(110, 110);
  app.fwidth = 807;
  app.fheight = 0;
  Move(500, 500);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(El(b).State, esHover);
  EXPECT_EQ(app.MouseX, 499);
}

TEST_F(Pointer, HoverPressReleaseClicksOnce) {
  int b = app.CreateCustomObject(ekButton, 10, 20, "Ok", 100, 40, 0);
  std::vector<Event> over;
  app.onElementOver = [&](int d, int e) { over.push_back({"over", d, e}); };
  Move(115, 125);
  EXPECT_EQ(El(b).State, esHover);
  EXPECT_EQ(over, (std::vector<Event>{{"over", d, b}}));
  Press(115, 125);
  EXPECT_EQ(El(b).State, esPressed);
  EXPECT_EQ(app.diags.Current, d);
  EXPECT_EQ(app.Dialog(d).FocusedElement, b);
  EXPECT_TRUE(El(b).Focused);
  Release(115, 125);
  EXPECT_EQ(El(b).State, esHover);
  EXPECT_EQ(events, (std::vector<Event>{{"down", d, b}, {"click", d, b}}));
  events.clear();
  Release(115, 125);  // a second release clicks nothing
  Move(50, 50);
  EXPECT_EQ(El(b).State, esNormal);
  EXPECT_EQ(events, (std::vector<Event>{{"out", 0, 0}}));
  // The edges: right and bottom are outside.
  Move(110 + 100, 120);
  EXPECT_EQ(El(b).State, esNormal);
  Move(110 + 99, 120 + 39);
  EXPECT_EQ(El(b).State, esHover);
}

TEST_F(Pointer, PressNeedsHoverAndLeavingAbandonsTheClick) {
  int b = app.CreateCustomObject(ekButton, 10, 20, "Ok", 100, 40, 0);
  Press(115, 125);  // no move report before: no press
  EXPECT_EQ(El(b).State, esNormal);
  Move(115, 125);
  Press(115, 125);
  Move(300, 300);
  EXPECT_EQ(El(b).State, esNormal);
  Move(115, 125);
  EXPECT_EQ(El(b).State, esHover);
  Release(115, 125);
  EXPECT_TRUE(Clicks().empty());
}

TEST_F(Pointer, PressEndsKeyboardModeAndButtonupReleases) {
  int b = app.CreateCustomObject(ekButton, 10, 20, "Ok", 100, 40, 0);
  app.buttonup();  // nothing pressed yet: nothing happens
  app.kcon = true;
  Move(115, 125);
  Press(115, 125);
  EXPECT_FALSE(app.kcon);
  EXPECT_EQ(El(b).State, esPressed);
  app.buttonup();
  EXPECT_EQ(El(b).State, esNormal);
}

TEST_F(Pointer, ActiveExclusiveDialogTakesTheClicks) {
  int under = app.CreateCustomObject(ekButton, 0, 0, "unten", 200, 40, 0);
  int q = app.CreateCustomDialog(100, 100, 200, 100, true, "");
  int yes = app.CreateCustomObject(ekButton, 0, 0, "Ja", 200, 40, 0);
  int other = app.CreateCustomDialog(100, 100, 200, 100, true, "");
  int no = app.CreateCustomObject(ekButton, 0, 0, "Nein", 200, 40, 0);
  app.ShowDialog(other);
  app.CallDialog(q);
  Click(150, 120);
  // The non-exclusive dialog beneath is hit through; the hidden-by-
  // exclusivity one is not.
  EXPECT_EQ(Clicks(), (std::vector<Event>{{"click", d, under}, {"click", q, yes}}));
  EXPECT_EQ(El(other, no).State, esNormal);
  events.clear();
  app.HideDialog(q);
  EXPECT_EQ(app.active, other);
  Click(150, 120);
  EXPECT_EQ(Clicks(), (std::vector<Event>{{"click", d, under}, {"click", other, no}}));
}

TEST_F(Pointer, HandlersMayShowDialogsDuringThePass) {
  app.CreateCustomObject(ekButton, 0, 0, "a", 200, 40, 0);
  int late = 0;
  app.onElementClick = [&](int, int) {
    if (!late) {
      late = app.CreateCustomDialog(100, 100, 200, 100, false, "");
      app.CreateCustomObject(ekButton, 0, 0, "b", 200, 40, 0);
      app.ShowDialog(late);
    }
  };
  Click(150, 120);
  EXPECT_NE(late, 0);
  EXPECT_EQ(El(late, 1).State, esNormal);  // not part of the pass that made it
}

// A list of 20 rows showing 5, with the knob length the painter gives it.
class ListPointer : public Pointer {
protected:
  int l = 0;
  void SetUp() override {
    Pointer::SetUp();
    l = app.CreateCustomObject(ekListBox, 0, 0, "", 200, 120, 0);
    app.SetCreateIn(d);
    for (int i = 1; i <= 20; ++i) app.AddString(l, "row" + std::to_string(i));
    El(l + 3).KnobLength = static_cast<int>(Round((120 - 58) * 5 / 20.0));
  }
  int ScrollX() const { return 100 + 208 + 5; }
  int ScrollY(int off) const { return 100 + 28 + off; }
};

TEST_F(ListPointer, DraggingTheKnobScrollsWithinBounds) {
  const TPLXElement& s = El(l + 3);
  ASSERT_EQ(s.Height, 62);
  ASSERT_EQ(s.KnobLength, 16);
  Move(ScrollX(), ScrollY(5));
  Press(ScrollX(), ScrollY(5));
  EXPECT_EQ(s.VisibleChars, 5);  // taken on the knob
  // Every drag step sees the pointer of the report before, as the frames
  // report it.
  Move(ScrollX(), ScrollY(28));
  EXPECT_EQ(s.TopIndex, 0);
  Move(ScrollX(), ScrollY(28));  // knob 23 of 46
  EXPECT_EQ(s.TopIndex, 23);
  EXPECT_EQ(s.VisibleRows, 46);
  EXPECT_EQ(El(l).TopIndex, 8);  // Round(23 / 46 x 15) = Round(7.5) = 8
  // Beyond the scroller but within 30 units it keeps dragging; the knob
  // stops at the end of the track.
  Move(ScrollX(), ScrollY(62 + 25));
  Move(ScrollX(), ScrollY(62 + 25));
  EXPECT_EQ(s.TopIndex, 46);
  EXPECT_EQ(El(l).TopIndex, 15);
  Move(ScrollX(), ScrollY(-200));
  EXPECT_EQ(s.State, esNormal);
  EXPECT_EQ(El(l).TopIndex, 15);
  int drags = 0;
  for (const Event& e : events) drags += e.kind == "drag";
  EXPECT_EQ(drags, 4);
}

TEST_F(ListPointer, ArrowsStepTheTopRowAndTheKnob) {
  const int downX = 100 + 206 + 5, downY = 100 + 120 - 27 + 5;
  for (int i = 0; i < 20; ++i) Click(downX, downY);
  EXPECT_EQ(El(l).TopIndex, 15);
  EXPECT_EQ(El(l + 3).TopIndex, 46);
  Click(downX, 100 + 2 + 5);  // up
  EXPECT_EQ(El(l).TopIndex, 14);
  EXPECT_EQ(El(l + 3).TopIndex, 43);  // Round(46 x 14 / 15)
}

TEST_F(ListPointer, ClickSelectsTheRowUnderThePointer) {
  El(l).TopIndex = 3;
  Click(150, 100 + 5 + 24 + 10);  // second row shown
  EXPECT_EQ(El(l).SelIndex, 5);
  EXPECT_EQ(El(l).Caption, "row5");
}

TEST_F(Pointer, ListClicksOnEmptyAndBelowTheLastRow) {
  int l = app.CreateCustomObject(ekListBox, 0, 0, "old", 200, 120, 0);
  Click(150, 110);
  EXPECT_EQ(El(l).SelIndex, 0);
  EXPECT_EQ(El(l).Caption, "");
  app.AddString(l, "a");
  app.AddString(l, "b");
  Click(150, 100 + 5 + 24 + 2);
  EXPECT_EQ(El(l).SelIndex, 2);
  Click(150, 100 + 5 + 24 * 3 + 2);  // below the last row
  EXPECT_EQ(El(l).SelIndex, 2);
  EXPECT_EQ(El(l).Caption, "b");
  // Strings taken away under a kept selection give an empty caption.
  app.DelStrings(d, l, false);
  Click(150, 110);
  EXPECT_EQ(El(l).Caption, "");
  // Enter (keyboard mode) on an empty list keeps no selection.
  app.DelStrings(d, l, true);
  app.kcon = true;
  app.ElementClick(d, l);
  EXPECT_EQ(El(l).SelIndex, 0);
  EXPECT_EQ(El(l).TopIndex, 0);
}

TEST_F(Pointer, EnterStepsAListAndScrollsItIntoView) {
  int l = app.CreateCustomObject(ekListBox, 0, 0, "", 200, 120, 0);
  for (int i = 1; i <= 7; ++i) app.AddString(l, "r" + std::to_string(i));
  El(l + 3).KnobLength = 44;  // track 18
  app.kcon = true;
  for (int i = 0; i < 6; ++i) app.ElementClick(d, l);
  EXPECT_EQ(El(l).SelIndex, 6);
  EXPECT_EQ(El(l).TopIndex, 1);
  EXPECT_EQ(El(l + 3).TopIndex, 9);
  EXPECT_EQ(El(l).Caption, "r6");
  app.ElementClick(d, l);
  app.ElementClick(d, l);  // round to the first
  EXPECT_EQ(El(l).SelIndex, 1);
  EXPECT_EQ(El(l).TopIndex, 0);
  EXPECT_EQ(El(l + 3).TopIndex, 0);
}

TEST_F(Pointer, ListWithFewerRowsThanShownDoesNotScroll) {
  int l = app.CreateCustomObject(ekListBox, 0, 0, "", 200, 120, 0);
  app.AddString(l, "a");
  // The painter would disable these; without it they must still not divide
  // by zero or scroll to a negative top.
  app.ElementClick(d, l + 2);
  EXPECT_EQ(El(l).TopIndex, 0);
  EXPECT_EQ(El(l + 3).TopIndex, 0);
  El(l + 3).KnobLength = 62;
  El(l + 3).PointerPos = 10;
  El(l + 3).VisibleChars = 0;
  app.ElementDrag(d, l + 3);
  EXPECT_EQ(El(l).TopIndex, 0);
}

TEST_F(Pointer, ChooserArrowsStopAtTheEndsAndTheTextCycles) {
  int c = app.CreateCustomObject(ekChooser, 50, 50, "HorList2", 200, 22, 0);
  for (const char* s : {"Keine", "Ein Spiel", "Eine Runde"}) app.AddString(c, s);
  app.SetTopIndex(d, c, 1);
  const int leftX = 150 + 6 + 5, rightX = 150 + 206 + 5, y = 150 + 5;
  Click(rightX, y);
  EXPECT_EQ(El(c).TopIndex, 2);
  EXPECT_EQ(El(c).Caption, "Ein Spiel");
  Click(rightX, y);
  Click(rightX, y);
  EXPECT_EQ(El(c).TopIndex, 3);
  EXPECT_EQ(El(c).Caption, "Eine Runde");
  Click(150 + 36 + 20, y);  // the text: round to the first
  EXPECT_EQ(El(c).TopIndex, 1);
  EXPECT_EQ(El(c).Caption, "Keine");
  Click(leftX, y);
  EXPECT_EQ(El(c).TopIndex, 1);
  // The hidden scroller follows without being seen.
  EXPECT_FALSE(El(c + 3).Visible);
  EXPECT_EQ(El(c + 3).TopIndex, 85);  // Round(1 / 2 x 170)
}

TEST_F(Pointer, OneStringChooserAndEmptyChooserAreGuarded) {
  int c = app.CreateCustomObject(ekChooser, 0, 0, "HorList2", 200, 22, 0);
  app.AddString(c, "Nur");
  app.SetTopIndex(d, c, 1);
  app.ElementClick(d, c + 2);
  app.ElementClick(d, c + 1);
  EXPECT_EQ(El(c).TopIndex, 1);
  EXPECT_EQ(El(c).Caption, "Nur");
  EXPECT_EQ(El(c + 3).TopIndex, 0);
  app.ElementClick(d, c + 4);
  EXPECT_EQ(El(c).TopIndex, 1);

  int empty = app.CreateCustomObject(ekChooser, 0, 0, "Other", 200, 22, 0);
  app.ElementClick(d, empty + 2);
  app.ElementClick(d, empty + 4);
  EXPECT_EQ(El(empty).Caption, "");
  El(empty + 3).PointerPos = 50;
  app.ElementDrag(d, empty + 3);
  EXPECT_EQ(El(empty).Caption, "");
}

TEST_F(Pointer, HorizontalScrollerDragPicksTheString) {
  int c = app.CreateCustomObject(ekChooser, 0, 0, "Other", 200, 22, 0);
  for (int i = 1; i <= 4; ++i) app.AddString(c, "s" + std::to_string(i));
  TPLXElement& s = El(c + 3);
  s.KnobLength = 40;  // Width 170, track 130
  s.PointerPos = 105;
  app.ElementDrag(d, c + 3);
  EXPECT_EQ(s.TopIndex, 65);
  EXPECT_EQ(El(c).TopIndex, 2);  // Round(65 / 130 x 4 + 0.5) = Round(2.5)
  EXPECT_EQ(El(c).Caption, "s2");
  s.PointerPos = 500;
  app.ElementDrag(d, c + 3);
  EXPECT_EQ(s.TopIndex, 130);
  EXPECT_EQ(El(c).TopIndex, 4);
}

TEST_F(Pointer, RadioBoxesCheckOneAndEnableItsDependents) {
  int g = app.CreateObject(ekGroup, 0, 0, "");
  int box[3], dep[3];
  for (int i = 0; i < 3; ++i) {
    box[i] = app.CreateObject(ekCheckBox, 0, 40 * i, "Wahl");
    dep[i] = app.CreateObject(ekButton, 200, 40 * i, "x");
    app.AddChild(g, box[i]);
    app.AddChild(box[i], dep[i]);
  }
  El(box[0]).Checked = true;
  Click(105, 100 + 40 + 5);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(El(box[i]).Checked, i == 1);
    EXPECT_EQ(El(dep[i]).Enabled, i == 1);
  }
  Click(105, 100 + 40 + 5);  // clicking the checked one keeps it checked
  EXPECT_TRUE(El(box[1]).Checked);
  // A box without a parent toggles and carries its dependents.
  int solo = app.CreateObject(ekCheckBox, 0, 200, "Allein");
  int sub = app.CreateObject(ekButton, 200, 200, "y");
  app.AddChild(solo, sub);
  Click(105, 305);
  EXPECT_TRUE(El(solo).Checked);
  EXPECT_TRUE(El(sub).Enabled);
  Click(105, 305);
  EXPECT_FALSE(El(solo).Checked);
  EXPECT_FALSE(El(sub).Enabled);
}

TEST_F(Pointer, EditCaretAndNumberFieldLeavingTheFocus) {
  int e = app.CreateCustomObject(ekEdit, 0, 0, "abcdef", 200, 0, 0);
  int n = app.CreateCustomObject(ekEdit, 0, 50, "0", 100, 1, 3);
  int b = app.CreateCustomObject(ekButton, 0, 100, "Ok", 100, 40, 0);
  Click(100 + 30, 110);
  EXPECT_EQ(El(e).SelIndex, 2);  // Round(30 / 12 - 0.8) = Round(1.7)
  EXPECT_TRUE(El(e).Focused);
  app.SetCaption(d, e, "a");
  Click(100 + 150, 110);
  EXPECT_EQ(El(e).SelIndex, 1);
  Click(150, 160);  // into the number field: the text field loses the focus
  EXPECT_FALSE(El(e).Focused);
  EXPECT_TRUE(El(n).Focused);
  for (const char* bad : {"", "0", "00", "000"}) {
    app.SetCaption(d, n, bad);
    Click(150, 210);
    EXPECT_EQ(El(n).Caption, "1") << bad;
    Click(150, 160);
  }
  app.SetCaption(d, n, "0007");
  Click(150, 210);
  EXPECT_EQ(El(n).Caption, "0007");
  EXPECT_EQ(app.Dialog(d).FocusedElement, b);
}

TEST_F(Pointer, ErrorDialogOkHidesItBeforeTheClickEvent) {
  bool visibleAtClick = true;
  app.onElementClick = [&](int dd, int e) {
    if (dd == app.ErrDialog && e == app.ErrOk) visibleAtClick = app.Dialog(app.ErrDialog).Visible;
  };
  app.exceptme("Etwas ging schief");
  ASSERT_EQ(app.active, app.ErrDialog);
  const TPLXDialog& ed = app.Dialog(app.ErrDialog);
  const TPLXElement& ok = app.Element(app.ErrDialog, app.ErrOk);
  Click(ed.X + ok.X + 10, ed.Y + ok.Y + 10);
  EXPECT_FALSE(visibleAtClick);
  EXPECT_FALSE(ed.Visible);
  // d is not exclusive, so the remembered dialog gives way to lastactive.
  EXPECT_EQ(app.active, app.lastactive);
}

// A form that records what the handles did to its window.
class HandleForm : public TPLXApplication {
public:
  int closeQueries = 0;
  void RunCloseQuery() override { ++closeQueries; }
};

TEST(WindowHandles, MoveSizeSnapAndClose) {
  HandleForm app;
  app.fwidth = VirtualScreenWidth;
  app.fheight = VirtualScreenHeight;
  int d = app.CreateCustomDialog(0, 0, 807, 607, false, "");
  app.ShowDialog(d);
  int mv = app.CreateSpecialObject(ekImage, 700, 0, 0, 0, skMove, "");
  int sz = app.CreateSpecialObject(ekImage, 780, 580, 0, 0, skSize, "");
  int cl = app.CreateSpecialObject(ekImage, 750, 0, 0, 0, skClose, "");
  app.SetFormBounds(100, 100, 640, 480);
  auto at = [&](int gx, int gy, int action) { app.Coords(gx - 1, gy - 3, action, true); };

  at(710, 10, paMove);
  at(710, 10, paPress);
  EXPECT_EQ(app.DragX, 709);
  at(810, 210, paMove);  // far outside the handle, within 400 units
  EXPECT_EQ(app.FormLeft, 200);
  EXPECT_EQ(app.FormTop, 300);
  EXPECT_EQ(app.Element(d, mv).State, esPressed);
  // The window has moved under the pointer: it is back on the handle.
  at(710, 10, paRelease);
  EXPECT_EQ(app.FormLeft, 200);
  app.SetFormBounds(10, -8, 640, 480);
  at(710, 10, paMove);
  at(710, 10, paPress);
  at(710, 10, paRelease);
  EXPECT_EQ(app.FormLeft, 0);
  EXPECT_EQ(app.FormTop, 0);
  app.SetFormBounds(1024 - 640 + 12, 768 - 480 - 13, 640, 480);
  at(710, 10, paMove);
  at(710, 10, paPress);
  at(710, 10, paRelease);
  EXPECT_EQ(app.FormLeft, 1024 - 640);
  EXPECT_EQ(app.FormTop, 768 - 480 - 13);

  at(790, 590, paMove);
  at(790, 590, paPress);
  at(590, 490, paMove);
  EXPECT_EQ(app.FormWidth, 440);
  EXPECT_EQ(app.FormHeight, 380);
  at(395, 195, paMove);  // lower than the size allows
  EXPECT_EQ(app.FormWidth, 245);
  EXPECT_EQ(app.FormHeight, 150);
  app.SetFormBounds(100, 100, 205, 150);
  at(385, 195, paMove);
  EXPECT_EQ(app.FormWidth, 200);
  at(385, 195, paRelease);
  EXPECT_EQ(app.Element(d, sz).State, esNormal);  // the margin holds only for moves

  at(760, 10, paMove);
  at(760, 10, paPress);
  at(760, 10, paRelease);
  EXPECT_EQ(app.closeQueries, 1);
  (void)cl;
}

}  // namespace
