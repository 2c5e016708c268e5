// The game's own GUI toolkit: dialogs and their elements on a virtual
// screen of 807 x 607 units, pointer and keyboard input, the element events
// and the error dialog. This is the model only: nothing here needs a window
// or GL, so the main form derives from it and tests drive it headless. The
// painter and the skin loader add their methods in files of their own.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "panelux/PaneluxSkin.h"
#include "platform/rtl.h"

// Size of the virtual screen all dialog geometry is given in.
constexpr int VirtualScreenWidth = 807;
constexpr int VirtualScreenHeight = 607;

// Element kinds (TPLXElement.Kind); 2 is not used.
enum : std::uint8_t {
  ekButton = 0,
  ekLabel = 1,
  ekCheckBox = 3,
  ekGroup = 4,
  ekPaintBox = 5,
  ekListBox = 6,
  ekArrow = 7,
  ekVScroller = 8,
  ekHScroller = 9,
  ekImage = 10,
  ekEdit = 11,
  ekTable = 12,
  ekChooser = 13,
};

// Sub-kinds of ekImage (TPLXElement.SubKind).
enum : std::uint8_t {
  skImage = 0,
  skClose = 1,
  skMove = 2,
  skSize = 3,
  skMinimize = 4,
  skPassive = 5,
};

// Pointer states (TPLXElement.State); esDimmed exists only while painting.
enum : std::int16_t {
  esNormal = 0,
  esHover = 1,
  esPressed = 2,
  esDimmed = 3,
};

// Keyboard-navigation directions.
enum TkbcNext : std::uint8_t { kbcLeft = 0, kbcRight = 1, kbcUp = 2, kbcDown = 3, kbcTab = 4 };

// Pointer actions of TPLXApplication::Coords.
enum : int { paRelease = 0, paMove = 1, paPress = 2 };

// Window messages the key hook looks at.
enum : int { WM_KEYDOWN_MSG = 256, WM_KEYUP_MSG = 257 };

// The five element events: (dialogid, elementid).
using tPLXClickEvent = std::function<void(int dialogid, int elementid)>;
// Paint callback of an ekPaintBox: (dialogid, elementid, x, y) with the
// element's position relative to its dialog.
using tPLXPaintCall = std::function<void(int dialogid, int elementid, int x, int y)>;

// A growable array whose every index is checked: ids that do not exist
// raise ERangeError instead of touching memory. Slot 0 is kept unused
// wherever the toolkit counts from 1.
template <class T>
class TDynArray {
public:
  T& operator[](long long i) {
    if (i < 0 || i >= static_cast<long long>(v_.size()))
      RaiseRangeError(i, 0, static_cast<long long>(v_.size()) - 1);
    return v_[static_cast<std::size_t>(i)];
  }
  const T& operator[](long long i) const {
    if (i < 0 || i >= static_cast<long long>(v_.size()))
      RaiseRangeError(i, 0, static_cast<long long>(v_.size()) - 1);
    return v_[static_cast<std::size_t>(i)];
  }
  int Length() const { return static_cast<int>(v_.size()); }
  void SetLength(int n) { v_.resize(static_cast<std::size_t>(n < 0 ? 0 : n)); }
  void Clear() { v_.clear(); }
  auto begin() { return v_.begin(); }
  auto end() { return v_.end(); }
  auto begin() const { return v_.begin(); }
  auto end() const { return v_.end(); }

private:
  std::vector<T> v_;
};

// Longest string a list, table or chooser keeps per entry.
constexpr std::size_t PLXStringCapacity = 100;

// One element of a dialog. Several fields mean different things per kind.
struct TPLXElement {
  std::uint8_t Kind = ekButton;
  int X = 0, Y = 0;  // offset from the dialog's top left corner
  bool Enabled = false;
  bool Visible = false;
  std::string Caption;
  std::int16_t State = esNormal;
  int Width = 0;   // ekLabel: characters per line
  int Height = 0;
  int KnobLength = 0;  // scroller knob, set by the painter
  float Depth = 0;
  bool Checked = false;  // ekArrow: True = down (list) / right (chooser)
  bool Focused = false;
  // list/table: selected row (1-based, 0 none); edit: caret 0..length
  std::int16_t SelIndex = 0;
  // list/table: rows scrolled off; chooser: selected string (1-based);
  // edit: characters scrolled off the left; scroller: knob position;
  // label: 1 = centred
  std::int16_t TopIndex = 0;
  // list/table: rows shown; chooser: 1; edit: maximum length;
  // vertical scroller: track length once dragged
  std::int16_t VisibleRows = 0;
  // edit: characters shown; scroller: grab position
  std::int16_t VisibleChars = 0;
  // pointer offset inside the element at the last report that hit it
  std::int16_t PointerPos = 0;
  std::int16_t Columns = 0;  // strings per row
  int Parent = 0;
  TDynArray<int> Children;  // slot 0 unused, 1..ChildCount
  int ChildCount = 0;
  TDynArray<std::string> Strings;  // slot 0 unused (empty), 1..StringCount
  int StringCount = 0;
  int RowCount = 0;
  // edit: 0 text, 1 whole number >= 1, 2 whole number; image: texture, -1 none
  std::int16_t InputType = 0;
  std::uint8_t SubKind = skImage;
  tPLXPaintCall PaintCall;
};

