/*
 * Looks up one string value in an ini-style text file, which is reopened and scanned from the top
 * on each call, so edits show up at the next lookup. The requested key and each section header are
 * brought into one lower-case path form before they are compared. A matching header switches value
 * lines on until the next header, and the first matching name wins.
 */
#include "platform/registry.h"

#include <cctype>
#include <fstream>

namespace {
std::string& FilePath() {
  static std::string path = "registry.ini";
  return path;
}

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string Trim(const std::string& s) {
  std::size_t b = s.find_first_not_of(" \t");
  if (b == std::string::npos) return {};
  std::size_t e = s.find_last_not_of(" \t");
  return s.substr(b, e - b + 1);
}

// Outer backslashes go and inner ones stay: root "HKLM" with key "\Software\A\" becomes
// "hklm\software\a".
std::string KeyPath(const std::string& root, const std::string& key) {
  std::string k = key;
  while (!k.empty() && k.front() == '\\') k.erase(0, 1);
  while (!k.empty() && k.back() == '\\') k.pop_back();
  return Lower(root + "\\" + k);
}
}  // namespace

void SetRegistryFile(const std::string& path) { FilePath() = path; }
const std::string& RegistryFile() { return FilePath(); }

bool RegReadString(const std::string& root, const std::string& key, const std::string& name,
                   std::string& out) {
  out.clear();
  std::ifstream f(FilePath(), std::ios::binary);
  if (!f) return false;
  const std::string wanted = KeyPath(root, key);
  const std::string wantedName = Lower(name);
  bool inKey = false;
  std::string line;
  while (std::getline(f, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string t = Trim(line);
    if (t.empty() || t[0] == ';' || t[0] == '#') continue;
    if (t.front() == '[' && t.back() == ']') {
      std::string section = t.substr(1, t.size() - 2);
      std::size_t slash = section.find('\\');
      std::string r = slash == std::string::npos ? section : section.substr(0, slash);
      std::string k = slash == std::string::npos ? std::string() : section.substr(slash + 1);
      inKey = KeyPath(r, k) == wanted;
      continue;
    }
    if (!inKey) continue;
    std::size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    if (Lower(Trim(line.substr(0, eq))) != wantedName) continue;
    // Cut from the untrimmed line, so "Name = x" yields " x" with its leading blank.
    out = line.substr(eq + 1);
    return true;
  }
  return false;
}
