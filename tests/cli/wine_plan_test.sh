#!/usr/bin/env bash
# vantrel-plan.exe, the Windows program as shipped, under Wine, against the
# Linux program: the same setups (the shared plan examples, bad lines,
# spreadsheet files, position sizes), in both modes and every format, give
# the same output, messages and exit status, byte for byte; on Windows the
# batches are written with --output. Then file names that the ANSI code
# page cannot spell (Cyrillic, Greek, "Händler", "Łódź", a path of more
# than 260 characters) under the Western, Russian and Greek code pages:
# the file named is the file read, and a message names it as typed. Also
# checked: the program file is a 64-bit console program that imports only
# Windows' own DLLs.
# On a failure the script prints what explains it (the command, both
# exit statuses, both standard errors, the input's start, and Wine's own
# errors from running the command again) and keeps those files in
# build/wine-plan-failure/.
# Usage: tests/cli/wine_plan_test.sh [linux-vantrel-plan [windows-build-dir]]
set -euo pipefail
src=$(cd "$(dirname "$0")/../.." && pwd)
linux=${1:-$src/build/dev/cli/vantrel-plan}
build=${2:-$src/build/windows}
work=$(mktemp -d)
# English unless a run names another language.
unset VANTREL_LANG
. "$src/tests/support/wine_prefix.sh"
wine_prefix "$work"
trap 'wineserver -k >/dev/null 2>&1 || true; rm -rf "$work"' EXIT
# The work folder as Windows names it: Wine's Z: is the Unix root.
wwork="Z:${work//\//\\}"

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
# Run a copy of its own: a build in the same folder meanwhile (another
# test, a rebuild) relinks the program in place, and Wine, given a
# program file that is being written, ends with status 1 and not a word
# (with WINEDEBUG=-all): the empty output once seen on a busy machine.
cp "$exe" "$work/vantrel-plan.exe"
exe=$work/vantrel-plan.exe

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
failure=$src/build/wine-plan-failure

