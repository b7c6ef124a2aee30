#!/bin/bash
# korvel-sim track from the command line: one object per segment in placement order, and a
# descriptor that does not parse fails with the reason.
set -u
sim=$1
fail() { echo "FAIL: $*"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

out=$("$sim" track --level 1 2>"$work/err") || fail "level 1 exits non-zero: $(cat "$work/err")"
python3 - "$out" <<'PY' || exit 1
import json, sys
segments = json.loads(sys.argv[1])
def fail(text):
    print("FAIL:", text); sys.exit(1)
if len(segments) < 3: fail(f"only {len(segments)} segments")
for key in ("roadId", "roadType", "roadIndex", "position", "calcHeight", "blockId", "groundColliders"):
    if key not in segments[0]: fail(f"no {key} in {segments[0]}")
if segments[0]["roadType"] != "Normal" or segments[0]["roadId"] is not None: fail("the start segment comes first")
if segments[-1]["roadType"] != "End": fail("the end segment comes last")
if [s["roadIndex"] for s in segments] != list(range(len(segments))): fail("indexes are not in placement order")
zs = [s["position"][2] for s in segments]
if zs != sorted(zs): fail(f"positions go backwards: {zs}")
if not any(s["groundColliders"] for s in segments): fail("no ground collider laid")
PY

mkdir -p "$work/overlay/bundle"
python3 - "$work/overlay/bundle/levelData.json" <<'PY'
import json, sys
print(json.dumps({"1": {"level": 1, "randCnt": 0, "playerInfo": "2", "randWeight": "1",
                        "roadInfo": "1,x3,2", "materialId": 0}}), file=open(sys.argv[1], "w"))
PY
"$sim" track --level 1 --assets "$work/overlay" >"$work/out" 2>"$work/err"
[ $? -ne 0 ] || fail "an unparsable descriptor should exit non-zero"
grep -q '"x3"' "$work/err" || fail "the reason names the descriptor: $(cat "$work/err")"
echo ok
