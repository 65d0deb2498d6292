#!/usr/bin/env bash
# Start-up of Vantrel against a bare Qt window of the same size with one
# label, alternating the two over several runs under one Xvfb:
#  - time from exec to the window mapped and to the program's first drawing
#    into it (median),
#  - peak resident memory (median),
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
gcc -O2 "$here/firstpaint.c" -o "$work/firstpaint" -lxcb -lxcb-damage

vantrel=$build/app/vantrel bare=$build/bench/bare_window
for i in $(seq "$runs"); do
  for prog in vantrel bare; do
    echo "$prog $("$work/firstpaint" ${shots:+--grab "$shots/$prog.ppm"} "${!prog}")" \
      >>"$work/runs"
  done
done

median() {  # program, field
  grep "^$1 " "$work/runs" | sed -n "s/.*$2=\([0-9]*\).*/\1/p" | sort -n |
    awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'
}
instructions() {  # program, --stop-at-map or nothing
  "$work/firstpaint" --quiet-ms 5000 ${2:-} valgrind --tool=callgrind \
    --callgrind-out-file="$work/cg" "${!1}" >/dev/null 2>/dev/null || true
  sed -n 's/^summary: \([0-9]*\).*/\1/p' "$work/cg"
}

printf '%-9s %11s %11s %10s %13s %13s\n' program "map (us)" "paint (us)" "peak (kB)" "Ir to map" \
  "Ir to paint"
for prog in vantrel bare; do
  printf '%-9s %11s %11s %10s %13s %13s\n' "$prog" "$(median $prog map_us)" \
    "$(median $prog paint_us)" "$(median $prog maxrss_kb)" "$(instructions $prog --stop-at-map)" \
    "$(instructions $prog)"
done
