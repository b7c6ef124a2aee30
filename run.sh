#!/usr/bin/env bash
# Installs what is missing, builds, and plays. Without a display it plays one race headless
# with the bot driving and prints the result. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/deps.sh
mkdir -p build
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo > build.configure.log 2>&1 || { cat build.configure.log; exit 1; }
cmake --build build -j "$(nproc)" --target korvel
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  exec ./build/game/korvel --headless --autoplay "$@"
fi
exec ./build/game/korvel "$@"
