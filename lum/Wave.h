// Reader of RIFF WAVE files: finds the format and the data chunk and reads
// the sample bytes. It never raises; it reports through the info's Status and
// its Boolean results. Only what the game can play is accepted: PCM, one or
// two channels, 8 or 16 bits.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

// A seekable byte source. Reads return the number of bytes actually read.
class TWaveStream {
public:
  virtual ~TWaveStream() = default;
  virtual std::int64_t Size() const = 0;
  virtual std::int64_t Position() const = 0;
  virtual bool Seek(std::int64_t pos) = 0;
  virtual std::int64_t Read(void* buffer, std::int64_t count) = 0;
};

// A file opened read-only.
class TWaveFileStream : public TWaveStream {
public:
  // nullptr when the file cannot be opened.
  static std::unique_ptr<TWaveFileStream> Open(const std::string& fileName);
  ~TWaveFileStream() override;
  std::int64_t Size() const override { return size_; }
  std::int64_t Position() const override { return pos_; }
  bool Seek(std::int64_t pos) override;
  std::int64_t Read(void* buffer, std::int64_t count) override;

private:
  TWaveFileStream(std::FILE* f, std::int64_t size) : f_(f), size_(size) {}
  std::FILE* f_;
  std::int64_t size_;
  std::int64_t pos_ = 0;
};

// Bytes held in memory.
class TWaveMemoryStream : public TWaveStream {
public:
  explicit TWaveMemoryStream(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}
  std::int64_t Size() const override { return static_cast<std::int64_t>(bytes_.size()); }
  std::int64_t Position() const override { return pos_; }
  bool Seek(std::int64_t pos) override;
  std::int64_t Read(void* buffer, std::int64_t count) override;

private:
  std::vector<std::uint8_t> bytes_;
  std::int64_t pos_ = 0;
};

enum TWaveStatus : std::uint8_t {
  wsOk = 0,          // parsed, or no format chunk seen
  wsNoStream = 1,    // no stream, an empty stream, or a read without a stream
  wsOpenFailed = 2,  // the file could not be opened or read
  wsNotRiff = 3,     // first chunk id is not "RIFF"
  wsNotWave = 4,     // form type is not "WAVE"
  wsBadFormat = 5,   // sizes that do not fit the file, or a format we cannot play
  wsAdpcm = 9,       // ADPCM (format tag 2), refused
};

// The format chunk as the file carries it (18 bytes, little-endian).
struct TWaveFormatEx {
  std::uint16_t wFormatTag = 0;
  std::uint16_t nChannels = 0;
  std::uint32_t nSamplesPerSec = 0;
  std::uint32_t nAvgBytesPerSec = 0;
  std::uint16_t nBlockAlign = 0;
  std::uint16_t wBitsPerSample = 0;
  std::uint16_t cbSize = 0;
  bool operator==(const TWaveFormatEx&) const = default;
};
inline constexpr int WaveFormatExBytes = 18;

inline constexpr std::uint16_t WaveFormatPcm = 1;
inline constexpr std::uint16_t WaveFormatAdpcm = 2;

// The reader's state for one open file.
struct TWaveInfo {
  std::unique_ptr<TWaveStream> Stream;  // owned while open
  std::int64_t DataStart = 0;           // position of the first sample byte
  std::int64_t DataSize = 0;            // bytes in the data chunk
  std::int64_t SampleCount = 0;         // sample frames (from "fact" for ADPCM)
  TWaveStatus Status = wsOk;
  TWaveFormatEx Format;
};

// Opens the file read-only and parses it; False with wsOpenFailed when it
// cannot be opened.
bool WaveOpenFile(const std::string& FileName, TWaveInfo& Info);
// Clears Info, takes the stream and parses it. True only for a PCM file
// the game can play; then the stream stands at the first sample byte.
bool WaveOpenStream(std::unique_ptr<TWaveStream> Stream, TWaveInfo& Info);
// Reads up to Count bytes of the data chunk from the current position.
// Returns the bytes read (never negative), or -1 without a stream.
int WaveRead(TWaveInfo& Info, int Count, void* Buffer);
// Frees the stream and clears Info; True when a stream was open.
bool WaveClose(TWaveInfo& Info);

// Whether the format is one the game can play (PCM, 1 or 2 channels, 8 or 16
// bits, a sane rate, block align and byte rate that agree).
bool WaveFormatPlayable(const TWaveFormatEx& f);
