// Keyboard input: focus navigation between elements and typing into the
// focused edit field.
#include <algorithm>

#include "panelux/Panelux.h"
#include "platform/keys.h"

namespace {

// The German layout's keys for the umlauts and ß, with the codes Windows
// gives them on that layout.
enum : int {
  VK_GERMAN_UE = VK_OEM_1,  // Ü
  VK_GERMAN_OE = VK_OEM_3,  // Ö
  VK_GERMAN_AE = VK_OEM_7,  // Ä
  VK_GERMAN_SZ = VK_OEM_4,  // ß
};

// The character a key types into an edit field of the given input type, or
// -1 when it types nothing: only what the field can show, never a
// function, system or keypad operator key.
int EditChar(int key, bool shift, int inputType) {
  const bool digit = key >= '0' && key <= '9';
  const bool padDigit = key >= VK_NUMPAD0 && key <= (VK_NUMPAD0 + 9);
  if (inputType == 1 || inputType == 2) {
    if (digit) return key;
    if (padDigit) return '0' + (key - VK_NUMPAD0);
    return -1;
  }
  if (inputType != 0) return -1;
  if (key == VK_SPACE) return ' ';
  if (digit) return shift ? key - 16 : key;  // Shift gives blank, ! " # $ % & ' ( )
  if (padDigit) return '0' + (key - VK_NUMPAD0);
  if (key >= 'A' && key <= 'Z') return shift ? key : key + 32;
  switch (key) {
    case VK_OEM_COMMA: return ',';
    case VK_OEM_MINUS: return shift ? '_' : 140;  // 140: the font's hyphen
    case VK_GERMAN_AE: return shift ? 196 : 228;
    case VK_GERMAN_OE: return shift ? 214 : 246;
    case VK_GERMAN_UE: return shift ? 220 : 252;
    case VK_GERMAN_SZ: return shift ? -1 : 223;
    default: return -1;
  }
}

bool IsNavigationKey(int key) {
  return key == VK_TAB || key == VK_RETURN || key == VK_SPACE || (key >= VK_LEFT && key <= VK_DOWN);
}

}  // namespace

void TPLXApplication::KeyHook(int message, int key, bool shift) {
  if (message == WM_KEYDOWN_MSG) {
    const int k = static_cast<std::uint16_t>(key);
    KeyNavigate(k);
    KeyType(k, shift);
  } else if (message == WM_KEYUP_MSG && kcon) {
    kcblock = false;
  }
}

bool TPLXApplication::ElementBefore(const TPLXDialog& dlg, int a, int b) const {
  const TPLXElement& ea = dlg.Elements[a];
  const TPLXElement& eb = dlg.Elements[b];
  if (ea.Y != eb.Y) return ea.Y < eb.Y;
  if (ea.X != eb.X) return ea.X < eb.X;
  return a < b;
}

int TPLXApplication::FindNextElement(bool backward, bool first) {
  if (kcDIndex < 1 || kcDIndex > diags.Count) return 0;
  const TPLXDialog& dlg = diags.Items[kcDIndex];
  const bool from = !first && kcEIndex >= 1 && kcEIndex <= dlg.ElementCount;
  int best = 0;
  for (int j = 1; j <= dlg.ElementCount; ++j) {
    if (from) {
      if (backward ? !ElementBefore(dlg, j, kcEIndex) : !ElementBefore(dlg, kcEIndex, j)) continue;
    }
    if (best == 0 || (backward ? ElementBefore(dlg, best, j) : ElementBefore(dlg, j, best))) best = j;
  }
  return best;
}

bool TPLXApplication::ElementFocusable() {
  if (kcDIndex < 1 || kcDIndex > diags.Count) return false;
  const TPLXDialog& dlg = diags.Items[kcDIndex];
  if (kcEIndex < 1 || kcEIndex > dlg.ElementCount) return false;
  const TPLXElement& el = dlg.Elements[kcEIndex];
  const bool kind = el.Kind == ekButton || el.Kind == ekCheckBox || el.Kind == ekListBox ||
                    el.Kind == ekImage || el.Kind == ekEdit || el.Kind >= 14;
  return kind && el.Visible && el.Enabled && el.SubKind != skMove && el.SubKind != skSize;
}

bool TPLXApplication::DialogNavigable(int d) {
  if (d < 1 || d > diags.Count) return false;
  const TPLXDialog& dlg = diags.Items[d];
  return dlg.Exists && dlg.Visible && (d == active || !dlg.Exclusive);
}

void TPLXApplication::KeyNavigate(int key) {
  if ((key == VK_LEFT || key == VK_RIGHT) && diags.Current >= 1 && diags.Current <= diags.Count) {
    const TPLXDialog& cur = diags.Items[diags.Current];
    if (cur.FocusedElement >= 1 && cur.FocusedElement <= cur.ElementCount &&
        cur.Elements[cur.FocusedElement].Focused)
      return;  // the caret of the focused edit field moves instead
  }
  if (!IsNavigationKey(key)) return;
  const bool back = key == VK_LEFT || key == VK_UP;
  if (!kcon) {
    kcon = true;
    kcDIndex = active;
    kcEIndex = FindNextElement(back, true);
    if (!ElementFocusable() || !DialogNavigable(kcDIndex)) kbcActivateNext(back ? kbcUp : kbcTab);
    return;
  }
  if (key == VK_TAB || key == VK_RIGHT || key == VK_DOWN) {
    kbcActivateNext(kbcTab);
  } else if (back) {
    kbcActivateNext(kbcUp);
  } else if (key == VK_RETURN) {
    // Never a click on an element the user cannot see or reach.
    if (!kcblock && ElementFocusable() && DialogNavigable(kcDIndex)) ElementClick(kcDIndex, kcEIndex);
    kcblock = true;
  }
}

