// Pointer input: the mapping from window pixels to the virtual screen, the
// hit test, and the built-in behaviour of every element kind.
#include <algorithm>
#include <cstdlib>

#include "panelux/Panelux.h"

namespace {

// The string at index i, or empty when there is none (a chooser or list
// whose strings were taken away under its selection).
std::string StringAt(const TPLXElement& el, long long i) {
  // Indices run from 1 to StringCount, so a TopIndex or SelIndex of 0 means nothing is selected
  // and gives an empty caption.
  if (i < 1 || i > el.StringCount) return {};
  return el.Strings[i];
}

// Round(num / den x scale), 0 when there is nothing to divide by.
long long Scaled(double num, double den, double scale) {
  // Only an exact 0 is caught. A negative den, from a list with fewer rows than it can show, still
  // divides, so the callers clamp the result.
  if (den == 0) return 0;
  return Round(num / den * scale);
}

bool IsElementId(const TPLXDialog& dlg, int e) { return e >= 1 && e <= dlg.ElementCount; }

}  // namespace

void TPLXApplication::WindowToViewport(int x, int y, int& vx, int& vy) const {
  vx = x - ViewportX;
  vy = y - ViewportY;
}

// Shifts the point by the viewport origin, then scales it by virtual size over viewport size. In a
// window, with a virtual width twice fwidth, vx = 99 gives gx = (99 + 1) * 2 = 200. On failure
// both outputs are 0.
bool TPLXApplication::WindowToVirtual(int x, int y, int& gx, int& gy) const {
  gx = 0;
  gy = 0;
  if (fwidth <= 0 || fheight <= 0) return false;
  int vx, vy;
  WindowToViewport(x, y, vx, vy);
  const int a = fullscreen ? 3 : 1;
  const int b = fullscreen ? 4 : 3;
  gx = static_cast<int>(Round(static_cast<double>(vx + a) / fwidth * VirtualScreenWidth));
  gy = static_cast<int>(Round(static_cast<double>(vy + b) / fheight * VirtualScreenHeight));
  return true;
}

// Offers one pointer event to every enabled element under the pointer; the search does not stop at
// the first hit. A move turns esNormal into esHover, a press turns esHover into esPressed, and a
// release on a pressed element makes the click. A press on an element that no move has reached
// first is therefore ignored.
void TPLXApplication::Coords(int X, int Y, int action, bool buttonDown) {
  MouseX = X;
  MouseY = Y;
  int gx, gy;
  // A minimised window has no viewport to map onto: nothing is under the
  // pointer and nothing changes.
  if (!WindowToVirtual(X, Y, gx, gy)) return;

  bool hit = false;
  const int count = diags.Count;
  for (int i = 1; i <= count; ++i) {
    {
      const TPLXDialog& dlg = diags.Items[i];
      if (!dlg.Visible || !dlg.Exists) continue;
      // While an exclusive dialog is not the active one, its elements neither react nor change
      // state.
      if (dlg.Exclusive && i != active) continue;
    }
    // Handlers run inside the pass and may change anything, so every step
    // looks its records up anew.
    for (int j = 1; j <= diags.Items[i].ElementCount; ++j) {
      int ex, ey;
      {
        const TPLXDialog& dlg = diags.Items[i];
        TPLXElement& el = diags.Items[i].Elements[j];
        if (!el.Enabled || !el.Visible || el.SubKind == skPassive) continue;
        ex = dlg.X + el.X;
        ey = dlg.Y + el.Y;
        int m = 0;
        // A pressed scroller or window handle keeps its grip when the pointer slips off it. With
        // ex = 100, Width = 20 and m = 30, gx from 70 to 149 still counts as over.
        if (action == paMove && el.State == esPressed) {
          if (el.Kind == ekVScroller || el.Kind == ekHScroller) m = 30;
          else if (el.Kind == ekImage && (el.SubKind == skMove || el.SubKind == skSize)) m = 400;
        }
        const bool over = ex - m <= gx && gx < ex + el.Width + m && ey - m <= gy &&
                          gy < ey + el.Height + m;
        // Leaving an element also drops its pressed state, so releasing outside it, or after
        // coming back, makes no click.
        if (!over) {
          el.State = esNormal;
          continue;
        }
      }
      hit = true;
      // A pointer press ends keyboard navigation. This has to come before ElementPress, which
      // returns early for most kinds while kcon is set.
      if (action == paPress) kcon = false;
      if (action == paMove) ElementOver(i, j);
      if (action == paMove && Element(i, j).State == esPressed && buttonDown) ElementDrag(i, j);
      if (action == paPress && Element(i, j).State == esHover) {
        ElementPress(i, j);
        Element(i, j).State = esPressed;
      }
      if (action == paMove && Element(i, j).State == esNormal) Element(i, j).State = esHover;
      if (action == paRelease && Element(i, j).State == esPressed) {
        // The state is reset before the click is handled, so an exception from a handler cannot
        // leave the element pressed.
        Element(i, j).State = esHover;
        ElementClick(i, j);
      }
      TPLXElement& el = Element(i, j);
      // PointerPos is stored last, so the press, drag and click steps above work with the position
      // left by the preceding event.
      if (el.Kind == ekListBox || el.Kind == ekVScroller || el.Kind == ekTable)
        el.PointerPos = ToSmallInt(gy - ey);
      else if (el.Kind == ekHScroller || el.Kind == ekEdit)
        el.PointerPos = ToSmallInt(gx - ex);
    }
  }
  // Ids of 0 stand for no element. This runs on every event that hits nothing, not just on the one
  // that leaves an element.
  if (!hit) ElementOut(0, 0);
}

