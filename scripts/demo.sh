#!/usr/bin/env bash
# `make demo`, inside the Wine session: the plug-in in the simulated game through the tour of
# scripts/demo/tour.txt (one run, both window sizes), screenshots under build/out/demo/. $1: the
# build folder. `make screenshots` then cuts the README's pictures from them with
# scripts/demo/crop.py, outside the Wine session (Python is slow inside the emulated VM).
set -u -o pipefail
build=$1
root=$(cd "$(dirname "$0")/.." && pwd)
out="$build/out/demo"
run="$out/run"
rm -rf "$out"
mkdir -p "$out"

# The game folder: host, plug-in, client build 1 and the family member images that the tour's
# `sibling` lines copy under their names.
prepare_run() {
  rm -rf "$run"
  mkdir -p "$run/siblings"
  cp "$build/bin/gta_sa.exe" "$build/bin/Scoreboard.asi" "$run/"
  cp "$build/bin/clients/1/samp.dll" "$run/"
  cp "$build/bin/siblings/SimSibling.dll" "$build/bin/siblings/SimSiblingBeaconry.dll" "$run/siblings/"
  cp "$root/scripts/demo/tour.txt" "$run/scenario.txt"
  # The player chose English over the Russian of this Windows (below); the tour switches to
  # Russian in the window for one picture.
  printf '[Settings]\r\nlanguage=en\r\n' > "$run/Scoreboard.ini"
}

started=$(date +%s)
# Exit 4 (no window or device): under a loaded emulator a process can miss Wine's desktop for
# good; a new process usually finds it.
for attempt in 1 2 3; do
  prepare_run
  status=0
  # A Russian player's game: the ANSI code page 1251, in which the tour's Cyrillic name is written
  # (sim/README.md, "Code page 1251").
  LC_ALL=ru_RU.CP1251 wine "$run/gta_sa.exe" --shots "$(winepath -w "$out")" </dev/null | cat || status=$?
  [ "$status" = 4 ] || break
  echo "demo: the simulated game found no window or device (attempt $attempt)" >&2
done
echo "demo: the tour took $(( $(date +%s) - started )) s"
if [ "$status" != 0 ]; then
  echo "demo: the simulated game exited with $status; its log: $run/events.jsonl" >&2
fi

shots=$(ls "$out"/*.png 2>/dev/null || true)
if [ -z "$shots" ]; then
  echo "demo: no screenshot was written; see $run/events.jsonl" >&2
  exit 1
fi
echo "Screenshots:"
for shot in $shots; do echo "  $shot"; done
exit "$status"
