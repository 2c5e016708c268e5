/*
 * Translates SDL key events and modifier masks into Windows virtual-key codes and shift bits. A
 * key is tried first by the character its layout gives it and then by its position, and the first
 * match wins, so the order of the tests decides the result. Both lookup tables are constant and
 * searched linearly, and the functions keep no state.
 */
#include "platform/keys.h"

#include <SDL.h>

namespace {
// Several scancodes may share one code: both Shift keys give VK_SHIFT, and keypad Enter gives
// VK_RETURN like the main one.
struct ScanEntry {
  int scancode;
  int vk;
};

// Keys found by their position on the keyboard.
const ScanEntry kScanTable[] = {
    {SDL_SCANCODE_BACKSPACE, VK_BACK},    {SDL_SCANCODE_TAB, VK_TAB},
    {SDL_SCANCODE_CLEAR, VK_CLEAR},       {SDL_SCANCODE_RETURN, VK_RETURN},
    {SDL_SCANCODE_KP_ENTER, VK_RETURN},   {SDL_SCANCODE_LSHIFT, VK_SHIFT},
    {SDL_SCANCODE_RSHIFT, VK_SHIFT},      {SDL_SCANCODE_LCTRL, VK_CONTROL},
    {SDL_SCANCODE_RCTRL, VK_CONTROL},     {SDL_SCANCODE_LALT, VK_MENU},
    {SDL_SCANCODE_RALT, VK_MENU},         {SDL_SCANCODE_PAUSE, VK_PAUSE},
    {SDL_SCANCODE_CAPSLOCK, VK_CAPITAL},  {SDL_SCANCODE_ESCAPE, VK_ESCAPE},
    {SDL_SCANCODE_SPACE, VK_SPACE},       {SDL_SCANCODE_PAGEUP, VK_PRIOR},
    {SDL_SCANCODE_PAGEDOWN, VK_NEXT},     {SDL_SCANCODE_END, VK_END},
    {SDL_SCANCODE_HOME, VK_HOME},         {SDL_SCANCODE_LEFT, VK_LEFT},
    {SDL_SCANCODE_UP, VK_UP},             {SDL_SCANCODE_RIGHT, VK_RIGHT},
    {SDL_SCANCODE_DOWN, VK_DOWN},         {SDL_SCANCODE_PRINTSCREEN, VK_SNAPSHOT},
    {SDL_SCANCODE_INSERT, VK_INSERT},     {SDL_SCANCODE_DELETE, VK_DELETE},
    {SDL_SCANCODE_LGUI, VK_LWIN},         {SDL_SCANCODE_RGUI, VK_RWIN},
    {SDL_SCANCODE_APPLICATION, VK_APPS},  {SDL_SCANCODE_KP_0, VK_NUMPAD0},
    {SDL_SCANCODE_KP_1, VK_NUMPAD0 + 1},  {SDL_SCANCODE_KP_2, VK_NUMPAD0 + 2},
    {SDL_SCANCODE_KP_3, VK_NUMPAD0 + 3},  {SDL_SCANCODE_KP_4, VK_NUMPAD0 + 4},
    {SDL_SCANCODE_KP_5, VK_NUMPAD0 + 5},  {SDL_SCANCODE_KP_6, VK_NUMPAD0 + 6},
    {SDL_SCANCODE_KP_7, VK_NUMPAD0 + 7},  {SDL_SCANCODE_KP_8, VK_NUMPAD0 + 8},
    {SDL_SCANCODE_KP_9, VK_NUMPAD0 + 9},  {SDL_SCANCODE_KP_MULTIPLY, VK_MULTIPLY},
    {SDL_SCANCODE_KP_PLUS, VK_ADD},       {SDL_SCANCODE_KP_MINUS, VK_SUBTRACT},
    {SDL_SCANCODE_KP_PERIOD, VK_DECIMAL}, {SDL_SCANCODE_KP_DIVIDE, VK_DIVIDE},
    {SDL_SCANCODE_NUMLOCKCLEAR, VK_NUMLOCK}, {SDL_SCANCODE_SCROLLLOCK, VK_SCROLL},
    {SDL_SCANCODE_SEMICOLON, VK_OEM_1},   {SDL_SCANCODE_EQUALS, VK_OEM_PLUS},
    {SDL_SCANCODE_COMMA, VK_OEM_COMMA},   {SDL_SCANCODE_MINUS, VK_OEM_MINUS},
    {SDL_SCANCODE_PERIOD, VK_OEM_PERIOD}, {SDL_SCANCODE_SLASH, VK_OEM_2},
    {SDL_SCANCODE_GRAVE, VK_OEM_3},       {SDL_SCANCODE_LEFTBRACKET, VK_OEM_4},
    {SDL_SCANCODE_BACKSLASH, VK_OEM_5},   {SDL_SCANCODE_NONUSHASH, VK_OEM_5},
    {SDL_SCANCODE_RIGHTBRACKET, VK_OEM_6}, {SDL_SCANCODE_APOSTROPHE, VK_OEM_7},
    {SDL_SCANCODE_NONUSBACKSLASH, VK_OEM_102},
};
// Keys found by the character the layout puts on them, with the codes a
// German Windows keyboard gives those characters: the typing code reads
// them so, wherever the key sits.
struct CharEntry {
  // An SDL keycode, which for a printable key is the Unicode code point of its unshifted
  // character.
  std::int32_t key;
  int vk;
};
const CharEntry kCharTable[] = {
    {0xFC /* ü */, VK_OEM_1},  {0xF6 /* ö */, VK_OEM_3},     {0xE4 /* ä */, VK_OEM_7},
    {0xDF /* ß */, VK_OEM_4},  {0xB4 /* ´ */, VK_OEM_6},     {'^', VK_OEM_5},
    {'+', VK_OEM_PLUS},        {'#', VK_OEM_2},              {'-', VK_OEM_MINUS},
    {',', VK_OEM_COMMA},       {'.', VK_OEM_PERIOD},         {'<', VK_OEM_102},
};
}  // namespace

