#!/usr/bin/env bash
# Builds Vantrel (optimised) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh run
cmake --preset release -DVANTREL_TESTS=OFF -DVANTREL_BENCH=OFF
cmake --build --preset release
exec build/release/app/vantrel
