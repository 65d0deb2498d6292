# Sourced by the tests that use the real program through AT-SPI: a private
# X session (xsession.sh), a private D-Bus session bus with its own
# accessibility bus, accessibility turned on, and a scratch home, runtime
# folder and XDG folders, so nothing of the desktop the test runs on is
# used or touched. a11y_session_stop ends all of it, in order, each process
# waited for; the caller adds the PIDs of what it started itself to
# A11Y_PIDS, first to end first.
# Needs Xvfb, x11-utils, xdotool, dbus-daemon and at-spi2-core.

. "$(dirname "${BASH_SOURCE[0]}")/xsession.sh"

A11Y_PIDS=()

a11y_session_stop() {
  local pid
  for pid in "${A11Y_PIDS[@]}" "${LAUNCHER_PID:-}" "${BUS_PID:-}" "${XVFB_PID:-}"; do
    [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null || true
  done
  [ -n "${A11Y_SCRATCH:-}" ] && rm -rf "$A11Y_SCRATCH"
}

a11y_session_start() {
  A11Y_SCRATCH=$(mktemp -d)
  xsession_start
  mkdir -m 700 "$A11Y_SCRATCH/run"
  mkdir "$A11Y_SCRATCH/home"
  export XDG_RUNTIME_DIR=$A11Y_SCRATCH/run HOME=$A11Y_SCRATCH/home
  export XDG_CONFIG_HOME=$HOME/.config XDG_DATA_HOME=$HOME/.local/share XDG_CACHE_HOME=$HOME/.cache
  dbus-daemon --session --nofork --address="unix:path=$XDG_RUNTIME_DIR/bus" 2>/dev/null &
  BUS_PID=$!
  export DBUS_SESSION_BUS_ADDRESS=unix:path=$XDG_RUNTIME_DIR/bus
  wait_until 60 test -S "$XDG_RUNTIME_DIR/bus" || true

  # The accessibility bus, and accessibility turned on for every program.
  /usr/libexec/at-spi-bus-launcher --launch-immediately 2>/dev/null &
  LAUNCHER_PID=$!
  wait_until 60 a11y_bus org.a11y.Bus.GetAddress || true
  a11y_bus org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled \
    variant:boolean:true || { echo "the accessibility bus did not start"; return 1; }
}

# Starts the program (its path, then its arguments) with accessibility on,
# as APP_PID and first in A11Y_PIDS, and waits for its window.
a11y_start_program() {
  QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$@" &
  APP_PID=$!
  A11Y_PIDS=("$APP_PID" "${A11Y_PIDS[@]}")
  xsession_wait_window Vantrel >/dev/null
}

a11y_bus() {
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus "$@" >/dev/null 2>&1
}

# Waits until the program, started with accessibility on, has ended by
# itself; fails unless it exits with code 0.
a11y_wait_exit() {
  local pid=$1 status=0
  timeout 5 tail --pid="$pid" -f /dev/null ||
    { echo "the program did not end after Close"; return 1; }
  wait "$pid" || status=$?
  [ "$status" -eq 0 ] || { echo "exit code $status after Close"; return 1; }
}

# Starts Orca in the session, with a home of its own and no speech server
# (orca/ stands in for the speech client; every utterance still goes to its
# debug log, `log`), and waits until it speaks; its PID goes first into
# A11Y_PIDS.
a11y_orca_start() {
  local log=$1 orca _
  orca=$(dirname "${BASH_SOURCE[0]}")/orca
  mkdir -p "$XDG_DATA_HOME/orca" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME"
  cp "$orca/orca-customizations.py" "$XDG_DATA_HOME/orca/"
  PYTHONPATH=$orca${PYTHONPATH:+:$PYTHONPATH} /usr/bin/python3 "$orca/run_orca.py" \
    --debug-file="$log" >/dev/null 2>&1 &
  A11Y_PIDS=($! "${A11Y_PIDS[@]}")
  wait_until 60 grep -q 'SPEECH OUTPUT' "$log" 2>/dev/null && return 0
  echo "Orca did not start in 60 s"
  return 1
}
