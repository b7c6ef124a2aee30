#!/bin/bash
# korvel-sim race and plot from the command line: argument errors, a bad level reported and
# skipped, the JSON shape, CSV and the SVG. The overlay's level 1 is short; 2 and 3 are broken.
set -u
sim=$1
overlay=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

for args in "--levels 5-3 --runs 1 --reaction 0.2" "--levels x --runs 1 --reaction 0.2" \
            "--levels 0 --runs 1 --reaction 0.2" "--levels 1 --runs 0 --reaction 0.2" \
            "--levels 1 --runs 1 --reaction 0.2 --mistakes 2" "--levels 1 --runs 1 --reaction -1" \
            "--levels 1 --runs 1 --reaction 0.2 --jobs 0" "--levels 1 --runs 1 --reaction 0.2 --buy none" \
            "--levels 1 --runs 1 --reaction 0.2 --progress --buy cheap"; do
    # shellcheck disable=SC2086
    "$sim" race $args >/dev/null 2>&1
    [ $? = 2 ] || fail "race $args should exit 2"
done

out=$("$sim" race --levels 1-3 --runs 2 --reaction 0.2 --json --assets "$overlay" --csv "$tmp/r.csv" 2>"$tmp/err")
[ $? = 1 ] || fail "a run with broken levels should exit 1"
python3 - "$out" <<'PY' || fail "JSON: $out"
import json, sys
rows = json.loads(sys.argv[1])
assert [r["level"] for r in rows] == [1, 2, 3], rows
keys = ["level", "runs", "winRate", "ranks", "medianDuration", "p90Duration", "medianGap", "changesPerRace",
        "stuck", "rolledOver", "stalls", "stalledRaces", "errors"]
for r in rows:
    assert list(r.keys()) == keys, r.keys()
    assert len(r["ranks"]) == 5
    assert set(r["stuck"]) == {"Normal", "Ai_1", "Ai_2", "Ai_3"}
good, bad, noshape = rows
assert good["runs"] == 2 and good["errors"] == [] and good["stalls"] == 0 and sum(good["ranks"]) == 2, good
assert 0 <= good["winRate"] <= 1
for r in (bad, noshape):
    assert r["runs"] == 0 and r["winRate"] == 0 and r["errors"], r
PY
grep -q "level 2: .*12+" "$tmp/err" || fail "level 2's reason is not on stderr: $(cat "$tmp/err")"
grep -q 'level 3: .*playerInfo "2,99"' "$tmp/err" || fail "level 3's reason is not on stderr"
[ "$(wc -l <"$tmp/r.csv")" = 4 ] || fail "CSV should have a header and three rows"
head -1 "$tmp/r.csv" | grep -q "^level,runs,winRate,rank1" || fail "CSV header"

table=$("$sim" race --levels 1 --runs 1 --reaction 0.2 --assets "$overlay" 2>&1) || fail "table run"
grep -q "^ *1 *1 .* 0 *$" <<<"$table" || fail "no row for level 1 with no stall in: $table"

# The overlay's level 4 holds the car at a cliff for good: a stall, with how to see it again.
"$sim" race --levels 4 --runs 1 --reaction 0.2 --assets "$overlay" --csv "$tmp/s.csv" >"$tmp/out" 2>"$tmp/err"
[ $? = 1 ] || fail "a stalled race should exit 1"
grep -q "stalls" "$tmp/out" && grep -q "^ *4 *1 .* 1 *$" "$tmp/out" || fail "no stall in the table: $(cat "$tmp/out")"
grep -q "level 4: the player's racer stalled, no progress for 5 s .*(korvel-sim plot --level 4 --seed [0-9]* --reaction 0.2 --assets $overlay)" "$tmp/err" ||
    fail "the stall is not on stderr: $(cat "$tmp/err")"
head -1 "$tmp/s.csv" | grep -q ",stalls,stalledRaces,errors$" || fail "CSV header: $(head -1 "$tmp/s.csv")"
grep -q '\[#' <<<"$table" && fail "no progress bar when stderr is not a terminal"

"$sim" plot --level 1 --seed 4 --assets "$overlay" --out "$tmp/race.svg" >/dev/null || fail "plot"
grep -q "<svg" "$tmp/race.svg" && grep -q "polyline" "$tmp/race.svg" || fail "no racers in the SVG"
"$sim" plot --level 1 --seed 4 --assets "$overlay" --out "$tmp/race2.svg" --csv "$tmp/race.csv" >/dev/null ||
    fail "plot with samples"
head -1 "$tmp/race.csv" | grep -q "^t,z0,shape0,z1,shape1,z2,shape2,z3,shape3$" || fail "samples header"
# Everyone starts on foot, and the samples run to the end of the race.
sed -n 2p "$tmp/race.csv" | grep -q ",Player,.*,Player,.*,Player,.*,Player$" || fail "first sample: $(sed -n 2p "$tmp/race.csv")"
[ "$(wc -l <"$tmp/race.csv")" -gt 20 ] || fail "too few samples"
"$sim" plot --level 2 --assets "$overlay" --out "$tmp/bad.svg" >/dev/null 2>&1
[ $? = 1 ] || fail "plotting a broken level should exit 1"
# --progress is a plain flag: no value, no abbreviation.
for args in "--progress=1" "--progress=false" "--progres" "--progress 2" "--progress --buy="; do
    # shellcheck disable=SC2086
    "$sim" race --levels 1 --runs 1 --reaction 0.2 $args >/dev/null 2>&1 && fail "race $args should be refused"
done

# Careers keep their progress in memory: a player's store is neither read nor written, and
# no store is made where there was none.
mkdir -p "$tmp/home" "$tmp/data/korvel" "$tmp/config"
printf 'saved progress' >"$tmp/data/korvel/prefs.db"
before=$(sha256sum "$tmp/data/korvel/prefs.db")
touch "$tmp/marker"
sleep 1
out=$(HOME="$tmp/home" XDG_DATA_HOME="$tmp/data" XDG_CONFIG_HOME="$tmp/config" \
      "$sim" race --levels 1 --runs 2 --reaction 0.2 --progress --json --assets "$overlay" --csv "$tmp/p.csv") ||
    fail "a career run on the overlay's level 1"
[ "$(sha256sum "$tmp/data/korvel/prefs.db")" = "$before" ] || fail "the player's store was written"
[ -z "$(find "$tmp/home" "$tmp/data" "$tmp/config" -newer "$tmp/marker")" ] ||
    fail "the career run left files: $(find "$tmp/home" "$tmp/data" "$tmp/config" -newer "$tmp/marker")"
python3 - "$out" <<'PY' || fail "progress JSON: $out"
import json, sys
rows = json.loads(sys.argv[1])
assert [r["level"] for r in rows] == [1], rows
r = rows[0]
assert r["runs"] == 2 and sum(r["ranks"]) == 2, r
p = r["progress"]
assert list(p.keys()) == ["careers", "medianCoins", "upgradeSteps", "shapeBonus", "attempts", "ended"], p
assert p["careers"] == 2 and p["medianCoins"] == 0 and p["upgradeSteps"] == 0 and p["attempts"] >= 1, p
PY
head -1 "$tmp/p.csv" | grep -q ",errors,careers,medianCoins,upgradeSteps,shapeBonus,attempts,ended$" ||
    fail "progress CSV header: $(head -1 "$tmp/p.csv")"
echo ok
