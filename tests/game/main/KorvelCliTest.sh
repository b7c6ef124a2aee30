#!/usr/bin/env bash
# The game binary end to end: progress written by one process is read back by the next,
# and the data check passes on the shipped tables and fails plainly on a broken overlay.
set -u
korvel=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

"$korvel" --headless --data-dir "$work/data" --level 7 > "$work/first.txt" 2>&1 || fail "first run: $(cat "$work/first.txt")"
"$korvel" --headless --data-dir "$work/data" > "$work/second.txt" 2>&1 || fail "second run: $(cat "$work/second.txt")"
grep -q "^level 7[:, ]" "$work/second.txt" || fail "level not read back: $(cat "$work/second.txt")"
[ -f "$work/data/prefs.db" ] || fail "no database in the data dir"

# The services start with the game and read their settings from --config-dir.
mkdir -p "$work/config"
printf '{"answer_delay_sec": 0}' > "$work/config/services.json"
printf '{"values": {"Ignore_Event": "game_start"}}' > "$work/config/operators.json"
"$korvel" --headless --data-dir "$work/data" --config-dir "$work/config" --remote-config "$work/config/operators.json" \
  > "$work/served.txt" 2>&1 || fail "run with services settings: $(cat "$work/served.txt")"
grep -q "^level 7[:, ]" "$work/served.txt" || fail "no race with services settings: $(cat "$work/served.txt")"
if "$korvel" --headless --remote-config "$work/config/missing.json" > "$work/missing.txt" 2>&1; then
  fail "a remote configuration file that does not exist was taken"
fi

# Races through the screens: what each earns is stored, and the next launch goes on from it.
"$korvel" --headless --autoplay --races 2 --seed 5 --data-dir "$work/loop" > "$work/loop1.txt" 2>&1 ||
  fail "two races: $(cat "$work/loop1.txt")"
grep -q "^race 1: level 1, rank 1, won, [0-9.]* s, coins earned [1-9][0-9]*, coins after [1-9]" "$work/loop1.txt" ||
  fail "first race line: $(cat "$work/loop1.txt")"
grep -q "^race 2: level 2, " "$work/loop1.txt" || fail "second race line: $(cat "$work/loop1.txt")"
coins=$(sed -n 's/^race 2: .*, coins after \([0-9]*\)$/\1/p' "$work/loop1.txt")
"$korvel" --headless --autoplay --races 1 --seed 5 --data-dir "$work/loop" > "$work/loop2.txt" 2>&1 ||
  fail "next launch: $(cat "$work/loop2.txt")"
earned=$(sed -n 's/^race 1: level 3, .*, coins earned \([0-9]*\), coins after \([0-9]*\)$/\1 \2/p' "$work/loop2.txt")
[ -n "$earned" ] || fail "the next launch did not go on at level 3: $(cat "$work/loop2.txt")"
set -- $earned
[ $(($2 - $1)) -eq "$coins" ] || fail "the next launch started with $(($2 - $1)) coins, not $coins"

"$korvel" --check-data > "$work/check.txt" 2>&1 || fail "check-data on the shipped tables: $(cat "$work/check.txt")"

mkdir -p "$work/overlay/bundle"
printf '{ "1": { "level": 1, ' > "$work/overlay/bundle/levelData.json"
if "$korvel" --check-data --assets "$work/overlay" > "$work/broken.txt" 2>&1; then
  fail "check-data passed on a broken table"
fi
grep -q "bundle/levelData: not valid JSON at line 1" "$work/broken.txt" || fail "unclear report: $(cat "$work/broken.txt")"

# A table's text reaches the terminal escaped: it cannot retitle it or overwrite a line.
printf '%s' '{"1": {"level": 1, "randCnt": 0, "playerInfo": "\u001b]0;owned\u0007\rcheck-data: all tables are sound",
  "randWeight": "1", "roadInfo": "1", "materialId": 0}}' > "$work/overlay/bundle/levelData.json"
"$korvel" --check-data --assets "$work/overlay" > "$work/escaped.txt" 2>&1
if LC_ALL=C grep -q "$(printf '[\033\007\r]')" "$work/escaped.txt"; then fail "raw control characters: $(cat -v "$work/escaped.txt")"; fi
grep -qF '"\x1b]0;owned\x07\rcheck-data: all tables are sound" is not a list of integers' "$work/escaped.txt" ||
  fail "not escaped: $(cat -v "$work/escaped.txt")"

# --lang: an unknown code is refused with the codes there are; a known one plays.
if "$korvel" --headless --lang xx_XX --data-dir "$work/lang" > "$work/lang.txt" 2>&1; then
  fail "--lang xx_XX was taken"
fi
grep -q 'korvel: --lang "xx_XX" is no language of the game; use one of: en_US zh_CN .* ar (or qps' "$work/lang.txt" ||
  fail "unclear --lang refusal: $(cat "$work/lang.txt")"
"$korvel" --headless --lang qps --data-dir "$work/lang" > "$work/qps.txt" 2>&1 || fail "--lang qps: $(cat "$work/qps.txt")"

# The translators' check names the language file, the key and what is wrong.
mkdir -p "$work/langue/Langue"
printf '<resources><string original="level {0}">Stufe {1}</string></resources>' > "$work/langue/Langue/de_code.xml"
printf '<resources><string name="Lobby/GameMain/lblStartGame">%s</string></resources>' \
  "Tippe irgendwo auf den Bildschirm, um das Rennen zu starten" > "$work/langue/Langue/de_ui.xml"
if "$korvel" --check-data --assets "$work/langue" > "$work/langue.txt" 2>&1; then fail "check-data passed a broken language"; fi
grep -qF 'Langue/de_code key "level {0}": translation "Stufe {1}" has placeholders {1}, the source {0}' "$work/langue.txt" ||
  fail "placeholders: $(cat "$work/langue.txt")"
grep -qF 'Langue/de_code key "金币不足": GameText source has no translation' "$work/langue.txt" || fail "missing: $(cat "$work/langue.txt")"
grep -qF 'Langue/de_ui key "Lobby/GameMain/lblStartGame": "Tippe irgendwo' "$work/langue.txt" ||
  fail "fit: $(cat "$work/langue.txt")"
grep -q 'Langue/de_ui key "Lobby/GameMain/lblStartGame": .* does not fit: ' "$work/langue.txt" || fail "fit: $(cat "$work/langue.txt")"

echo "korvel cli: 1 passed, 0 failed"
