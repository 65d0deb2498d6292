#!/usr/bin/env bash
# A whole session with the Orca screen reader, its speech logged: under
# Xvfb, on a private session and accessibility bus, Orca with a home of its
# own and no speech server (tests/app/orca/ stands in for the speech
# client, and every utterance still goes to Orca's debug log). orca_session.py
# presses the keys and checks what Orca said after each; with `record` (or
# `long`, a long value only) it only prints what was said.
# Usage: orca_test.sh <vantrel> <plan_examples.h> [check|record|items|long]
# Needs orca, Xvfb, x11-utils, xdotool, dbus-daemon, at-spi2-core.
set -euo pipefail
app=$1 examples=$2 mode=${3:-check}
here=$(cd "$(dirname "$0")" && pwd)
. "$here/a11y_session.sh"
trap a11y_session_stop EXIT
a11y_session_start

log=$A11Y_SCRATCH/orca.log
a11y_orca_start "$log"

# No browser of the machine's: the banner's click tells that in a warning.
mkdir -p "$A11Y_SCRATCH/share"
XDG_DATA_DIRS=$A11Y_SCRATCH/share QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$app" &
APP_PID=$!
A11Y_PIDS=("$APP_PID" "${A11Y_PIDS[@]}")
window=$(xsession_wait_window Vantrel)

/usr/bin/python3 "$here/orca_session.py" "$log" "$window" "$examples" "$mode" || {
  mkdir -p build && cp "$log" build/orca-debug.log
  echo "Orca's debug log: $PWD/build/orca-debug.log"
  exit 1
}

[ "$mode" = check ] || exit 0
a11y_wait_exit "$APP_PID"
echo "closed in flat review, exit 0"
