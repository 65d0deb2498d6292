#!/usr/bin/env bash
# Takes the README's picture: the real program under Xvfb with a plan
# typed in and calculated. Usage: scripts/screenshot.sh <vantrel> <out.png>
# Needs Xvfb, x11-utils, xdotool and imagemagick.
set -euo pipefail
app=$1 out=$2
. "$(dirname "$0")/../tests/app/xsession.sh"
trap xsession_stop EXIT
xsession_start
"$app" &
APP_PID=$!
wid=$(xsession_wait_window Vantrel)
type_into() {  # a box of the control table, then the keys
  xsession_click_control "$wid" "$1"
  xdotool type --delay 20 "$2"
}
type_into txtPA 1.2
type_into txtPB 1.3
type_into txtPC 1.2481
xdotool mousemove 600 600  # the pointer out of the picture
before=$(mktemp)
xsession_pixels "$wid" "$before"
xsession_click_control "$wid" lblCal
xdotool mousemove 600 600
xsession_capture_after "$wid" "$before" "$out"
rm -f "$before"
echo "wrote $out"