// Resets the element that last took the focus in the current dialog. If this ran before Coords
// handled the release, that element would no longer be esPressed and would get no click.
void TPLXApplication::buttonup() {
  if (diags.Current < 1 || diags.Current > diags.Count) return;
  TPLXDialog& dlg = diags.Items[diags.Current];
  if (IsElementId(dlg, dlg.FocusedElement)) dlg.Elements[dlg.FocusedElement].State = esNormal;
}

// Serves both pointer presses and keyboard navigation, with kcon telling them apart. It records
// where a drag or caret starts, takes the focus from the old element and then gives it to the new
// one.
void TPLXApplication::ElementPress(int d, int e) {
  {
    TPLXElement& el = Element(d, e);
    if (el.SubKind == skMove || el.SubKind == skSize) {
      DragX = MouseX;
      DragY = MouseY;
    }
    if (el.Kind == ekVScroller || el.Kind == ekHScroller) {
      // In a scroller, TopIndex is the knob's offset and VisibleChars the last pointer position on
      // it. ElementDrag moves a vertical knob by the difference from that value.
      if (el.TopIndex < el.PointerPos && el.PointerPos < el.TopIndex + el.KnobLength)
        el.VisibleChars = el.PointerPos;
    }
    if (el.Kind == ekEdit) {
      // Characters count as 12 units wide. With TopIndex = 2 and PointerPos = 60 this gives 2 + 5
      // - 0.8 = 6.2, so the caret goes to 6. The upper limit is the caption's size, which is the
      // place behind the last character.
      long long caret = Round(el.TopIndex + el.PointerPos / 12.0 - 0.8);
      caret = std::max<long long>(caret, 0);
      caret = std::min<long long>(caret, static_cast<long long>(el.Caption.size()));
      el.SelIndex = ToSmallInt(caret);
    }
  }

  // The element pressed before loses the focus; a number field that must
  // hold at least 1 is never left empty or zero.
  if (diags.Current >= 1 && diags.Current <= diags.Count) {
    TPLXDialog& cur = diags.Items[diags.Current];
    if (IsElementId(cur, cur.FocusedElement)) {
      TPLXElement& f = cur.Elements[cur.FocusedElement];
      f.Focused = false;
      if (f.Kind == ekEdit && f.InputType == 1 &&
          (f.Caption.empty() || f.Caption == "0" || f.Caption == "00" || f.Caption == "000"))
        f.Caption = "1";
    }
  }

  const std::uint8_t kind = Element(d, e).Kind;
  // With the keyboard, only an edit field goes on to take the focus. A button just gets its down
  // handler, and Current and FocusedElement stay as they were.
  if (kcon) {
    if (kind == ekButton && onElementDown) onElementDown(d, e);
    if (kind != ekEdit) return;
  }
  diags.Current = d;
  Dialog(d).FocusedElement = e;
  Element(d, e).Focused = true;
  if (onElementDown) onElementDown(d, e);
}

