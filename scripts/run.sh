#!/usr/bin/env bash
# Builds Vantrel (optimised) and starts it; with --web, builds the page
# and opens it in the default browser.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${1:-}" = --web ]; then
  # The page, built and opened in the desktop's default browser.
  scripts/deps.sh web
  cmake --preset web -DVANTREL_TESTS=OFF
  cmake --build --preset web --target page
  exec xdg-open build/web/vantrel.html
fi
scripts/deps.sh run
cmake --preset release -DVANTREL_TESTS=OFF -DVANTREL_BENCH=OFF
cmake --build --preset release
exec build/release/app/vantrel
