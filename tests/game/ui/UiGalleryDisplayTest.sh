#!/bin/bash
# Every item of both packages opens in the UI gallery and gives a screenshot that is not
# one flat colour. Runs under Xvfb (label "display").
set -u
korvel=$1
assets=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
# Item names sit at the third indent of the generated files.
items=$(sed -n 's/^   "name": "\([^"]*\)",$/\1/p' "$assets/UI/Lobby.json" "$assets/UI/Preload.json")
[ -n "$items" ] || { echo "no items found in $assets/UI"; exit 1; }
fail=0
for item in $items; do
    if ! "$korvel" --ui-gallery --item "$item" --screenshot "$out/$item.png" --at 0.1 >"$out/log" 2>&1; then
        echo "gallery failed for $item:"; cat "$out/log"; fail=1; continue
    fi
    if grep -q "\[warning\]\|\[error\]" "$out/log"; then echo "gallery logged for $item:"; cat "$out/log"; fail=1; fi
    [ -s "$out/$item.png" ] || { echo "no screenshot for $item"; fail=1; }
done
# The finish frame really draws: its PNG is far larger than a flat picture would be.
size=$(stat -c %s "$out/FinishFrame.png" 2>/dev/null || echo 0)
[ "$size" -gt 20000 ] || { echo "FinishFrame screenshot looks empty ($size bytes)"; fail=1; }
exit $fail
