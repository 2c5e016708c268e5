// The data generator: writes one section of the game's data folder.
//   skatgen text    <authored data/> <game data/>   UTF-8 text to Windows-1252
//   skatgen panelux <authored data/> <game data/>   skin bitmaps and font
//   skatgen bilder  <authored data/> <game data/>   cards, tables, logos, loading screen
//   skatgen faces   <authored data/> <game data/>   opponents' faces and reliefs
//   skatgen voices  <authored data/> <game data/>   opponents' voice samples
//   skatgen music   <authored data/> <game data/>   six tracks, won and lost tunes
//   skatgen sound   <authored data/> <game data/>   interface sounds
//   skatgen sheet   <folder>                        contact sheets to look at
#include <cstdio>
#include <exception>
#include <string>

#include "cp1252.h"
#include "sheet.h"
#include "skin.h"
#include "music.h"
#include "voices.h"
#include "faces.h"
#include "sounds.h"
#include "cards.h"
#include "bilder.h"

int main(int argc, char** argv) {
  try {
    const std::string section = argc > 1 ? argv[1] : "";
    if (section == "music-sheet" && argc == 3) {
      gen::WriteMusicSheet(argv[2]);
      return 0;
    }
    if (section == "sheet" && argc == 3) {
      const std::filesystem::path dir = argv[2];
      gen::WriteSkinSheet(dir / "skin.png");
      gen::WriteSkinMock(dir / "skin-mock.png");
      gen::WriteSheet(gen::MakeBilder(), dir / "bilder.png", 200);
      std::vector<gen::NamedImage> faces;
      for (int d = 0; d < 2; ++d)
        for (int s = 1; s <= 4; ++s)
          for (int v = 1; v <= 8; ++v)
            faces.push_back({std::to_string(s) + std::to_string(v),
                             gen::CardFace(gen::Deck(d), s, v, 160, 260)});
      gen::WriteSheet(faces, dir / "cards.png", 200);
      std::vector<gen::NamedImage> closeup;
      for (int s = 1; s <= 4; ++s) closeup.push_back({"court", gen::CardFace(gen::Deck::French, s, 4 + s % 3, 320, 520)});
      for (int t = 0; t < 4; ++t) closeup.push_back({"table", gen::Table(t, 512)});
      gen::WriteSheet(closeup, dir / "closeup.png", 420);
      std::vector<gen::NamedImage> heads;
      for (int n = 1; n <= gen::kOpponents; ++n) {
        heads.push_back({std::to_string(n) + " kop1", gen::FacePicture(n, false, 256)});
        heads.push_back({std::to_string(n) + " kop2", gen::FacePicture(n, true, 256)});
        heads.push_back({std::to_string(n) + " head", gen::HeadPreview(n, false, 25, 256)});
        heads.push_back({std::to_string(n) + " ko1a", gen::HeadRelief(n)});
      }
      gen::WriteSheet(heads, dir / "heads.png", 160);
      std::vector<gen::NamedImage> views;
      for (int n : {1, 2, 5, 9}) {
        views.push_back({std::to_string(n) + " front", gen::HeadPreview(n, false, 0, 400)});
        views.push_back({std::to_string(n) + " turned", gen::HeadPreview(n, true, 35, 400)});
      }
      gen::WriteSheet(views, dir / "views.png", 400);
      std::vector<gen::NamedImage> big;
      for (int n : {2, 3, 10}) big.push_back({std::to_string(n), gen::FacePicture(n, false, 512)});
      big.push_back({"3 talking", gen::FacePicture(3, true, 512)});
      gen::WriteSheet(big, dir / "faces-big.png", 420);
      return 0;
    }
    if (argc != 4) {
      std::fprintf(stderr, "usage: skatgen text|panelux|bilder|faces|voices|music|sound <authored data> <game data>\n"
                           "       skatgen sheet <folder>\n");
      return 2;
    }
    const std::filesystem::path src = argv[2], out = argv[3];
    if (section == "text") {
      const int n = gen::ConvertTextTree(src, out);
      std::printf("skatgen: %d text files converted\n", n);
    } else if (section == "panelux") {
      gen::WriteSkin(out);
    } else if (section == "bilder") {
      gen::WriteBilder(out);
    } else if (section == "faces") {
      gen::WriteFaces(out);
    } else if (section == "voices") {
      gen::WriteVoices(src, out);
    } else if (section == "music") {
      gen::WriteMusic(out);
    } else if (section == "sound") {
      gen::WriteUiSounds(out);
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
