#!/usr/bin/env bash
# The page in real browsers: its size, then the tests in Chromium
# (Playwright) and Firefox ESR (WebDriver BiDi), with the npm packages of
# package-lock.json installed here. No browser is downloaded: the tests use
# the system's /usr/bin/chromium and /usr/bin/firefox-esr.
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

PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error
VANTREL_WEB_BUILD="$build" node --test chromium.test.mjs firefox.test.mjs
