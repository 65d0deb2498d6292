#!/usr/bin/env bash
# The real program as a screen reader meets it: under Xvfb, on a private
# D-Bus session bus with its own accessibility (AT-SPI) bus, driven only
# through AT-SPI by a11y_client.py, which ends it with Close's action; the
# program must then exit with code 0. Then once more in German.
# Usage: a11y_test.sh <vantrel> <plan_examples.h>
# Needs Xvfb, x11-utils, xdotool, dbus-daemon, at-spi2-core, python3-gi and
# gir1.2-atspi-2.0.
set -euo pipefail
app=$1 examples=$2
here=$(dirname "$0")
. "$here/a11y_session.sh"
trap a11y_session_stop EXIT
a11y_session_start

a11y_start_program "$app"

/usr/bin/python3 "$here/a11y_client.py" "$examples"

a11y_wait_exit "$APP_PID"
echo "closed through AT-SPI, exit 0"

# Again in German, as VANTREL_LANG chooses it.
a11y_start_program env VANTREL_LANG=de "$app"
/usr/bin/python3 "$here/a11y_client.py" "$examples" de
a11y_wait_exit "$APP_PID"
echo "in German: closed through AT-SPI, exit 0"
