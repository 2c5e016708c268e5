// Little-endian fields of the BMP and WAV files the generator writes and reads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

inline void Put16(std::string& s, unsigned v) {
  s += char(v & 0xff);
  s += char((v >> 8) & 0xff);
}
inline void Put32(std::string& s, std::uint32_t v) {
  Put16(s, v & 0xffff);
  Put16(s, v >> 16);
}
inline unsigned Le16(const std::string& s, std::size_t o) {
  return unsigned(std::uint8_t(s[o])) | unsigned(std::uint8_t(s[o + 1])) << 8;
}
inline std::uint32_t Le32(const std::string& s, std::size_t o) {
  return std::uint32_t(Le16(s, o)) | std::uint32_t(Le16(s, o + 2)) << 16;
}