void TPLXApplication::ElementDrag(int d, int e) {
  const TPLXElement& el = Element(d, e);
  if (el.SubKind == skMove) {
    int l, t, w, h;
    GetFormBounds(l, t, w, h);
    // DragX and DragY stay fixed here: the pointer position is relative to the window, so once the
    // window has followed, the pointer is back at the grab point.
    SetFormBounds(l + MouseX - DragX, t + MouseY - DragY, w, h);
  } else if (el.SubKind == skSize) {
    int l, t, w, h;
    GetFormBounds(l, t, w, h);
    w += MouseX - DragX;
    h += MouseY - DragY;
    // The top left corner stays put while sizing, so the start point must advance; otherwise the
    // same distance would be added again on the next move.
    DragX = MouseX;
    DragY = MouseY;
    SetFormBounds(l, t, std::max(w, 200), std::max(h, 150));
  }

  TPLXElement& s = Element(d, e);
  if (s.Kind == ekHScroller && s.Parent != 0) {
    const int track = s.Width - s.KnobLength;
    // The knob's right end follows the pointer. With Width = 200, KnobLength = 20 and PointerPos =
    // 65, knob is 45 of a track of 180; for 10 strings, 0.25 * 10 + 0.5 selects string 3.
    int knob = s.PointerPos - s.KnobLength;
    knob = std::max(knob, 0);
    knob = std::min(knob, track);
    s.TopIndex = ToSmallInt(knob);
    TPLXElement& p = Element(d, s.Parent);
    long long top = track > 0 ? Round(static_cast<double>(knob) / track * p.StringCount + 0.5) : 1;
    top = std::max<long long>(top, 1);
    // The upper limit is applied last, so a chooser without strings ends at 0 and gets an empty
    // caption.
    top = std::min<long long>(top, p.StringCount);
    p.TopIndex = ToSmallInt(top);
    p.Caption = StringAt(p, p.TopIndex);
  } else if (s.Kind == ekVScroller && s.Parent != 0) {
    if (s.VisibleChars != s.PointerPos) {
      // The knob moves by the pointer's travel and does not jump to it: an offset of 40, gripped
      // at 50 and dragged to 58, becomes 48.
      int knob = s.TopIndex + s.PointerPos - s.VisibleChars;
      s.VisibleChars = s.PointerPos;
      const int track = s.Height - s.KnobLength;
      knob = std::max(knob, 0);
      knob = std::min(knob, track);
      s.TopIndex = ToSmallInt(knob);
      s.VisibleRows = ToSmallInt(track);
      TPLXElement& p = Element(d, s.Parent);
      // A list that has no more rows than it shows stays at its top.
      long long top = Scaled(knob, track, p.RowCount - p.VisibleRows);
      // A list's TopIndex counts the rows scrolled off above. Knob 48 on a track of 96, with 30
      // rows of which 10 show, gives 0.5 * 20 = 10.
      p.TopIndex = ToSmallInt(std::max<long long>(top, 0));
    }
  }
  if (onElementDrag) onElementDrag(d, e);
}

void TPLXApplication::ScrollListToRow(int d, int e) {
  // Puts a list's scroller knob where the list's top row says.
  TPLXElement& p = Element(d, e);
  if (p.ChildCount < 3) return;
  const int sid = p.Children[3];
  if (!IsElementId(Dialog(d), sid)) return;
  TPLXElement& s = Element(d, sid);
  const int track = s.Height - s.KnobLength;
  // The reverse of the mapping in ElementDrag: track 96, TopIndex 10 and 20 hidden rows give knob
  // 48. Callers may pass a TopIndex that is still out of range, so the knob is clamped here on its
  // own.
  long long knob = Scaled(static_cast<double>(track) * p.TopIndex, p.RowCount - p.VisibleRows, 1);
  if (p.RowCount - p.VisibleRows <= 0) knob = 0;
  knob = std::max<long long>(knob, 0);
  knob = std::min<long long>(knob, std::max(track, 0));
  s.TopIndex = ToSmallInt(knob);
}

