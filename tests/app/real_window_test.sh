#!/usr/bin/env bash
# The real program in a real X window, at scale factors 1, 1.5 and 2: it maps
# a window titled "Vantrel" with a 350 x 478 client area at 27, 31, each
# figure times the factor and rounded as Qt rounds it; with a plan shown,
# every flat border is one width on all four sides and each verdict colour
# stays inside its border (window_pixels, when given); a click on Close ends
# it with exit code 0. It speaks the language the environment asks for:
# VANTREL_LANG, else the desktop's (LC_ALL, LC_MESSAGES, LANG).
# Usage: real_window_test.sh <vantrel> [window_pixels]
set -euo pipefail
app=$1 pixels=${2:-}
. "$(dirname "$0")/xsession.sh"
trap xsession_stop EXIT
xsession_start

scaled() {  # a figure in pixels, the factor: Qt rounds halves up
  awk -v v="$1" -v s="$2" 'BEGIN { printf "%d", int(v * s + 0.5) }'
}

run() {  # scale
  local s=$1 info status=0 i want
  QT_SCALE_FACTOR=$s "$app" &
  APP_PID=$!
  wid=$(xsession_wait_window Vantrel)
  info=$(xwininfo -id "$wid")
  for i in "Width: 350" "Height: 478" "Absolute upper-left X:  27" "Absolute upper-left Y:  31"; do
    want="${i% *} $(scaled "${i##* }" "$s")"
    grep -q "^ *$want\$" <<<"$info" || { echo "at scale $s, not '$want': $info"; exit 1; }
  done

  # A plan with a "Dont Trade": Point A, B and C typed in, then Calculate,
  # each clicked where the control table puts it.
  for i in "txtPA 1.2" "txtPB 1.3" "txtPC 1.2481"; do
    xsession_click_control "$wid" "${i% *}" "$s"
    xdotool type --delay 20 "${i#* }"
  done
  xsession_click_control "$wid" lblCal "$s"
  xdotool mousemove 0 0
  [ -z "$pixels" ] || "$pixels" "$wid" "$s" | sed "s/^/scale $s: /"

  xsession_click_control "$wid" lblClose "$s"
  if ! xsession_wait_exit "$APP_PID"; then
    echo "the program did not end after Close at scale $s"
    exit 1
  fi
  wait "$APP_PID" || status=$?
  APP_PID=
  [ "$status" -eq 0 ] || { echo "exit code $status at scale $s"; exit 1; }
  echo "scale $s: window mapped at $(scaled 27 "$s"),$(scaled 31 "$s") with" \
    "$(scaled 350 "$s")x$(scaled 478 "$s"), closed, exit 0"
}

run 1
run 1.5
run 2

# The language, told by the title of the box that Calculate with no points
# opens, with nothing else of the language set.
language() {  # title, environment...
  local title=$1
  shift
  env -u VANTREL_LANG -u LC_ALL -u LC_MESSAGES -u LANG "$@" "$app" &
  APP_PID=$!
  wid=$(xsession_wait_window Vantrel)
  xsession_click_control "$wid" lblCal
  xsession_wait_window "$title" >/dev/null || { echo "with $*: no \"$title\" box"; exit 1; }
  kill "$APP_PID"
  wait "$APP_PID" 2>/dev/null || true
  APP_PID=
  echo "with $*: the \"$title\" box"
}
language "Fehlende Werte" VANTREL_LANG=de
language "Fehlende Werte" LANG=de_DE.UTF-8
language "Fehlende Werte" LANG=en_US.UTF-8 LC_MESSAGES=de_AT.UTF-8
language "Missing Values" LANG=de_DE.UTF-8 VANTREL_LANG=en
language "Missing Values" LANG=C.UTF-8
