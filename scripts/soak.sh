#!/usr/bin/env bash
# The soak: 2,000 headless races in one process, first in the AddressSanitizer build with
# LeakSanitizer on, then in the optimised build, whose resident set holds no sanitizer
# bookkeeping; memory is sampled after every race. Fails on a leak (LeakSanitizer at exit)
# or when memory grows past 5 MB after race 50, and prints the figures
# (docs/reliability.md). Takes about twenty minutes.
#
#   scripts/soak.sh [--build-dir DIR] [korvel-soak options: --races N --baseline N --csv FILE ...]
#
# With --build-dir it plays in that build only (build-asan or build).
set -euo pipefail
cd "$(dirname "$0")/.."
builds=(build-asan build)
if [ "${1:-}" = --build-dir ]; then builds=("$2"); shift 2; fi
for build in "${builds[@]}"; do
  if [ "$build" = build-asan ]; then
    flags=(-DCMAKE_BUILD_TYPE=Debug -DKORVEL_SANITIZE=ON -DKORVEL_BENCH=OFF)
  else
    flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
  fi
  echo "== soak in $build"
  cmake -S . -B "$build" -G Ninja "${flags[@]}" > "$build.configure.log" 2>&1 || { cat "$build.configure.log"; exit 1; }
  cmake --build "$build" -j "${JOBS:-4}" --target korvel-soak
  ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=1" "$build/tools/soak/korvel-soak" "$@"
done
