#!/usr/bin/env bash
# Runs a command inside one Wine session: a display (Xvfb when none is set), the prefix created
# on first use, and one wineserver kept alive for the whole run so that each test process starts
# fast and Wine's background services never hold a test's output pipe open.
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/wine-env.sh"

# 32-bit Wine needs a kernel that runs 32-bit x86 code. Where this one cannot (IA-32 emulation
# disabled), the whole session moves into a small emulated VM that shares our files.
if [ -z "${SCOREBOARD_IN_VM:-}" ] && ! "$here/can-run-i386.sh"; then
  export BUILD_DIR
  exec "$here/vm/run.sh" env SCOREBOARD_IN_VM=1 "$here/wine-session.sh" "$@"
fi

xvfb_pid=
cleanup() {
  wineserver -k >/dev/null 2>&1 || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" >/dev/null 2>&1
  return 0
}
trap cleanup EXIT

if [ -z "${DISPLAY:-}" ]; then
  for n in $(seq 90 140); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 1920x1080x24 -nolisten tcp </dev/null >/dev/null 2>&1 &
    xvfb_pid=$!
    export DISPLAY=":$n"
    # Xvfb can take many seconds to come up in the emulated VM: wait for its socket.
    for _ in $(seq 1 600); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
    break
  done
fi

mkdir -p "$(dirname "$WINEPREFIX")"
# An empty registry means a creation that was cut off (the session killed mid-way): start again,
# or D3DX and the image codecs find none of their registered classes.
if [ ! -s "$WINEPREFIX/system.reg" ]; then
  rm -rf "$WINEPREFIX"
  wineboot -i </dev/null >/dev/null 2>&1
fi
wineserver -p </dev/null >/dev/null 2>&1
wine cmd /c exit </dev/null >/dev/null 2>&1
# Wine's desktop up before anything opens a window (see tests/tools/wine_desktop.cpp).
if [ -n "${BUILD_DIR:-}" ] && [ -f "$BUILD_DIR/bin/wine_desktop.exe" ]; then
  wine "$BUILD_DIR/bin/wine_desktop.exe" </dev/null 2>/dev/null
fi

"$@"
