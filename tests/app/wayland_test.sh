#!/usr/bin/env bash
# The real program on Wayland: Weston's headless backend (no X server, no
# XWayland), QT_QPA_PLATFORM=wayland. It must open its window with the app
# id of its desktop entry, calculate example up_move_empty_C_4 (typed and pressed through
# AT-SPI: headless Weston has no seat, so no real key or click reaches a
# window there) and end with exit code 0 after Close. A screenshot of the
# plan, taken with Weston's screenshooter, is left at <screenshot.png> when
# given.
# Usage: wayland_test.sh <vantrel> <plan_examples.h> [screenshot.png]
# Needs weston, qt6-wayland, dbus-daemon, at-spi2-core, python3-gi and
# gir1.2-atspi-2.0.
set -euo pipefail
app=$1 examples=$2 shot=${3:-}
here=$(cd "$(dirname "$0")" && pwd)
scratch=$(mktemp -d)
pids=()
# Ends what the test started, the latest first, each waited for.
stop() {
  local i
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    kill "${pids[i]}" 2>/dev/null && wait "${pids[i]}" 2>/dev/null || true
  done
  rm -rf "$scratch"
}
trap stop EXIT
. "$here/../support/wait.sh"
wait_for() {  # what, command...
  local what=$1
  shift
  wait_until 60 "$@" || { echo "$what did not come in 60 s" >&2; return 1; }
}

# A desktop of its own: runtime folder, home, session bus, no X display.
mkdir -m 700 "$scratch/run"
mkdir -p "$scratch/home" "$scratch/shots"
unset DISPLAY WAYLAND_SOCKET
export XDG_RUNTIME_DIR=$scratch/run HOME=$scratch/home XDG_CONFIG_HOME=$scratch/home/.config
export XDG_DATA_HOME=$scratch/home/.local/share XDG_CACHE_HOME=$scratch/home/.cache
export WAYLAND_DISPLAY=vantrel-test-$$

# --debug lets the screenshooter in; the pixman renderer gives it pixels.
weston --backend=headless-backend.so --use-pixman --width=1024 --height=768 --idle-time=0 \
  --socket="$WAYLAND_DISPLAY" --debug >"$scratch/weston.log" 2>&1 &
pids+=($!)
wait_for "Weston's socket" test -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY"

dbus-daemon --session --nofork --address="unix:path=$XDG_RUNTIME_DIR/bus" 2>/dev/null &
pids+=($!)
export DBUS_SESSION_BUS_ADDRESS=unix:path=$XDG_RUNTIME_DIR/bus
wait_for "the session bus" test -S "$XDG_RUNTIME_DIR/bus"
/usr/libexec/at-spi-bus-launcher --launch-immediately 2>/dev/null &
pids+=($!)
a11y() { dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus "$@" >/dev/null 2>&1; }
wait_for "the accessibility bus" a11y org.a11y.Bus.GetAddress
a11y org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled \
  variant:boolean:true

# The client's side of the protocol goes to the log: it shows the app id.
# Under LeakSanitizer, whole stacks: the leaks it is told to leave alone
# are those of the libraries Qt's Wayland plugin loads, deep down.
[ -z "${ASAN_OPTIONS:-}" ] || export ASAN_OPTIONS=$ASAN_OPTIONS:fast_unwind_on_malloc=0
QT_QPA_PLATFORM=wayland QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 WAYLAND_DEBUG=client \
  "$app" 2>"$scratch/app.log" &
app_pid=$!
pids+=($app_pid)

take_shot="cd '$scratch/shots' && weston-screenshooter && mv wayland-screenshot-*.png plan.png"
if ! /usr/bin/python3 "$here/wayland_client.py" "$examples" "$take_shot"; then
  grep -v '^\[' "$scratch/app.log" | tail -n 20 >&2
  exit 1
fi
[ -z "$shot" ] || cp "$scratch/shots/plan.png" "$shot"

timeout 5 tail --pid="$app_pid" -f /dev/null ||
  { echo "the program did not end after Close"; exit 1; }
status=0
wait "$app_pid" || status=$?
if [ "$status" -ne 0 ]; then
  echo "exit code $status after Close"
  grep -v "^\[[0-9]" "$scratch/app.log" | tail -n 60
  exit 1
fi
grep -q 'xdg_toplevel@[0-9]*\.set_app_id("com.example.Vantrel")' "$scratch/app.log" ||
  { echo "the window's app id is not the desktop entry's:"; grep set_app_id "$scratch/app.log"; exit 1; }
if grep -q 'wl_display@[0-9]*\.error' "$scratch/app.log"; then
  echo "the compositor reported a protocol error:"
  grep 'wl_display@[0-9]*\.error' "$scratch/app.log"
  exit 1
fi
echo "on Wayland (headless Weston): app id com.example.Vantrel, up_move_empty_C_4 calculated, closed, exit 0"
