#!/usr/bin/env bash
# Installs the Debian packages Vantrel needs, when some are missing.
# Usage: scripts/deps.sh run|test
set -euo pipefail

run_packages=(cmake ninja-build g++ pkg-config qt6-base-dev libgl-dev libglib2.0-dev fonts-liberation
  shared-mime-info)
test_packages=("${run_packages[@]}" libgtest-dev libbenchmark-dev clang libclang-rt-14-dev
  xvfb xauth x11-utils xdotool locales g++-mingw-w64-x86-64 wine wine64 fonts-wine clang-tidy
  appstream desktop-file-utils dpkg-dev dbus-daemon at-spi2-core python3-gi gir1.2-atspi-2.0
  qt6-gtk-platformtheme qt6ct)

case "${1:-}" in
  run) wanted=("${run_packages[@]}") ;;
  test) wanted=("${test_packages[@]}") ;;
  *) echo "usage: $0 run|test" >&2; exit 2 ;;
esac

missing=()
for p in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi
