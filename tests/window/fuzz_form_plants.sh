#!/usr/bin/env bash
# Does the form's fuzz target find real faults? Plants one-line faults in
# the form and in the plan it calculates, one at a time, rebuilds the
# target in build/fuzz and runs it with each libFuzzer seed given, from an
# empty corpus and from the target's seed inputs, printing how many inputs
# it ran until it failed ("missed": none within FUZZ_SECONDS). Each source
# is put back after each fault, and on any exit. A fault whose sed does
# not change exactly one line, or whose tree does not build, stops the
# script with the fault's name: the source has moved on from it.
# JOBS: parallel build jobs (4).
# Usage: tests/window/fuzz_form_plants.sh [libFuzzer seed...]   (default: 1 2 3)
set -euo pipefail
cd "$(dirname "$0")/../.."
form=window/frmvantrel.cpp plan=arith/plan.cpp
seconds=${FUZZ_SECONDS:-300}
seeds=("$@")
((${#seeds[@]})) || seeds=(1 2 3)

work=$(mktemp -d)
cp "$form" "$work/form.kept"
cp "$plan" "$work/plan.kept"
restore() { cp "$work/form.kept" "$form"; cp "$work/plan.kept" "$plan"; }
trap 'restore; rm -rf "$work"' EXIT

# name|file|sed script changing one line of it
plants=(
  "Clear empties both held sets|$form|s/for (auto &text : held.text) text.clear();/for (BoxValues \\&each : held_) each.text = {};/"
  "a switch holds the outgoing boxes first|$form|s/^  mode_ = mode;/  HoldValues(); mode_ = mode;/"
  "Point C required|$form|s/view_.Text(kPB).empty()) {/view_.Text(kPB).empty() || view_.Text(kPC).empty()) {/"
  "the change rule judges the last character|$form|s/if (KeepsPointText(seen)) return;/if (KeepsPointText(seen.substr(seen.empty() ? 0 : seen.size() - 1))) return;/"
  "a failed plan still holds|$form|s|// The plan stops at the failed step and holds nothing.|HoldValues();|"
  "a paste cut only at LF|$form|s/pasted.find_first_of(\"\\\\r\\\\n\")/pasted.find('\\\\n')/"
  "Clear sets the 4-decimal mask|$form|s/^  held.verdict_color = verdict_color_;/  held.verdict_color = verdict_color_; mode_ = 0;/"
  "a 2-decimal Target 1 at four places|$plan|s/^      Write(kTarget1 + i, \(.*\));$/      if (i == 0) Set(kTarget1, Render(\1, kMask4)); else Write(kTarget1 + i, \1);/"
)

cmake --preset fuzz >/dev/null
# Runs the target until it fails: the inputs it ran, or "missed".
runs() {  # seed, seed inputs...
  local seed=$1
  shift
  rm -rf "$work/corpus" && mkdir "$work/corpus"
  build/fuzz/tests/window/fuzz_form -seed="$seed" -max_total_time="$seconds" -max_len=4096 \
    -print_final_stats=1 -artifact_prefix="$work/" "$work/corpus" "$@" >"$work/run.log" 2>&1 || true
  if grep -q 'the form and its model differ' "$work/run.log"; then
    sed -n 's/^stat::number_of_executed_units: *//p' "$work/run.log"
  else
    echo missed
  fi
}
printf '%-42s %5s %12s %12s\n' fault seed "empty corpus" "seed inputs"
for plant in "${plants[@]}"; do
  IFS='|' read -r name file script <<<"$plant"
  kept=$work/form.kept
  [ "$file" = "$plan" ] && kept=$work/plan.kept
  sed "$script" "$kept" >"$file"
  # A plant whose line the source no longer has would test nothing.
  changed=$(diff "$kept" "$file" | grep -c '^>' || true)
  [ "$changed" = 1 ] || {
    echo "the fault \"$name\" changes $changed lines of $file, not one: its sed is stale" >&2
    exit 1
  }
  cmake --build --preset fuzz --target fuzz_form -j "${JOBS:-4}" >"$work/build.log" 2>&1 || {
    cat "$work/build.log" >&2
    echo "the fault \"$name\" does not build: its sed is stale" >&2
    exit 1
  }
  for seed in "${seeds[@]}"; do
    printf '%-42s %5s %12s %12s\n' "$name" "$seed" "$(runs "$seed")" \
      "$(runs "$seed" tests/window/fuzz_form_seeds)"
  done
  restore
done
