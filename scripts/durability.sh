#!/usr/bin/env bash
# The crash test of the saved progress at full length: a child that plays races and buys
# upgrades is killed with SIGKILL at random moments, 200 times in each mode (./test.sh
# runs 20), and the store it leaves is checked each time. After a build:
#
#   scripts/durability.sh [BUILD_DIR] [KILLS]
#
# full-tmpfs and, for root, read-only need the right to mount; without it they are skipped.
set -uo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
kills=${2:-200}
tool="$build/tests/game/progress/korvel_durability"
[ -x "$tool" ] || { echo "no $tool: build first (cmake --build $build)"; exit 1; }
failed=0
for mode in normal full-disk full-tmpfs read-only; do
  "$tool" run --mode "$mode" --kills "$kills"
  case $? in
    0 | 77) ;;
    *) failed=1 ;;
  esac
done
exit $failed
