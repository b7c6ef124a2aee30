#!/usr/bin/env bash
# The windowed race under Xvfb on two cores (KORVEL_BENCH_CORES, default 0,1), as the targets are stated: frame times and our
# own CPU through a race of a level with the bot driving, peak memory, and the median time
# from process start to the first race frame over seven starts.
#   bench/engine/render/race_window_bench.sh build/game/korvel [level] [frames]
# It ends with the peak memory of the same window drawing one triangle (korvel_driver_floor).
set -euo pipefail
korvel=${1:?path to korvel}
level=${2:-10}
frames=${3:-2000}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
cores=${KORVEL_BENCH_CORES:-0,1}
run() {
  taskset -c "$cores" xvfb-run -a -s "-screen 0 1280x1400x24 -noreset" env SDL_AUDIODRIVER=dummy \
    "$korvel" --data-dir "$data" --level "$level" --window 640x1136 "$@"
}
# A player's first start compiles the shaders and saves them in the data folder; every later
# start links the saved ones. Measure a later start, as the player has it nearly every time.
run --bench-frames 1 >/dev/null
run --bench-frames "$frames"
starts=()
for _ in 1 2 3 4 5 6 7; do
  starts+=("$(run --bench-frames 1 | sed -n 's/^first race frame \([0-9.]*\) s.*/\1/p')")
done
printf '%s\n' "${starts[@]}" | sort -n | awk '{v[NR]=$1} END {printf "first race frame, median of %d starts: %.3f s (%s .. %s)\n", NR, v[int((NR+1)/2)], v[1], v[NR]}'

# What the same window costs without the game: the driver's floor with one triangle, then with
# the libraries the game links loaded as well (sound, progress database, physics, text).
floor="$(dirname "$korvel")/../bench/engine/render/korvel_driver_floor"
if [ -x "$floor" ]; then
  floorRun() {
    taskset -c "$cores" xvfb-run -a -s "-screen 0 1280x1400x24 -noreset" "$floor" 300 "$data/floor.bin" "$@" | tail -1
  }
  floorRun >/dev/null
  echo "$(floorRun) (saved program)"
  echo "$(floorRun libsqlite3.so.0 libBulletDynamics.so.3.24 libharfbuzz.so.0) (saved program, the game's libraries loaded)"
fi
