#!/usr/bin/env bash
# The soak: 2,000 headless races in one process, in the AddressSanitizer build with
# LeakSanitizer on, resident memory and the heap sampled after every race. Fails on a leak
# (LeakSanitizer at exit) or on growth past 5 MB after race 50, and prints the figures
# (docs/reliability.md). Takes about a quarter of an hour.
#
#   scripts/soak.sh [--build-dir DIR] [korvel-soak options: --races N --baseline N --csv FILE ...]
#
# With --build-dir build it plays in the optimised build instead, without the sanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build-asan
if [ "${1:-}" = --build-dir ]; then build=$2; shift 2; fi
if [ "$build" = build-asan ]; then
  flags=(-DCMAKE_BUILD_TYPE=Debug -DKORVEL_SANITIZE=ON -DKORVEL_BENCH=OFF)
else
  flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
fi
cmake -S . -B "$build" -G Ninja "${flags[@]}" > "$build.configure.log" 2>&1 || { cat "$build.configure.log"; exit 1; }
cmake --build "$build" -j "${JOBS:-4}" --target korvel-soak
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=1" \
  "$build/tools/soak/korvel-soak" "$@"
