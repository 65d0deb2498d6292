#!/usr/bin/env bash
# The page in real browsers: its size, then the tests in Chromium
# (Playwright), Firefox ESR (WebDriver BiDi) and WebKitGTK's MiniBrowser
# (WebKitWebDriver, on a private Xvfb), each text where the table puts it
# (look.test.mjs), and the page with Orca in both
# Firefox and Chromium (orca_test.sh), with
# the npm packages of package-lock.json installed here. No browser is
# downloaded: the tests use the system's /usr/bin/chromium,
# /usr/bin/firefox-esr and webkit2gtk-driver's browser.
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
VANTREL_WEB_BUILD="$build" node --test chromium.test.mjs firefox.test.mjs pictures.test.mjs look.test.mjs start.test.mjs
echo "the page in WebKit:"
(
  . ../app/xsession.sh
  trap xsession_stop EXIT
  xsession_start
  VANTREL_WEB_BUILD="$build" node --test webkit.test.mjs
)
echo "the page with Orca in Firefox and Chromium:"
bash orca_test.sh "$build"
