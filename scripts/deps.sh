#!/usr/bin/env bash
# Installs the Debian packages Vantrel needs, when some are missing.
# Usage: scripts/deps.sh run|web|test
set -euo pipefail

run_packages=(cmake ninja-build g++ pkg-config qt6-base-dev libgl-dev libglib2.0-dev fonts-liberation
  shared-mime-info)
test_packages=("${run_packages[@]}" libgtest-dev libbenchmark-dev clang libclang-rt-14-dev
  xvfb xauth x11-utils xdotool libxcb-damage0-dev locales g++-mingw-w64-x86-64 wine wine64 fonts-wine clang-tidy
  appstream desktop-file-utils dpkg-dev dbus-daemon at-spi2-core python3-gi gir1.2-atspi-2.0
  emscripten chromium firefox-esr webkit2gtk-driver
  weston qt6-wayland libgtk-3-bin fonts-dejavu-core lintian imagemagick orca
  qt6-gtk-platformtheme qt6ct gir1.2-gtk-3.0
  time)  # GNU time: peak memory in bench/cli/plan_bench.sh
# The page: built with Emscripten, opened in the desktop's browser.
web_packages=(cmake ninja-build emscripten xdg-utils)
# Node.js and npm, for Emscripten and the page's tests: Debian's, unless
# the machine has a node and npm of its own already.
command -v node >/dev/null && command -v npm >/dev/null || { test_packages+=(nodejs npm); web_packages+=(nodejs); }

case "${1:-}" in
  run) wanted=("${run_packages[@]}") ;;
  web) wanted=("${web_packages[@]}") ;;
  test) wanted=("${test_packages[@]}") ;;
  *) echo "usage: $0 run|web|test" >&2; exit 2 ;;
esac

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
# A package run cut off half-way (a machine stopped during an install)
# leaves dpkg refusing every install until it is finished.
if [ -n "$(dpkg --audit 2>/dev/null)" ]; then
  echo "Finishing an interrupted package installation"
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" dpkg --configure -a
fi

missing=()
for p in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 update
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends \
    -o DPkg::Lock::Timeout=600 "${missing[@]}"
fi
