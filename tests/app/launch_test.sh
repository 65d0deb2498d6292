#!/usr/bin/env bash
# The program started by its desktop entry's id, as a desktop's launcher
# starts it: the entry installed into a private XDG_DATA_HOME, the program
# on PATH, `gtk-launch com.example.Vantrel` under Xvfb. The window must map
# with the X11 class that the entry's StartupWMClass names, and Close must
# end it.
# Usage: launch_test.sh <vantrel> <com.example.Vantrel.desktop>
# Needs libgtk-3-bin (gtk-launch), Xvfb, x11-utils and xdotool.
set -euo pipefail
app=$(realpath "$1") entry=$2
. "$(dirname "$0")/xsession.sh"
scratch=$(mktemp -d)
trap 'xsession_stop; rm -rf "$scratch"' EXIT
xsession_start

mkdir -p "$scratch/data/applications" "$scratch/bin" "$scratch/home"
cp "$entry" "$scratch/data/applications/"
ln -s "$app" "$scratch/bin/vantrel"
# Only this entry: none that an installed package put in the system's folders.
export HOME=$scratch/home XDG_DATA_HOME=$scratch/data XDG_DATA_DIRS=$scratch/none
export PATH=$scratch/bin:$PATH
echo "gtk-launch started at $(date +%T.%N)" >"$scratch/launch.log"
timeout 120 gtk-launch com.example.Vantrel 2>>"$scratch/launch.log" ||
  { echo "gtk-launch failed or did not return in two minutes:"; cat "$scratch/launch.log"; exit 1; }
echo "gtk-launch returned after $SECONDS s"

echo "gtk-launch ended at $(date +%T.%N)" >>"$scratch/launch.log"
# A loaded machine may take a while: three minutes for the window.
wid=
if ! wid=$(xsession_wait_window Vantrel 180); then
  echo "no window titled 'Vantrel' appeared by $(date +%T.%N)"
  cat "$scratch/launch.log"
  pgrep -a vantrel || echo "no vantrel process"
  xwininfo -root -tree | grep -v 'has no name' | head -20
  exit 1
fi
APP_PID=$(xdotool getwindowpid "$wid")
[ "$(readlink -f "/proc/$APP_PID/exe")" = "$app" ] ||
  { echo "the window is not the program's: $(readlink -f "/proc/$APP_PID/exe")"; exit 1; }
wanted=$(sed -n 's/^StartupWMClass=//p' "$entry")
class=$(xprop -id "$wid" WM_CLASS)
[ -n "$wanted" ] && grep -q "WM_CLASS(STRING) = \"[^\"]*\", \"$wanted\"$" <<<"$class" ||
  { echo "the entry's StartupWMClass '$wanted' is not the window's class: $class"; exit 1; }

echo "window mapped after $SECONDS s"
xsession_click_control "$wid" lblClose
xsession_wait_exit "$APP_PID" 60 ||
  { echo "the program did not end in a minute after Close ($(date +%T.%N))"; exit 1; }
APP_PID=
echo "started by gtk-launch com.example.Vantrel: $class, closed"
