#!/usr/bin/env bash
# The page in real browsers: its size, then the tests in Chromium
# (Playwright) and Firefox ESR (WebDriver BiDi), and the page with Orca in
# both (orca_test.sh), with the npm packages of
# package-lock.json installed here. No browser is downloaded: the tests use
# the system's /usr/bin/chromium and /usr/bin/firefox-esr.
# The page's picture is compared with the Qt window's, taken under Xvfb.
# Usage: tests/web/web_test.sh <build dir of the web preset>
set -euo pipefail
build=$(cd "${1:?usage: $0 <build dir>}" && pwd)
cd "$(dirname "$0")"

page="$build/vantrel.html"
bytes=$(stat -c %s "$page")
gzipped=$(gzip -9 -c "$page" | wc -c)
echo "vantrel.html: $bytes bytes, $gzipped gzipped"
if ((bytes > 400 * 1024)); then
  echo "vantrel.html is over 400 KB" >&2
  exit 1
fi

# The Qt window with the same plan, for the page's picture to be compared
# with: the debug build's program (VANTREL_QT names another), when there.
qt=${VANTREL_QT:-../../build/dev/app/vantrel}
if [ -x "$qt" ]; then
  VANTREL_QT_SHOT=$(mktemp --suffix=.png)
  trap 'rm -f "$VANTREL_QT_SHOT"' EXIT
  bash ../../scripts/screenshot.sh "$qt" "$VANTREL_QT_SHOT" >/dev/null 2>&1
  export VANTREL_QT_SHOT
else
  echo "no Qt program at $qt: the page is not compared with the Qt window"
fi

PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error
VANTREL_WEB_BUILD="$build" node --test chromium.test.mjs firefox.test.mjs
echo "the page with Orca in Firefox and Chromium:"
bash orca_test.sh "$build"
