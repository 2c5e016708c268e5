// Keyboard: focus navigation between elements and dialogs, Enter and its
// block, and typing into the focused edit field.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "panelux/Panelux.h"

namespace {

constexpr int kTab = 9, kEnter = 13, kSpace = 32, kLeft = 37, kUp = 38, kRight = 39, kDown = 40;

class Keys : public ::testing::Test {
protected:
  TPLXApplication app;
  int a = 0, b = 0, c = 0;
  int label = 0, b1 = 0, b2 = 0, box = 0, hidden = 0, disabled = 0, edit = 0, bOnly = 0;
  std::vector<std::pair<int, int>> clicks, downs, overs;

  void SetUp() override {
    a = app.CreateCustomDialog(0, 0, 400, 300, false, "");
    label = app.CreateObject(ekLabel, 10, 10, "Text");
    edit = app.CreateCustomObject(ekEdit, 10, 200, "", 200, 0, 0);
    b2 = app.CreateObject(ekButton, 200, 50, "b2");
    b1 = app.CreateObject(ekButton, 10, 50, "b1");
    box = app.CreateObject(ekCheckBox, 10, 100, "Box");
    hidden = app.CreateObject(ekButton, 10, 150, "h");
    app.SetVisible(a, hidden, false);
    disabled = app.CreateObject(ekButton, 10, 170, "d");
    app.SetEnabled(a, disabled, false);
    app.CreateSpecialObject(ekImage, 0, 0, 0, 0, skMove, "");  // never focused
    b = app.CreateCustomDialog(0, 0, 100, 100, false, "");
    bOnly = app.CreateObject(ekButton, 0, 0, "b");
    c = app.CreateCustomDialog(0, 0, 100, 100, true, "");
    app.CreateObject(ekButton, 0, 0, "c");
    app.ShowDialog(c);
    app.ShowDialog(b);
    app.ShowDialog(a);  // a is active, so c (exclusive) is not reachable
    app.onElementClick = [this](int d, int e) { clicks.push_back({d, e}); };
    app.onElementDown = [this](int d, int e) { downs.push_back({d, e}); };
    app.onElementOver = [this](int d, int e) { overs.push_back({d, e}); };
  }
  void Key(int k, bool shift = false) { app.KeyHook(WM_KEYDOWN_MSG, k, shift); }
  void KeyUp(int k) { app.KeyHook(WM_KEYUP_MSG, k, false); }
  std::pair<int, int> Focus() const { return {app.kcDIndex, app.kcEIndex}; }
};

TEST_F(Keys, FirstKeyEntersKeyboardModeWithoutClicking) {
  Key(kTab);
  EXPECT_TRUE(app.kcon);
  // The label comes first in reading order; the focus moves on at once.
  EXPECT_EQ(Focus(), std::make_pair(a, b1));
  EXPECT_TRUE(clicks.empty());
  EXPECT_EQ(downs, (std::vector<std::pair<int, int>>{{a, b1}}));
  EXPECT_EQ(overs, (std::vector<std::pair<int, int>>{{a, b1}}));

  app.kcon = false;
  Key(kUp);  // backward: the last element in reading order is the edit
  EXPECT_EQ(Focus(), std::make_pair(a, edit));
  app.kcon = false;
  Key(kEnter);
  EXPECT_EQ(Focus(), std::make_pair(a, b1));
  EXPECT_TRUE(clicks.empty());
}

TEST_F(Keys, NavigationTable) {
  // Forward: reading order, hidden and disabled skipped, on to the next
  // navigable dialog and round; the exclusive dialog that is not active is
  // never entered. Backward the same in reverse.
  const std::vector<std::pair<int, int>> forward = {{a, b1}, {a, b2}, {a, box}, {a, edit},
                                                    {b, bOnly}, {a, b1}};
  // (Right and Left would stay in the edit field, which takes the focus.)
  for (int key : {kTab, kDown}) {
    app.kcon = true;
    app.kcDIndex = a;
    app.kcEIndex = label;
    for (const auto& want : forward) {
      Key(key);
      EXPECT_EQ(Focus(), want) << "key " << key;
    }
    EXPECT_EQ(app.kcl, kbcTab);
  }
  const std::vector<std::pair<int, int>> backward = {{b, bOnly}, {a, edit}, {a, box}, {a, b2},
                                                     {a, b1}, {b, bOnly}};
  for (int key : {kUp}) {
    app.kcon = true;
    app.kcDIndex = a;
    app.kcEIndex = b1;
    Key(key);
    for (const auto& want : backward) {
      EXPECT_EQ(Focus(), want) << "key " << key;
      Key(key);
    }
    EXPECT_EQ(app.kcl, kbcUp);
  }
}

TEST_F(Keys, RightAndLeftStepBetweenButtons) {
  app.kcon = true;
  app.kcDIndex = a;
  app.kcEIndex = b1;
  Key(kRight);
  EXPECT_EQ(Focus(), std::make_pair(a, b2));
  Key(kLeft);
  EXPECT_EQ(Focus(), std::make_pair(a, b1));
}

TEST_F(Keys, SamePositionGoesByIdAndOtherDirectionsPressInPlace) {
  app.SetCreateIn(b);
  int twin = app.CreateObject(ekButton, 0, 0, "twin");
  app.kcon = true;
  app.kcDIndex = b;
  app.kcEIndex = bOnly;
  app.kbcActivateNext(kbcTab);
  EXPECT_EQ(Focus(), std::make_pair(b, twin));
  downs.clear();
  app.kbcActivateNext(kbcDown);  // only presses the current focus
  EXPECT_EQ(Focus(), std::make_pair(b, twin));
  EXPECT_EQ(downs, (std::vector<std::pair<int, int>>{{b, twin}}));
  EXPECT_EQ(app.kcl, kbcDown);
}

TEST_F(Keys, EnterClicksOnceUntilAKeyIsReleased) {
  Key(kTab);
  Key(kEnter);
  Key(kEnter);  // auto-repeat
  EXPECT_EQ(clicks, (std::vector<std::pair<int, int>>{{a, b1}}));
  KeyUp(kSpace);
  Key(kEnter);
  EXPECT_EQ(clicks.size(), 2u);
  Key(kSpace);  // Space does nothing in keyboard mode
  EXPECT_EQ(clicks.size(), 2u);
  EXPECT_EQ(Focus(), std::make_pair(a, b1));
}

TEST_F(Keys, EnterNeverClicksAHiddenDialog) {
  Key(kTab);
  app.Dialog(a).Visible = false;
  Key(kEnter);
  EXPECT_TRUE(clicks.empty());
}

TEST(KeysNone, NoFocusableElementEndsTheSearch) {
  TPLXApplication app;
  int d = app.CreateCustomDialog(0, 0, 100, 100, false, "");
  app.CreateObject(ekLabel, 0, 0, "nur Text");
  app.ShowDialog(d);
  int downs = 0;
  app.onElementDown = [&](int, int) { ++downs; };
  app.KeyHook(WM_KEYDOWN_MSG, kTab, false);
  app.KeyHook(WM_KEYDOWN_MSG, kTab, false);
  app.KeyHook(WM_KEYDOWN_MSG, kUp, false);
  app.KeyHook(WM_KEYDOWN_MSG, kEnter, false);
  EXPECT_TRUE(app.kcon);
  EXPECT_EQ(downs, 0);
  // No dialog visible at all.
  app.HideDialog(d);
  app.kcon = false;
  app.KeyHook(WM_KEYDOWN_MSG, kDown, false);
  EXPECT_EQ(downs, 0);
}

TEST(KeysNone, SkippingFromTheDownHandlerComesToAnEnd) {
  // A handler that refuses every element and skips on, as the hand-slot
  // dialog does when no card may be played.
  TPLXApplication app;
  int d = app.CreateCustomDialog(0, 0, 100, 100, false, "");
  for (int i = 0; i < 12; ++i) app.CreateObject(ekButton, 30 * i, 0, "slot");
  app.ShowDialog(d);
  int downs = 0;
  app.onElementDown = [&](int, int) {
    ++downs;
    app.kbcActivateNext(app.kcl);
  };
  app.KeyHook(WM_KEYDOWN_MSG, kTab, false);
  app.KeyHook(WM_KEYDOWN_MSG, kTab, false);
  EXPECT_EQ(downs, 12);  // one round; the first key only entered keyboard mode
}

TEST_F(Keys, LeftAndRightMoveTheCaretOfAFocusedEdit) {
  app.SetCaption(a, edit, "abc");
  app.SetSelIndex(a, edit, 3);
  for (int i = 0; i < 4; ++i) Key(kTab);
  ASSERT_TRUE(app.kcon);
  auto before = Focus();
  ASSERT_EQ(before, std::make_pair(a, edit));
  ASSERT_TRUE(app.Element(a, edit).Focused);
  // The press puts the caret where the pointer last was: at the start.
  EXPECT_EQ(app.Element(a, edit).SelIndex, 0);
  Key(kRight);
  Key(kRight);
  EXPECT_EQ(Focus(), before);
  EXPECT_EQ(app.Element(a, edit).SelIndex, 2);
  Key(kLeft);
  EXPECT_EQ(app.Element(a, edit).SelIndex, 1);
  Key(kDown);  // Up and Down still move the keyboard focus
  EXPECT_EQ(Focus(), std::make_pair(b, bOnly));
  EXPECT_FALSE(app.Element(a, edit).Focused);
}

class Typing : public ::testing::Test {
protected:
  TPLXApplication app;
  int d = 0, text = 0, num = 0;
  void SetUp() override {
    d = app.CreateCustomDialog(0, 0, 400, 300, false, "");
    text = app.CreateCustomObject(ekEdit, 0, 0, "", 195, 0, 30);  // shows 15
    num = app.CreateCustomObject(ekEdit, 0, 50, "", 100, 1, 3);
    app.ShowDialog(d);
  }
  void FocusOn(int e) { app.ElementPress(d, e); }
  void Type(const std::vector<int>& keys, bool shift = false) {
    for (int k : keys) app.KeyType(k, shift);
  }
  TPLXElement& El(int e) { return app.Element(d, e); }
};

TEST_F(Typing, NumberFieldTakesDigitsUpToItsLength) {
  FocusOn(num);
  Type({'1', '2', 'X', '3', '4'});
  EXPECT_EQ(El(num).Caption, "123");
  EXPECT_EQ(El(num).SelIndex, 3);
  app.SetCaption(d, num, "");
  app.SetSelIndex(d, num, 0);
  Type({96 + 7, 96 + 0, 112});  // keypad 7 and 0; F1 types nothing
  EXPECT_EQ(El(num).Caption, "70");
}

TEST_F(Typing, CharactersOfATextField) {
  struct Case {
    int key;
    bool shift;
    std::string typed;
  } cases[] = {
      {'A', false, "a"},   {'A', true, "A"},      {'7', false, "7"},   {50, true, "\""},
      {48, true, " "},     {189, true, "_"},      {189, false, "\x8C"}, {188, false, ","},
      {32, false, " "},    {222, false, "ä"},     {222, true, "Ä"},     {192, false, "ö"},
      {192, true, "Ö"},    {186, false, "ü"},     {186, true, "Ü"},     {219, false, "ß"},
      {96 + 5, false, "5"}, {112, false, ""},     {123, false, ""},     {91, false, ""},
      {106, false, ""},    {9, false, ""},        {13, false, ""},      {27, false, ""},
      {16, true, ""},      {220, false, ""},
  };
  FocusOn(text);
  for (const Case& c : cases) {
    app.SetCaption(d, text, "");
    app.SetSelIndex(d, text, 0);
    app.SetTopIndex(d, text, 0);
    app.KeyType(c.key, c.shift);
    EXPECT_EQ(El(text).Caption, c.typed) << "key " << c.key << " shift " << c.shift;
  }
}

TEST_F(Typing, EditingKeysAndTheCaret) {
  FocusOn(text);
  Type({'A', 'B', 'C'});
  EXPECT_EQ(El(text).Caption, "abc");
  Type({36});  // Home
  EXPECT_EQ(El(text).SelIndex, 0);
  Type({8});  // Backspace at the start: nothing
  EXPECT_EQ(El(text).Caption, "abc");
  Type({46});  // Delete after the caret
  EXPECT_EQ(El(text).Caption, "bc");
  Type({'X'});
  EXPECT_EQ(El(text).Caption, "xbc");
  Type({35});  // End
  EXPECT_EQ(El(text).SelIndex, 3);
  Type({46});  // Delete at the end: nothing
  EXPECT_EQ(El(text).Caption, "xbc");
  Type({8});
  EXPECT_EQ(El(text).Caption, "xb");
  EXPECT_EQ(El(text).SelIndex, 2);
  Type({37, 37, 37});
  EXPECT_EQ(El(text).SelIndex, 0);
  Type({39, 39, 39});
  EXPECT_EQ(El(text).SelIndex, 2);
}

TEST_F(Typing, EndOnALongTextScrollsAndTheViewFollowsTheCaret) {
  FocusOn(text);
  app.SetCaption(d, text, std::string(30, 'a'));
  app.SetSelIndex(d, text, 0);
  Type({35});
  EXPECT_EQ(El(text).SelIndex, 30);
  EXPECT_EQ(El(text).TopIndex, 15);
  Type({36});
  EXPECT_EQ(El(text).TopIndex, 0);
  for (int i = 0; i < 17; ++i) Type({39});
  EXPECT_EQ(El(text).SelIndex, 17);
  EXPECT_EQ(El(text).TopIndex, 2);  // one step per key once past the shown part
  for (int i = 0; i < 10; ++i) Type({'B'});
  EXPECT_EQ(El(text).Caption.size(), 30u);  // at its maximum length
}

TEST_F(Typing, KeysReachOnlyAFocusedVisibleEnabledEdit) {
  FocusOn(text);
  app.SetVisible(d, text, false);
  Type({'A'});
  app.SetVisible(d, text, true);
  app.SetEnabled(d, text, false);
  Type({'A'});
  app.SetEnabled(d, text, true);
  app.HideDialog(d);
  Type({'A'});
  EXPECT_EQ(El(text).Caption, "");
  // Visible but exclusive under another active dialog: not drawn, so no typing.
  app.Dialog(d).Visible = true;
  app.Dialog(d).Exclusive = true;
  app.active = 0;
  Type({'A'});
  EXPECT_EQ(El(text).Caption, "");
  app.ShowDialog(d);
  Type({'A'});
  EXPECT_EQ(El(text).Caption, "a");
  // Focus went to a button: keys type nowhere.
  int btn = app.CreateObject(ekButton, 0, 100, "Ok");
  FocusOn(btn);
  Type({'B'});
  EXPECT_EQ(El(text).Caption, "a");
  // Keyboard focus on an edit (Tab) gives it the input focus.
  app.kcon = true;
  app.kcDIndex = d;
  app.kcEIndex = btn;
  app.kbcActivateNext(kbcUp);
  EXPECT_EQ(app.kcEIndex, num);
  Type({'5'});
  EXPECT_EQ(El(num).Caption, "5");
}

}  // namespace
