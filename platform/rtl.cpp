/*
 * Carries the out-of-line half of the run-time basics: raising range and list errors, seeding the
 * random generator, reading and writing fixed-layout records, whole-file access and the error log.
 * Multi-byte values are composed from single-byte calls, which fixes the byte order whatever the
 * machine. Short buffers end in ERangeError, whereas the file helpers report failure by returning
 * false and the log gives up silently.
 */
#include "platform/rtl.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

void RaiseRangeError(long long index, long long lo, long long hi) {
  throw ERangeError("Range check error: " + std::to_string(index) + " not in " +
                    std::to_string(lo) + ".." + std::to_string(hi));
}

void RaiseListError(long long index) {
  throw EListError("List index out of bounds (" + std::to_string(index) + ")");
}

namespace {
std::string& LogPath() {
  static std::string path = "errors.txt";
  return path;
}
}  // namespace

void Randomize() {
  SeedRandom(static_cast<std::uint64_t>(
      std::chrono::high_resolution_clock::now().time_since_epoch().count()));
}

namespace {
// The state words come from the seed through splitmix64, so that any seed,
// 0 included, gives a well-mixed state that is never all zero.
TRandomState StateFromSeed(std::uint64_t seed) {
  TRandomState st;
  for (auto& word : st.s) {
    seed += 0x9E3779B97F4A7C15ull;
    std::uint64_t z = seed;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    word = z ^ (z >> 31);
  }
  return st;
}
}  // namespace

// Starts from a fixed seed, so a run that calls neither Randomize nor SeedRandom repeats the same
// draws.
TRandomState RandomGenerator = StateFromSeed(0x5eed5eedULL);

void SeedRandom(std::uint64_t seed) { RandomGenerator = StateFromSeed(seed); }


int RandomInt(int n) {
  if (n <= 0) return 0;
  return static_cast<int>(Random() * n);
}

void ByteWriter::f64(double v) {
  std::uint64_t b;
  std::memcpy(&b, &v, 8);
  u32(static_cast<std::uint32_t>(b));
  u32(static_cast<std::uint32_t>(b >> 32));
}

// With capacity 10, "abc" becomes the byte 3, the three letters and seven zeros: 11 bytes, as for
// any other text. Longer text is cut to the capacity, or to 255, the most the length byte can
// hold.
void ByteWriter::shortString(const std::string& s, std::size_t capacity) {
  std::size_t n = std::min(s.size(), std::min<std::size_t>(capacity, 255));
  u8(static_cast<std::uint8_t>(n));
  bytes.insert(bytes.end(), s.begin(), s.begin() + static_cast<std::ptrdiff_t>(n));
  zeros(capacity - n);
}

std::uint8_t ByteReader::u8() {
  if (pos_ >= n_) RaiseRangeError(static_cast<long long>(pos_), 0, static_cast<long long>(n_) - 1);
  return p_[pos_++];
}

double ByteReader::f64() {
  std::uint64_t lo = u32();
  std::uint64_t b = lo | (static_cast<std::uint64_t>(u32()) << 32);
  double v;
  std::memcpy(&v, &b, 8);
  return v;
}

std::string ByteReader::shortString(std::size_t capacity) {
  std::size_t n = u8();
  if (n > capacity) n = capacity;
  // The whole field must be present, not just the used characters, because pos_ moves on by the
  // full capacity.
  if (remaining() < capacity) RaiseRangeError(static_cast<long long>(pos_ + capacity), 0, static_cast<long long>(n_));
  std::string s(reinterpret_cast<const char*>(p_ + pos_), n);
  pos_ += capacity;
  return s;
}

void ByteReader::skip(std::size_t n) {
  if (remaining() < n) RaiseRangeError(static_cast<long long>(pos_ + n), 0, static_cast<long long>(n_));
  pos_ += n;
}

bool ReadFileBytes(const std::string& path, std::vector<std::uint8_t>& out) {
  std::ifstream f(path, std::ios::binary);
  if (!f) return false;
  out.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  return !f.bad();
}

bool WriteFileAtomic(const std::string& path, const void* data, std::size_t size) {
  std::string tmp = path + ".tmp";
  FILE* f = std::fopen(tmp.c_str(), "wb");
  if (!f) return false;
  bool ok = size == 0 || std::fwrite(data, 1, size, f) == size;
  ok = (std::fflush(f) == 0) && ok;
  // The data must reach the disk before the rename; otherwise a crash could leave the new name on
  // unwritten contents.
  ok = (fsync(fileno(f)) == 0) && ok;
  // The call stands left of "&& ok" so that the file is closed even after an earlier step failed.
  ok = (std::fclose(f) == 0) && ok;
  if (!ok || std::rename(tmp.c_str(), path.c_str()) != 0) {
    std::remove(tmp.c_str());
    return false;
  }
  return true;
}

bool FileExists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

void SetErrorLogPath(const std::string& path) { LogPath() = path; }
const std::string& ErrorLogPath() { return LogPath(); }

void AppendErrorLog(const std::string& message) {
  FILE* f = std::fopen(LogPath().c_str(), "ab");
  if (!f) return;
  std::fputs("\r\n", f);
  std::fwrite(message.data(), 1, message.size(), f);
  std::fclose(f);
}
