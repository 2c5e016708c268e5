// Builds WAV files in memory for the sound tests.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace wavfile {

using Bytes = std::vector<std::uint8_t>;

inline void Put16(Bytes& b, unsigned v) {
  b.push_back(v & 0xFF);
  b.push_back((v >> 8) & 0xFF);
}
inline void Put32(Bytes& b, std::uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}
inline void PutId(Bytes& b, const char* id) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(id[i]));
}

// One chunk; `size` overrides the stated length (the body is written as given).
inline void Chunk(Bytes& b, const char* id, const Bytes& body, long long size = -1) {
  PutId(b, id);
  Put32(b, static_cast<std::uint32_t>(size < 0 ? body.size() : size));
  b.insert(b.end(), body.begin(), body.end());
}

inline Bytes Fmt(unsigned tag, unsigned channels, std::uint32_t rate, unsigned bits,
                 bool withExtra = false) {
  Bytes f;
  const unsigned align = channels * bits / 8;
  Put16(f, tag);
  Put16(f, channels);
  Put32(f, rate);
  Put32(f, rate * align);
  Put16(f, align);
  Put16(f, bits);
  if (withExtra) Put16(f, 0);
  return f;
}

// RIFF header around the chunks, with a correct size unless told otherwise.
inline Bytes Riff(const Bytes& chunks, const char* form = "WAVE", long long riffSize = -1) {
  Bytes b;
  PutId(b, "RIFF");
  Put32(b, static_cast<std::uint32_t>(riffSize < 0 ? chunks.size() + 4 : riffSize));
  PutId(b, form);
  b.insert(b.end(), chunks.begin(), chunks.end());
  return b;
}

// A plain PCM file.
inline Bytes Pcm(unsigned channels, std::uint32_t rate, unsigned bits, const Bytes& data) {
  Bytes c;
  Chunk(c, "fmt ", Fmt(1, channels, rate, bits));
  Chunk(c, "data", data);
  return Riff(c);
}

// A 16-bit mono sine of the given amplitude (0..32767).
inline Bytes Sine16(std::uint32_t rate, double hz, double seconds, double amplitude) {
  Bytes d;
  const int n = static_cast<int>(rate * seconds);
  for (int i = 0; i < n; ++i) {
    const int v = static_cast<int>(std::lround(amplitude * std::sin(2 * M_PI * hz * i / rate)));
    Put16(d, static_cast<std::uint16_t>(static_cast<std::int16_t>(v)));
  }
  return d;
}

inline bool WriteFile(const std::string& path, const Bytes& b) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(b.data(), 1, b.size(), f) == b.size();
  return std::fclose(f) == 0 && ok;
}

}  // namespace wavfile
