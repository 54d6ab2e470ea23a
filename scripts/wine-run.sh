#!/usr/bin/env bash
# Runs one Windows program under Wine in the project's prefix (CTest's cross-compiling emulator).
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/wine-env.sh"
exec wine "$@"
