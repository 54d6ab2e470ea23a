#!/usr/bin/env bash
# The main job: until the simulated game runs it, build the plug-in and say where it is.
set -eu
build=$1
echo "Scoreboard.asi: $build/bin/Scoreboard.asi"
