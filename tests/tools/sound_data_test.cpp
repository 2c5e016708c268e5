// The generated interface sounds, read back through the game's WAV reader.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "lum/Wave.h"

namespace {

const std::string kSound = std::string(SKAT_GAME_DIR) + "/data/sound/";

// The sample frames of a 16-bit stereo file the reader accepts.
std::vector<std::int16_t> ReadPcm(const std::string& file, TWaveFormatEx& fmt) {
  TWaveInfo info;
  if (!WaveOpenFile(file, info)) return {};
  fmt = info.Format;
  std::vector<std::int16_t> pcm(std::size_t(info.DataSize / 2));
  const int got = WaveRead(info, int(info.DataSize), pcm.data());
  WaveClose(info);
  pcm.resize(std::size_t(std::max(got, 0) / 2));
  return pcm;
}

}  // namespace

TEST(SoundData, InterfaceSoundsAreShortCleanStereoClicks) {
  for (const char* name : {"up", "down", "over"}) {
    TWaveFormatEx fmt;
    const auto pcm = ReadPcm(kSound + name + ".wav", fmt);
    ASSERT_FALSE(pcm.empty()) << name;
    EXPECT_EQ(fmt.wFormatTag, 1);
    EXPECT_EQ(fmt.nChannels, 2);
    EXPECT_EQ(fmt.wBitsPerSample, 16);
    EXPECT_EQ(fmt.nSamplesPerSec, 30000u);
    const double seconds = pcm.size() / 2 / 30000.0;
    EXPECT_GT(seconds, 0.02) << name;
    EXPECT_LT(seconds, 0.3) << name;
    int peak = 0;
    for (auto v : pcm) peak = std::max(peak, std::abs(int(v)));
    EXPECT_GT(peak, 3000) << name << " is too quiet to hear";
    EXPECT_LT(peak, 32000) << name << " clips";
    // Starts and ends in silence: no click at either edge.
    EXPECT_LT(std::abs(int(pcm.front())), 200) << name;
    EXPECT_LT(std::abs(int(pcm.back())), 200) << name;
  }
}