struct TPLXDialog {
  bool Exists = false;
  bool Visible = false;
  int X = 0, Y = 0;
  int Width = 0, Height = 0;
  float Red = 0, Green = 0, Blue = 0, Alpha = 0;
  TDynArray<TPLXElement> Elements;  // slot 0 unused, 1..ElementCount
  int ElementCount = 0;
  int FocusedElement = 0;  // the element of this dialog pressed last
  bool Exclusive = false;  // drawn and hit only while active
  int PrevActive = -1;     // active dialog at CallDialog; -1 none
  // empty: no title; "h": no title label; "#": never painted
  std::string Caption;
};

struct TPLXDialogList {
  TDynArray<TPLXDialog> Items;  // slot 0 unused, 1..Count
  int Count = 0;
  int Current = 0;  // dialog that received the last press
};

// The toolkit's form. The main form derives from it; there is one instance.
class TPLXApplication {
public:
  TPLXApplication();
  virtual ~TPLXApplication();
  TPLXApplication(const TPLXApplication&) = delete;
  TPLXApplication& operator=(const TPLXApplication&) = delete;

  // ---- state ----
  TPLXDialogList diags;
  int fwidth = 0;    // viewport width in pixels (written by the view)
  int fheight = 0;   // viewport height in pixels
  // Offset of the viewport's top left corner inside the window, in pixels
  // (a letterboxed picture); written by the view together with fwidth.
  int ViewportX = 0;
  int ViewportY = 0;
  bool isWindow = false;
  int active = 0;
  int lastactive = 0;
  int CreateIn = 0;
  int TextureCount = 0;
  TSkinTextures SkinTextures;  // names of the skin bitmaps
  int tiexit = 0, tioptions = 0, tiwindow = 0;
  tPLXClickEvent onElementClick, onElementDrag, onElementDown, onElementOver, onElementOut;
  float TiltAngle = 0;
  bool TiltOn = false;
  bool fullscreen = false;
  bool CaretOn = false;
  int CaretTick = 0;
  int CaretElapsed = 0;
  int lastactiveparent = 0;
  int MouseX = 0, MouseY = 0;
  int DragX = 0, DragY = 0;
  bool kcon = false;
  bool kcblock = false;
  bool kcion = true;
  int kcEIndex = 0;
  int kcDIndex = 0;
  TkbcNext kcl = kbcLeft;
  int filter = 9729;  // GL_LINEAR
  int ErrDialog = 0, ErrOk = 0, ErrText = 0;

  // ---- the window the toolkit lives in ----
  // The move and size handles and the close control act on the form's
  // window through these. A form with a real window overrides them; the
  // defaults keep the values here, which is all a headless form needs.
  virtual void GetFormBounds(int& left, int& top, int& width, int& height);
  virtual void SetFormBounds(int left, int top, int width, int height);
  virtual void GetScreenSize(int& width, int& height);
  // The form's close query (the close control).
  virtual void RunCloseQuery();
  int FormLeft = 0, FormTop = 0, FormWidth = 645, FormHeight = 483;
  int ScreenWidth = 1024, ScreenHeight = 768;

  // ---- creation ----
  int CreateCustomDialog(int x, int y, int width, int height, bool exclusive,
                         const std::string& caption);
  int CreateCapDialog(std::uint8_t kind, const std::string& caption);
  int CreateDialog(std::uint8_t kind);
  void SetCreateIn(int dialogid);
  int CreateCustomObject(std::uint8_t kind, int x, int y, const std::string& caption, int width,
                         int height, float param);
  int CreateObject(std::uint8_t kind, int x, int y, const std::string& caption);
  int CreateSpecialObject(std::uint8_t kind, int x, int y, int width, int height,
                          std::uint8_t subkind, const std::string& caption);
  void AddChild(int parent, int child);
  void AddBaby(int parent, int child);
  void AddString(int elementid, const std::string& s);
  void DelStrings(int dialogid, int elementid, bool reset);
  void SetPaintCall(int dialogid, int elementid, tPLXPaintCall callback);

  // ---- showing and hiding ----
  void ShowDialog(int dialogid);
  void CallDialog(int dialogid);
  void HideDialog(int dialogid);

