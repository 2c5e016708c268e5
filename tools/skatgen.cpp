// The data generator: writes one section of the game's data folder.
//   skatgen text    <authored data/> <game data/>   UTF-8 text to Windows-1252
//   skatgen panelux <authored data/> <game data/>   skin bitmaps and font
//   skatgen sheet   <png>                           contact sheet of the skin
#include <cstdio>
#include <exception>
#include <string>

#include "cp1252.h"
#include "sheet.h"
#include "skin.h"

int main(int argc, char** argv) {
  try {
    const std::string section = argc > 1 ? argv[1] : "";
    if (section == "sheet" && argc == 3) {
      gen::WriteSkinSheet(argv[2]);
      return 0;
    }
    if (argc != 4) {
      std::fprintf(stderr, "usage: skatgen text|panelux <authored data> <game data>\n"
                           "       skatgen sheet <png>\n");
      return 2;
    }
    const std::filesystem::path src = argv[2], out = argv[3];
    if (section == "text") {
      const int n = gen::ConvertTextTree(src, out);
      std::printf("skatgen: %d text files converted\n", n);
    } else if (section == "panelux") {
      gen::WriteSkin(out);
    } else {
      std::fprintf(stderr, "skatgen: unknown section %s\n", section.c_str());
      return 2;
    }
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "skatgen: %s\n", e.what());
    return 1;
  }
}
