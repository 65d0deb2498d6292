#!/usr/bin/env bash
# The page with the Orca screen reader, its speech logged: Firefox ESR, then
# Chromium (ORCA_BROWSERS names others), on a private X display, session
# bus and accessibility bus (tests/app's a11y_session.sh), Orca beside it
# with a home of its own and no speech server (tests/app/orca/).
# orca_test.mjs drives the page (WebDriver BiDi, Playwright) and checks
# what Orca said; with `record` it only prints it.
# Usage: tests/web/orca_test.sh <build dir of the web preset> [check|record]
# Needs orca, Xvfb, x11-utils, xdotool, dbus-daemon, at-spi2-core, and the
# npm packages of web_test.sh.
set -euo pipefail
build=$(cd "${1:?usage: $0 <build dir> [check|record]}" && pwd)
mode=${2:-check}
here=$(cd "$(dirname "$0")" && pwd)
app=$here/../app
. "$app/a11y_session.sh"
trap a11y_session_stop EXIT
a11y_session_start

log=$A11Y_SCRATCH/orca.log
a11y_orca_start "$log"

cd "$here"
status=0
for engine in ${ORCA_BROWSERS:-firefox chromium}; do
  GNOME_ACCESSIBILITY=1 VANTREL_WEB_BUILD="$build" node orca_test.mjs "$log" "$engine" "$mode" || status=$?
done
cp "$log" "$build/orca-page-debug.log"
# Orca does not always end on SIGTERM.
kill -KILL "${A11Y_PIDS[0]}" 2>/dev/null || true
[ "$status" -eq 0 ] || echo "Orca's debug log: $build/orca-page-debug.log"
exit "$status"
