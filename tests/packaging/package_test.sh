#!/usr/bin/env bash
# The Debian package for real: built with CPack from a release build,
# checked by lintian (no errors) and for its dependencies and copyright
# notice, installed with apt-get, the installed program started under
# Xvfb, its window mapped and closed cleanly, its banner opening the
# installed user guide, the command-line planner giving a plan, and the
# package removed again.
# Usage: tests/packaging/package_test.sh <release-build-dir>   (as root)
set -euo pipefail
src=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "$1" && pwd)
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)

(cd "$build" && cpack >/dev/null)
deb=$(ls "$build"/vantrel_*_amd64.deb)
echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes"
dpkg-deb -f "$deb" Depends Recommends
dpkg-deb -f "$deb" Depends | grep -qw fonts-liberation ||
  { echo "the package does not depend on fonts-liberation" >&2; exit 1; }
dpkg-deb -f "$deb" Recommends | grep -qw qt6-wayland ||
  { echo "the package does not recommend qt6-wayland" >&2; exit 1; }
# Errors fail; warnings and notes are shown.
lintian --fail-on error "$deb" || { echo "lintian: errors" >&2; exit 1; }
echo "lintian: no errors"

trap '"${sudo[@]}" apt-get remove -y -qq vantrel >/dev/null 2>&1 || true' EXIT
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "$deb" >/dev/null
test -x /usr/bin/vantrel
# The command-line planner and its manual page.
test -f /usr/share/man/man1/vantrel-plan.1.gz
/usr/bin/vantrel-plan --format csv 1.2 1.3 1.2481 | grep -qx '1,4,1.2,1.3,1.2481,1.2618,1.2382,1.3099,1.3481,1.4099,.0236,.0236,.0236,.0481,.0863,.1481,2.,3.7,6.3,Dont Trade,Trade,Trade' ||
  { echo "the installed vantrel-plan does not give the plan" >&2; exit 1; }
test -f /usr/share/applications/com.example.Vantrel.desktop
test -f /usr/share/metainfo/com.example.Vantrel.metainfo.xml
for size in 32 48 64 128 256; do
  test -f /usr/share/icons/hicolor/${size}x${size}/apps/com.example.Vantrel.png
done
notice=$(sed -n 's/^set(VANTREL_COPYRIGHT "\(.*\)")$/\1/p' "$src/CMakeLists.txt")
grep -qF " $notice" /usr/share/doc/vantrel/copyright ||
  { echo "the copyright file lacks '$notice'" >&2; exit 1; }
test -f /usr/share/doc/vantrel/guide.html
appstreamcli validate --no-net /usr/share/metainfo/com.example.Vantrel.metainfo.xml
bash "$src/tests/app/real_window_test.sh" /usr/bin/vantrel
bash "$src/tests/packaging/guide_banner_test.sh" /usr/bin/vantrel \
  file:///usr/share/doc/vantrel/guide.html

DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get remove -y -qq vantrel >/dev/null
trap - EXIT
if [ -e /usr/bin/vantrel ] || [ -e /usr/bin/vantrel-plan ]; then
  echo "the program is still installed after removal" >&2
  exit 1
fi
echo "installed, started, closed and removed"
