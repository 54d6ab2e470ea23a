#!/usr/bin/env bash
# Prints the benchmark figures; runs inside the Wine session (`make bench`). $1: the build folder.
set -eu
wine "$1/bin/scoreboard_bench.exe"
