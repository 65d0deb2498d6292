#!/usr/bin/env bash
# The ways in that only a real desktop has, into the real program under
# Xvfb with real pointer and keys: the context menu's Paste, a middle click
# on the desktop's selection, and a drop from another program's window
# (paste_client.py, which reads the boxes through AT-SPI). Each takes the
# paste rule, and the drop leaves its source its text.
# Usage: paste_test.sh <vantrel>
# Needs Xvfb, x11-utils, xdotool, dbus-daemon, at-spi2-core, python3-gi,
# gir1.2-atspi-2.0 and gir1.2-gtk-3.0.
set -euo pipefail
app=$1
here=$(dirname "$0")
. "$here/a11y_session.sh"
trap a11y_session_stop EXIT
a11y_session_start

a11y_start_program "$app"

/usr/bin/python3 "$here/paste_client.py"
