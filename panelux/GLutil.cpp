#include "panelux/GLutil.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/halt.h"
#include "platform/picture.h"
#include "platform/rtl.h"

// ---------------------------------------------------------------- TTexture

namespace {

std::string UpperExtension(const std::string& fileName) {
  const std::size_t slash = fileName.find_last_of("/\\");
  const std::size_t dot = fileName.find_last_of('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
  std::string ext = fileName.substr(dot);
  for (char& c : ext) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return ext;
}

// Bitmap rows run top row first in blue, green, red; a texture wants the
// bottom row first in red, green, blue.
void CopyRows(const TBitmap24& bmp, TTexture& tex) {
  tex.Width = bmp.Width;
  tex.Height = bmp.Height;
  tex.Pixels.resize(static_cast<std::size_t>(bmp.Width) * bmp.Height * 3);
  for (int i = 0; i < bmp.Height; ++i) {
    const std::uint8_t* src = bmp.ScanLine(bmp.Height - 1 - i);
    std::uint8_t* dst = tex.Pixels.data() + static_cast<std::size_t>(i) * bmp.Width * 3;
    for (int j = 0; j < bmp.Width; ++j, src += 3, dst += 3) {
      dst[0] = src[2];
      dst[1] = src[1];
      dst[2] = src[0];
    }
  }
}

}  // namespace

TTexture::TTexture(int kind, const std::string& fileName) {
  if (!FileExists(fileName)) HaltWithError(fileName + " not found");
  const std::string ext = UpperExtension(fileName);
  Kind = kind;
  if (ext == ".BMP") {
    // A header that announces more than the file holds is a read error like
    // a short TGA; anything else unreadable raises.
    TBitmap24 bmp;
    try {
      bmp = LoadBmpFile(fileName);
    } catch (const EPictureTruncated&) {
      HaltWithError(fileName + " - read error");
    }
    CopyRows(bmp, *this);
  } else if (ext == ".JPG") {
    CopyRows(LoadJpegFile(fileName), *this);
  } else if (ext == ".TGA") {
    LoadTga(fileName);
  }
}

TTexture::~TTexture() = default;

void TTexture::LoadTga(const std::string& fileName) {
  std::vector<std::uint8_t> file;
  if (!ReadWholeFile(fileName, file)) file.clear();
  const std::string unrecognized = fileName + " - unrecognized format";
  // Colour-map type 0 and image type 2: uncompressed true colour only.
  if (file.size() < 4 || file[1] != 0 || file[2] != 2) HaltWithError(unrecognized);
  if (file.size() < 18) HaltWithError(unrecognized);
  const int width = file[12] | (file[13] << 8);
  const int height = file[14] | (file[15] << 8);
  const int depth = file[16];
  if (depth != 24 && depth != 32) HaltWithError(unrecognized);
  const std::size_t bpp = depth / 8;
  // The pixels follow the header and the image ID field. The size the header
  // announces is checked against the file before anything is allocated.
  const std::uint64_t start = 18 + static_cast<std::uint64_t>(file[0]);
  const std::uint64_t need = static_cast<std::uint64_t>(width) * height * bpp;
  if (start + need > file.size()) HaltWithError(fileName + " - read error");
  Width = width;
  Height = height;
  Pixels.resize(static_cast<std::size_t>(width) * height * 3);
  // File order is bottom row first, the texture's order too; the origin bit
  // of the descriptor is not looked at.
  const std::uint8_t* src = file.data() + start;
  std::uint8_t* dst = Pixels.data();
  for (std::size_t n = static_cast<std::size_t>(width) * height; n > 0; --n, src += bpp, dst += 3) {
    dst[0] = src[2];
    dst[1] = src[1];
    dst[2] = src[0];
  }
}

// ---------------------------------------------------------------- tFullScreen

std::vector<TScreenMode> FilterDisplayModes(const std::vector<TScreenMode>& all) {
  std::vector<TScreenMode> kept;
  bool haveLast = false;
  TScreenMode last;
  for (const TScreenMode& m : all) {
    const bool usable = m.BitsPerPixel > 8 && (m.BitsPerPixel == 16 || m.BitsPerPixel == 32) &&
                        m.Width <= 3000 && m.Width >= 200 && m.Width >= m.Height &&
                        Round(m.Width / 4.0) == Round(m.Height / 3.0);
    if (!usable) continue;
    // One resolution is listed once per refresh rate, those entries adjacent.
    if (haveLast && m == last) continue;
    kept.push_back(m);
    last = m;
    haveLast = true;
  }
  return kept;
}

tFullScreen::tFullScreen(TDisplayBackend* backend)
    : backend_(backend ? *backend : SdlDisplayBackend()) {
  Active = false;
  std::vector<TScreenMode> all;
  for (const TDisplayModeInfo& m : backend_.EnumerateModes())
    all.push_back(MakeMode(m.Width, m.Height, m.BitsPerPixel));
  Modes.assign(1, TScreenMode{});
  for (const TScreenMode& m : FilterDisplayModes(all)) Modes.push_back(m);
  ModeCount = static_cast<int>(Modes.size()) - 1;
}

tFullScreen::~tFullScreen() {
  if (Active || modeSet_) Restore();
}

TScreenMode tFullScreen::MakeMode(int width, int height, int bits) {
  return TScreenMode{width, height, bits};
}

const TScreenMode& tFullScreen::Mode(int k) const {
  CheckRange(k, 1, ModeCount);
  return Modes[static_cast<std::size_t>(k)];
}

bool tFullScreen::FindMode(const TScreenMode& mode) const {
  for (int k = 1; k <= ModeCount; ++k)
    if (Modes[static_cast<std::size_t>(k)] == mode) return true;
  return false;
}

bool tFullScreen::SetMode(const TScreenMode& mode, SDL_Window* wnd, bool hideCursor) {
  if (!FindMode(mode)) {
    backend_.Beep();
    return false;
  }
  Wnd = wnd;
  if (!Active && !modeSet_) SavedRect = backend_.GetWindowRect(wnd);
  DevMode = mode;
  if (backend_.ChangeMode(wnd, TDisplayModeInfo{mode.Width, mode.Height, mode.BitsPerPixel})) {
    if (hideCursor) backend_.ShowCursor(false);
    Active = true;
    modeSet_ = true;
    return true;
  }
  // An earlier mode may still be in force; modeSet_ keeps that known so the
  // desktop mode is restored all the same.
  Active = false;
  return false;
}

void tFullScreen::Restore() {
  if (!Active && !modeSet_ && !backend_.ModeInForce()) return;
  backend_.ResetMode();
  backend_.PlaceWindowTopmost(Wnd, SavedRect);
  backend_.ShowCursor(true);
  Active = false;
  modeSet_ = false;
}
