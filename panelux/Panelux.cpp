// The toolkit's form: construction, dialogs and elements with the defaults
// of every kind, showing and hiding, and the accessors.
#include "panelux/Panelux.h"

#include <climits>
#include <unistd.h>

#include "platform/app.h"

// The check runs on the wide value before the cast, so 40000 raises instead of wrapping round to
// -25536.
std::int16_t ToSmallInt(long long v) {
  return static_cast<std::int16_t>(CheckRange(v, INT16_MIN, INT16_MAX));
}

namespace {

// The form whose handlers the application calls (there is one in the
// program; tests make many, one after another).
TPLXApplication* g_hooked = nullptr;

// Positions and ids of creation are overflow-checked.
int Add(long long a, long long b) {
  // The sum is formed in long long, so two int operands cannot wrap before the check sees them.
  // INT_MAX + 1 therefore raises rather than turning into a negative position or id.
  return static_cast<int>(CheckRange(a + b, INT_MIN, INT_MAX));
}

}  // namespace

// Takes the path from the /proc/self/exe link and keeps what follows the last separator. When the
// link cannot be read, the result is an empty string.
std::string TPLXApplication::ProgramFileName() {
  std::string path;
  char buf[4096];
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  // readlink writes no terminating zero, so the string is built from the returned length. A
  // failure returns -1 and leaves path empty.
  if (n > 0) path.assign(buf, static_cast<std::size_t>(n));
  std::size_t cut = path.find_last_of("\\/:");
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

TPLXApplication::TPLXApplication() {
  // Every exception that leaves a message handler goes to the error log and
  // the error dialog; every key reaches the toolkit before the form.
  g_hooked = this;
  // The handlers capture nothing and look up g_hooked at each call, so they serve the form
  // constructed last. Without a form the message still reaches the log.
  Application::SetExceptionHandler([](const std::string& message) {
    if (g_hooked) g_hooked->pException(message);
    else AppendErrorLog(message);
  });
  Application::SetMessageHook([](const TWinMessage& m) {
    if (!g_hooked) return;
    if (m.kind == TWinMsgKind::KeyDown)
      g_hooked->KeyHook(WM_KEYDOWN_MSG, m.key, (m.shift & ssShift) != 0);
    else if (m.kind == TWinMsgKind::KeyUp)
      g_hooked->KeyHook(WM_KEYUP_MSG, m.key, (m.shift & ssShift) != 0);
  });

  kcon = false;
  kcblock = false;
  kcion = true;
  diags.Count = 0;
  diags.Current = 0;
  diags.Items.SetLength(1);
  TextureCount = 0;
  TiltAngle = 0;
  filter = 9729;

  // errors.txt stays in the program folder whatever the current directory
  // becomes later.
  const std::string& log = ErrorLogPath();
  // A relative log path is tied to the directory current at construction: in /home/game,
  // errors.txt becomes /home/game/errors.txt. If getcwd fails, the path stays relative.
  if (log.empty() || log[0] != '/') {
    char cwd[4096];
    if (getcwd(cwd, sizeof cwd)) SetErrorLogPath(std::string(cwd) + "/" + (log.empty() ? "errors.txt" : log));
  }

  // The first dialog made, so it gets id 1, and it stays hidden until shown. Its caption creates a
  // title label as element 1, which makes ErrText 2 and ErrOk 3. Both land here because creating a
  // dialog also sets CreateIn.
  ErrDialog = CreateCustomDialog(100, 200, 600, 190, true, "Fehler in " + ProgramFileName());
  ErrText = CreateCustomObject(ekLabel, 20, 45, "Unbekannter Fehler", 47, 2, 0);
  ErrOk = CreateCustomObject(ekButton, 240, 140, "   Ok", 120, 32, 0);
}

TPLXApplication::~TPLXApplication() {
  // Only the form still hooked removes the handlers. Destroying an older form after a newer one
  // was constructed must not cut the newer one off.
  if (g_hooked == this) {
    g_hooked = nullptr;
    Application::SetExceptionHandler(nullptr);
    Application::SetMessageHook(nullptr);
  }
}

void TPLXApplication::GetFormBounds(int& left, int& top, int& width, int& height) {
  left = FormLeft;
  top = FormTop;
  width = FormWidth;
  height = FormHeight;
}

void TPLXApplication::SetFormBounds(int left, int top, int width, int height) {
  FormLeft = left;
  FormTop = top;
  FormWidth = width;
  FormHeight = height;
}

void TPLXApplication::GetScreenSize(int& width, int& height) {
  width = ScreenWidth;
  height = ScreenHeight;
}

void TPLXApplication::RunCloseQuery() {}

TPLXDialog& TPLXApplication::Dialog(int d) {
  // Slot 0 exists in the array and would pass the array's own index check, so ids are tested from
  // 1 here. With no dialogs the range is 1..0 and every id raises.
  if (d < 1 || d > diags.Count) RaiseRangeError(d, 1, diags.Count);
  return diags.Items[d];
}

TPLXElement& TPLXApplication::Element(int d, int e) {
  TPLXDialog& dlg = Dialog(d);
  if (e < 1 || e > dlg.ElementCount) RaiseRangeError(e, 1, dlg.ElementCount);
  return dlg.Elements[e];
}

// ---- creation ----

int TPLXApplication::CreateCustomDialog(int x, int y, int width, int height, bool exclusive,
                                        const std::string& caption) {
  int id = Add(diags.Count, 1);
  // Growing the array may move all dialogs, so a TPLXDialog or TPLXElement reference taken before
  // this call must be fetched again afterwards.
  diags.Items.SetLength(id + 1);
  diags.Count = id;
  // Must be set before the title label below is made, since CreateCustomObject puts its element
  // into the dialog named by CreateIn.
  CreateIn = id;
  TPLXDialog& dlg = diags.Items[id];
  dlg.Exists = true;
  dlg.Visible = false;
  dlg.ElementCount = 0;
  dlg.Elements.SetLength(1);
  dlg.X = x;
  dlg.Y = y;
  dlg.Width = width;
  dlg.Height = height;
  dlg.Red = 0;
  dlg.Green = 0;
  dlg.Blue = 0.2f;
  dlg.Alpha = 0.7f;
  dlg.FocusedElement = 0;
  dlg.Exclusive = exclusive;
  dlg.PrevActive = -1;
  dlg.Caption = caption;
  // The title is an ordinary label, centred by param 1, and takes element id 1. Without it, the
  // caller's first element gets id 1 instead.
  if (!caption.empty() && caption != "h")
    CreateCustomObject(ekLabel, 0, 0, caption, width, 32, 1);
  return id;
}

int TPLXApplication::CreateCapDialog(std::uint8_t kind, const std::string& caption) {
  // Both sizes are exclusive dialogs; every kind other than 0 gets the large one.
  if (kind == 0) return CreateCustomDialog(260, 80, 280, 410, true, caption);
  return CreateCustomDialog(50, 50, 700, 500, true, caption);
}

int TPLXApplication::CreateDialog(std::uint8_t kind) { return CreateCapDialog(kind, ""); }

// The id is stored unchecked; a wrong one raises at the next creation or AddString, when the
// dialog is looked up.
void TPLXApplication::SetCreateIn(int dialogid) { CreateIn = dialogid; }

namespace {

// Steps 1 and 2 of element creation: a new slot with the common values.
int NewElement(TPLXDialog& dlg, std::uint8_t kind, int x, int y, const std::string& caption) {
  int id = Add(dlg.ElementCount, 1);
  // The slot must exist before ElementCount admits its id, because Element() checks ids against
  // the count alone.
  dlg.Elements.SetLength(id + 1);
  dlg.ElementCount = id;
  TPLXElement& el = dlg.Elements[id];
  el = TPLXElement{};
  el.Kind = kind;
  el.X = x;
  el.Y = y;
  el.Visible = true;
  el.Enabled = true;
  el.Caption = caption;
  el.State = esNormal;
  el.Depth = 0.05f;
  el.Strings.SetLength(1);
  el.Children.SetLength(1);
  return id;
}

}  // namespace

int TPLXApplication::CreateCustomObject(std::uint8_t kind, int x, int y, const std::string& caption,
                                        int width, int height, float param) {
  // This reference survives the nested creations below, as they grow dlg.Elements and not the list
  // of dialogs. References to single elements do not survive them.
  TPLXDialog& dlg = Dialog(CreateIn);
  const int id = NewElement(dlg, kind, x, y, caption);
  {
    TPLXElement& el = dlg.Elements[id];
    switch (kind) {
      case ekButton:
        // For width and height, -1 asks for the kind's default. For the depth, 0 asks for the
        // default and -1 for a true zero.
        el.Width = width == -1 ? 200 : width;
        el.Height = height == -1 ? 40 : height;
        el.Depth = param == 0 ? 0.05f : (param == -1 ? 0.0f : param);
        break;
      case ekLabel:
        el.Width = width == -1 ? 58 : width;
        el.Height = height == -1 ? 17 : height;
        el.Depth = 0;
        el.TopIndex = param == 1 ? 1 : 0;
        break;
      case ekCheckBox:
        // The width argument is ignored and the box is sized from its caption: four characters
        // give 4 * 11.5 + 42 = 88.
        el.Width = static_cast<int>(Round(static_cast<double>(caption.size()) * 11.5 + 42));
        el.Height = height == -1 ? 30 : height;
        el.Depth = 0.015f;
        el.Checked = false;
        break;
      case ekGroup:
      case ekPaintBox:
        el.Width = 0;
        el.Height = 0;
        el.Depth = 0.05f;
        break;
      case ekListBox:
      case ekTable:
        el.Width = width == -1 ? 200 : width;
        el.Height = height == -1 ? 128 : height;
        el.Depth = 0.015f;
        // A row is 24 units high and only whole rows count, so the default height of 128 shows 5.
        el.VisibleRows = ToSmallInt(el.Height / 24);
        el.Columns = kind == ekTable ? 6 : 1;
        break;
      case ekChooser:
        el.Width = width == -1 ? 200 : width;
        el.Height = height == -1 ? 128 : height;
        el.Depth = 0.015f;
        el.VisibleRows = 1;
        el.Columns = 1;
        break;
      case ekArrow:
        el.Width = 25;
        el.Height = 25;
        el.Depth = 0.01f;
        break;
      case ekVScroller:
      case ekHScroller:
        // Scrollers have no default size; -1 would be stored as it is, so callers pass real
        // measures.
        el.Width = width;
        el.Height = height;
        el.Depth = 0.01f;
        break;
      case ekImage:
        el.Width = width == -1 ? 0 : width;
        // Height 0 makes the image square: width 64 and height 0 give 64 x 64.
        el.Height = height == 0 ? el.Width : height;
        el.Depth = param == 0 ? 0.05f : (param == -1 ? 0.0f : param);
        break;
      case ekEdit:
        el.Width = width == -1 ? 200 : width;
        el.Height = 30;
        el.Depth = 0.015f;
        // For an edit field the height argument carries the input type and param the maximum
        // length, with 0 meaning 20. The caret starts behind the caption, and a width of 200 shows
        // 200 / 13 = 15 characters.
        el.InputType = ToSmallInt(height);
        el.VisibleRows = param == 0 ? 20 : ToSmallInt(Round(param));
        el.SelIndex = ToSmallInt(static_cast<long long>(caption.size()));
        el.VisibleChars = ToSmallInt(el.Width / 13);
        break;
      default:
        break;
    }
  }

  // Lists, tables and choosers build their parts right after themselves.
  const TPLXElement el = dlg.Elements[id];  // copy: creation below grows the array
  const int X = el.X, Y = el.Y, W = el.Width, H = el.Height;
  if (kind == ekListBox || kind == ekTable) {
    // The parts sit just outside the right edge. A 200 x 128 list at (0, 0) gets its up arrow at
    // (206, 2), its down arrow at (206, 101) and a scroller at (208, 28), 70 high. They take the
    // three ids after the list, in that order.
    int up = CreateObject(ekArrow, Add(X, Add(W, 6)), Add(Y, 2), "Up");
    AddChild(id, up);
    int down = CreateObject(ekArrow, Add(X, Add(W, 6)), Add(Y, Add(H, -27)), "Down");
    Dialog(CreateIn).Elements[down].Checked = true;
    AddChild(id, down);
    int sc = CreateCustomObject(ekVScroller, Add(X, Add(W, 8)), Add(Y, 28), "UpDown", 22,
                                Add(H, -58), 0);
    AddChild(id, sc);
  } else if (kind == ekChooser) {
    // The caption selects the layout: "HorList2" puts the arrows level with the text, any other
    // caption puts them 28 units lower, beside a visible scroller.
    if (caption == "HorList2") {
      int left = CreateObject(ekArrow, Add(X, 6), Y, "Left");
      AddChild(id, left);
      int right = CreateObject(ekArrow, Add(X, Add(W, 6)), Y, "Right");
      Dialog(CreateIn).Elements[right].Checked = true;
      AddChild(id, right);
      // A scroller nobody sees keeps every chooser's parts at the same ids
      // (left, right, scroller, text).
      int sc = CreateCustomObject(ekHScroller, Add(X, 34), Y, "LeftRight", Add(W, -30), Add(H, 4), 0);
      TPLXElement& s = Dialog(CreateIn).Elements[sc];
      s.Visible = false;
      s.Enabled = false;
      AddChild(id, sc);
      int text = CreateSpecialObject(ekImage, Add(X, 36), Add(Y, 1), Add(W, -30), Add(H, 4), skImage,
                                     "ListText");
      AddChild(id, text);
    } else {
      int left = CreateObject(ekArrow, Add(X, 6), Add(Y, 28), "Left");
      AddChild(id, left);
      int right = CreateObject(ekArrow, Add(X, Add(W, 6)), Add(Y, 28), "Right");
      Dialog(CreateIn).Elements[right].Checked = true;
      AddChild(id, right);
      int sc = CreateCustomObject(ekHScroller, Add(X, 34), Add(Y, 28), "LeftRight", Add(W, -30),
                                  Add(H, 4), 0);
      AddChild(id, sc);
      int text = CreateSpecialObject(ekImage, Add(X, 36), Y, Add(W, -30), Add(H, 4), skImage, "ListText");
      AddChild(id, text);
    }
  }
  return id;
}

int TPLXApplication::CreateObject(std::uint8_t kind, int x, int y, const std::string& caption) {
  return CreateCustomObject(kind, x, y, caption, -1, -1, 0);
}

int TPLXApplication::CreateSpecialObject(std::uint8_t kind, int x, int y, int width, int height,
                                         std::uint8_t subkind, const std::string& caption) {
  TPLXDialog& dlg = Dialog(CreateIn);
  int id = NewElement(dlg, kind, x, y, caption);
  TPLXElement& el = dlg.Elements[id];
  el.SubKind = subkind;
  if (kind == ekImage) {
    // Only a passive image and "ListText" keep the size passed in. Other images become 25 x 25
    // whatever the arguments say, and kinds other than ekImage keep size 0.
    if (subkind == skPassive) {
      el.Width = width;
      el.Height = height;
      el.Depth = 0.0001f;
    } else if (caption == "ListText") {
      el.Width = width;
      el.Height = height;
      el.Depth = 0.01f;
      el.InputType = -1;
    } else {
      el.Width = 25;
      el.Height = 25;
      el.Depth = 0.005f;
    }
  }
  return id;
}

void TPLXApplication::AddChild(int parent, int child) {
  // AddBaby only enters the child in the parent's list; the link back to the parent is set here.
  // Both ids refer to the dialog in CreateIn.
  AddBaby(parent, child);
  Element(CreateIn, child).Parent = parent;
}

void TPLXApplication::AddBaby(int parent, int child) {
  TPLXElement& p = Element(CreateIn, parent);
  int n = Add(p.ChildCount, 1);
  p.Children.SetLength(n + 1);
  p.Children[n] = child;
  p.ChildCount = n;
}

void TPLXApplication::AddString(int elementid, const std::string& s) {
  TPLXElement& el = Element(CreateIn, elementid);
  int n = Add(el.StringCount, 1);
  el.Strings.SetLength(n + 1);
  el.Strings[n] = s.substr(0, PLXStringCapacity);
  el.StringCount = n;
  // Only complete table rows count: with 6 columns, 13 strings make 2 rows, and the third appears
  // once the 18th string is added.
  el.RowCount = el.Kind == ekTable && el.Columns > 0 ? n / el.Columns : n;
}

void TPLXApplication::DelStrings(int dialogid, int elementid, bool reset) {
  TPLXElement& el = Element(dialogid, elementid);
  if (reset) {
    el.TopIndex = 0;
    el.SelIndex = 0;
    el.VisibleChars = 0;
    // A list box also has its arrows and scroller put back, so the knob does not keep a position
    // belonging to the deleted strings. Without reset, selection and scroll position stay.
    if (el.Kind == ekListBox) {
      for (int i = 1; i <= el.ChildCount; ++i) {
        TPLXElement& c = Element(dialogid, el.Children[i]);
        c.TopIndex = 0;
        c.SelIndex = 0;
        c.VisibleChars = 0;
      }
    }
  }
  el.RowCount = 0;
  el.StringCount = 0;
  el.Strings.SetLength(1);
}

void TPLXApplication::SetPaintCall(int dialogid, int elementid, tPLXPaintCall callback) {
  Element(dialogid, elementid).PaintCall = std::move(callback);
}

// ---- showing and hiding ----

void TPLXApplication::ShowDialog(int dialogid) {
  Dialog(dialogid).Visible = true;
  // Unlike CallDialog, this records no previous dialog, so hiding it later falls back to
  // lastactive.
  active = dialogid;
  kcon = false;
}

void TPLXApplication::CallDialog(int dialogid) {
  TPLXDialog& dlg = Dialog(dialogid);
  dlg.Visible = true;
  // Called again on itself (an error over the error dialog) it keeps what
  // lies beneath, so closing it still returns there.
  if (active != dialogid) dlg.PrevActive = active;
  active = dialogid;
  kcon = false;
}

void TPLXApplication::HideDialog(int dialogid) {
  TPLXDialog& dlg = Dialog(dialogid);
  dlg.Visible = false;
  // Undoes CallDialog: if dialog 3 was called while 2 was active, hiding 3 makes 2 active again.
  // Clearing PrevActive stops a second hide from returning there once more.
  if (dlg.PrevActive != -1) {
    active = dlg.PrevActive;
    dlg.PrevActive = -1;
    kcon = false;
  }
  bool keep = false;
  if (active >= 1 && active <= diags.Count) {
    const TPLXDialog& a = diags.Items[active];
    keep = a.Visible && a.Exclusive;
  }
  // The active dialog is kept only while it is visible and exclusive. This also covers the dialog
  // just hidden, and an active value that is no dialog id.
  if (!keep) active = lastactive;
}

// ---- accessors ----

bool TPLXApplication::isChecked(int d, int e) { return Element(d, e).Checked; }
bool TPLXApplication::isEnabled(int d, int e) { return Element(d, e).Enabled; }
void TPLXApplication::ReadBoolean(int d, int e, bool& b) { b = Element(d, e).Checked; }
void TPLXApplication::SetBoolean(int d, int e, bool b) { Element(d, e).Checked = b; }
void TPLXApplication::SetEnabled(int d, int e, bool b) { Element(d, e).Enabled = b; }
void TPLXApplication::SetVisible(int d, int e, bool b) { Element(d, e).Visible = b; }
std::string TPLXApplication::ReadCaption(int d, int e) { return Element(d, e).Caption; }
// Only the text changes; a check box keeps the width worked out from its first caption.
void TPLXApplication::SetCaption(int d, int e, const std::string& s) { Element(d, e).Caption = s; }
void TPLXApplication::ChangeCaption(int d, int e, const std::string& s) { Element(d, e).Caption = s; }
void TPLXApplication::ReadSelIndex(int d, int e, int& v) { v = Element(d, e).SelIndex; }
void TPLXApplication::ReadTopIndex(int d, int e, int& v) { v = Element(d, e).TopIndex; }

void TPLXApplication::SetSelIndex(int d, int e, int v) {
  TPLXElement& el = Element(d, e);
  // A value outside 16 bits raises and leaves the old index in place. It is not compared with the
  // number of rows.
  el.SelIndex = ToSmallInt(v);
}

void TPLXApplication::SetTopIndex(int d, int e, int v) {
  TPLXElement& el = Element(d, e);
  el.TopIndex = ToSmallInt(v);
}

void TPLXApplication::SetTi(int d, int e, int v) {
  TPLXElement& el = Element(d, e);
  el.InputType = ToSmallInt(v);
}

// Sets the whole tree below e but not e itself. It recurses through the child lists, so these must
// not lead back to an ancestor.
void TPLXApplication::AbleChilds(int d, int e, bool enable) {
  const int count = Element(d, e).ChildCount;
  for (int i = 1; i <= count; ++i) {
    const int c = Element(d, e).Children[i];
    TPLXElement& ch = Element(d, c);
    ch.Enabled = enable;
    if (ch.ChildCount > 0) {
      // Enabling stops at an unchecked check box: the box itself is enabled, but everything below
      // it is disabled. Disabling passes down unchanged.
      bool x = enable && !(ch.Kind == ekCheckBox && !ch.Checked);
      AbleChilds(d, c, x);
    }
  }
}

void TPLXApplication::SetTop() {}
void TPLXApplication::SetHeight() {}

// ---- label layout ----

std::vector<std::string> LabelLines(const std::string& caption, int width) {
  std::vector<std::string> lines;
  // A width of 0 would cut empty pieces and never advance pos, so the caption is returned as one
  // line.
  if (width <= 0) {
    if (!caption.empty()) lines.push_back(caption);
    return lines;
  }
  std::size_t pos = 0;
  const std::size_t w = static_cast<std::size_t>(width);
  while (pos < caption.size()) {
    std::size_t rest = caption.size() - pos;
    std::size_t n = rest < w ? rest : w;
    // A rest of exactly the full width is also broken at its last blank: "ab cd" at width 5 gives
    // "ab " and "cd". Only a shorter rest is taken whole.
    if (rest >= w) {
      // back to the last blank at or before position n (1-based)
      std::size_t k = n;
      while (k > 1 && caption[pos + k - 1] != ' ') --k;
      // Without a blank in reach the word is cut hard: "abcdef" at width 4 gives "abcd" and "ef".
      // Either way n is at least 1, so the loop ends.
      if (caption[pos + k - 1] == ' ') n = k;
      else n = w;
    }
    lines.push_back(caption.substr(pos, n));
    pos += n;
  }
  return lines;
}
