#!/usr/bin/env bash
# Succeeds when this kernel runs 32-bit x86 programs itself (an emulator registered for them
# does not count: Wine's threads break under it). SCOREBOARD_VM=1 answers no on any machine, so
# that a machine which runs them natively can still measure the suite in the emulated VM.
[ -n "${SCOREBOARD_VM:-}" ] && exit 1
[ -e /proc/sys/fs/binfmt_misc/qemu-i386 ] && exit 1
/usr/lib/wine/wine --version >/dev/null 2>&1
