#!/usr/bin/env bash
# The Windows build under Wine, in a throwaway prefix: the windows preset's
# one cross build (mingw-w64, static runtime) serves the plain C++ tests
# (number texts, plan, form, browser check), the Windows shell backend
# against the real Shell32 (once with .htm, http and https associated with
# a recording program, once with none of them associated) and the program.
# Usage: tests/shell/wine_test.sh
set -euo pipefail
src=$(cd "$(dirname "$0")/../.." && pwd)
build=$src/build/windows
work=$(mktemp -d)
export WINEPREFIX=$work/prefix WINEARCH=win64 WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d"
mkdir -p "$WINEPREFIX" "$work/rec"
trap 'wineserver -k >/dev/null 2>&1 || true; rm -rf "$work"' EXIT
start=$(date +%s)

(cd "$src" && cmake --preset windows >/dev/null && cmake --build --preset windows)
for exe in "$build/tests/shell/windows_backend_test.exe" "$build/app/vantrel.exe"; do
  if x86_64-w64-mingw32-objdump -p "$exe" | grep -qi 'DLL Name: shell32'; then
    echo "$exe: Shell32 is linked at build time; it must be looked up at run time" >&2
    exit 1
  fi
done

# The program file stands alone: 64-bit, under 1 MB, importing only
# Windows' own DLLs (no Qt, no libstdc++, libgcc or winpthread DLL).
exe=$build/app/vantrel.exe
x86_64-w64-mingw32-objdump -f "$exe" | grep -q 'file format pei-x86-64' ||
  { echo "$exe is not a 64-bit Windows program" >&2; exit 1; }
size=$(stat -c %s "$exe")
[ "$size" -lt 1048576 ] || { echo "$exe is $size bytes, 1 MB or more" >&2; exit 1; }
imports=$(x86_64-w64-mingw32-objdump -p "$exe" | sed -n 's/^\tDLL Name: //p' | tr 'a-z' 'A-Z' | sort)
for dll in $imports; do
  case $dll in
    KERNEL32.DLL | USER32.DLL | GDI32.DLL | MSIMG32.DLL | MSVCRT.DLL | OLE32.DLL | OLEAUT32.DLL) ;;
    *) echo "$exe imports $dll, which is not a Windows system DLL it may use" >&2; exit 1 ;;
  esac
done
echo "vantrel.exe: $size bytes, imports" $imports

wine wineboot -i >/dev/null 2>&1
echo "--- plain C++ tests under Wine"
ctest --test-dir "$build" --output-on-failure --no-tests=error

cp "$build/tests/shell/recorder.exe" "$work/rec/"
recorder=$(winepath -w "$work/rec/recorder.exe")
records=$(winepath -w "$work/rec")
url='https://vantrel.example.com/learn?a=1&b=two%20words#more'
command="\"$recorder\" \"%1\""

backend() {  # registered | unregistered
  wine "$build/tests/shell/windows_backend_test.exe" "$1" "$records" "$url" >"$work/out.txt" \
    2>&1 </dev/null || true
  tr -d '\r' <"$work/out.txt"
  tail -n 1 "$work/out.txt" | tr -d '\r' | grep -qE '^[0-9]+ passed, 0 failed$'
}

wine reg add 'HKCR\.htm' /ve /d VantrelTest.htm /f >/dev/null
wine reg add 'HKCR\VantrelTest.htm\shell\open\command' /ve /d "$command" /f >/dev/null
for scheme in http https; do
  wine reg add "HKCR\\$scheme" /v 'URL Protocol' /d '' /f >/dev/null
  wine reg add "HKCR\\$scheme\\shell\\open\\command" /ve /d "$command" /f >/dev/null
done
echo "--- Windows shell backend, associated with the recorder"
backend registered

for key in '.htm' VantrelTest.htm http https; do
  wine reg delete "HKCR\\$key" /f >/dev/null 2>&1 || true
done
rm -f "$work"/rec/*.txt
echo "--- Windows shell backend, nothing associated"
backend unregistered

echo "Windows stage: $(($(date +%s) - start)) s"
