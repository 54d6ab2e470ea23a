#!/usr/bin/env bash
# Runs a command inside one Wine session: a display (Xvfb when none is set), the prefix created
# on first use, and one wineserver kept alive for the whole run so that each test process starts
# fast and Wine's background services never hold a test's output pipe open.
#
# WINE_SLOTS=N (default 1) prepares N independent sessions side by side, so that N test programs
# can run at once: each slot has its own display (the simulated game moves the one mouse pointer
# of its desktop), its own prefix and so its own wineserver and desktop process. Slot 1 is the
# usual prefix under the build folder, slot K the prefix wineprefix-K beside it. The command then
# finds, under $BUILD_DIR/wine-slots/, K.env for each slot (sourced by scripts/wine-run.sh when
# CTest hands a test slot K) and resources.json, CTest's resource file naming the slots.
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/wine-env.sh"

# 32-bit Wine needs a kernel that runs 32-bit x86 code. Where this one cannot (IA-32 emulation
# disabled), the whole session moves into a small emulated VM that shares our files.
if [ -z "${SCOREBOARD_IN_VM:-}" ] && ! "$here/can-run-i386.sh"; then
  export BUILD_DIR WINE_SLOTS
  exec "$here/vm/run.sh" env SCOREBOARD_IN_VM=1 "$here/wine-session.sh" "$@"
fi

slots=${WINE_SLOTS:-1}
[[ "$slots" =~ ^[1-9]$ ]] || slots=1
main_prefix=$WINEPREFIX
prefix_of() { [ "$1" = 1 ] && echo "$main_prefix" || echo "$main_prefix-$1"; }

xvfb_pids=()
cleanup() {
  local slot
  for slot in $(seq 1 "$slots"); do
    WINEPREFIX=$(prefix_of "$slot") wineserver -k >/dev/null 2>&1 || true
  done
  [ ${#xvfb_pids[@]} -gt 0 ] && kill "${xvfb_pids[@]}" >/dev/null 2>&1
  return 0
}
trap cleanup EXIT

# Starts Xvfb on the first free display number from $1; display_number names it.
display_number=
start_display() {
  local n
  for n in $(seq "$1" 160); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 1920x1080x24 -nolisten tcp </dev/null >/dev/null 2>&1 &
    xvfb_pids+=($!)
    # Xvfb can take many seconds to come up in the emulated VM: wait for its socket.
    for _ in $(seq 1 600); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
    display_number=$n
    return 0
  done
  return 1
}

# A prefix ready to use: an empty registry means a creation that was cut off (the session killed
# mid-way), and D3DX and the image codecs would then find none of their registered classes. The
# slots after the first start as copies of the first, much faster than creating each.
prepare_prefix() {
  local prefix=$1
  if [ ! -s "$prefix/system.reg" ]; then
    rm -rf "$prefix"
    mkdir -p "$(dirname "$prefix")"
    if [ "$prefix" != "$main_prefix" ] && [ -s "$main_prefix/system.reg" ]; then
      # Hard links: the prefix's 600 MB of DLLs are only ever read (a copy took half a minute in
      # the emulated VM); the registry files, which the server writes, are copies.
      cp -al "$main_prefix" "$prefix"
      local registry
      for registry in "$prefix"/*.reg; do
        cp --remove-destination "$main_prefix/${registry##*/}" "$registry"
      done
    else
      WINEPREFIX=$prefix wineboot -i </dev/null >/dev/null 2>&1
    fi
  fi
  configure_prefix "$prefix"
}

# Two settings of the prefix, for speed only:
# - Xvfb has no window manager, and Wine waits two seconds for one at every window it hides or
#   destroys while it thinks one manages it: every game run and every unit test with a device paid
#   it at its window's end. Unmanaged windows end at once.
# - Direct3D without its command-stream thread: under the emulated CPU the thread's hand-overs
#   cost a fifth of a short game run (a device made in 3.0 s instead of 3.6). The pixels are the
#   same either way.
configure_prefix() {
  local prefix=$1
  grep -q '^"csmt"=dword:00000000' "$prefix/user.reg" 2>/dev/null && return 0
  WINEPREFIX=$prefix wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f </dev/null >/dev/null 2>&1
  WINEPREFIX=$prefix wine reg add 'HKCU\Software\Wine\Direct3D' /v csmt /t REG_DWORD /d 0 /f \
    </dev/null >/dev/null 2>&1
  # The server writes the registry to disk when it exits: before a copy of this prefix is made.
  WINEPREFIX=$prefix wineserver -w </dev/null >/dev/null 2>&1
}

# The wineserver kept up, and Wine's desktop up before anything opens a window (see
# tests/tools/wine_desktop.cpp).
start_wine() {
  wineserver -p </dev/null >/dev/null 2>&1
  wine cmd /c exit </dev/null >/dev/null 2>&1
  if [ -n "${BUILD_DIR:-}" ] && [ -f "$BUILD_DIR/bin/wine_desktop.exe" ]; then
    wine "$BUILD_DIR/bin/wine_desktop.exe" </dev/null 2>/dev/null
  fi
}

# Slot 1 is this shell's own session; a display already set is kept for it.
if [ -z "${DISPLAY:-}" ]; then
  start_display 90 && export DISPLAY=":$display_number"
fi
prepare_prefix "$main_prefix"
if [ -z "${BUILD_DIR:-}" ] || [ "$slots" = 1 ]; then
  start_wine
fi

if [ -n "${BUILD_DIR:-}" ]; then
  slot_dir="$BUILD_DIR/wine-slots"
  rm -rf "$slot_dir"
  mkdir -p "$slot_dir"
  printf 'export DISPLAY=%q WINEPREFIX=%q\n' "$DISPLAY" "$main_prefix" > "$slot_dir/1.env"
  display_from=100
  for slot in $(seq 2 "$slots"); do
    start_display "$display_from" || { echo "wine-session: no display for slot $slot" >&2; exit 1; }
    display_from=$((display_number + 1))
    prepare_prefix "$(prefix_of "$slot")"
    printf 'export DISPLAY=%q WINEPREFIX=%q\n' ":$display_number" "$(prefix_of "$slot")" > "$slot_dir/$slot.env"
  done
  # The slots come up side by side: each desktop process takes long under an emulated CPU.
  if [ "$slots" -gt 1 ]; then
    starting=()
    for slot in $(seq 1 "$slots"); do
      ( source "$slot_dir/$slot.env"; start_wine ) &
      starting+=($!)
    done
    wait "${starting[@]}"
  fi
  {
    echo '{"version": {"major": 1, "minor": 0}, "local": [{"wine": ['
    for slot in $(seq 1 "$slots"); do
      printf '  {"id": "%s", "slots": 1}%s\n' "$slot" "$([ "$slot" = "$slots" ] || echo ,)"
    done
    echo ']}]}'
  } > "$slot_dir/resources.json"
fi

"$@"
