#!/usr/bin/env bash
# `make test` (and `make integration` with -L integration): the build, then every test through
# CTest in the Wine session, two at a time in two Wine slots (scripts/wine-session.sh), then the
# time of each part and the slowest game runs (scripts/test-report.py). $1: the build folder; the
# rest goes to ctest.
set -u -o pipefail
build=$1
shift
here=$(cd "$(dirname "$0")" && pwd)
out="$build/out"
mkdir -p "$out"
stamp="$out/test-started"
: > "$stamp"

started=$(date +%s)
cmake --build "$build" -j2 || exit $?
built=$(date +%s)

slots=${WINE_SLOTS:-2}
BUILD_DIR=$build WINE_SLOTS=$slots "$here/wine-session.sh" \
  ctest --test-dir "$build" --output-on-failure -j"$slots" \
  --resource-spec-file "$build/wine-slots/resources.json" --output-junit "$out/ctest.xml" "$@"
status=$?
finished=$(date +%s)

python3 "$here/test-report.py" --junit "$out/ctest.xml" --runs "$out/sim-runs" --since "$stamp" \
  --build-seconds $((built - started)) --test-seconds $((finished - built)) || true
exit "$status"
