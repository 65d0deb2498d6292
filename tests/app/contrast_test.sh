#!/usr/bin/env bash
# The real program in a real X window, in four themes, with a plan shown:
# every text's contrast on its back measured off the screen
# (window_contrast). In the default light theme the window is as laid out
# (fr2's caption light blue on white); in Adwaita's dark theme through the
# GTK platform theme, in a dark Fusion palette and in a high-contrast
# palette (both through qt6ct), every text reaches 4.5:1 and every button
# border 3:1. The grabs are left in <out-dir>, when given.
# Usage: contrast_test.sh <vantrel> <window_contrast> [out-dir]
set -euo pipefail
app=$1 contrast=$2 out=${3:-}
. "$(dirname "$0")/xsession.sh"
work=$(mktemp -d)
trap 'xsession_stop; rm -rf "$work"' EXIT
xsession_start
export HOME=$work XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/run
mkdir -p "$XDG_CONFIG_HOME/qt6ct" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

# qt6ct's palettes: 21 colours in QPalette's role order (WindowText,
# Button, Light, Midlight, Dark, Mid, Text, BrightText, ButtonText, Base,
# Window, Shadow, Highlight, HighlightedText, Link, LinkVisited,
# AlternateBase, NoRole, ToolTipBase, ToolTipText, PlaceholderText).
palette() {  # name, colours
  local c="$2"
  printf '[ColorScheme]\nactive_colors=%s\ninactive_colors=%s\ndisabled_colors=%s\n' \
    "$c" "$c" "$c" >"$work/$1.conf"
}
palette dark-fusion '#ffffffff, #ff353535, #ff505050, #ff424242, #ff232323, #ff2d2d2d, #ffffffff, #ffff0000, #ffffffff, #ff2a2a2a, #ff353535, #ff141414, #ff2a82da, #ffffffff, #ff2a82da, #ff8080ff, #ff424242, #ff000000, #ff353535, #ffffffff, #ff808080'
palette high-contrast '#ffffffff, #ff000000, #ffffffff, #ffc0c0c0, #ffffffff, #ff808080, #ffffffff, #ffffffff, #ffffffff, #ff000000, #ff000000, #ffffffff, #ff1aebff, #ff000000, #ffffff00, #ff00ffff, #ff000000, #ff000000, #ff000000, #ffffffff, #ff3ff23f'
qt6ct() {  # palette
  printf '[Appearance]\ncustom_palette=true\ncolor_scheme_path=%s\nstyle=Fusion\n' \
    "$work/$1.conf" >"$XDG_CONFIG_HOME/qt6ct/qt6ct.conf"
}

run() {  # theme, as-laid-out|readable, environment...
  local theme=$1 mode=$2 status=0 i
  shift 2
  env "$@" "$app" 2>"$work/stderr" &
  APP_PID=$!
  wid=$(xsession_wait_window Vantrel) || { grep -v XDG_RUNTIME "$work/stderr" >&2; exit 1; }
  # Point A, B and C, then Calculate, where the control table puts them:
  # "Dont Trade" on red and "Trade" on light blue.
  for i in "txtPA 1.2" "txtPB 1.3" "txtPC 1.2481"; do
    xsession_click_control "$wid" "${i% *}"
    xdotool type --delay 20 "${i#* }"
  done
  xsession_click_control "$wid" lblCal
  xdotool mousemove 0 0
  "$contrast" "$wid" "$mode" ${out:+"$out/contrast-$theme.png"} >"$work/found" || status=$?
  sed "s/^/$theme: /" "$work/found"
  kill "$APP_PID"
  wait "$APP_PID" 2>/dev/null || true
  APP_PID=
  [ "$status" -eq 0 ] || { echo "$theme: a text or border falls short"; exit 1; }
}

[ -z "$out" ] || mkdir -p "$out"
run light as-laid-out
run adwaita-dark readable QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark
qt6ct dark-fusion
run dark-fusion readable QT_QPA_PLATFORMTHEME=qt6ct
qt6ct high-contrast
run high-contrast readable QT_QPA_PLATFORMTHEME=qt6ct
echo "every text readable in the light, Adwaita dark, dark Fusion and high-contrast themes"
