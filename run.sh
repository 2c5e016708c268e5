#!/usr/bin/env bash
# Builds the game and starts it.
set -euo pipefail
cd "$(dirname "$0")"
bash deps/install.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)"
if [ ! -x build/game/skat ]; then
  echo "The program itself is not built yet; ./test.sh runs what exists."
  exit 0
fi
cd build/game
exec ./skat "$@"