// The character table has to come before the position table. The German ü key sits at
// SDL_SCANCODE_LEFTBRACKET: its keycode 0xFC gives VK_OEM_1 here, while its position would give
// VK_OEM_4. A US semicolon is not in the character table and reaches VK_OEM_1 by position.
int VirtualKeyFromSdl(std::int32_t key, int scancode) {
  // Letters and digits follow the layout (a German keyboard's Z is 'Z').
  if (key >= SDLK_a && key <= SDLK_z) return 'A' + (key - SDLK_a);
  if (key >= SDLK_0 && key <= SDLK_9) return '0' + (key - SDLK_0);
  // Keypad keys do not match here, because SDL gives them keycodes of their own: keypad plus is
  // not '+', so it falls through to VK_ADD.
  for (const CharEntry& e : kCharTable)
    if (e.key == key) return e.vk;
  // SDL numbers F1 to F12 consecutively, as the VK codes do; F13 and above end as VK_NONE.
  if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12)
    return VK_F1 + (scancode - SDL_SCANCODE_F1);
  for (const ScanEntry& e : kScanTable)
    if (e.scancode == scancode) return e.vk;
  // Top-row letter and digit positions on a layout that gives them other
  // characters still carry their Windows code.
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
    return 'A' + (scancode - SDL_SCANCODE_A);
  // On a French layout the first top-row key types '&', which no earlier test matches, so its
  // position gives '1'.
  if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
    return '1' + (scancode - SDL_SCANCODE_1);
  // SDL places the 0 key after 9, so the formula above would turn it into ':' instead of '0'.
  if (scancode == SDL_SCANCODE_0) return '0';
  return VK_NONE;
}

// Left and right modifier keys set the same bit. ssDouble is not set here, as neither argument
// carries a click count.
TShiftState ShiftFromSdl(unsigned mod, std::uint32_t buttons) {
  TShiftState s = 0;
  if (mod & KMOD_SHIFT) s |= ssShift;
  if (mod & KMOD_ALT) s |= ssAlt;
  if (mod & KMOD_CTRL) s |= ssCtrl;
  if (buttons & SDL_BUTTON_LMASK) s |= ssLeft;
  if (buttons & SDL_BUTTON_RMASK) s |= ssRight;
  if (buttons & SDL_BUTTON_MMASK) s |= ssMiddle;
  return s;
}
