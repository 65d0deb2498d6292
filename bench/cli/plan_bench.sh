#!/usr/bin/env bash
# vantrel-plan --batch --format csv against a naive floor program (strtod
# for the three numbers, printf("%.4f") for twenty figures) on the same
# generated setups, 10,000, 100,000 and 1,000,000 rows, in the same run:
# the wall time of each (the best of RUNS runs) and its peak memory (max
# RSS, from GNU time), the output written to a file. Then the same setups
# as a journal (a header naming the columns, a date, a symbol and a note
# passed through, the points in other columns) planned with a position
# size, against the floor doing the like with the journal (--journal), and
# against the floor on the plain setups (the last column).
# Usage: bench/cli/plan_bench.sh [build-dir]   (default build/bench, the
# bench preset, optimised); RUNS=5 for more runs.
set -euo pipefail
src=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$src/build/bench}
runs=${RUNS:-3}
if [ -z "${1:-}" ]; then
  (cd "$src" && cmake --preset bench >/dev/null && cmake --build --preset bench --target vantrel-plan plan_floor >/dev/null)
fi
plan=$build/cli/vantrel-plan floor=$build/bench/plan_floor
[ -x /usr/bin/time ] || { echo "GNU time is needed: apt-get install time" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Setups as a chart gives them: A in 1..100 with four decimals, B a move
# of up to 20% either way, C empty in one row of four, else near B.
awk 'BEGIN {
  srand(20261225)
  for (i = 0; i < 1000000; i++) {
    a = 1 + rand() * 99; b = a * (0.8 + rand() * 0.4)
    if (rand() < 0.25) printf "%.4f,%.4f,\n", a, b
    else printf "%.4f,%.4f,%.4f\n", a, b, b + (a - b) * rand()
  }
}' >"$work/1000000.csv"
# The journal: Date,Symbol,Point B,Point A,Point C,Note.
awk -F, 'BEGIN { print "Date,Symbol,Point B,Point A,Point C,Note" }
  { printf "2027-01-%02d,EURUSD,%s,%s,%s,\"setup %d, daily\"\n", NR % 28 + 1, $2, $1, $3, NR }' \
  "$work/1000000.csv" >"$work/journal-1000000.csv"

# Best wall time in seconds and largest max RSS in kB over the runs.
measure() {  # input, command...
  local input=$1 best= rss=0 start end kb
  shift
  for _ in $(seq "$runs"); do
    start=$(date +%s%N)
    /usr/bin/time -f %M -o "$work/rss" "$@" <"$input" >"$work/out" 2>/dev/null || true
    end=$(date +%s%N)
    kb=$(tail -1 "$work/rss")
    [ "$kb" -gt "$rss" ] && rss=$kb
    [ -z "$best" ] || [ $((end - start)) -lt "$best" ] && best=$((end - start))
  done
  echo "$best $rss $(wc -l <"$work/out")"
}

printf '%-8s %8s  %28s  %28s  %6s  %14s\n' input rows "vantrel-plan (s, max RSS kB)" \
  "floor (s, max RSS kB)" ratio "to plain floor"
for rows in 10000 100000 1000000; do
  input=$work/$rows.csv journal=$work/journal-$rows.csv
  [ -f "$input" ] || head -n "$rows" "$work/1000000.csv" >"$input"
  [ -f "$journal" ] || head -n $((rows + 1)) "$work/journal-1000000.csv" >"$journal"
  read -r plain_ns _ f_lines < <(measure "$input" nice "$floor")
  [ "$f_lines" -eq "$rows" ] || { echo "the floor wrote $f_lines lines for $rows rows" >&2; exit 1; }
  for kind in plain journal; do
    if [ $kind = plain ]; then
      read -r p_ns p_kb p_lines < <(measure "$input" nice "$plan" --batch --format csv)
      read -r f_ns f_kb f_lines < <(measure "$input" nice "$floor")
    else
      read -r p_ns p_kb p_lines < <(measure "$journal" nice "$plan" --batch --format csv \
        --risk-amount 1000)
      read -r f_ns f_kb f_lines < <(measure "$journal" nice "$floor" --journal)
    fi
    [ "$p_lines" -eq $((rows + 1)) ] || { echo "vantrel-plan wrote $p_lines lines for $rows rows" >&2; exit 1; }
    [ "$f_lines" -eq "$rows" ] || { echo "the floor wrote $f_lines lines for $rows rows" >&2; exit 1; }
    awk -v k="$kind" -v r="$rows" -v p="$p_ns" -v pk="$p_kb" -v f="$f_ns" -v fk="$f_kb" -v pf="$plain_ns" 'BEGIN {
      printf "%-8s %8d  %17.3f %10d  %17.3f %10d  %6.2f  %14.2f\n", k, r, p / 1e9, pk, f / 1e9, fk, p / f, p / pf }'
  done
done
