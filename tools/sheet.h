// Contact sheets: the generated pictures side by side in one PNG, for
// looking at them.
#pragma once

#include <filesystem>

namespace gen {

void WriteSkinSheet(const std::filesystem::path& png);

}  // namespace gen
