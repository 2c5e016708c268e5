/*
 * Parses a RIFF WAVE byte source into a TWaveInfo and then hands out its sample bytes.
 * WaveOpenFile wraps a file in a stream and passes it to WaveOpenStream, which walks the chunks
 * and records the format, the data range and a status. WaveRead has no cursor of its own: it works
 * from the stream's position, so it relies on a successful open having left the stream at the
 * first sample byte. A refusal through WaveFail frees the stream, as WaveClose does.
 */
#include "lum/Wave.h"

#include <algorithm>
#include <cstring>

// --- streams ---------------------------------------------------------------

std::unique_ptr<TWaveFileStream> TWaveFileStream::Open(const std::string& fileName) {
  std::FILE* f = std::fopen(fileName.c_str(), "rbe");
  if (!f) return nullptr;
  if (fseeko(f, 0, SEEK_END) != 0) {
    std::fclose(f);
    return nullptr;
  }
  // The size is measured once here; Size() does not notice a file that grows or shrinks later.
  const off_t size = ftello(f);
  if (size < 0 || fseeko(f, 0, SEEK_SET) != 0) {
    std::fclose(f);
    return nullptr;
  }
  return std::unique_ptr<TWaveFileStream>(new TWaveFileStream(f, size));
}

TWaveFileStream::~TWaveFileStream() { std::fclose(f_); }

bool TWaveFileStream::Seek(std::int64_t pos) {
  if (pos < 0 || fseeko(f_, static_cast<off_t>(pos), SEEK_SET) != 0) return false;
  // Changed only after a successful seek, so pos_ keeps matching the position of f_.
  pos_ = pos;
  return true;
}

std::int64_t TWaveFileStream::Read(void* buffer, std::int64_t count) {
  if (count <= 0) return 0;
  const std::size_t n = std::fread(buffer, 1, static_cast<std::size_t>(count), f_);
  pos_ += static_cast<std::int64_t>(n);
  return static_cast<std::int64_t>(n);
}

// A position past the end is accepted; Read then finds nothing available and returns 0.
bool TWaveMemoryStream::Seek(std::int64_t pos) {
  if (pos < 0) return false;
  pos_ = pos;
  return true;
}

std::int64_t TWaveMemoryStream::Read(void* buffer, std::int64_t count) {
  // The floor of 0 keeps the clamp below valid when pos_ lies past the end, since std::clamp needs
  // low <= high.
  const std::int64_t avail = std::max<std::int64_t>(0, Size() - pos_);
  const std::int64_t n = std::clamp<std::int64_t>(count, 0, avail);
  if (n > 0) std::memcpy(buffer, bytes_.data() + pos_, static_cast<std::size_t>(n));
  pos_ += n;
  return n;
}

// --- reader ----------------------------------------------------------------

namespace {

// A file with more chunks than this before its data is not a sound file.
constexpr int kMaxChunks = 1024;

std::uint32_t Le32(const std::uint8_t* p) {
  return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
         std::uint32_t(p[3]) << 24;
}
std::uint16_t Le16(const std::uint8_t* p) { return std::uint16_t(p[0] | p[1] << 8); }

bool IsId(const std::uint8_t* p, const char* id) { return std::memcmp(p, id, 4) == 0; }

// Frees the stream, so a caller holding a reference to it must return at once. Fields parsed so
// far stay in Info.
bool WaveFail(TWaveInfo& Info, TWaveStatus status) {
  Info.Status = status;
  Info.Stream.reset();
  return false;
}

bool ReadExact(TWaveStream& s, void* buf, std::int64_t n) { return s.Read(buf, n) == n; }

// Fields beyond n bytes read as zero, so a 16-byte format chunk gives cbSize 0.
TWaveFormatEx FormatFromBytes(const std::uint8_t* b, std::size_t n) {
  std::uint8_t full[WaveFormatExBytes] = {};
  std::memcpy(full, b, std::min<std::size_t>(n, WaveFormatExBytes));
  TWaveFormatEx f;
  f.wFormatTag = Le16(full + 0);
  f.nChannels = Le16(full + 2);
  f.nSamplesPerSec = Le32(full + 4);
  f.nAvgBytesPerSec = Le32(full + 8);
  f.nBlockAlign = Le16(full + 12);
  f.wBitsPerSample = Le16(full + 14);
  f.cbSize = Le16(full + 16);
  return f;
}

}  // namespace

bool WaveFormatPlayable(const TWaveFormatEx& f) {
  if (f.wFormatTag != WaveFormatPcm) return false;
  if (f.nChannels != 1 && f.nChannels != 2) return false;
  if (f.wBitsPerSample != 8 && f.wBitsPerSample != 16) return false;
  if (f.nSamplesPerSec < 1000 || f.nSamplesPerSec > 384000) return false;
  // For 16-bit stereo align is 2 * 2 = 4, so 44100 Hz must state 176400 bytes per second.
  const std::uint32_t align = f.nChannels * (f.wBitsPerSample / 8u);
  return f.nBlockAlign == align && f.nAvgBytesPerSec == f.nSamplesPerSec * align;
}

