#!/usr/bin/env bash
# Builds the game and runs every test (under a virtual display, software GL,
# silent audio).
set -euo pipefail
cd "$(dirname "$0")"
bash deps/install.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)"
export LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy
cd build
xvfb-run -a -s "-screen 0 1280x1024x24" \
  ctest --output-on-failure --timeout 600 -j "$(nproc)"
