#!/usr/bin/env bash
# The real program in a real X window: it maps a window titled "Vantrel"
# with a 350 x 478 client area at 27, 31, and a click on Close ends it with
# exit code 0. Then the same on a high-DPI screen (QT_SCALE_FACTOR=2), where
# every figure doubles in device pixels.
set -euo pipefail
app=$1
. "$(dirname "$0")/xsession.sh"
trap xsession_stop EXIT
xsession_start

run() {  # scale
  local s=$1 info status=0 i
  QT_SCALE_FACTOR=$s "$app" &
  APP_PID=$!
  wid=$(xsession_wait_window Vantrel)
  info=$(xwininfo -id "$wid")
  grep -q "Width: $((350 * s))\$" <<<"$info" || { echo "width at scale $s: $info"; exit 1; }
  grep -q "Height: $((478 * s))\$" <<<"$info" || { echo "height at scale $s: $info"; exit 1; }
  grep -q "Absolute upper-left X:  $((27 * s))\$" <<<"$info" || { echo "x at scale $s: $info"; exit 1; }
  grep -q "Absolute upper-left Y:  $((31 * s))\$" <<<"$info" || { echo "y at scale $s: $info"; exit 1; }

  # Close: fr2 at (8, 8), lblClose at (8, 160) in it, 97 x 17.
  xsession_click "$wid" $((64 * s)) $((176 * s))
  for i in $(seq 100); do
    kill -0 "$APP_PID" 2>/dev/null || break
    sleep 0.05
  done
  if kill -0 "$APP_PID" 2>/dev/null; then
    echo "the program did not end after Close at scale $s"
    exit 1
  fi
  wait "$APP_PID" || status=$?
  APP_PID=
  [ "$status" -eq 0 ] || { echo "exit code $status at scale $s"; exit 1; }
  echo "scale $s: window mapped at $((27 * s)),$((31 * s)) with $((350 * s))x$((478 * s)), closed, exit 0"
}

run 1
run 2
