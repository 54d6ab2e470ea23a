#!/usr/bin/env bash
# The robustness suite with its full counts; runs inside the Wine session (`make robustness`).
# $1: the build folder. ROBUSTNESS_SEED picks another seed. Prints the suite's figures, one a
# line, with the wall time; a process that dies before printing them counts as one crash.
set -uo pipefail
build=${1:?build folder}
log="$build/out/robustness.log"
mkdir -p "$build/out"
start=$(date +%s)
# Through a pipe: on a terminal Wine's console would draw the spacing with cursor moves.
wine "$build/bin/robustness_tests.exe" --full --gtest_brief=1 2>&1 | tee "$log" | cat
status=${PIPESTATUS[0]}
echo "wall time: $(( $(date +%s) - start )) s"
if ! grep -q '^objects leaked: ' "$log"; then
  echo "crashes: 1 (the suite ended with status $status before its figures)"
fi
exit "$status"
