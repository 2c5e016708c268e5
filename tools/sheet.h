// Contact sheets: the generated pictures side by side in one PNG, for
// looking at them.
#pragma once

#include <filesystem>
#include <vector>

#include "skin.h"

namespace gen {

void WriteSkinSheet(const std::filesystem::path& png);
void WriteSkinMock(const std::filesystem::path& png);
// Spectrograms of the music, to look at what was composed.
void WriteMusicSheet(const std::filesystem::path& png);
// Any list of pictures, each scaled into a square box.
void WriteSheet(const std::vector<NamedImage>& list, const std::filesystem::path& png, double box);

}  // namespace gen
