// Measures the data generator: wall time of each section and the size of
// what it writes, into a temporary folder. The build runs the sections in
// parallel; the sum is what one processor would need.
//
//   bench_datagen [authored data folder]
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>

#include "tools/bilder.h"
#include "tools/cp1252.h"
#include "tools/faces.h"
#include "tools/music.h"
#include "tools/skin.h"
#include "tools/sounds.h"
#include "tools/voices.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  const fs::path src = argc > 1 ? argv[1] : SKAT_SOURCE_DIR "/data";
  const fs::path out = fs::temp_directory_path() / ("bench-datagen-" + std::to_string(::getpid()));
  fs::remove_all(out);
  struct Section {
    const char* name;
    std::function<void()> run;
  } sections[] = {
      {"text", [&] { gen::ConvertTextTree(src, out); }},
      {"panelux", [&] { gen::WriteSkin(out); }},
      {"bilder", [&] { gen::WriteBilder(out); }},
      {"faces", [&] { gen::WriteFaces(out); }},
      {"voices", [&] { gen::WriteVoices(src, out); }},
      {"music", [&] { gen::WriteMusic(out); }},
      {"sound", [&] { gen::WriteUiSounds(out); }},
  };
  double total = 0;
  for (auto& s : sections) {
    const auto t0 = std::chrono::steady_clock::now();
    s.run();
    const double sec = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    total += sec;
    std::printf("%-8s %7.2f s\n", s.name, sec);
  }
  std::uintmax_t bytes = 0, files = 0;
  for (const auto& e : fs::recursive_directory_iterator(out))
    if (e.is_regular_file()) {
      bytes += e.file_size();
      ++files;
    }
  std::printf("%-8s %7.2f s  (goal: all data within 180 s)\n%ju files, %.1f MB\n", "sum", total, files,
              double(bytes) / 1e6);
  fs::remove_all(out);
  return 0;
}
