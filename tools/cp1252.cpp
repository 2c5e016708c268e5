/*
 * Decodes UTF-8 strictly, one character at a time, and writes each character as a single
 * Windows-1252 byte, keeping the line and column for error messages. The tree conversion runs
 * every regular file of a folder through that decoder, in sorted order, and keeps a manifest in
 * the output folder. The manifest read at the start of a run decides which stale copies go; the
 * new one is written at the end.
 */
#include "cp1252.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "image.h"

namespace gen {

namespace {

// Unicode code points of the Windows-1252 bytes 0x80..0x9F; 0 where the
// code page leaves the byte undefined.
constexpr std::uint16_t kHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// ASCII and 0xA0..0xFF keep their value; for the rest the table index gives the byte: U+20AC
// stands at index 0 and becomes 0x80. The controls U+0080..U+009F are not in the table and give
// -1.
int ToCp1252(std::uint32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return int(cp);
  for (int i = 0; i < 32; ++i)
    if (kHigh[i] != 0 && kHigh[i] == cp) return 0x80 + i;
  return -1;
}

}  // namespace

bool Utf8ToCp1252(const std::string& in, std::string& out, std::string& error) {
  out.clear();
  out.reserve(in.size());
  std::size_t i = 0;
  if (in.compare(0, 3, "\xEF\xBB\xBF") == 0) i = 3;
  int line = 1, col = 1;
  auto fail = [&](const std::string& what) {
    error = "line " + std::to_string(line) + ", column " + std::to_string(col) + ": " + what;
    return false;
  };
  while (i < in.size()) {
    const auto b0 = static_cast<unsigned char>(in[i]);
    std::uint32_t cp;
    int len;
    if (b0 < 0x80) {
      cp = b0;
      len = 1;
    } else if (b0 >= 0xC2 && b0 <= 0xDF) {
      // 0xC0 and 0xC1 are not accepted as lead bytes, as they could only start overlong forms, so
      // the check below needs no two-byte case.
      cp = b0 & 0x1F;
      len = 2;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
      cp = b0 & 0x0F;
      len = 3;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
      cp = b0 & 0x07;
      len = 4;
    } else {
      return fail("not UTF-8");
    }
    if (i + std::size_t(len) > in.size()) return fail("not UTF-8 (cut short)");
    for (int k = 1; k < len; ++k) {
      const auto b = static_cast<unsigned char>(in[i + std::size_t(k)]);
      if ((b & 0xC0) != 0x80) return fail("not UTF-8");
      // For E2 82 AC cp goes 0x02, 0x82, 0x20AC.
      cp = (cp << 6) | (b & 0x3F);
    }
    // Overlong forms, surrogates and values past the Unicode range.
    if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
        (cp >= 0xD800 && cp <= 0xDFFF))
      return fail("not UTF-8");
    const int code = ToCp1252(cp);
    if (code < 0) {
      char buf[16];
      std::snprintf(buf, sizeof buf, "U+%04X", unsigned(cp));
      return fail(std::string("character ") + buf + " has no Windows-1252 code");
    }
    out += static_cast<char>(code);
    i += std::size_t(len);
    if (cp == '\n') {
      ++line;
      col = 1;
    } else {
      ++col;
    }
  }
  return true;
}

int ConvertTextTree(const std::filesystem::path& srcDir, const std::filesystem::path& outDir) {
  namespace fs = std::filesystem;
  if (!fs::is_directory(srcDir)) return 0;
  std::vector<fs::path> files;
  for (const auto& e : fs::recursive_directory_iterator(srcDir))
    if (e.is_regular_file()) files.push_back(e.path());
  std::sort(files.begin(), files.end());
  // Copies of files that were removed from the source since the last run
  // go too; only what this step wrote before (its manifest) is touched.
  const fs::path manifest = outDir / ".text-files";
  std::vector<std::string> now;
  for (const auto& f : files) now.push_back(fs::relative(f, srcDir).generic_string());
  {
    // On a first run there is no manifest, so nothing is read or removed.
    std::ifstream old(manifest);
    std::string line;
    while (std::getline(old, line))
      if (!line.empty() && line.find("..") == std::string::npos &&
          std::find(now.begin(), now.end(), line) == now.end())
        fs::remove(outDir / line);
  }
  for (const auto& f : files) {
    std::ifstream in(f, std::ios::binary);
    std::stringstream ss;
    // An empty file sets the fail bit of ss, not of in, so it passes the check and converts to
    // empty text.
    ss << in.rdbuf();
    if (!in) throw std::runtime_error(f.string() + ": cannot read");
    std::string out, err;
    if (!Utf8ToCp1252(ss.str(), out, err)) throw std::runtime_error(f.string() + ": " + err);
    WriteBytes(outDir / fs::relative(f, srcDir), out);
  }
  std::string list;
  for (const auto& n : now) list += n + "\n";
  // Written last, so after a throw above the old list still stands for the next run.
  WriteBytes(manifest, list);
  return int(files.size());
}

}  // namespace gen
