#!/usr/bin/env bash
# Takes the picture of the Windows program: vantrel.exe under Wine in a
# private Xvfb (no window manager: Wine draws the title bar itself), with
# the plan Point A 1.2, Point B 1.3, Point C empty typed in and calculated.
# Usage: scripts/screenshot_win32.sh <vantrel.exe> <out.png> [dpi]
#   dpi: the desktop's dots per inch (96 when not given), e.g. 144.
#   The program speaks the language VANTREL_LANG names, as everywhere:
#   VANTREL_LANG=de for docs/screenshot-windows.de.png.
# Needs wine, Xvfb, x11-utils, xdotool and imagemagick.
#
# Fonts: Wine's own "MS Sans Serif" (Debian's fonts-wine, put in the
# prefix's font folder, where this Wine looks), and Liberation Sans for
# Arial. Liberation's bold face is drawn anti-aliased at 8 pt and looks
# hardly bold beside the regular one, drawn without; so the fonts are drawn
# without anti-aliasing, as Windows draws Arial at 8 pt without ClearType.
set -euo pipefail
exe=$(realpath "$1") out=$2 dpi=${3:-96}
src=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
. "$src/tests/support/wine_prefix.sh"
wine_prefix "$work"
export FONTCONFIG_FILE=$src/tests/window/win32/no-antialias.conf
. "$src/tests/app/xsession.sh"
cleanup() {
  wineserver -k >/dev/null 2>&1 || true
  xsession_stop
  rm -rf "$work"
}
trap cleanup EXIT
xsession_start

wine wineboot -i >/dev/null 2>&1
if [ -d /usr/share/wine/fonts ]; then
  cp /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/"
fi
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
wineserver -w

wine "$exe" >/dev/null 2>&1 </dev/null &
wid=
for attempt in 1 2 3; do  # a new prefix's first program can take a while
  wid=$(xsession_wait_window Vantrel 2>/dev/null) && break
done
[ -n "$wid" ] || { echo "no window titled 'Vantrel' appeared" >&2; exit 1; }

# Window pixels of a control, where the control table puts it at 96 dpi:
# the client area (350 x 478 at 96 dpi, scaled) lies at the bottom of the
# X window, inside the border.
read -r width height < <(xwininfo -id "$wid" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w, h}')
client_w=$((350 * dpi / 96)) client_h=$((478 * dpi / 96))
border=$(((width - client_w) / 2))
top=$((height - client_h - border))
control_at lblCal >/dev/null  # built once
click() {  # control
  local x y
  read -r x y < <(control_at "$1")
  xdotool mousemove --window "$wid" $((border + x * dpi / 96)) $((top + y * dpi / 96)) click 1
}

click txtPA
xdotool type --delay 60 1.2
click txtPB
xdotool type --delay 60 1.3
xdotool mousemove 1000 700  # the pointer off the window
xsession_pixels "$wid" "$work/before.ppm"
click lblCal
xdotool mousemove 1000 700
xsession_capture_after "$wid" "$work/before.ppm" "$out"
echo "wrote $out"
