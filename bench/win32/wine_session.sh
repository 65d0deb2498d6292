# Sourced by the Win32 benches, with $src the source tree: a throwaway Wine
# prefix in $work on a private X server without a window manager, both
# removed on exit, and `cxx`, the compiler and flags vantrel.exe is built
# with (optimised, runtime linked statically).
work=$(mktemp -d)
. "$src/tests/support/wine_prefix.sh"
wine_prefix "$work"
. "$src/tests/app/xsession.sh"
trap 'wineserver -k >/dev/null 2>&1 || true; xsession_stop; rm -rf "$work"' EXIT
xsession_start
wine wineboot -i >/dev/null 2>&1 </dev/null
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
cxx=(x86_64-w64-mingw32-g++-posix -std=c++20 -O2 -Wall -Wextra -static -static-libgcc
  -static-libstdc++ -I"$src")
