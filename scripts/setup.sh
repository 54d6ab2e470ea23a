#!/usr/bin/env bash
# Installs, on a Debian machine as root, what the build and the tests need.
# Idempotent: skips everything that is already present. The emulated VM's packages (qemu, a
# kernel, busybox) come only where the kernel cannot run 32-bit code itself (scripts/vm/).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

have() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }

install() {
  local need=()
  for p in "$@"; do have "$p" || need+=("$p"); done
  [ ${#need[@]} -eq 0 ] && return 0
  if [ "$(id -u)" != 0 ]; then
    echo "setup: missing packages (${need[*]}); run as root" >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${need[@]}" >/dev/null
}

if ! dpkg --print-foreign-architectures | grep -qx i386; then
  [ "$(id -u)" = 0 ] || { echo "setup: the i386 architecture is missing; run as root" >&2; exit 1; }
  dpkg --add-architecture i386
fi

install wine wine32:i386 libwine:i386 \
        g++-mingw-w64-i686-posix gcc-mingw-w64-i686-posix mingw-w64-i686-dev mingw-w64-tools \
        libgl1:i386 libglx-mesa0:i386 libgl1-mesa-dri:i386 \
        xvfb xauth googletest cmake make ninja-build fonts-inter python3

if ! "$here/can-run-i386.sh"; then
  install qemu-system-x86 linux-image-amd64 busybox-static cpio
fi
