#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: once in the normal build, once
# with AddressSanitizer and UndefinedBehaviorSanitizer, and, where clang is installed, each
# libFuzzer target for a few seconds.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/deps.sh
JOBS=${JOBS:-$(nproc)}

build_and_test() {
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja "$@" > "$dir.configure.log" 2>&1 || { cat "$dir.configure.log"; exit 1; }
  cmake --build "$dir" -j "$JOBS"
  (cd "$dir" && ctest --output-on-failure -j "$JOBS" -LE display)
  if [ -n "$(cd "$dir" && ctest -N -L display 2>/dev/null | grep -E 'Test +#')" ]; then
    # The GL driver and D-Bus keep allocations past exit in modules they unload, which no
    # suppression can name; leaks are checked in every headless test instead.
    (cd "$dir" && ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
      xvfb-run -a -s "-screen 0 1280x1400x24 -noreset" ctest --output-on-failure -L display)
  fi
}

mkdir -p build build-asan
echo "== build (RelWithDebInfo)"
build_and_test build -DCMAKE_BUILD_TYPE=RelWithDebInfo
echo "== build-asan (AddressSanitizer + UndefinedBehaviorSanitizer)"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  build_and_test build-asan -DCMAKE_BUILD_TYPE=Debug -DKORVEL_SANITIZE=ON -DKORVEL_BENCH=OFF
if command -v clang++ > /dev/null; then
  echo "== build-fuzz (libFuzzer targets, clang)"
  build_and_test build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVEL_FUZZ=ON
  # CTest only counts a skipped target; say why it was.
  grep -h skipped build-fuzz/fuzz-logs/*.summary 2> /dev/null || true
else
  echo "== build-fuzz skipped: clang++ is not installed (scripts/deps.sh installs it)"
fi
