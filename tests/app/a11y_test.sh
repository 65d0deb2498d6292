#!/usr/bin/env bash
# The real program as a screen reader meets it: under Xvfb, on a private
# D-Bus session bus with its own accessibility (AT-SPI) bus, driven only
# through AT-SPI by a11y_client.py, which ends it with Close's action; the
# program must then exit with code 0.
# Usage: a11y_test.sh <vantrel> <plan_examples.h>
# Needs Xvfb, x11-utils, dbus-daemon, at-spi2-core, python3-gi and
# gir1.2-atspi-2.0.
set -euo pipefail
app=$1 examples=$2
here=$(dirname "$0")
. "$here/xsession.sh"

scratch=$(mktemp -d)
BUS_PID= LAUNCHER_PID=
# Ends what the test started, in order, each waited for. The launcher
# ends the accessibility bus; the services the buses started (the registry,
# dconf) end when their bus goes.
stop() {
  local pid
  for pid in "${APP_PID:-}" "$LAUNCHER_PID" "$BUS_PID" "${XVFB_PID:-}"; do
    [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null || true
  done
  rm -rf "$scratch"
}
trap stop EXIT
xsession_start

# Nothing of the desktop the test runs on: its own runtime folder, home
# and session bus.
mkdir -m 700 "$scratch/run"
mkdir "$scratch/home"
export XDG_RUNTIME_DIR=$scratch/run HOME=$scratch/home
export XDG_CONFIG_HOME=$scratch/home/.config XDG_DATA_HOME=$scratch/home/.local/share
export XDG_CACHE_HOME=$scratch/home/.cache
dbus-daemon --session --nofork --address="unix:path=$scratch/run/bus" 2>/dev/null &
BUS_PID=$!
export DBUS_SESSION_BUS_ADDRESS=unix:path=$scratch/run/bus
for _ in $(seq 100); do
  [ -S "$scratch/run/bus" ] && break
  sleep 0.05
done

# The accessibility bus, and accessibility turned on for every program.
/usr/libexec/at-spi-bus-launcher --launch-immediately 2>/dev/null &
LAUNCHER_PID=$!
a11y_bus() {
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus "$@" >/dev/null 2>&1
}
for _ in $(seq 100); do
  a11y_bus org.a11y.Bus.GetAddress && break
  sleep 0.05
done
a11y_bus org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled \
  variant:boolean:true || { echo "the accessibility bus did not start"; exit 1; }

QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$app" &
APP_PID=$!
xsession_wait_window Vantrel >/dev/null

/usr/bin/python3 "$here/a11y_client.py" "$examples"

timeout 5 tail --pid="$APP_PID" -f /dev/null ||
  { echo "the program did not end after Close's action"; exit 1; }
status=0
wait "$APP_PID" || status=$?
APP_PID=
[ "$status" -eq 0 ] || { echo "exit code $status after Close's action"; exit 1; }
echo "closed through AT-SPI, exit 0"
