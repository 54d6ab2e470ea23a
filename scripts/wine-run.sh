#!/usr/bin/env bash
# Runs one Windows program under Wine in the project's prefix (CTest's cross-compiling emulator).
# A test that CTest gave a Wine slot (its resource "wine", see scripts/wine-session.sh) runs in
# that slot's display and prefix.
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/wine-env.sh"
if [ -n "${CTEST_RESOURCE_GROUP_0_WINE:-}" ]; then
  slot=${CTEST_RESOURCE_GROUP_0_WINE#id:}
  slot=${slot%%,*}
  [ -f "$BUILD_DIR/wine-slots/$slot.env" ] && source "$BUILD_DIR/wine-slots/$slot.env"
fi
exec wine "$@"
