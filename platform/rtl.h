// Run-time basics shared by every part of the game: checked 1-based arrays,
// the rounding rules, the one random generator, and little-endian byte
// buffers for the raw record files.
#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

// Raised by every guarded index or range check.
class ERangeError : public std::out_of_range {
public:
  explicit ERangeError(const std::string& what = "Range check error")
      : std::out_of_range(what) {}
};

[[noreturn]] void RaiseRangeError(long long index, long long lo, long long hi);

// Raised by the list classes for an index outside the list
// ("List index out of bounds (5)").
class EListError : public std::out_of_range {
public:
  explicit EListError(const std::string& what) : std::out_of_range(what) {}
};

[[noreturn]] void RaiseListError(long long index);

// Array indexed Lo..Hi inclusive, every access checked.
template <class T, int Lo, int Hi>
struct CheckedArray {
  static_assert(Hi >= Lo, "empty index range");
  static constexpr int Low = Lo;
  static constexpr int High = Hi;
  static constexpr int Size = Hi - Lo + 1;
  std::array<T, Size> items{};

  T& operator[](long long i) {
    if (i < Lo || i > Hi) RaiseRangeError(i, Lo, Hi);
    return items[static_cast<std::size_t>(i - Lo)];
  }
  const T& operator[](long long i) const {
    if (i < Lo || i > Hi) RaiseRangeError(i, Lo, Hi);
    return items[static_cast<std::size_t>(i - Lo)];
  }
  void fill(const T& v) { items.fill(v); }
  auto begin() { return items.begin(); }
  auto end() { return items.end(); }
  auto begin() const { return items.begin(); }
  auto end() const { return items.end(); }
  bool operator==(const CheckedArray&) const = default;
};

// Throws ERangeError unless lo <= v <= hi; returns v.
inline long long CheckRange(long long v, long long lo, long long hi) {
  if (v < lo || v > hi) RaiseRangeError(v, lo, hi);
  return v;
}

// Nearest integer, halves to the even neighbour (Round(122.5) = 122).
inline long long Round(double x) {
  // Adding and taking away 2^52 leaves the nearest integer, ties to even,
  // under the default rounding: cheaper than nearbyint, which saves and
  // restores the floating-point state on every call.
  constexpr double k = 4503599627370496.0;
  if (x >= 0 && x < k) return static_cast<long long>((x + k) - k);
  if (x < 0 && x > -k) return static_cast<long long>((x - k) + k);
  return static_cast<long long>(std::nearbyint(x));
}
// Cut toward zero.
inline long long Trunc(double x) { return static_cast<long long>(std::trunc(x)); }

// The one random generator. Seeded from the clock by Randomize() at start;
// tests call SeedRandom for repeatable runs.
void Randomize();
void SeedRandom(std::uint64_t seed);
// The generator: xoshiro256** (four 64-bit words of state, period 2^256 - 1),
// small and fast enough for the hundreds of draws a computer player makes
// per deal. Inline for the same reason.
struct TRandomState {
  std::uint64_t s[4];
  std::uint64_t Next() {
    const std::uint64_t result = Rotl(s[1] * 5, 7) * 9;
    const std::uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 45);
    return result;
  }
  static std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
};
extern TRandomState RandomGenerator;
inline double Random() {  // uniform in [0, 1)
  // 53 random bits give a double uniform in [0, 1) that never reaches 1.
  return static_cast<double>(RandomGenerator.Next() >> 11) * (1.0 / 9007199254740992.0);
}
int RandomInt(int n);         // uniform in 0..n-1 (0 when n <= 0)

// Little-endian writer and reader for the raw-byte record files.
class ByteWriter {
public:
  std::vector<std::uint8_t> bytes;
  void u8(std::uint8_t v) { bytes.push_back(v); }
  void boolean(bool v) { u8(v ? 1 : 0); }
  void u16(std::uint16_t v) { u8(v & 0xFF); u8(v >> 8); }
  void i16(std::int16_t v) { u16(static_cast<std::uint16_t>(v)); }
  void u32(std::uint32_t v) { u16(v & 0xFFFF); u16(v >> 16); }
  void i32(std::int32_t v) { u32(static_cast<std::uint32_t>(v)); }
  void f64(double v);
  // Fixed-capacity string: a length byte, then `capacity` bytes (unused ones zero).
  void shortString(const std::string& s, std::size_t capacity);
  void zeros(std::size_t n) { bytes.insert(bytes.end(), n, 0); }
};

// Reads past the end raise ERangeError, so a short buffer never reads garbage.
class ByteReader {
public:
  ByteReader(const std::uint8_t* data, std::size_t size) : p_(data), n_(size) {}
  explicit ByteReader(const std::vector<std::uint8_t>& v) : ByteReader(v.data(), v.size()) {}
  std::uint8_t u8();
  bool boolean() { return u8() != 0; }
  std::uint16_t u16() { std::uint16_t lo = u8(); return static_cast<std::uint16_t>(lo | (u8() << 8)); }
  std::int16_t i16() { return static_cast<std::int16_t>(u16()); }
  std::uint32_t u32() { std::uint32_t lo = u16(); return lo | (static_cast<std::uint32_t>(u16()) << 16); }
  std::int32_t i32() { return static_cast<std::int32_t>(u32()); }
  double f64();
  // Length byte clamped to the capacity; always consumes 1 + capacity bytes.
  std::string shortString(std::size_t capacity);
  void skip(std::size_t n);
  std::size_t pos() const { return pos_; }
  std::size_t remaining() const { return n_ - pos_; }

private:
  const std::uint8_t* p_;
  std::size_t n_;
  std::size_t pos_ = 0;
};

// Whole-file helpers. WriteFileAtomic writes to a temporary file in the same
// folder and renames it over the target, so a crash never leaves a short file.
bool ReadFileBytes(const std::string& path, std::vector<std::uint8_t>& out);
bool WriteFileAtomic(const std::string& path, const void* data, std::size_t size);
inline bool WriteFileAtomic(const std::string& path, const std::vector<std::uint8_t>& v) {
  return WriteFileAtomic(path, v.data(), v.size());
}
bool FileExists(const std::string& path);

// errors.txt: every caught exception is appended as CR LF + message.
// The path is set once at start (ProgramDir/errors.txt).
void SetErrorLogPath(const std::string& path);
const std::string& ErrorLogPath();
void AppendErrorLog(const std::string& message);
