# Sourced by the Win32 benches, with $src the source tree: a throwaway Wine
# prefix in $work on a private X server without a window manager, both
# removed on exit. The bench programs come from the same build as
# vantrel.exe (bench/CMakeLists.txt), so they share its compiler and flags.
work=$(mktemp -d)
. "$src/tests/support/wine_prefix.sh"
wine_prefix "$work"
. "$src/tests/app/xsession.sh"
trap 'wineserver -k >/dev/null 2>&1 || true; xsession_stop; rm -rf "$work"' EXIT
xsession_start
wine wineboot -i >/dev/null 2>&1 </dev/null
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
