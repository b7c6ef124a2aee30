#!/bin/bash
# korvel-sim terrain-matrix from the command line: filters, JSON rows, refused names.
set -u
sim=$1
fail() { echo "FAIL: $*"; exit 1; }

out=$("$sim" terrain-matrix --json --road 7 --shape Player) || fail "a filtered run exits non-zero"
for key in '"terrain": "UpStairs"' '"block": null' '"shape": "Player"' '"crossed": true' '"time": ' \
           '"stuck": false' '"fell": false'; do
    grep -qF "$key" <<<"$out" || fail "no $key in: $out"
done
[ "$(grep -c '"shape"' <<<"$out")" = 1 ] || fail "one row expected: $out"

table=$("$sim" terrain-matrix --terrain Cliif --shape Plane) || fail "table run exits non-zero"
grep -q "^16 .*Cliif" <<<"$table" || fail "no row for road 16 in: $table"

"$sim" terrain-matrix --shape Hovercraft >/dev/null 2>&1
[ $? = 2 ] || fail "an unknown shape should exit 2"
"$sim" terrain-matrix --road 999 >/dev/null 2>&1
[ $? = 1 ] || fail "a road without a template should exit 1"
echo ok
