#!/usr/bin/env bash
# Start-up of vantrel.exe under Wine against a bare Win32 window of the same
# size with one STATIC label, alternating the two over several runs in one
# Wine prefix on a private X server without a window manager: the median
# time from process start to the window mapped and to its first paint (every
# window of the program painted once), and the median peak working set.
# launcher.exe measures from inside Wine; see its header for how.
# Usage: bench/win32/startup.sh <windows-build-dir> [runs]
#   after: cmake --preset windows && cmake --build --preset windows
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
src=$(cd "$here/../.." && pwd)
build=$(cd "${1:?usage: $0 <windows-build-dir> [runs]}" && pwd) runs=${2:-15}
[ -f "$build/app/vantrel.exe" ] || { echo "no $build/app/vantrel.exe" >&2; exit 1; }
. "$here/wine_session.sh"

wine "$build/bench/bench_launcher.exe" "$runs" \
  vantrel "$(winepath -w "$build/app/vantrel.exe")" frmVantrel \
  bare "$(winepath -w "$build/bench/bench_bare_window.exe")" BareWindow >"$work/runs" 2>/dev/null </dev/null ||
  { tr -d '\r' <"$work/runs"; echo "a program did not start, paint or close" >&2; exit 1; }
tr -d '\r' <"$work/runs" >"$work/runs.txt"

median() {  # program, field
  grep "^$1 " "$work/runs.txt" | sed -n "s/.*$2=\([0-9]*\).*/\1/p" | sort -n |
    awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'
}
printf '%s runs each under %s\n' "$runs" "$(wine --version)"
printf '%-9s %10s %11s %10s\n' program "map (ms)" "paint (ms)" "peak (kB)"
for prog in vantrel bare; do
  printf '%-9s %10.1f %11.1f %10s\n' "$prog" "$(median $prog map_us)e-3" \
    "$(median $prog paint_us)e-3" "$(median $prog peak_kb)"
done
awk -v vm="$(median vantrel map_us)" -v bm="$(median bare map_us)" \
  -v vp="$(median vantrel paint_us)" -v bp="$(median bare paint_us)" \
  -v vk="$(median vantrel peak_kb)" -v bk="$(median bare peak_kb)" \
  'BEGIN {printf "vantrel / bare: map %.2f, paint %.2f, peak memory %.2f\n", vm/bm, vp/bp, vk/bk}'
