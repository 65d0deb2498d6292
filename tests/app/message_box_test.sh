#!/usr/bin/env bash
# The real program's four message boxes, each opened with real clicks and
# keys in a real X window: "Missing Values" (Calculate with no points),
# "Calculation Failed" (points too large to calculate), "Browser Not
# Found" (the banner on a desktop without a browser) and "URL FAILED" (the
# banner on a desktop whose HTML handler opens nothing else). Each box is
# grabbed right after it opens, over and over (box_painted): within the
# deadline it must show its text on its own back, not a black rectangle.
# All four on a quiet machine, then again with every core kept busy.
# Usage: message_box_test.sh <vantrel> <box_painted> [out-dir]
set -euo pipefail
app=$1 painted=$2 out=${3:-}
deadline_ms=3000
. "$(dirname "$0")/xsession.sh"
work=$(mktemp -d)
burners=()
stop_burners() {
  local p
  for p in "${burners[@]}"; do kill "$p" 2>/dev/null || true; done
  for p in "${burners[@]}"; do wait "$p" 2>/dev/null || true; done
  burners=()
}
trap 'stop_burners; xsession_stop; rm -rf "$work"' EXIT
xsession_start
[ -z "$out" ] || mkdir -p "$out"

# Two private desktops: one without any program for HTML, one whose HTML
# handler exists but which has none for the page's own address.
desktop() {  # name, with an HTML handler (yes/no)
  local d=$work/$1
  mkdir -p "$d/data/applications" "$d/config" "$d/sys" "$d/sysconfig"
  [ ! -d /usr/share/mime ] || ln -s /usr/share/mime "$d/sys/mime"
  if [ "$2" = yes ]; then
    printf '[Desktop Entry]\nType=Application\nName=Viewer\nExec=true %%f\nMimeType=text/html;\n' \
      >"$d/data/applications/vantrel-test-viewer.desktop"
    printf '[Default Applications]\ntext/html=vantrel-test-viewer.desktop\n' >"$d/config/mimeapps.list"
  fi
}
desktop none no
desktop html yes
in_desktop() {  # name, command...
  local d=$work/$1
  shift
  exec env -u XDG_CURRENT_DESKTOP -u DBUS_SESSION_BUS_ADDRESS HOME="$work" \
    XDG_DATA_HOME="$d/data" XDG_CONFIG_HOME="$d/config" XDG_DATA_DIRS="$d/sys" \
    XDG_CONFIG_DIRS="$d/sysconfig" "$@"
}

big=1$(printf '0%.0s' $(seq 308))  # 1e308: the move from -1e308 overflows

# Each control clicked where the control table puts it.
open_box() {  # title
  case $1 in
    "Missing Values") xsession_click_control "$wid" lblCal ;;
    "Calculation Failed")
      xsession_click_control "$wid" txtPA
      xdotool type --delay 1 "$big"
      xdotool key Home minus
      xsession_click_control "$wid" txtPB
      xdotool type --delay 1 "$big"
      xsession_click_control "$wid" lblCal
      ;;
    *) xsession_click_control "$wid" Picture1 ;;
  esac
}

start_app() {  # desktop
  : >"$work/stderr"
  in_desktop "$1" "$app" 2>>"$work/stderr" &
  APP_PID=$!
  wid=$(xsession_wait_window Vantrel)
}

check() {  # phase, title, desktop
  local phase=$1 title=$2 status=0 box
  if ! start_app "$3"; then
    # With every core busy, the X server can be too slow to take a new
    # client at all; that says nothing of the boxes, so start once more.
    grep -q 'could not connect to display' "$work/stderr" || { tail -n 20 "$work/stderr" >&2; exit 1; }
    echo "$phase: the X server refused the program's connection; starting it again"
    wait "$APP_PID" 2>/dev/null || true
    start_app "$3" || { tail -n 20 "$work/stderr" >&2; exit 1; }
  fi
  open_box "$title"
  box=$(xsession_wait_window "$title")
  "$painted" "$box" "$deadline_ms" ${out:+"$out/$phase-${title// /-}.png"} >"$work/seen" ||
    status=$?
  echo "$phase: $title: $(cat "$work/seen")"
  kill "$APP_PID"
  wait "$APP_PID" 2>/dev/null || true
  APP_PID=
  [ "$status" -eq 0 ] || { echo "$phase: the \"$title\" box did not paint at once"; exit 1; }
}

all_four() {  # phase
  check "$1" "Missing Values" none
  check "$1" "Calculation Failed" none
  check "$1" "Browser Not Found" none
  check "$1" "URL FAILED" html
}

all_four quiet
for _ in $(seq "$(nproc)"); do
  (while :; do :; done) &
  burners+=($!)
done
all_four busy
stop_burners
echo "all four message boxes painted at once, quiet and with $(nproc) cores busy"
