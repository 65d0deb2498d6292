# Sourced by the tests and scripts that drive the real program in a real X
# window: starts a private Xvfb and gives helpers to find and poke windows.
# Needs Xvfb, xwininfo (x11-utils) and xdotool.

xsession_start() {
  local fdfile
  fdfile=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$fdfile" 2>/dev/null &
  XVFB_PID=$!
  local i
  for i in $(seq 100); do
    [ -s "$fdfile" ] && break
    sleep 0.05
  done
  export DISPLAY=":$(head -n1 "$fdfile")"
  rm -f "$fdfile"
  export QT_QPA_PLATFORM=xcb
  unset QT_SCALE_FACTOR
}

xsession_stop() {
  [ -n "${APP_PID:-}" ] && kill "$APP_PID" 2>/dev/null || true
  [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null || true
}

# Waits until a viewable window of that title exists; prints its id.
xsession_wait_window() {
  local title=$1 i info
  for i in $(seq 200); do
    info=$(xwininfo -name "$title" 2>/dev/null || true)
    if grep -q 'Map State: IsViewable' <<<"$info"; then
      awk '/Window id:/ {print $4; exit}' <<<"$info"
      return 0
    fi
    sleep 0.05
  done
  echo "no window titled '$title' appeared" >&2
  return 1
}

# Left click at a point of a window, in its own pixels.
xsession_click() {
  xdotool mousemove --window "$1" "$2" "$3" click 1
}
