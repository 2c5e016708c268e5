// Interface sounds (data/sound/up.wav, down.wav, over.wav).
#pragma once

#include <filesystem>
#include <string>

#include "audio.h"

namespace gen {

constexpr int kSoundRate = 30000;  // the rate of every WAV the game plays

Track UiSound(const std::string& name);
void WriteUiSounds(const std::filesystem::path& dataDir);

}  // namespace gen
