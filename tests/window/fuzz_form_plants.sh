#!/usr/bin/env bash
# Does the form's fuzz target find real faults? Plants five one-line faults
# in the form, one at a time, rebuilds the target in build/fuzz and runs it
# with each libFuzzer seed given, from an empty corpus and from the target's
# seed inputs, printing how many inputs it ran until it failed ("missed":
# none within FUZZ_SECONDS). The form's source is put back after each
# fault, and on any exit.
# Usage: tests/window/fuzz_form_plants.sh [libFuzzer seed...]   (default: 1 2 3)
set -euo pipefail
cd "$(dirname "$0")/../.."
form=window/frmvantrel.cpp
seconds=${FUZZ_SECONDS:-300}
seeds=("$@")
((${#seeds[@]})) || seeds=(1 2 3)

kept=$(mktemp)
cp "$form" "$kept"
work=$(mktemp -d)
trap 'cp "$kept" "$form"; rm -rf "$kept" "$work"' EXIT

# name|sed script changing one line of the form
plants=(
  'Clear empties both held sets|s/for (auto &text : held.text) text.clear();/Held4.text = Held2.text = {};/'
  'a switch holds the outgoing boxes first|s/^  DecPlace_ = mask;/  HoldValues(); DecPlace_ = mask;/'
  'Point C required|s/view_.Text(kPB).empty()) {/view_.Text(kPB).empty() || view_.Text(kPC).empty()) {/'
  'the change rule judges the last character|s/if (IsNumericText(seen)) return;/if (IsNumericText(seen.substr(seen.empty() ? 0 : seen.size() - 1))) return;/'
  'a failed plan still holds|s|// The plan stops at the failed step and holds nothing.|HoldValues();|'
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
  name=${plant%%|*}
  sed "${plant#*|}" "$kept" >"$form"
  ! cmp -s "$form" "$kept" || { echo "the fault \"$name\" no longer applies" >&2; exit 1; }
  cmake --build --preset fuzz --target fuzz_form >"$work/build.log" 2>&1 || { cat "$work/build.log"; exit 1; }
  for seed in "${seeds[@]}"; do
    printf '%-42s %5s %12s %12s\n' "$name" "$seed" "$(runs "$seed")" \
      "$(runs "$seed" tests/window/fuzz_form_seeds)"
  done
done
cp "$kept" "$form"
