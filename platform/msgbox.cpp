/*
 * Shows message boxes through SDL, or prints title and text to stderr when there is no display or
 * SDL cannot open the box. Each box function checks for a display first and converts its
 * Windows-1252 texts to UTF-8, which SDL expects. The headless switch is shared by all of them and
 * is read at every call, so it takes effect from the next box on.
 */
#include "platform/msgbox.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>

namespace {
bool g_headless = false;

// A variable that is set but empty counts as no display.
bool HaveDisplay() {
  if (g_headless) return false;
  const char* d = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (d && *d) || (w && *w);
}

// Code points of 0x80..0x9F in Windows-1252 (0 = undefined there).
const unsigned short kHigh[32] = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0, 0x017D, 0, 0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};

void PrintBox(const std::string& title, const std::string& text) {
  std::fprintf(stderr, "[%s] %s\n", Cp1252ToUtf8(title).c_str(), Cp1252ToUtf8(text).c_str());
}
}  // namespace

std::string Cp1252ToUtf8(const std::string& s) {
  std::string out;
  out.reserve(s.size() + s.size() / 4);
  for (unsigned char c : s) {
    unsigned cp = c;
    // The five bytes undefined in Windows-1252 become '?'. From 0xA0 up, the byte value already is
    // the code point.
    if (c >= 0x80 && c < 0xA0) cp = kHigh[c - 0x80] ? kHigh[c - 0x80] : '?';
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      // Two-byte form: ü, 0xFC, becomes C3 BC.
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      // Three-byte form, reached only through kHigh: the euro sign, byte 0x80, is 0x20AC and
      // becomes E2 82 AC.
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  return out;
}

void SetNativeMessagesHeadless(bool headless) { g_headless = headless; }

void ShowNativeMessage(const std::string& title, const std::string& text, MsgBoxKind kind) {
  if (!HaveDisplay()) {
    PrintBox(title, text);
    return;
  }
  Uint32 flags = kind == MsgBoxKind::Error     ? SDL_MESSAGEBOX_ERROR
                 : kind == MsgBoxKind::Warning ? SDL_MESSAGEBOX_WARNING
                                               : SDL_MESSAGEBOX_INFORMATION;
  if (SDL_ShowSimpleMessageBox(flags, Cp1252ToUtf8(title).c_str(), Cp1252ToUtf8(text).c_str(),
                               nullptr) != 0)
    PrintBox(title, text);
}

void ShowNativeAbort(const std::string& title, const std::string& text) {
  if (!HaveDisplay()) {
    PrintBox(title, text);
    return;
  }
  // SDL gets bare pointers into these strings, so they must outlive the call that shows the box.
  std::string t = Cp1252ToUtf8(title), m = Cp1252ToUtf8(text);
  // The one button answers both Return and Escape.
  const SDL_MessageBoxButtonData buttons[] = {
      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0,
       "Abbrechen"}};
  SDL_MessageBoxData data{SDL_MESSAGEBOX_ERROR, nullptr, t.c_str(), m.c_str(), 1, buttons, nullptr};
  int hit = -1;
  if (SDL_ShowMessageBox(&data, &hit) != 0) PrintBox(title, text);
}

bool AskNativeYesNo(const std::string& title, const std::string& text, bool defaultYes) {
  if (!HaveDisplay()) {
    PrintBox(title, text);
    return defaultYes;
  }
  std::string t = Cp1252ToUtf8(title), m = Cp1252ToUtf8(text);
  const Uint32 enter = SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
  const SDL_MessageBoxButtonData buttons[] = {{defaultYes ? enter : 0u, 1, "Ja"},
                                              {defaultYes ? 0u : enter, 0, "Nein"}};
  SDL_MessageBoxData data{SDL_MESSAGEBOX_INFORMATION, nullptr, t.c_str(), m.c_str(), 2, buttons,
                          nullptr};
  int hit = -1;
  // A box closed without a button leaves hit at -1 and counts as the default answer, as does a box
  // that could not be shown.
  if (SDL_ShowMessageBox(&data, &hit) != 0 || hit < 0) return defaultYes;
  return hit == 1;
}
