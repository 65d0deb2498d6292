#!/usr/bin/env bash
# A long paste into Point A of vantrel.exe under Wine against the same paste
# into a bare window's one EDIT made as Point A is (bare_edit.cpp), at
# 10,000, 20,000 and 40,000 characters, in one Wine prefix on a private X
# server without a window manager: the median time to the paste's answer
# and to the box painted again, and vantrel / bare. paste.exe measures
# from inside Wine; see its header for how.
# Usage: bench/win32/paste.sh <windows-build-dir> [runs] [lengths...]
#   after: cmake --preset windows && cmake --build --preset windows
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
src=$(cd "$here/../.." && pwd)
build=$(cd "${1:?usage: $0 <windows-build-dir> [runs] [lengths...]}" && pwd) runs=${2:-5}
shift $(($# < 2 ? $# : 2))
lengths=("$@")
[ ${#lengths[@]} -gt 0 ] || lengths=(10000 20000 40000)
[ -f "$build/app/vantrel.exe" ] || { echo "no $build/app/vantrel.exe" >&2; exit 1; }
. "$here/wine_session.sh"

wine "$build/bench/bench_paste.exe" "$runs" "$(winepath -w "$build/app/vantrel.exe")" \
  "$(winepath -w "$build/bench/bench_bare_edit.exe")" "${lengths[@]}" >"$work/runs" 2>/dev/null </dev/null ||
  { tr -d '\r' <"$work/runs"; echo "a paste failed" >&2; exit 1; }
tr -d '\r' <"$work/runs" >"$work/runs.txt"

median() {  # program, length, field
  grep "^$1 length=$2 " "$work/runs.txt" | sed -n "s/.*$3=\([0-9]*\).*/\1/p" | sort -n |
    awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'
}
printf '%s runs each under %s\n' "$runs" "$(wine --version)"
printf '%-8s %9s %11s %11s %15s\n' length program "paste (ms)" "paint (ms)" "vantrel / bare"
for n in "${lengths[@]}"; do
  for prog in vantrel bare; do
    printf '%-8s %9s %11.1f %11.1f' "$n" "$prog" "$(median $prog "$n" paste_us)e-3" \
      "$(median $prog "$n" paint_us)e-3"
    if [ $prog = vantrel ]; then
      awk -v v="$(median vantrel "$n" paint_us)" -v b="$(median bare "$n" paint_us)" \
        'BEGIN {printf " %15.2f\n", v/b}'
    else
      echo
    fi
  done
done
