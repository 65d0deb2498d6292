#!/usr/bin/env bash
# The Windows backend for real: cross-compiled with mingw-w64 (static
# runtime) and run under Wine in a throwaway prefix, once with .htm, http
# and https associated with a recording program, once with none.
set -euo pipefail
src=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
export WINEPREFIX=$work/prefix WINEARCH=win64 WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d"
mkdir -p "$WINEPREFIX" "$work/rec"
trap 'wineserver -k >/dev/null 2>&1 || true; rm -rf "$work"' EXIT
start=$(date +%s)

cxx=(x86_64-w64-mingw32-g++ -std=c++20 -O1 -Wall -Wextra -Wpedantic -static -static-libgcc
  -static-libstdc++ -I"$src")
"${cxx[@]}" "$src/shell/browsercheck.cpp" "$src/shell/windows.cpp" \
  "$src/tests/shell/windows_backend_test.cpp" -o "$work/backend_test.exe"
"${cxx[@]}" "$src/tests/shell/recorder.cpp" -o "$work/rec/recorder.exe"
if x86_64-w64-mingw32-objdump -p "$work/backend_test.exe" | grep -qi 'DLL Name: shell32'; then
  echo "Shell32 is linked at build time; it must be looked up at run time" >&2
  exit 1
fi

wine wineboot -i >/dev/null 2>&1
recorder=$(winepath -w "$work/rec/recorder.exe")
records=$(winepath -w "$work/rec")
url='https://vantrel.example.com/learn?a=1&b=two%20words#more'
command="\"$recorder\" \"%1\""

run() {  # mode
  wine "$work/backend_test.exe" "$1" "$records" "$url" >"$work/out.txt" 2>&1 </dev/null || true
  tr -d '\r' <"$work/out.txt"
  tail -n 1 "$work/out.txt" | tr -d '\r' | grep -qE '^[0-9]+ passed, 0 failed$'
}

wine reg add 'HKCR\.htm' /ve /d VantrelTest.htm /f >/dev/null
wine reg add 'HKCR\VantrelTest.htm\shell\open\command' /ve /d "$command" /f >/dev/null
for scheme in http https; do
  wine reg add "HKCR\\$scheme" /v 'URL Protocol' /d '' /f >/dev/null
  wine reg add "HKCR\\$scheme\\shell\\open\\command" /ve /d "$command" /f >/dev/null
done
echo "--- associated with the recorder"
run registered

for key in '.htm' VantrelTest.htm http https; do
  wine reg delete "HKCR\\$key" /f >/dev/null 2>&1 || true
done
rm -f "$work"/rec/*.txt
echo "--- nothing associated"
run unregistered

echo "Windows backend stage: $(($(date +%s) - start)) s"
