#!/usr/bin/env bash
# The real vantrel.exe under Wine on a private X server without a window
# manager, driven by win32_driver.exe with real keys and clicks: the window
# and its controls, plans, modes, messages, bad input, every way text comes
# into a box (keys, the menu, a screen reader's set-text), what a screen
# reader is told, the texts' contrast, the web page launch and closing,
# the window in German and every caption fitting its control in English
# and German; then the window on a German desktop and the captions once
# more with Windows' own faces; then the texts' contrast once more in a
# high-contrast colour scheme. A throwaway Wine prefix, removed at the end.
# Usage: tests/window/win32/win32_test.sh <windows-build-dir> [--gtest_filter=...]
#   after: cmake --preset windows-tests && cmake --build --preset windows-tests
#   e.g. tests/window/win32/win32_test.sh build/windows-tests --gtest_filter=Win32Plans.MissingValues
set -euo pipefail
src=$(cd "$(dirname "$0")/../../.." && pwd)
build=$(cd "${1:?usage: $0 <windows-build-dir> [--gtest_filter=...]}" && pwd)
shift
gtest_args=("$@")
for exe in app/vantrel.exe tests/window/win32/win32_driver.exe tests/shell/recorder.exe \
  tests/window/win32/uiautomationcore.dll; do
  [ -f "$build/$exe" ] || { echo "missing $build/$exe: build the windows preset first" >&2; exit 1; }
done
start=$(date +%s)
work=$(mktemp -d)
. "$src/tests/support/wine_prefix.sh"
wine_prefix "$work"
mkdir -p "$work/rec"
. "$src/tests/app/xsession.sh"
trap 'wineserver -k >/dev/null 2>&1 || true; xsession_stop; rm -rf "$work"' EXIT
xsession_start

wine wineboot -i >"$work/wine.log" 2>&1 </dev/null
# Without a window manager, hiding a window would wait for one.
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >>"$work/wine.log" 2>&1
# The stand-in for UI Automation's core, which only vantrel-uia.exe (the
# program under another name, Win32Notifications) loads; every other
# process keeps Wine's own, which has no notification event.
cp "$build/tests/window/win32/uiautomationcore.dll" "$WINEPREFIX/drive_c/windows/system32/"
wine reg add 'HKCU\Software\Wine\DllOverrides' /v uiautomationcore /d builtin /f >>"$work/wine.log" 2>&1
wine reg add 'HKCU\Software\Wine\AppDefaults\vantrel-uia.exe\DllOverrides' /v uiautomationcore \
  /d native /f >>"$work/wine.log" 2>&1
# A fresh folder for the recorder, so no run overwrites a copy in use.
cp "$build/tests/shell/recorder.exe" "$work/rec/"

# The driver's GoogleTest output; its exit code says whether every test
# passed. Extra arguments (--gtest_filter=Win32Plans.*) go to the driver.
drive() {  # driver arguments...
  local status=0
  timeout 300 wine "$build/tests/window/win32/win32_driver.exe" "${gtest_args[@]}" "$@" \
    >"$work/out.txt" 2>"$work/err.txt" </dev/null || status=$?
  tr -d '\r' <"$work/out.txt"
  if [ "$status" -ne 0 ]; then
    echo "the Win32 window: driver exit status $status" >&2
    tr -d '\r' <"$work/err.txt" | tail -n 20 >&2
    exit 1
  fi
}
exe=$(winepath -w "$build/app/vantrel.exe")
drive "$exe" "$(winepath -w "$work/rec/recorder.exe")"
# Runs in a mode of their own only when no filter is given, or when the
# filter names them.
filtered_out() {  # suite
  [ ${#gtest_args[@]} -gt 0 ] && ! grep -q "$1" <<<"${gtest_args[*]}"
}

# A German desktop: Wine takes the user's UI language from the locale of
# messages a program starts in (LC_MESSAGES, here German over an English
# LANG), and the programs it starts inherit it. With Windows'
# own faces (Debian's fonts-wine in the prefix's font folder, where this
# Wine looks), "MS Sans Serif" from its bitmaps as on Windows, and every
# face drawn without anti-aliasing as Windows draws them at 8 pt (and as
# the screenshots are taken), the captions are measured once more; the
# faces go again before the next run.
if ! filtered_out 'Win32German\|Win32CaptionsFit'; then
  for l in en_US de_DE; do
    locale -a 2>/dev/null | grep -qi "^$l.utf-\?8$" || localedef -i $l -f UTF-8 $l.UTF-8 ||
      { echo "the locale $l.UTF-8 is missing, and localedef could not make it (as root it can)" >&2; exit 1; }
  done
  fonts=()
  for face in /usr/share/wine/fonts/*; do fonts+=("$WINEPREFIX/drive_c/windows/Fonts/${face##*/}"); done
  cp /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/"
  wineserver -k >/dev/null 2>&1 || true
  wineserver -w
  (
    unset LC_ALL
    export LANG=en_US.UTF-8 LC_MESSAGES=de_DE.UTF-8
    export FONTCONFIG_FILE=$src/tests/window/win32/no-antialias.conf
    drive --german-desktop "$exe" "$(winepath -w "$work/rec/recorder.exe")"
  )
  rm -f "${fonts[@]}"
fi
if filtered_out Win32HighContrast; then
  echo "Win32 window under Wine: $(($(date +%s) - start)) s (the filter picks no high-contrast test)"
  exit 0
fi

# Windows' high-contrast black scheme, which Wine reads from the registry
# when its server starts.
while read -r name value; do
  wine reg add 'HKCU\Control Panel\Colors' /v "$name" /d "$value" /f >>"$work/wine.log" 2>&1
done <<'EOF'
Window 0 0 0
WindowText 255 255 255
WindowFrame 255 255 255
ButtonFace 0 0 0
ButtonText 255 255 255
ButtonShadow 128 128 128
ButtonHilight 255 255 255
Highlight 26 235 255
HighlightText 0 0 0
GrayText 63 242 63
Menu 0 0 0
MenuText 255 255 255
EOF
wineserver -k >/dev/null 2>&1 || true
wineserver -w
drive --high-contrast "$exe" "$(winepath -w "$work/rec/recorder.exe")"
echo "Win32 window under Wine: $(($(date +%s) - start)) s"
