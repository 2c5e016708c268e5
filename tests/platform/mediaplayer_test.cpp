/*
 * Plays real files through TMediaPlayer on SDL's dummy audio driver and checks its modes, errors
 * and end-of-track notice. A track that runs out changes the mode by itself, but OnNotify waits
 * for Application::ProcessMessages. Stopping, closing or restarting must leave no notice behind.
 * Each player is declared after its driver, so it is destroyed while the driver still exists.
 */
#include "platform/mediaplayer.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>

#include "platform/app.h"
#include "platform/soundtest.h"

namespace {

// A short 16-bit stereo WAV of a tone, as a stand-in for a music track.
std::string WriteTone(const std::string& name, double seconds) {
  // The process id keeps test programs running at the same time from sharing a file.
  const std::string path = std::string(::testing::TempDir()) + "/" + name + "_" +
                           std::to_string(getpid()) + ".wav";
  const int rate = 22050;
  const std::uint32_t frames = static_cast<std::uint32_t>(rate * seconds);
  // A frame is two channels of two bytes. For 0.15 seconds that is 3307 frames and 13228 data
  // bytes.
  const std::uint32_t data = frames * 4;
  std::ofstream f(path, std::ios::binary);
  auto u32 = [&](std::uint32_t v) { for (int i = 0; i < 4; ++i) f.put(char((v >> (8 * i)) & 0xFF)); };
  auto u16 = [&](std::uint16_t v) { f.put(char(v & 0xFF)); f.put(char(v >> 8)); };
  // The RIFF size leaves out its own first 8 bytes, so 36 covers the rest of the 44-byte header.
  f.write("RIFF", 4); u32(36 + data); f.write("WAVEfmt ", 8); u32(16);
  u16(1); u16(2); u32(rate); u32(rate * 4); u16(4); u16(16);
  f.write("data", 4); u32(data);
  for (std::uint32_t i = 0; i < frames; ++i) {
    // A square wave that flips every 25 frames: 22050 / 50 gives 441 Hz.
    const std::int16_t s = (i / 25) % 2 ? 8000 : -8000;
    u16(static_cast<std::uint16_t>(s)); u16(static_cast<std::uint16_t>(s));
  }
  return path;
}

}  // namespace

TEST(MediaPlayer, TrackEndIsNoticedOnTheMainThreadOnlyThroughThePump) {
  soundtest::Driver driver("dummy");
  const std::string file = WriteTone("track", 0.15);
  TMediaPlayer mp;
  int notices = 0;
  mp.OnNotify = [&] { ++notices; };
  mp.FileName = file;
  mp.Open();
  EXPECT_EQ(mp.Mode(), TMPModes::mpStopped);
  mp.Play();
  EXPECT_EQ(mp.Mode(), TMPModes::mpPlaying);
  // Without the pump the end is recorded but not handed on.
  const Uint64 t0 = SDL_GetTicks64();
  while (mp.Mode() == TMPModes::mpPlaying && SDL_GetTicks64() - t0 < 5000) SDL_Delay(5);
  // Also fails here, instead of hanging, when the wait gave up after five seconds.
  EXPECT_EQ(mp.Mode(), TMPModes::mpStopped);
  // Gives a notice sent from another thread time to show up before the count is checked.
  SDL_Delay(50);
  EXPECT_EQ(notices, 0);
  Application::ProcessMessages();
  EXPECT_EQ(notices, 1);
  // A second pump must find nothing, because the notice is handed on once.
  Application::ProcessMessages();
  EXPECT_EQ(notices, 1);
  std::remove(file.c_str());
}

TEST(MediaPlayer, StopCloseAndReplayGiveNoNotice) {
  soundtest::Driver driver("dummy");
  // Two seconds is long enough that the track is still playing when Stop and Close arrive.
  const std::string file = WriteTone("long", 2.0);
  TMediaPlayer mp;
  int notices = 0;
  mp.OnNotify = [&] { ++notices; };
  mp.FileName = file;
  mp.Open();
  mp.Play();
  mp.Play();  // starts again: the first play's end is not reported
  mp.Stop();
  EXPECT_EQ(mp.Mode(), TMPModes::mpStopped);
  mp.Play();
  mp.Close();
  EXPECT_EQ(mp.Mode(), TMPModes::mpNotReady);
  EXPECT_FALSE(mp.IsOpen());
  // Waiting and then pumping would deliver any notice that the calls above had wrongly recorded.
  SDL_Delay(50);
  Application::ProcessMessages();
  EXPECT_EQ(notices, 0);
  EXPECT_THROW(mp.Play(), EMediaError);
  std::remove(file.c_str());
}

TEST(MediaPlayer, GeneratedMp3TrackPlays) {
  soundtest::Driver driver("dummy");
  TMediaPlayer mp;
  mp.FileName = std::string(SKAT_GAME_DIR) + "/data/sound/won.mp3";
  mp.Open();
  mp.Play();
  EXPECT_EQ(mp.Mode(), TMPModes::mpPlaying);
  mp.Close();
}

TEST(MediaPlayer, UnreadableFileOrNoDeviceRaises) {
  {
    soundtest::Driver driver("dummy");
    TMediaPlayer mp;
    mp.FileName = std::string(::testing::TempDir()) + "/no_such_track.mp3";
    EXPECT_THROW(mp.Open(), EMediaError);
    EXPECT_EQ(mp.Mode(), TMPModes::mpNotReady);
    const std::string junk = std::string(::testing::TempDir()) + "/junk.mp3";
    // The temporary stream closes at the end of the statement, so the text is on disk before Open
    // reads it.
    std::ofstream(junk) << "not music at all";
    mp.FileName = junk;
    EXPECT_THROW(mp.Open(), EMediaError);
    std::remove(junk.c_str());
  }
  {
    soundtest::Driver driver("no_such_driver");
    TMediaPlayer mp;
    // The previous test plays this same track, so the error comes from the audio device and not
    // from the file.
    mp.FileName = std::string(SKAT_GAME_DIR) + "/data/sound/won.mp3";
    EXPECT_THROW(mp.Open(), EMediaError);
  }
}
