// The view's pictures in data/bilder/: loading screen, sort icons, logos,
// and per texture detail (folders 1..3) the card-face sheets, backs, deck
// samples, tables and their thumbnails.
#pragma once

#include <filesystem>
#include <vector>

#include "skin.h"

namespace gen {

// Every picture with its path below data/.
std::vector<NamedImage> MakeBilder();
// Table design 0..3 ("Marmor 1", "Marmor 2", "Holz 1", "Holz 2") at n x n.
Image Table(int design, int n);

void WriteBilder(const std::filesystem::path& dataDir);

}  // namespace gen
