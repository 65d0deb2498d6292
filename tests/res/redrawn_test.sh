#!/usr/bin/env bash
# The committed pictures are the drawer's own: drawn afresh into an empty
# folder, every file it writes is byte for byte the one in res/, and no
# file of res/ that it writes is left out.
# Usage: tests/res/redrawn_test.sh <draw_pictures> <res folder>
set -euo pipefail
drawer=$1 res=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/out"
QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$scratch "$drawer" "$scratch/out" 2>"$scratch/log" ||
  { cat "$scratch/log"; exit 1; }
status=0
count=0
while IFS= read -r -d '' file; do
  name=${file#"$scratch/out/"}
  count=$((count + 1))
  if ! cmp -s "$file" "$res/$name"; then
    echo "res/$name differs from what the drawer draws now (or is not committed)"
    status=1
  fi
done < <(find "$scratch/out" -type f -print0)
[ "$count" -gt 0 ] || { echo "the drawer wrote nothing"; exit 1; }
[ "$status" -eq 0 ] && echo "$count pictures drawn as committed"
exit "$status"