  // ---- accessors ----
  bool isChecked(int d, int e);
  bool isEnabled(int d, int e);
  void ReadBoolean(int d, int e, bool& b);
  void SetBoolean(int d, int e, bool b);
  void SetEnabled(int d, int e, bool b);
  void SetVisible(int d, int e, bool b);
  std::string ReadCaption(int d, int e);
  void SetCaption(int d, int e, const std::string& s);
  void ChangeCaption(int d, int e, const std::string& s);
  void ReadSelIndex(int d, int e, int& v);
  void ReadTopIndex(int d, int e, int& v);
  void SetSelIndex(int d, int e, int v);
  void SetTopIndex(int d, int e, int v);
  void SetTi(int d, int e, int v);
  void AbleChilds(int d, int e, bool enable);
  void SetTop();
  void SetHeight();

  // Checked access to a dialog and an element; an id that does not exist
  // raises ERangeError. References stay valid until a dialog or element is
  // created.
  TPLXDialog& Dialog(int d);
  TPLXElement& Element(int d, int e);

  // ---- pointer ----
  // Window pixels to pixels inside the viewport (the letterbox offset
  // taken off); the card picking uses the same mapping.
  void WindowToViewport(int x, int y, int& vx, int& vy) const;
  // Window pixels to the virtual screen; false when the viewport has no
  // size (a minimised window), and then gx, gy are 0.
  bool WindowToVirtual(int x, int y, int& gx, int& gy) const;
  // One pointer report: action paRelease, paMove or paPress.
  void Coords(int X, int Y, int action, bool buttonDown);
  // Releases the element the current dialog pressed last.
  void buttonup();
  void ElementPress(int d, int e);
  void ElementDrag(int d, int e);
  void ElementClick(int d, int e);
  void ElementOver(int d, int e);
  void ElementOut(int d, int e);

  // ---- keyboard ----
  // The message hook: message 256 key down, 257 key up; key is the
  // virtual-key code, shift whether Shift is held.
  void KeyHook(int message, int key, bool shift);
  void KeyNavigate(int key);
  void KeyType(int key, bool shift);
  void kbcActivateNext(TkbcNext dir);
  void EditKey(int dialogid, int elementid, bool shift, int key);

  // ---- skin and bitmap font (PaneluxSkin.cpp; need a current GL context) ----
  // Loads the fifteen skin bitmaps from folder (ending with a separator),
  // each under the next name after TextureCount; returns the last name.
  int LoadText(const std::string& folder);
  // Glyph cell of a character in the font atlas.
  static int fontindex(char ch);
  // One line of text anchored at the virtual-screen point (x, y) in a paint
  // state; mode 0 labels, 1 and 2 white when hovered or pressed (2: hovering
  // does not lift it); align 0 left, 1 centred, 2 right.
  void DrawFontText(const std::string& text, int x, int y, float size, int state, float depth,
                    int mode, int align);
  // One glyph at the current position, after advancing.
  void DrawGlyph(char ch, float s);
  // The tilt of exclusive dialogs, applied while TiltOn right after the
  // first move of every painted primitive.
  void ApplyTilt();

  // ---- painter (PaneluxPaint.cpp; needs a current GL context) ----
  // Paints every visible dialog in id order over the 3D view and, in window
  // mode, the screen frame. Expects the view's perspective and the
  // modelview matrix current; leaves lighting and texturing on, blending
  // off.
  void DialogPaint();
  // The tilt of exclusive dialogs: value / 20 (0 when negative); fixed
  // ignores the value and drops them out of sight (down) or resets it.
  void DrehDialog(int value, bool fixed, bool down);

  // ---- errors ----
  // The application-wide handler: logs the message to errors.txt and shows
  // it in the error dialog.
  void pException(const std::exception& E);
  void pException(const std::string& message);
  void sException(const std::string& msg);
  // Shows msg in the error dialog without logging it.
  void exceptme(const std::string& msg);
  void ShowErrorDialog(const std::string& message);
  // Runs a message or event handler; an exception it throws goes to
  // pException and ends that handler only. Returns false after an error.
  bool RunGuarded(const std::function<void()>& handler);

  // The program file's name, shown in the error dialog's title.
  static std::string ProgramFileName();

private:
  bool ElementBefore(const TPLXDialog& dlg, int a, int b) const;
  int FindNextElement(bool backward, bool first);
  bool ElementFocusable();
  bool DialogNavigable(int d);
  void ScrollListToRow(int d, int e);
  int kbcChainLimit() const;
  // A chain of focus skips (the shell's down handler skipping on from
  // inside the press) and where it began.
  int kbcChainDepth = 0;
  int kbcChainStartD = 0, kbcChainStartE = 0;
  int kbcChainSteps = 0;
};

// Lines of a word-wrapped label of `width` characters per line, cut as the
// painter cuts them (a closing blank stays on its line).
std::vector<std::string> LabelLines(const std::string& caption, int width);

// Checked store into a 16-bit field: outside -32768..32767 raises
// ERangeError.
std::int16_t ToSmallInt(long long v);
