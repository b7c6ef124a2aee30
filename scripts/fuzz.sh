#!/usr/bin/env bash
# Runs the libFuzzer targets of tests/fuzz, each from its seed corpus (made from the
# package), and prints for each the inputs run, the time, and libFuzzer's coverage: "cov",
# the code edges reached, and "ft", the features (edges by hit count, compared values).
#
#   scripts/fuzz.sh [--runs N | --seconds S] [--jobs J] [--seed S] [--build-dir DIR] [--no-build] [KIND...]
#
# By default every target runs a million inputs, one target at a time, after building
# build-fuzz/ with clang. Each first replays its inputs under tests/fuzz/regressions/KIND:
# one that crashes fails the target, unless regressions/pending.txt lists it, which skips
# the target (exit 3 when nothing failed) until its fix is in. A finding stops its target,
# keeps the input under BUILD/fuzz-findings/KIND/ and makes the script exit 1; replay it
# with BUILD/tests/fuzz/korvel_fuzz_KIND FILE.
set -euo pipefail
cd "$(dirname "$0")/.."

runs=1000000
seconds=""
jobs=1
seed=1
build=build-fuzz
do_build=1
kinds=()
while [ $# -gt 0 ]; do
  case $1 in
    --runs) runs=$2; shift 2 ;;
    --seconds) seconds=$2; shift 2 ;;
    --jobs) jobs=$2; shift 2 ;;
    --seed) seed=$2; shift 2 ;;
    --build-dir) build=$2; shift 2 ;;
    --no-build) do_build=0; shift ;;
    -h|--help) sed -n '2,13p' "$0"; exit 0 ;;
    -*) echo "fuzz.sh: unknown option $1" >&2; exit 2 ;;
    *) kinds+=("$1"); shift ;;
  esac
done

if [ "$do_build" = 1 ]; then
  command -v clang++ > /dev/null || { echo "fuzz.sh: clang++ is missing (scripts/deps.sh installs it)" >&2; exit 1; }
  cmake -S . -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVEL_FUZZ=ON \
    > "$build.configure.log" 2>&1 || { cat "$build.configure.log"; exit 1; }
  cmake --build "$build" -j "${JOBS:-4}"
fi
manifest=$build/tests/fuzz/targets.txt
[ -f "$manifest" ] || { echo "fuzz.sh: no $manifest; build with -DKORVEL_FUZZ=ON first" >&2; exit 1; }
[ ${#kinds[@]} -gt 0 ] || mapfile -t kinds < <(cut -d' ' -f1 "$manifest")

limit=(-runs="$runs")
[ -n "$seconds" ] && limit=(-max_total_time="$seconds")
mkdir -p "$build/fuzz-logs"

regressions=tests/fuzz/regressions
skipped=3

# 0 when every regression input of the target passes, $skipped when a pending one still
# crashes, 1 when another does; says which in the summary file.
replay() {
  local kind=$1 binary=$2 summary=$3 input status=0
  [ -d "$regressions/$kind" ] || return 0
  for input in "$regressions/$kind"/*; do
    "$binary" "$input" > "$build/fuzz-logs/$kind.replay.log" 2>&1 && continue
    local name=$kind/$(basename "$input") why
    why=$(awk -v n="$name" '$1 == n { $1 = ""; sub(/^ +/, ""); print }' "$regressions/pending.txt")
    if [ -n "$why" ]; then
      printf '%-13s skipped: pending %s still crashes (%s)\n' "$kind" "$name" "$why" >> "$summary"
      [ "$status" = 0 ] && status=$skipped
    else
      printf '%-13s FAILED: regression %s crashes again, see %s\n' "$kind" "$name" \
        "$build/fuzz-logs/$kind.replay.log" >> "$summary"
      return 1
    fi
  done
  return "$status"
}

# One target; its summary lines go to BUILD/fuzz-logs/KIND.summary.
fuzz_one() {
  local kind=$1 binary dict
  read -r _ binary dict < <(grep "^$kind " "$manifest") || { echo "fuzz.sh: no target $kind" >&2; return 2; }
  local log=$build/fuzz-logs/$kind.log findings=$build/fuzz-findings/$kind/
  local summary=$build/fuzz-logs/$kind.summary replayed=0
  : > "$summary"
  replay "$kind" "$binary" "$summary" || replayed=$?
  [ "$replayed" = 0 ] || return "$replayed"
  local corpus
  corpus=$(mktemp -d -p "$([ -w /dev/shm ] && echo /dev/shm || echo "${TMPDIR:-/tmp}")")
  mkdir -p "$findings"
  local args=("${limit[@]}" -seed="$seed" -timeout=30 -rss_limit_mb=2048 -print_final_stats=1
              -artifact_prefix="$findings")
  [ "$dict" != - ] && args+=(-dict="$dict")
  local start=$SECONDS status=0
  "$binary" "${args[@]}" "$corpus" "$build/tests/fuzz/seeds/$kind" > "$log" 2>&1 || status=$?
  rm -rf "$corpus"
  local executed last
  executed=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  last=$(grep -E '^#[0-9]+' "$log" | tail -1 || true)
  local cov ft corp
  cov=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<< "$last")
  ft=$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<< "$last")
  corp=$(sed -n 's/.* corp: \([^ ]*\).*/\1/p' <<< "$last")
  local verdict=ok
  [ "$status" = 0 ] || verdict="FINDING (exit $status), see $log"
  printf '%-13s %10s runs %5ss  cov %6s  ft %7s  corpus %-12s %s\n' \
    "$kind" "${executed:-?}" "$((SECONDS - start))" "${cov:-?}" "${ft:-?}" "${corp:-?}" "$verdict" >> "$summary"
  if [ "$status" != 0 ]; then
    grep -E 'ERROR:|SUMMARY:|fuzz rule broken|Test unit written' "$log" | head -8 >> "$summary"
    return 1
  fi
}

failed=0
any_skipped=0
collect() {
  local status=0
  wait -n || status=$?
  if [ "$status" = "$skipped" ]; then any_skipped=1; elif [ "$status" != 0 ]; then failed=1; fi
}
running=0
for kind in "${kinds[@]}"; do
  if [ "$running" -ge "$jobs" ]; then
    collect
    running=$((running - 1))
  fi
  fuzz_one "$kind" &
  running=$((running + 1))
done
while [ "$running" -gt 0 ]; do
  collect
  running=$((running - 1))
done
for kind in "${kinds[@]}"; do cat "$build/fuzz-logs/$kind.summary" 2>/dev/null || true; done
[ "$failed" = 1 ] && exit 1
[ "$any_skipped" = 1 ] && exit "$skipped"
exit 0
