// The generated music, decoded by the same library the game plays it with.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdlib>
#include <string>

namespace {
const std::string kSound = std::string(SKAT_GAME_DIR) + "/data/sound/";
}

TEST(MusicData, SixTracksAndTwoTunesDecodeWithTheirLengths) {
  // SDL reads the variable when it starts audio, so it has to be set before SDL_Init; the dummy
  // driver lets the test run without a sound device.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
  ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 2048), 0) << Mix_GetError();
  struct Case {
    const char* file;
    double minSeconds, maxSeconds;
  } cases[] = {{"newcourse.mp3", 60, 240},   {"walburgisnight.mp3", 60, 240}, {"spellonyou.mp3", 60, 240},
               {"therace.mp3", 60, 240},     {"underthewood.mp3", 60, 240},   {"magician.mp3", 60, 240},
               {"won.mp3", 1.5, 8},          {"lost.mp3", 1.5, 8}};
  for (const auto& c : cases) {
    Mix_Music* m = Mix_LoadMUS((kSound + c.file).c_str());
    ASSERT_NE(m, nullptr) << c.file << ": " << Mix_GetError();
    EXPECT_EQ(Mix_GetMusicType(m), MUS_MP3) << c.file;
    // Mix_MusicDuration gives -1 when it cannot tell the length, which then fails the lower bound.
    const double len = Mix_MusicDuration(m);
    EXPECT_GE(len, c.minSeconds) << c.file;
    EXPECT_LE(len, c.maxSeconds) << c.file;
    // Music has to be freed while the mixer is still open, so before Mix_CloseAudio.
    Mix_FreeMusic(m);
  }
  Mix_CloseAudio();
  SDL_Quit();
}