void TPLXApplication::kbcActivateNext(TkbcNext dir) {
  kcl = dir;
  // The shell's down handler may skip on from inside the press below; a
  // chain of such skips ends once it comes round to where it began.
  const bool outermost = kbcChainDepth == 0;
  if (outermost) {
    kbcChainStartD = 0;
    kbcChainStartE = 0;
    kbcChainSteps = 0;
  }

  if (dir == kbcTab || dir == kbcUp) {
    const bool back = dir == kbcUp;
    const int startD = kcDIndex, startE = kcEIndex;
    int passed = 0;
    bool found = false;
    for (;;) {
      int next = FindNextElement(back, false);
      if (next == 0) {
        int dd = kcDIndex;
        int tries = 0;
        do {
          dd = back ? (dd <= 1 ? diags.Count : dd - 1) : (dd >= diags.Count ? 1 : dd + 1);
          ++tries;
        } while (!DialogNavigable(dd) && tries <= diags.Count);
        if (!DialogNavigable(dd)) break;  // nothing to navigate at all
        kcDIndex = dd;
        if (++passed > diags.Count) break;
        next = FindNextElement(back, true);
      }
      kcEIndex = next;
      if (next != 0 && ElementFocusable() && DialogNavigable(kcDIndex)) {
        found = true;
        break;
      }
    }
    if (!found) {
      // No focusable element anywhere: the focus stays where it was and
      // nothing is pressed.
      kcDIndex = startD;
      kcEIndex = startE;
      return;
    }
  }

  if (kcDIndex < 1 || kcDIndex > diags.Count) return;
  if (kcEIndex < 1 || kcEIndex > diags.Items[kcDIndex].ElementCount) return;
  if (kbcChainStartD == kcDIndex && kbcChainStartE == kcEIndex) return;  // came round
  if (kbcChainStartD == 0) {
    kbcChainStartD = kcDIndex;
    kbcChainStartE = kcEIndex;
  }
  if (++kbcChainSteps > kbcChainLimit()) return;
  const int d = kcDIndex, e = kcEIndex;
  ++kbcChainDepth;
  try {
    ElementPress(d, e);
    ElementOver(d, e);
  } catch (...) {
    --kbcChainDepth;
    throw;
  }
  --kbcChainDepth;
}

int TPLXApplication::kbcChainLimit() const {
  int n = 1;
  for (int i = 1; i <= diags.Count; ++i) n += diags.Items[i].ElementCount;
  return n;
}

void TPLXApplication::KeyType(int key, bool shift) {
  const int d = diags.Current;
  if (d < 1 || d > diags.Count) return;
  const TPLXDialog& dlg = diags.Items[d];
  const int e = dlg.FocusedElement;
  if (e < 1 || e > dlg.ElementCount) return;
  // Only a field the user can see and has chosen takes the keys; typing
  // during play must not edit a hidden page (an exclusive dialog that is
  // not active is not drawn either).
  const TPLXElement& el = dlg.Elements[e];
  if (el.Kind != ekEdit || !el.Focused || !el.Visible || !el.Enabled || !DialogNavigable(d)) return;
  EditKey(d, e, shift, key);
}

void TPLXApplication::EditKey(int dialogid, int elementid, bool shift, int key) {
  TPLXElement& el = Element(dialogid, elementid);
  if (el.Kind != ekEdit) return;
  int caret = std::clamp<int>(el.SelIndex, 0, static_cast<int>(el.Caption.size()));
  int first = el.TopIndex;
  const int shown = el.VisibleChars;
  const int max = el.VisibleRows;
  const int len = static_cast<int>(el.Caption.size());

  switch (key) {
    case VK_BACK:
      if (caret > 0) {
        el.Caption.erase(static_cast<std::size_t>(caret - 1), 1);
        --caret;
        if (first > 0) --first;
      }
      break;
    case VK_END:
      caret = len;
      first = shown < len ? len - shown : 0;
      break;
    case VK_HOME:
      caret = 0;
      first = 0;
      break;
    case VK_LEFT:
      if (caret > 0) --caret;
      break;
    case VK_RIGHT:
      if (caret < len) ++caret;
      break;
    case VK_DELETE:
      if (caret < len) el.Caption.erase(static_cast<std::size_t>(caret), 1);
      break;
    default: {
      const int ch = EditChar(key, shift, el.InputType);
      if (ch >= 0 && len < max) {
        el.Caption.insert(static_cast<std::size_t>(caret), 1, static_cast<char>(ch));
        ++caret;
      }
      break;
    }
  }
  if (caret < first) --first;
  else if (caret - first > shown) ++first;
  el.SelIndex = ToSmallInt(caret);
  el.TopIndex = ToSmallInt(first);
}
