#!/usr/bin/env bash
# The real program in a real X window: it maps a window titled "Vantrel"
# with a 350 x 478 client area at 27, 31, and a click on Close ends it with
# exit code 0.
set -euo pipefail
app=$1
. "$(dirname "$0")/xsession.sh"
trap xsession_stop EXIT
xsession_start

"$app" &
APP_PID=$!
wid=$(xsession_wait_window Vantrel)
info=$(xwininfo -id "$wid")
grep -q 'Width: 350$' <<<"$info" || { echo "width: $info"; exit 1; }
grep -q 'Height: 478$' <<<"$info" || { echo "height: $info"; exit 1; }
grep -q 'Absolute upper-left X:  27$' <<<"$info" || { echo "x: $info"; exit 1; }
grep -q 'Absolute upper-left Y:  31$' <<<"$info" || { echo "y: $info"; exit 1; }

# Close: fr2 at (8, 8), lblClose at (8, 160) in it, 97 x 17.
xsession_click "$wid" 64 176
status=0
for i in $(seq 100); do
  kill -0 "$APP_PID" 2>/dev/null || break
  sleep 0.05
done
if kill -0 "$APP_PID" 2>/dev/null; then
  echo "the program did not end after Close"
  exit 1
fi
wait "$APP_PID" || status=$?
APP_PID=
[ "$status" -eq 0 ] || { echo "exit code $status"; exit 1; }
echo "window mapped at 27,31 with 350x478, closed, exit 0"
