#!/usr/bin/env bash
# Installs, on a Debian machine as root, what the build and the tests need.
# Idempotent: skips everything that is already present.
set -euo pipefail

need=()
have() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }

pkgs=(wine wine32:i386 libwine:i386
      g++-mingw-w64-i686-posix gcc-mingw-w64-i686-posix mingw-w64-i686-dev mingw-w64-tools
      libgl1:i386 libglx-mesa0:i386 libgl1-mesa-dri:i386
      xvfb xauth googletest cmake make ninja-build fonts-inter python3
      qemu-system-x86 linux-image-amd64 busybox-static cpio)

if ! dpkg --print-foreign-architectures | grep -qx i386; then
  dpkg --add-architecture i386
  apt_updated=0
fi
for p in "${pkgs[@]}"; do have "$p" || need+=("$p"); done
if [ ${#need[@]} -gt 0 ]; then
  if [ "$(id -u)" != 0 ]; then
    echo "setup: missing packages (${need[*]}); run as root" >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${need[@]}" >/dev/null
fi