# Tells what went wrong with everything that explains it, keeps it, ends.
fail() {  # message (the run's files are in $work/linux.* and $work/wine.*)
  echo "$1" >&2
  rm -rf "$failure" && mkdir -p "$failure"
  cp "$work"/*.out "$work"/*.err "$work"/*.status "$work"/*.txt "$work"/*.csv "$failure"/ 2>/dev/null || true
  {
    echo "command: vantrel-plan ${last_args[*]}"
    echo "exit status: $(cat "$work/linux.status" 2>/dev/null) on Linux, $(cat "$work/wine.status" 2>/dev/null) under Wine"
    echo "standard input ($last_input), its start:"
    head -c 400 "$last_input" | od -c | head -8
    echo "standard error under Wine:"
    head -c 2000 "$work/wine.err"
    echo "standard error on Linux:"
    head -c 2000 "$work/linux.err"
    echo "the same command again under Wine, with Wine's errors on:"
    local status=0
    WINEDEBUG=err+all,fixme-all wine "$exe" "${last_args[@]}" <"$last_input" \
      >"$failure/again.out" 2>"$failure/again.err" || status=$?
    echo "exit status $status, $(wc -c <"$failure/again.out") bytes out; its standard error:"
    echo "(status 1 with nothing written is Wine not starting the program: see its err: lines)"
    head -c 4000 "$failure/again.err"
  } >&2
  echo "kept in $failure" >&2
  exit 1
}

# Both programs with the same arguments and standard input; the output,
# the messages and the exit status compared byte for byte. With --output
# first (wine-output), the Windows program writes its plans to a file.
same() {  # [--wine-output] input-file, arguments...
  local to_file=
  if [ "$1" = --wine-output ]; then to_file=1; shift; fi
  local input=$1
  shift
  last_input=$input last_args=("$@")
  local status=0
  "$linux" "$@" <"$input" >"$work/linux.out" 2>"$work/linux.err" || status=$?
  echo "$status" >"$work/linux.status"
  status=0
  if [ -n "$to_file" ]; then
    rm -f "$work/wine.out"
    wine "$exe" "$@" --output "$wwork\\wine.out" <"$input" >"$work/wine.stdout" 2>"$work/wine.err" ||
      status=$?
    [ -s "$work/wine.stdout" ] && fail "vantrel-plan $* --output: the plans went to standard output"
  else
    wine "$exe" "$@" <"$input" >"$work/wine.out" 2>"$work/wine.err" || status=$?
  fi
  echo "$status" >"$work/wine.status"
  for stream in out err; do
    cmp -s "$work/linux.$stream" "$work/wine.$stream" ||
      fail "vantrel-plan $*: standard $stream differs between Linux and Windows:
$(diff <(od -c "$work/linux.$stream") <(od -c "$work/wine.$stream" 2>&1) | head -20)"
  done
  cmp -s "$work/linux.status" "$work/wine.status" ||
    fail "vantrel-plan $*: exit status $(cat "$work/linux.status") on Linux, $(cat "$work/wine.status") on Windows"
  runs=$((runs + 1))
}

# Spreadsheet files and journals: quoted, semicolons with decimal commas,
# named columns passed through, lone CR line ends, UTF-16.
journal=$work/journal.csv
printf 'Date;Symbol;Point A;Point B;Point C;Note\r\n2027-01-04;EURUSD;1,2;1,3;1,2481;"buy; ""half"""\r\n2027-01-05;GER40;;;;\r\n2027-01-06;"H\303\244ndler";-5;-4;;\r\n' >"$journal"
mac=$work/mac.csv
printf 'A,B,C\r1.2,1.3,\r1.08505,1.3\r0.00001,0.00004\r1.2e3,1.3e3\r' >"$mac"
utf16=$work/utf16.csv
printf '\377\376A\000,\000B\000\r\000\n\0001\000.\0002\000,\0001\000.\0003\000\r\000\n\000' >"$utf16"

for places in 4 2; do
  for format in text csv json; do
    same --wine-output "$setups" --batch --places "$places" --format "$format"
    grep -q 'Dont Trade' "$work/linux.out" || fail "the batch gave no plans"
    same --wine-output "$journal" --format "$format" --decimal-comma --places "$places" --batch \
      --account 10000 --risk 1%
  done
done
same --wine-output "$mac" --batch --format csv --risk-amount 250 --unit 100000 --step 0.01
same "$utf16" --batch --format json
same "$journal" --batch
: >"$work/empty"
while IFS=, read -r a b c; do
  same "$work/empty" --places 2 "$a" "$b" "$c"
done < <(sed -n '2,5p' "$setups")
same "$work/empty" -5 -4
same "$work/empty" --format=csv -- -5 "" -4.5
same "$work/empty" 1.2 x
same "$work/empty" --places 3 1 2
same "$work/empty" 1.3 1.2 1.25 --account 2500.50 --risk 0.5 --unit 50
same "$work/empty" --version
same "$work/empty" --help
# In German, by VANTREL_LANG on both: the help, refusals, warnings, the
# text format's captions; the CSV the same as in English.
VANTREL_LANG=de same "$work/empty" --help
VANTREL_LANG=de same "$work/empty" --places 3 1 2
VANTREL_LANG=de same "$work/empty" 1.08505 1.3 --risk-amount 100
VANTREL_LANG=de same --wine-output "$setups" --batch --format text
VANTREL_LANG=de same --wine-output "$journal" --batch --format csv --decimal-comma
echo "vantrel-plan.exe under Wine: $runs runs, each the same as on Linux byte for byte"

# Folders whose names the ANSI code page cannot spell, each beside the
# folder its best-fit spelling gives ("Händler" beside "Handler"), which
# holds another setup: the program must read the one named.
locales=$work/locales
mkdir -p "$locales"
for locale in de_DE ru_RU el_GR; do
  localedef -i "$locale" -f UTF-8 "$locales/$locale.UTF-8" 2>/dev/null ||
    [ -d "$locales/$locale.UTF-8" ] || { echo "cannot make the locale $locale.UTF-8" >&2; exit 1; }
done
long=$(printf 'Журнал сделок номер %s/' 1 2 3 4 5 6 7 8 9 10 11 12)
folders=("Дневник" "Ημερολόγιο" "Händler" "Łódź" "${long}Łódź")
decoys=("Dnevnik" "Hmerologio" "Handler" "Lodz" "${long}Lodz")
for i in "${!folders[@]}"; do
  mkdir -p "$work/u/${folders[$i]}" "$work/u/${decoys[$i]}"
  printf 'A,B,C\n1.2,1.3,1.2481\n' >"$work/u/${folders[$i]}/points.csv"
  printf 'A,B,C\n1,2\n' >"$work/u/${decoys[$i]}/points.csv"
done
printf 'A,B,C\n1.2,1.3,1.2481\n' | "$linux" --batch --format csv >"$work/right.out"
wide_runs=0
for locale in de_DE ru_RU el_GR; do
  for folder in "${folders[@]}"; do
    name="$wwork\\u\\${folder//\//\\}\\points.csv"
    status=0
    LOCPATH=$locales LC_ALL=$locale.UTF-8 wine "$exe" --batch "$name" --format csv \
      --output "$wwork\\plans.csv" </dev/null >"$work/wine.out" 2>"$work/wine.err" || status=$?
    last_args=(--batch "$name" --format csv) last_input=/dev/null
    echo "$status" >"$work/wine.status"
    [ "$status" = 0 ] && cmp -s "$work/plans.csv" "$work/right.out" ||
      fail "$locale: vantrel-plan.exe did not plan $name (${#name} characters), exit status $status"
    wide_runs=$((wide_runs + 1))
  done
  # A file that is not there: the message names it as typed, in UTF-8,
  # and in the desktop's language (Wine's UI language follows LC_ALL): as
  # the Linux program, given the same name and LC_ALL, says it.
  name="$wwork\\u\\${folders[0]}\\missing.csv"
  status=0
  LOCPATH=$locales LC_ALL=$locale.UTF-8 wine "$exe" --batch "$name" </dev/null \
    >"$work/wine.out" 2>"$work/wine.err" || status=$?
  last_args=(--batch "$name") last_input=/dev/null
  echo "$status" >"$work/wine.status"
  LC_ALL=$locale.UTF-8 "$linux" --batch "$name" </dev/null >"$work/linux.out" 2>"$work/linux.err" || true
  [ "$status" = 2 ] && grep -qF "$name" "$work/wine.err" ||
    fail "$locale: the message for a missing $name does not name it"
  cmp -s "$work/wine.err" "$work/linux.err" ||
    fail "$locale: the message for a missing $name is not the Linux program's: $(cat "$work/wine.err")"
done
echo "vantrel-plan.exe under Wine: $wide_runs files in folders of five scripts read under three code pages"

# --output that names the input (by another spelling) is refused, and the
# input is left as it was.
cp "$work/u/Händler/points.csv" "$work/same.csv"
status=0
LOCPATH=$locales LC_ALL=de_DE.UTF-8 VANTREL_LANG=en wine "$exe" --batch "$wwork\\same.csv" \
  --output "$wwork\\u\\..\\SAME.CSV" </dev/null >"$work/wine.out" 2>"$work/wine.err" || status=$?
last_args=(--batch same.csv --output SAME.CSV) last_input=/dev/null
echo "$status" >"$work/wine.status"
[ "$status" = 2 ] && grep -q -- '--output names the input' "$work/wine.err" &&
  cmp -s "$work/same.csv" "$work/u/Händler/points.csv" ||
  fail "vantrel-plan.exe --output over its input was not refused"
