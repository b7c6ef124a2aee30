#!/usr/bin/env bash
# Installs every Debian package that building, testing and playing Korvel needs.
# Safe to run again: it only installs what is missing.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config git python3
  clang libclang-rt-14-dev
  libsdl2-dev libepoxy-dev libglm-dev libbullet-dev
  libsqlite3-dev nlohmann-json3-dev libpugixml-dev
  libfreetype-dev libharfbuzz-dev libfribidi-dev libfontconfig-dev
  libimgui-dev libfmt-dev libcli11-dev libstb-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth libgl1-mesa-dri libglx-mesa0 mesa-utils
  fonts-noto-core fonts-noto-cjk
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
echo "deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
