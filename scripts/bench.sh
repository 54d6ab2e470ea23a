#!/usr/bin/env bash
# Prints the benchmark figures; runs inside the Wine session (`make bench`). $1: the build folder.
set -euo pipefail
# Through a pipe: on a terminal Wine's console would draw the spacing with cursor moves.
wine "$1/bin/scoreboard_bench.exe" | cat
