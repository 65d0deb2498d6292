#!/usr/bin/env bash
# vantrel-plan.exe, the Windows program as shipped, under Wine, against the
# Linux program: the same setups (the shared plan examples and bad lines),
# in both modes and every format, give the same output, messages and exit
# status, byte for byte. Also checked: the program file is a 64-bit console
# program that imports only Windows' own DLLs.
# Usage: tests/cli/wine_plan_test.sh [linux-vantrel-plan [windows-build-dir]]
set -euo pipefail
src=$(cd "$(dirname "$0")/../.." && pwd)
linux=${1:-$src/build/dev/cli/vantrel-plan}
build=${2:-$src/build/windows}
work=$(mktemp -d)
. "$src/tests/support/wine_prefix.sh"
wine_prefix "$work"
trap 'wineserver -k >/dev/null 2>&1 || true; rm -rf "$work"' EXIT

(cd "$src" && cmake --preset windows >/dev/null && cmake --build --preset windows --target vantrel-plan)
exe=$build/cli/vantrel-plan.exe
test -x "$linux" || { echo "no Linux program at $linux" >&2; exit 1; }

x86_64-w64-mingw32-objdump -p "$exe" >"$work/headers.txt"
x86_64-w64-mingw32-objdump -f "$exe" | grep -q 'file format pei-x86-64' ||
  { echo "$exe is not a 64-bit Windows program" >&2; exit 1; }
grep -q 'Subsystem.*(Windows CUI)' "$work/headers.txt" ||
  { echo "$exe is not a console program" >&2; exit 1; }
imports=$(sed -n 's/^\tDLL Name: //p' "$work/headers.txt" | tr 'a-z' 'A-Z' | sort)
for dll in $imports; do
  case $dll in
    KERNEL32.DLL | MSVCRT.DLL) ;;
    *) echo "$exe imports $dll, which is not a Windows system DLL it may use" >&2; exit 1 ;;
  esac
done
echo "vantrel-plan.exe: $(stat -c %s "$exe") bytes, imports" $imports

# The examples' typed points, one setup a line, then lines the reader
# refuses or mends: CRLF, tabs, a NUL, bad UTF-8, too many values, a line
# of 1 MB, a plan too large, and a last line without a line break.
setups=$work/setups.txt
{
  echo "Point A,Point B,Point C"
  sed -nE 's/^ *\{"([^"]*)", "([^"]*)", "([^"]*)"\},$/\1,\2,\3/p' "$src/tests/support/plan_examples.h"
  printf '1.2 1.3 1.2481\r\n\t-1.2\t-1.3\t\n\n,1.3\n1.2\0,1.3\n1.2,1.3,\303\050\n1,2,3,4\n+1,2\n'
  printf '1.2,1.3,%01048576d\n' 9
  printf -- '-%s,%s\n' "$(printf '9%.0s' $(seq 308))" "$(printf '9%.0s' $(seq 308))"
  printf '1,2'
} >"$setups"
examples=$(grep -cE '^ *\{"[^"]*", "[^"]*", "[^"]*"\},$' "$src/tests/support/plan_examples.h")
[ "$examples" -ge 10 ] || { echo "only $examples plan examples found" >&2; exit 1; }

wine wineboot -i >/dev/null 2>&1
runs=0
# Both programs with the same arguments and standard input; the output,
# the messages and the exit status compared byte for byte.
same() {  # input-file, arguments...
  local input=$1 linux_status=0 wine_status=0
  shift
  "$linux" "$@" <"$input" >"$work/linux.out" 2>"$work/linux.err" || linux_status=$?
  wine "$exe" "$@" <"$input" >"$work/wine.out" 2>"$work/wine.err" || wine_status=$?
  for stream in out err; do
    cmp -s "$work/linux.$stream" "$work/wine.$stream" || {
      echo "vantrel-plan $*: standard $stream differs between Linux and Windows:" >&2
      diff <(od -c "$work/linux.$stream") <(od -c "$work/wine.$stream") | head -20 >&2
      exit 1
    }
  done
  [ "$linux_status" = "$wine_status" ] ||
    { echo "vantrel-plan $*: exit status $linux_status on Linux, $wine_status on Windows" >&2; exit 1; }
  runs=$((runs + 1))
}

for places in 4 2; do
  for format in text csv json; do
    same "$setups" --batch --places "$places" --format "$format"
  done
done
grep -q 'Dont Trade' "$work/linux.out" || { echo "the batch gave no plans" >&2; exit 1; }
: >"$work/empty"
while IFS=, read -r a b c; do
  same "$work/empty" --places 2 "$a" "$b" "$c"
done < <(sed -n '2,5p' "$setups")
same "$work/empty" -5 -4
same "$work/empty" --format=csv -- -5 "" -4.5
same "$work/empty" 1.2 x
same "$work/empty" --places 3 1 2
same "$work/empty" --version
same "$work/empty" --help
echo "vantrel-plan.exe under Wine: $runs runs, each the same as on Linux byte for byte"
