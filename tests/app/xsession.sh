# Sourced by the tests and scripts that drive the real program in a real X
# window: starts a private Xvfb and gives helpers to find and poke windows.
# Needs Xvfb, xwininfo (x11-utils) and xdotool.
. "$(dirname "${BASH_SOURCE[0]}")/../support/wait.sh"

xsession_start() {
  # -noreset: by default the server resets when its last client leaves,
  # and a program that connects meanwhile (the next one a test starts, on
  # a busy machine) finds no display. A server that no client can reach
  # all the same is replaced.
  local fdfile attempt
  for attempt in 1 2 3; do
    fdfile=$(mktemp)
    Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp -noreset 3>"$fdfile" 2>/dev/null &
    XVFB_PID=$!
    wait_until 60 test -s "$fdfile" || true
    export DISPLAY=":$(head -n1 "$fdfile")"
    rm -f "$fdfile"
    xwininfo -root >/dev/null 2>&1 && break
    echo "X server $DISPLAY cannot be reached (attempt $attempt); starting another" >&2
    kill "$XVFB_PID" 2>/dev/null || true
    wait "$XVFB_PID" 2>/dev/null || true
  done
  export QT_QPA_PLATFORM=xcb
  unset QT_SCALE_FACTOR
}

xsession_stop() {
  [ -n "${APP_PID:-}" ] && kill "$APP_PID" 2>/dev/null || true
  [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null || true
  [ -n "${CONTROL_AT_MADE:-}" ] && rm -f "$CONTROL_AT" || true
}

# Waits (up to $2 seconds, a minute by default, by the clock however busy
# the machine) until a viewable window of that title exists; prints its id.
xsession_wait_window() {  # title [seconds]
  wait_until "${2:-60}" xsession_viewable "$1" ||
    { echo "no window titled '$1' appeared in ${2:-60} s" >&2; return 1; }
  xwininfo -name "$1" | awk '/Window id:/ {print $4; exit}'
}
xsession_viewable() { xwininfo -name "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }

# Left click at a point of a window, in its own pixels.
xsession_click() {
  xdotool mousemove --window "$1" "$2" "$3" click 1
}

# The centre of a control of the control table (window/layout.h) in the
# window's client pixels, times a scale factor: "x y" (tests/support/
# control_at.cpp: the build's, which CTest names in VANTREL_CONTROL_AT, or
# else built here on first use). Call it once in the script's own shell
# before using it in $(...), so that it is built only once.
xsession_src=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
control_at() {  # name [scale]
  if [ -z "${CONTROL_AT:-}" ] && [ -n "${VANTREL_CONTROL_AT:-}" ]; then
    CONTROL_AT=$VANTREL_CONTROL_AT
  elif [ -z "${CONTROL_AT:-}" ]; then
    CONTROL_AT=$(mktemp) CONTROL_AT_MADE=1
    c++ -std=c++20 -O1 -I"$xsession_src" "$xsession_src/tests/support/control_at.cpp" \
      "$xsession_src/window/layout.cpp" -o "$CONTROL_AT"
  fi
  "$CONTROL_AT" "$@"
}

# Left click in the middle of a control, where the table puts it, of a
# window whose client area starts at its top-left (Qt's): name [scale].
xsession_click_control() {  # window, name [scale]
  local x y
  control_at "$2" >/dev/null
  read -r x y < <(control_at "$2" "${3:-1}")
  xsession_click "$1" "$x" "$y"
}

# Waits (up to $2 seconds, a minute by default, by the clock) until
# process $1 has ended.
xsession_wait_exit() {  # pid [seconds]
  wait_until "${2:-60}" xsession_gone "$1"
}
xsession_gone() { ! kill -0 "$1" 2>/dev/null; }

# The window's pixels, without a picture file's dates, into $2.
xsession_pixels() {  # window, out.ppm
  import -window "$1" "ppm:$2"
}

# Takes the window's picture into $3 once it differs from the pixels $2
# (xsession_pixels, taken before an action) and two captures in a row
# agree (painting is asynchronous), for a minute at the most.
xsession_capture_after() {  # window, before.ppm, out.png
  local last now i
  last=$(mktemp) now=$(mktemp)
  cp "$2" "$last"
  for i in $(seq 120); do
    xsession_pixels "$1" "$now"
    ! cmp -s "$2" "$now" && cmp -s "$last" "$now" && break
    cp "$now" "$last"
    sleep 0.5
  done
  convert "ppm:$now" "$3"
  rm -f "$last" "$now"
}
