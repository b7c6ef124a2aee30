#!/usr/bin/env bash
# The Debian package as a player gets it: built by cpack, its files, menu entry, icon and
# dependencies listed by dpkg-deb, then unpacked into a scratch root (as `apt install` would
# put it under /usr) and its game played headless from there, finding its assets beside it.
set -u
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" > "$work/cpack.txt" 2>&1) ||
  fail "cpack: $(cat "$work/cpack.txt")"
deb=$(ls "$work"/out/korvel_*.deb 2>/dev/null | head -1)
[ -n "$deb" ] || fail "no korvel_*.deb: $(cat "$work/cpack.txt")"

dpkg-deb -c "$deb" > "$work/files.txt" || fail "dpkg-deb -c"
for f in ./usr/bin/korvel ./usr/share/applications/korvel.desktop ./usr/share/icons/hicolor/256x256/apps/korvel.png \
         ./usr/share/korvel/assets/bundle/levelData.json ./usr/share/korvel/assets/Scenes/Demo.json \
         ./usr/share/korvel/assets/Icons/korvel.png; do
  grep -q " $f\$" "$work/files.txt" || fail "$f is not in the package"
done
dpkg-deb -I "$deb" > "$work/info.txt" || fail "dpkg-deb -I"
depends=$(grep "^ Depends:" "$work/info.txt")
for d in libsdl2-2.0-0 libepoxy0 libbullet libsqlite3 libfreetype libharfbuzz libfribidi \
         libfontconfig libfmt libpugixml fonts-noto-core fonts-noto-cjk; do
  echo "$depends" | grep -q "$d" || fail "the package does not depend on $d: $depends"
done
grep -q "^ Section: games" "$work/info.txt" || fail "not in the games section: $(cat "$work/info.txt")"

dpkg-deb -x "$deb" "$work/root" || fail "dpkg-deb -x"
desktop-file-validate "$work/root/usr/share/applications/korvel.desktop" 2>/dev/null ||
  ! command -v desktop-file-validate > /dev/null || fail "the desktop entry does not validate"
grep -q "^Exec=korvel" "$work/root/usr/share/applications/korvel.desktop" || fail "desktop entry: no Exec"
# Nothing from the source tree: the build's own assets are hidden from the installed game.
out=$(cd / && env -u DISPLAY -u WAYLAND_DISPLAY XDG_DATA_HOME="$work/home/data" XDG_CONFIG_HOME="$work/home/config" \
  "$work/root/usr/bin/korvel" --headless --autoplay --level 1 --seed 3 2>&1) || fail "installed game: $out"
echo "$out" | grep -q "^level 1, seed 3: rank" || fail "installed game did not race: $out"
[ -f "$work/home/data/korvel/prefs.db" ] || fail "no progress in \$XDG_DATA_HOME/korvel"
echo "ok: $(basename "$deb"), $(wc -l < "$work/files.txt") entries"
