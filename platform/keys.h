// Keys as the game's key handlers see them: Windows virtual-key codes and
// a Delphi-style shift set. One table maps SDL's keys onto these codes, so
// every key handler of the game compares against the same numbers.
#pragma once

#include <cstdint>

// Virtual-key codes (the letters are 'A'..'Z', the digits '0'..'9').
enum : int {
  VK_NONE = 0,
  VK_LBUTTON = 0x01,
  VK_RBUTTON = 0x02,
  VK_MBUTTON = 0x04,
  VK_BACK = 0x08,
  VK_TAB = 0x09,
  VK_CLEAR = 0x0C,
  VK_RETURN = 0x0D,
  VK_SHIFT = 0x10,
  VK_CONTROL = 0x11,
  VK_MENU = 0x12,  // Alt
  VK_PAUSE = 0x13,
  VK_CAPITAL = 0x14,
  VK_ESCAPE = 0x1B,
  VK_SPACE = 0x20,
  VK_PRIOR = 0x21,
  VK_NEXT = 0x22,
  VK_END = 0x23,
  VK_HOME = 0x24,
  VK_LEFT = 0x25,
  VK_UP = 0x26,
  VK_RIGHT = 0x27,
  VK_DOWN = 0x28,
  VK_SNAPSHOT = 0x2C,
  VK_INSERT = 0x2D,
  VK_DELETE = 0x2E,
  VK_LWIN = 0x5B,
  VK_RWIN = 0x5C,
  VK_APPS = 0x5D,
  VK_NUMPAD0 = 0x60,  // .. VK_NUMPAD9 = 0x69
  VK_MULTIPLY = 0x6A,
  VK_ADD = 0x6B,
  VK_SUBTRACT = 0x6D,
  VK_DECIMAL = 0x6E,
  VK_DIVIDE = 0x6F,
  VK_F1 = 0x70,  // .. VK_F12 = 0x7B
  VK_NUMLOCK = 0x90,
  VK_SCROLL = 0x91,
  VK_OEM_1 = 0xBA,  // ';' on a US keyboard
  VK_OEM_PLUS = 0xBB,
  VK_OEM_COMMA = 0xBC,
  VK_OEM_MINUS = 0xBD,
  VK_OEM_PERIOD = 0xBE,
  VK_OEM_2 = 0xBF,  // '/' on a US keyboard
  VK_OEM_3 = 0xC0,  // '`' on a US keyboard
  VK_OEM_4 = 0xDB,  // '[' on a US keyboard
  VK_OEM_5 = 0xDC,  // '\' on a US keyboard
  VK_OEM_6 = 0xDD,  // ']' on a US keyboard
  VK_OEM_7 = 0xDE,  // ''' on a US keyboard
  VK_OEM_102 = 0xE2,  // the extra key beside the left Shift
};

// Shift set of a mouse or key event (bits, as Delphi's TShiftState).
using TShiftState = unsigned;
enum : unsigned {
  ssShift = 1u << 0,
  ssAlt = 1u << 1,
  ssCtrl = 1u << 2,
  ssLeft = 1u << 3,
  ssRight = 1u << 4,
  ssMiddle = 1u << 5,
  ssDouble = 1u << 6,
};

enum TMouseButton { mbLeft = 0, mbRight = 1, mbMiddle = 2 };

// The virtual-key code of an SDL key (keycode for the layout's letters and
// digits, scancode for everything else, so that the punctuation keys get
// the codes their position has under Windows). 0 for keys without a code.
int VirtualKeyFromSdl(std::int32_t sdlKeycode, int sdlScancode);

// Shift bits from SDL's modifier state and mouse-button mask.
TShiftState ShiftFromSdl(unsigned sdlMod, std::uint32_t sdlButtons);
