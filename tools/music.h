// The music: six background tracks and the won and lost tunes, composed
// and synthesised here and encoded to MP3 with lame.
#pragma once

#include <filesystem>
#include <string>

#include "audio.h"

namespace gen {

constexpr int kMusicRate = 44100;

// Track 1..6 in the order the game names them, or 7 won and 8 lost.
Track Compose(int piece);
// The file name of a piece below data/sound/.
std::string MusicFile(int piece);

void WriteMusic(const std::filesystem::path& outData);

}  // namespace gen
