#!/usr/bin/env bash
# Runs a command inside a small emulated x86-64 VM that shares this machine's root file system.
# Used where the kernel cannot run 32-bit x86 code itself (IA-32 emulation disabled), which
# 32-bit Wine needs. The command sees the same files, paths and installed packages; its output
# comes back on the console and its exit code is ours.
set -u
here=$(cd "$(dirname "$0")" && pwd)
build=${BUILD_DIR:?BUILD_DIR must name the build folder}
vmdir="$build/vm"
mkdir -p "$vmdir"
bash "$here/make-initrd.sh" "$vmdir/initrd.gz"
kernel=$(ls /boot/vmlinuz-*-amd64 | sort -V | tail -1)

job="$vmdir/job.sh"
status="$vmdir/exit-code"
rm -f "$status"
{
  echo "export HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8"
  for var in BUILD_DIR WINEPREFIX WINEDEBUG CTEST_OUTPUT_ON_FAILURE GTEST_FILTER SCOREBOARD_OUT WINE_SLOTS; do
    [ -n "${!var:-}" ] && printf 'export %s=%q\n' "$var" "${!var}"
  done
  echo "export GTEST_COLOR=no"
  printf 'cd %q || exit 1\n' "$PWD"
  # Through a pipe: on the VM's console Wine would draw with cursor movements instead of spaces.
  printf '{ '
  printf '%q ' "$@"
  printf '; echo $? > %q; } 2>&1 | cat\n' "$status"
} > "$job"

# -cpu Nehalem: 'max' exposes features whose emulation breaks Wine's 32-bit iret path.
qemu-system-x86_64 -accel tcg,thread=multi -smp "$(nproc)" -m 6G -cpu Nehalem \
  -kernel "$kernel" -initrd "$vmdir/initrd.gz" \
  -append "console=ttyS0 quiet loglevel=0 panic=-1 vmjob=$job" \
  -nographic -no-reboot -monitor none -serial stdio \
  -virtfs local,path=/,mount_tag=hostroot,security_model=passthrough,id=hostroot,multidevs=remap \
  </dev/null 2>/dev/null | tr -d '\r' | sed -u -e 's/\x1b\[[0-9;?]*[a-zA-Z]//g' -e 's/\x1bc//g' \
  | grep --line-buffered -v -E '^(SeaBIOS|iPXE|Press Ctrl-B|Booting from ROM)'
[ -f "$status" ] || { echo "vm: the job did not finish" >&2; exit 1; }
exit "$(cat "$status")"
