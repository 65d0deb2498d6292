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
# --reinstall: a package of the same version left by a run that was cut off
# is replaced by this build, not kept.
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install --reinstall -y -qq "$deb" >/dev/null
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
test -f /usr/share/doc/vantrel/guide.de.html
# The read-me is the users' one, and it names the guide where it lies; no
# page in the folder links to anything that is not there.
grep -qF /usr/share/doc/vantrel/guide.html /usr/share/doc/vantrel/README ||
  { echo "the installed README does not name the installed guide" >&2; exit 1; }
if ls /usr/share/doc/vantrel/*.md >/dev/null 2>&1; then
  echo "a developer's read-me is installed: $(ls /usr/share/doc/vantrel/*.md)" >&2
  exit 1
fi
python3 - /usr/share/doc/vantrel <<'PY'
import html.parser, os, sys, urllib.parse
folder = sys.argv[1]
class Links(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.links, self.ids = [], set()
    def handle_starttag(self, tag, attrs):
        for name, value in attrs:
            if name == "id":
                self.ids.add(value)
            elif name in ("href", "src") and value:
                self.links.append(value)
broken = []
for name in sorted(os.listdir(folder)):
    if not name.endswith(".html"):
        continue
    page = Links()
    page.feed(open(os.path.join(folder, name), encoding="utf-8").read())
    for link in page.links:
        url = urllib.parse.urlsplit(link)
        if url.scheme in ("http", "https", "mailto", "data"):  # data: holds its own content
            continue
        target = os.path.join(folder, urllib.parse.unquote(url.path)) if url.path else None
        if url.scheme or (target and not os.path.exists(target)) or \
                (not url.path and url.fragment and url.fragment not in page.ids):
            broken.append(f"{name}: {link}")
if broken:
    sys.exit("links that point nowhere:\n  " + "\n  ".join(broken))
print("the installed documents' links all resolve")
PY
appstreamcli validate --no-net /usr/share/metainfo/com.example.Vantrel.metainfo.xml
# A publisher's address with a query is written into the AppStream file as
# valid XML.
metainfo_build=$(mktemp -d)
cmake -S "$src" -B "$metainfo_build" -G Ninja -DVANTREL_TESTS=OFF -DVANTREL_BENCH=OFF \
  "-DVANTREL_PAGE_URL=https://vantrel.example.com/guide?lang=en&from=app" >/dev/null
appstreamcli validate --no-net "$metainfo_build/packaging/com.example.Vantrel.metainfo.xml"
grep -qF 'guide?lang=en&amp;from=app</url>' "$metainfo_build/packaging/com.example.Vantrel.metainfo.xml"
rm -rf "$metainfo_build"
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
