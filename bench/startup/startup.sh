#!/usr/bin/env bash
# Start-up of Vantrel against a bare Qt window of the same size with one
# label, and against the same window made from stock Qt widgets (what the
# window's content costs with Qt as it comes), alternating the three over
# several runs under one Xvfb:
#  - time from exec to the window mapped and to the program's first drawing
#    into it (median),
#  - peak resident memory (median),
#  - Vantrel's ratios to the other two, and for time and memory also the
#    median of each round's own ratio, which a drift in the machine's speed
#    over the run does not move,
#  - instructions until the window is mapped and until start-up is done
#    (valgrind's callgrind, one run each: instruction counts repeat on a
#    noisy machine).
# Usage: bench/startup/startup.sh build/bench [runs] [folder]
#   after: cmake --preset bench && cmake --build --preset bench
#   With a folder, the last run's first paint of each program is written
#   there as <program>.ppm, to see that it shows the window's text.
set -euo pipefail
build=$1 runs=${2:-15} shots=${3:-}
here=$(cd "$(dirname "$0")" && pwd)
for p in libxcb1-dev libxcb-damage0-dev valgrind xvfb x11-utils; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' ||
    { echo "needs the Debian package $p" >&2; exit 1; }
done
work=$(mktemp -d)
. "$here/../../tests/app/xsession.sh"
trap 'xsession_stop; rm -rf "$work"' EXIT
xsession_start

vantrel=$build/app/vantrel stock=$build/bench/stock_window bare=$build/bench/bare_window
programs=(vantrel stock bare)
# Each round runs all three, starting with a different one each time, so
# that no program always follows the same other.
for i in $(seq "$runs"); do
  for j in 0 1 2; do
    prog=${programs[(i + j) % 3]}
    echo "$prog $i $("$build/bench/firstpaint" ${shots:+--grab "$shots/$prog.ppm"} "${!prog}")" \
      >>"$work/runs"
  done
done

median() {  # program, field
  grep "^$1 " "$work/runs" | sed -n "s/.*$2=\([0-9]*\).*/\1/p" | sort -n |
    awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'
}
instructions() {  # program, --stop-at-map or nothing
  "$build/bench/firstpaint" --quiet-ms 5000 ${2:-} valgrind --tool=callgrind \
    --callgrind-out-file="$work/cg" "${!1}" >/dev/null 2>/dev/null || true
  sed -n 's/^summary: \([0-9]*\).*/\1/p' "$work/cg"
}

declare -A map paint peak ir_map ir_paint
printf '%-9s %11s %11s %10s %13s %13s\n' program "map (us)" "paint (us)" "peak (kB)" "Ir to map" \
  "Ir to paint"
for prog in "${programs[@]}"; do
  map[$prog]=$(median $prog map_us) paint[$prog]=$(median $prog paint_us)
  peak[$prog]=$(median $prog maxrss_kb)
  ir_map[$prog]=$(instructions $prog --stop-at-map) ir_paint[$prog]=$(instructions $prog)
  printf '%-9s %11s %11s %10s %13s %13s\n' "$prog" "${map[$prog]}" "${paint[$prog]}" \
    "${peak[$prog]}" "${ir_map[$prog]}" "${ir_paint[$prog]}"
done
# The median over the rounds of one round's ratio: the machine's speed
# drifts over a long run, and both programs of a round see the same.
paired() {  # program, base, field
  awk -v p="$1" -v b="$2" -v f="$3" '
    { for (k = 3; k <= NF; ++k) if (index($k, f "=") == 1) v[$2, $1] = substr($k, length(f) + 2) }
    END { for (i = 1; (i, p) in v; ++i) print v[i, p] / v[i, b] }' "$work/runs" |
    sort -g | awk '{a[NR]=$1} END {printf "%.3f", a[int((NR+1)/2)]}'
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.3f", a / b}'; }
for base in bare stock; do
  printf 'vantrel/%-5s paint %s  peak %s  Ir to map %s  Ir to paint %s\n' "$base" \
    "$(ratio "${paint[vantrel]}" "${paint[$base]}")" "$(ratio "${peak[vantrel]}" "${peak[$base]}")" \
    "$(ratio "${ir_map[vantrel]}" "${ir_map[$base]}")" \
    "$(ratio "${ir_paint[vantrel]}" "${ir_paint[$base]}")"
  printf 'vantrel/%-5s paint %s  peak %s  (median of the rounds'"'"' own ratios)\n' "$base" \
    "$(paired vantrel $base paint_us)" "$(paired vantrel $base maxrss_kb)"
done
