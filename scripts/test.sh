#!/usr/bin/env bash
# `make test` (and `make integration` with -L integration): the build, then every test through
# CTest in the Wine session, two at a time in two Wine slots (scripts/wine-session.sh), then the
# time of each part and the slowest game runs (scripts/test-report.py). The session comes up
# while the build runs. $1: the build folder; the rest goes to ctest.
set -u -o pipefail
build=$1
shift
here=$(cd "$(dirname "$0")" && pwd)
out="$build/out"
mkdir -p "$out"
stamp="$out/test-started"
: > "$stamp"

started=$(date +%s)
# The Wine session (the emulated VM's start and the prefixes, where it needs them) comes up while
# the build runs, and starts the tests once the build has written its exit code.
built_status="$out/build-status"
rm -f "$built_status" "$out/ctest.xml"
slots=${WINE_SLOTS:-2}
BUILD_DIR=$build WINE_SLOTS=$slots WINE_SESSION_AFTER=$built_status "$here/wine-session.sh" \
  ctest --test-dir "$build" --output-on-failure -j"$slots" \
  --resource-spec-file "$build/wine-slots/resources.json" --output-junit "$out/ctest.xml" "$@" &
session=$!
trap 'kill "$session" 2>/dev/null' INT TERM
cmake --build "$build" -j2
echo $? > "$built_status.part" && mv "$built_status.part" "$built_status"
built=$(date +%s)
wait "$session"
status=$?
finished=$(date +%s)

python3 "$here/test-report.py" --junit "$out/ctest.xml" --runs "$out/sim-runs" --since "$stamp" \
  --build-seconds $((built - started)) --test-seconds $((finished - built)) || true
exit "$status"