void TPLXApplication::ElementClick(int d, int e) {
  const TPLXElement el = Element(d, e);  // copy: handlers below may change it

  if (el.SubKind == skMove) {
    int l, t, w, h, sw, sh;
    GetFormBounds(l, t, w, h);
    GetScreenSize(sw, sh);
    // A window dropped within 12 pixels of a screen edge snaps to it. With sw = 1920, w = 800 and
    // l = 1110, the right edge is 10 short and l becomes 1120.
    if (l >= -12 && l <= 12) l = 0;
    if (t >= -12 && t <= 12) t = 0;
    if (std::abs(l + w - sw) <= 12) l = sw - w;
    if (std::abs(t + h - sh) <= 12) t = sh - h;
    SetFormBounds(l, t, w, h);
  }
  if (el.SubKind == skClose) RunCloseQuery();

  if (el.Kind == ekImage && el.Parent != 0 && Element(d, el.Parent).Kind == ekChooser) {
    // A click on the chooser's text steps forward, round to the first.
    TPLXElement& p = Element(d, el.Parent);
    int top = p.TopIndex + 1;
    if (top > p.StringCount) top = 1;
    p.TopIndex = ToSmallInt(p.StringCount > 0 ? top : 0);
    p.Caption = StringAt(p, p.TopIndex);
  }

  if (el.Kind == ekCheckBox) {
    TPLXElement& box = Element(d, e);
    box.Checked = !box.Checked;
    if (box.Parent != 0) {
      // A radio group: the clicked box is the one checked.
      const int p = box.Parent;
      const int n = Element(d, p).ChildCount;
      for (int i = 1; i <= n; ++i) {
        TPLXElement& c = Element(d, Element(d, p).Children[i]);
        // This overrides the toggle above, so clicking the box that is already checked leaves it
        // checked.
        if (c.Kind == ekCheckBox) c.Checked = Element(d, p).Children[i] == e;
      }
      for (int i = 1; i <= n; ++i) {
        const int c = Element(d, p).Children[i];
        AbleChilds(d, c, c == e);
      }
    } else {
      AbleChilds(d, e, box.Checked);
    }
  }

  if (el.Kind == ekArrow && el.Parent != 0) {
    TPLXElement& p = Element(d, el.Parent);
    // An arrow's Checked flag holds its direction: set steps forward, clear steps back. Unlike a
    // click on the text, a chooser's arrows stop at both ends.
    const int step = el.Checked ? 1 : -1;
    if (p.Kind == ekChooser) {
      long long top = p.TopIndex + step;
      top = std::min<long long>(top, p.StringCount);
      top = std::max<long long>(top, 1);
      p.TopIndex = ToSmallInt(top);
      p.Caption = StringAt(p, p.TopIndex);
      if (p.ChildCount >= 3 && IsElementId(Dialog(d), p.Children[3])) {
        const int sid = p.Children[3];
        TPLXElement& s = Element(d, sid);
        if (s.Kind == ekHScroller) {
          TPLXElement& pp = Element(d, el.Parent);
          s.TopIndex = ToSmallInt(Scaled(pp.TopIndex, pp.StringCount - 1, s.Width - s.KnobLength));
        }
      }
    } else {
      p.TopIndex = ToSmallInt(p.TopIndex + step);
      ScrollListToRow(d, el.Parent);
      TPLXElement& q = Element(d, el.Parent);
      // Taking the minimum first lets a list shorter than its view, where the difference is
      // negative, end at 0.
      long long top = std::min<long long>(q.TopIndex, q.RowCount - q.VisibleRows);
      q.TopIndex = ToSmallInt(std::max<long long>(top, 0));
    }
  }

  if (el.Kind == ekListBox) {
    TPLXElement& l = Element(d, e);
    if (kcon) {
      // Enter steps to the next row, round to the first; an empty list
      // keeps no selection.
      int sel = l.SelIndex + 1;
      if (sel > l.StringCount) sel = l.StringCount > 0 ? 1 : 0;
      l.SelIndex = ToSmallInt(sel);
      // Scrolls so that the selected row is the last one shown: row 12 with 10 visible rows gives
      // TopIndex 2. After the wrap to row 1, the next line brings TopIndex back to 0.
      if (l.SelIndex > l.VisibleRows) l.TopIndex = ToSmallInt(l.SelIndex - l.VisibleRows);
      if (l.SelIndex < l.TopIndex) l.TopIndex = ToSmallInt(std::max(l.SelIndex - 1, 0));
      ScrollListToRow(d, e);
      TPLXElement& q = Element(d, e);
      long long top = std::min<long long>(q.TopIndex, q.RowCount - q.VisibleRows);
      q.TopIndex = ToSmallInt(std::max<long long>(top, 0));
    } else {
      // Rows are 24 units high below a margin of 5. PointerPos 60 with TopIndex 2 gives 55 / 24 =
      // 2, then 2 + 2 + 1 = row 5. A click below the last row keeps the selection.
      const int row = (l.PointerPos - 5) / 24 + l.TopIndex + 1;
      if (row <= l.StringCount) l.SelIndex = ToSmallInt(row);
    }
    // The caption names the selected row, whichever way it was chosen.
    TPLXElement& q = Element(d, e);
    q.Caption = StringAt(q, q.SelIndex);
  }

  // The error dialog is closed here without help from the click handler, which still receives the
  // click afterwards.
  if (e == ErrOk && d == ErrDialog) HideDialog(ErrDialog);
  if (onElementClick) onElementClick(d, e);
}

void TPLXApplication::ElementOver(int d, int e) {
  if (onElementOver) onElementOver(d, e);
}

void TPLXApplication::ElementOut(int d, int e) {
  if (onElementOut) onElementOut(d, e);
}
