#!/usr/bin/env bash
# `make demo`, inside the Wine session: the plug-in in the simulated game with the default
# scenario (client build 1, 40 players, a 1920x1080 window, TAB held, then the settings window),
# screenshots under out/demo/. $1: the build folder.
set -eu
build=$1
root=$(cd "$(dirname "$0")/.." && pwd)
out="$root/out/demo"
run="$out/run"
rm -rf "$run" "$out"/*.png
mkdir -p "$run"
cp "$build/bin/gta_sa.exe" "$build/bin/Scoreboard.asi" "$run/"
cp "$build/bin/clients/1/samp.dll" "$run/"
cat > "$run/scenario.txt" <<'SCENARIO'
# The default demo: build 1, 40 players, 1920x1080, TAB held, then "/modtab".
window 1920 1080
players 40
server-name "{FFFFFF}San Andreas {66B2FF}Multiplayer {FFFFFF}Demo Server"
frames 5000
timeout-ms 1200000
# The plug-in registers its chat commands last, once everything is patched.
at 0 wait-for add_command name=scoreboard timeout-ms=600000
at 2 key-down tab
at 8 screenshot scoreboard
at 10 key-up tab
at 12 screenshot game
at 13 chat "/modtab"
at 13 mouse-move 1250 440
at 17 screenshot settings
at 18 chat "/modtab"
at 19 quit
SCENARIO
status=0
wine "$run/gta_sa.exe" --shots "$(winepath -w "$out")" </dev/null | cat || status=$?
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
