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
type_into() {  # a box's centre in window pixels, then the keys
  xsession_click "$wid" "$1" "$2"
  xdotool type --delay 20 "$3"
}
type_into 244 121 1.2
type_into 244 145 1.3
type_into 244 169 1.2481
xsession_click "$wid" 208 72  # Calculate
xdotool mousemove 600 600     # the pointer out of the picture
sleep 0.5
import -window "$wid" "$out"
echo "wrote $out"
