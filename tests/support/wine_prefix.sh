# Sourced by the scripts that run Windows programs under Wine.

# A throwaway 64-bit Wine prefix in $1/prefix: quiet, and without Mono,
# Gecko or the debugger, which a test never needs and which would ask to
# be installed or open a window.
wine_prefix() {  # folder
  export WINEPREFIX=$1/prefix WINEARCH=win64 WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d"
  mkdir -p "$WINEPREFIX"
}
