#!/bin/bash
# What tools/assetgen reads about the terrains is what the game's terrain table says: a row
# changed and not exported, or a hand edit of the exported file, fails here.
set -u
sim=$1
exported=$2
fail() { echo "FAIL: $*"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$sim" terrain-table >"$work/table.json" 2>"$work/err" || fail "terrain-table exits non-zero: $(cat "$work/err")"
diff -u "$exported" "$work/table.json" ||
  fail "$exported is not the game's terrain table; run ./build/tools/sim/korvel-sim terrain-table > tools/assetgen/terrain_table.json and python3 tools/assetgen/generate_assets.py"
echo ok