bool WaveOpenStream(std::unique_ptr<TWaveStream> Stream, TWaveInfo& Info) {
  Info = TWaveInfo{};
  Info.Stream = std::move(Stream);
  if (!Info.Stream || Info.Stream->Size() <= 0) return WaveFail(Info, wsNoStream);
  TWaveStream& s = *Info.Stream;
  const std::int64_t size = s.Size();

  std::uint8_t head[8];
  if (!s.Seek(0) || !ReadExact(s, head, 8)) return WaveFail(Info, wsOpenFailed);
  if (!IsId(head, "RIFF")) return WaveFail(Info, wsNotRiff);
  // The stated size leaves out the 8 header bytes: a 1044-byte file must say 1036.
  if (static_cast<std::int64_t>(Le32(head + 4)) != size - 8) return WaveFail(Info, wsBadFormat);
  std::uint8_t form[4];
  if (!ReadExact(s, form, 4)) return WaveFail(Info, wsOpenFailed);
  if (!IsId(form, "WAVE")) return WaveFail(Info, wsNotWave);

  // Walk the chunks. Every position is 64-bit and checked against the file,
  // so no stated size can wrap or lead past the end.
  bool haveData = false;
  std::int64_t pos = 12;
  for (int chunk = 0; chunk < kMaxChunks && pos + 8 <= size; ++chunk) {
    std::uint8_t ch[8];
    if (!s.Seek(pos) || !ReadExact(s, ch, 8)) break;
    const std::int64_t body = pos + 8;
    const std::int64_t len = Le32(ch + 4);
    if (IsId(ch, "data")) {
      if (body + len > size) return WaveFail(Info, wsBadFormat);
      Info.DataStart = body;
      Info.DataSize = len;
      haveData = true;
      // The walk ends at the data chunk, so a format chunk placed after it is not seen.
      break;
    }
    if (body + len > size) break;  // a chunk that runs past the end ends the walk
    // The first format chunk with a nonzero tag wins; later ones are skipped.
    if (IsId(ch, "fmt ") && Info.Format.wFormatTag == 0) {
      std::uint8_t fmt[WaveFormatExBytes];
      const std::int64_t n = std::min<std::int64_t>(len, WaveFormatExBytes);
      if (!ReadExact(s, fmt, n)) return WaveFail(Info, wsOpenFailed);
      Info.Format = FormatFromBytes(fmt, static_cast<std::size_t>(n));
    } else if (IsId(ch, "fact") && Info.SampleCount == 0 &&
               Info.Format.wFormatTag == WaveFormatAdpcm && len >= 4) {
      std::uint8_t v[4];
      if (!ReadExact(s, v, 4)) return WaveFail(Info, wsOpenFailed);
      Info.SampleCount = Le32(v);
    }
    pos = body + len;
    // A 5-byte body at 44 ends at 49, so the next header is at 50.
    if ((len & 1) && pos < size) ++pos;  // the pad byte after an odd chunk
  }

  switch (Info.Format.wFormatTag) {
    // Status stays wsOk and the stream stays open here, so callers must test the result, not
    // Status.
    case 0:  // no format chunk: nothing to play, but not a bad file either
      return false;
    case WaveFormatPcm:
      if (!WaveFormatPlayable(Info.Format) || !haveData) return WaveFail(Info, wsBadFormat);
      // A trailing partial frame is not counted: 10 bytes at block align 4 give 2.
      Info.SampleCount = Info.DataSize / Info.Format.nBlockAlign;
      if (!s.Seek(Info.DataStart)) return WaveFail(Info, wsOpenFailed);
      Info.Status = wsOk;
      return true;
    case WaveFormatAdpcm:
      return WaveFail(Info, wsAdpcm);
    default:
      return WaveFail(Info, wsBadFormat);
  }
}

bool WaveOpenFile(const std::string& FileName, TWaveInfo& Info) {
  std::unique_ptr<TWaveStream> stream = TWaveFileStream::Open(FileName);
  if (!stream) {
    // Also frees a stream left in Info by an earlier file.
    Info = TWaveInfo{};
    Info.Status = wsOpenFailed;
    return false;
  }
  return WaveOpenStream(std::move(stream), Info);
}

int WaveRead(TWaveInfo& Info, int Count, void* Buffer) {
  if (!Info.Stream) {
    Info.Status = wsNoStream;
    return -1;
  }
  // With data at 44, 100 bytes long, position 120 leaves 24; chunks after the data are never
  // returned.
  const std::int64_t left = Info.DataStart + Info.DataSize - Info.Stream->Position();
  const std::int64_t n = std::clamp<std::int64_t>(Count, 0, std::max<std::int64_t>(left, 0));
  if (n == 0 || !Buffer) return 0;
  return static_cast<int>(Info.Stream->Read(Buffer, n));
}

bool WaveClose(TWaveInfo& Info) {
  const bool wasOpen = Info.Stream != nullptr;
  Info = TWaveInfo{};
  return wasOpen;
}
