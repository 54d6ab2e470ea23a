#!/usr/bin/env bash
# Builds the test VM's initramfs: busybox, the virtio and 9p modules of the installed Debian
# kernel, and our /init.
set -eu
out=$1
here=$(cd "$(dirname "$0")" && pwd)
kernel=$(ls /boot/vmlinuz-*-amd64 | sort -V | tail -1)
version=${kernel#/boot/vmlinuz-}
stamp="$version $(sha1sum "$here/init" | cut -c1-12)"
[ -f "$out" ] && [ "$(cat "$out.stamp" 2>/dev/null)" = "$stamp" ] && exit 0

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
mkdir -p "$root"/{bin,proc,sys,dev,mnt/root,lib/modules}
cp /bin/busybox "$root/bin/"
for applet in sh mount insmod mkdir chroot poweroff echo cat sed sync basename; do ln -s busybox "$root/bin/$applet"; done
for m in virtio_ring virtio virtio_pci_legacy_dev virtio_pci_modern_dev virtio_pci netfs fscache 9pnet 9pnet_virtio 9p; do
  f=$(find "/lib/modules/$version" -name "$m.ko*" | head -1)
  case "$f" in
    *.ko.xz) xz -dc "$f" > "$root/lib/modules/$m.ko" ;;
    *.ko.zst) zstd -qdc "$f" > "$root/lib/modules/$m.ko" ;;
    *) cp "$f" "$root/lib/modules/$m.ko" ;;
  esac
done
cp "$here/init" "$root/init"
chmod +x "$root/init"
mkdir -p "$(dirname "$out")"
(cd "$root" && find . | cpio -o -H newc 2>/dev/null | gzip -1) > "$out"
echo "$stamp" > "$out.stamp"
