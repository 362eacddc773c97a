#!/usr/bin/env bash
# Runs a command as root in a throw-away virtual machine booted from a lane's root, for the desktop
# tests that need a DRM device this machine lacks (label needs-drm: Hyprland has no renderer without
# one, KWin 6 takes no screenshots without a render node). qemu gives the machine a bochs display (a KMS
# device) and the kernel's vgem a render node; Mesa renders in software. The root is shared read-write
# over 9p, so the command sees the lane's build as the chroot does; /tmp and /run are the machine's own
# (sockets cannot live on 9p). Emulated in software (TCG): the machines the lanes run on offer no usable
# KVM, so everything inside runs several times slower.
#   scripts/lane-vm.sh ROOT KERNEL COMMAND...
# KERNEL is a folder with a Debian kernel package's files unpacked (the suite's own, which
# test-desktops.sh fetches). The command's output is the machine's console, on standard output. Exits
# with the command's status.
set -euo pipefail
[ $# -ge 3 ] || { echo "usage: $0 ROOT KERNEL COMMAND..." >&2; exit 2; }
root=$1 kernel=$2
shift 2
for tool in qemu-system-x86_64 busybox cpio depmod modprobe; do
  command -v "$tool" >/dev/null || { echo "$0: needs $tool (scripts/install-deps.sh lanes)" >&2; exit 2; }
done

vmlinuz=$(find "$kernel" -type f -name 'vmlinuz*' | head -n 1)
modules=$(find "$kernel" -type d -path '*/lib/modules/*' -prune | head -n 1)
[ -n "$vmlinuz" ] && [ -n "$modules" ] || { echo "$0: no kernel or modules in $kernel" >&2; exit 2; }
release=${modules##*/}
base=${modules%/lib/modules/*}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
share=$work/share
initrd=$work/initrd
mkdir -p "$share" "$initrd/bin" "$initrd/modules"

# The initial RAM disk: busybox, and the modules for the shared root, the two DRM devices and the
# keyboards: the emulated PS/2 one and those a test makes through uinput (evdev gives them their event
# devices), in the order their dependencies need.
cp "$(command -v busybox)" "$initrd/bin/busybox"
# The packages carry no modules.order or modules.builtin, of which depmod warns; nothing here needs them.
depmod -b "$base" "$release" 2>/dev/null
for module in 9p 9pnet_virtio vgem bochs uinput evdev; do
  modprobe -d "$base" -S "$release" --show-depends "$module"
done | awk '$1 == "insmod" && !seen[$2]++ { print $2 }' | while read -r file; do
  name=${file##*/}
  case $name in
    *.xz) xz -dc "$file" >"$initrd/modules/${name%.xz}"; name=${name%.xz} ;;
    *.zst) zstd -qdc "$file" >"$initrd/modules/${name%.zst}"; name=${name%.zst} ;;
    *) cp "$file" "$initrd/modules/$name" ;;
  esac
  echo "$name" >>"$initrd/modules/order"
done

printf '%s\n' "$@" >"$share/command"
cat >"$initrd/init" <<'EOF'
#!/bin/busybox sh
/bin/busybox mkdir -p /proc /sys /dev /root /sbin /usr/bin /usr/sbin
/bin/busybox --install -s
mount -t proc proc /proc
mount -t sysfs sys /sys
mount -t devtmpfs dev /dev
for module in $(cat /modules/order); do insmod "/modules/$module" || echo "lane-vm: insmod $module failed"; done
r=/root
mount -t 9p -o trans=virtio,version=9p2000.L,msize=1048576,cache=loose root $r
mount -t proc proc $r/proc
mount -t sysfs sys $r/sys
mount -t devtmpfs dev $r/dev
mkdir -p $r/dev/pts $r/dev/shm
mount -t devpts devpts $r/dev/pts
mount -t tmpfs shm $r/dev/shm
mount -t tmpfs -o mode=1777 tmp $r/tmp
mkdir -m 1777 $r/tmp/.X11-unix
mount -t tmpfs run $r/run
mkdir -p $r/run/lane-vm
mount -t 9p -o trans=virtio,version=9p2000.L share $r/run/lane-vm
# The test user's compositor opens the devices itself (no seat manager runs here). Its libinput takes
# only the input devices udev describes (ID_INPUT), so udev runs and describes them first.
chmod 666 $r/dev/dri/*
if [ -x $r/usr/lib/systemd/systemd-udevd ]; then
  # udevadm takes a chroot for a container and would do nothing.
  export SYSTEMD_IGNORE_CHROOT=1
  chroot $r /usr/lib/systemd/systemd-udevd --daemon
  chroot $r udevadm trigger --subsystem-match=input --action=add
  chroot $r udevadm settle --timeout=60 || echo "lane-vm: udev did not settle"
fi
chmod 666 $r/dev/input/event* 2>/dev/null || echo "lane-vm: no input devices"
set --
while read -r word; do set -- "$@" "$word"; done < $r/run/lane-vm/command
: > $r/run/lane-vm/started
chroot $r "$@"
echo $? > $r/run/lane-vm/status
sync
poweroff -f
EOF
chmod +x "$initrd/init"
(cd "$initrd" && find . | cpio -o -H newc --quiet | gzip -1) >"$work/initrd.gz"

# The emulated CPUs now and then run a stale copy of code the guest's kernel is patching and die on
# the patch's int3 ("Oops: int3"): 6 boots in 132 here, every one while the kernel switched its static
# keys at the end of boot. Such a machine has run nothing yet, so it is booted again. tsc=unstable
# keeps the one switch that would come later, when the clocksource watchdog gives up on the emulated
# TSC, from happening in the middle of the tests; the guest keeps time on the HPET.
cpus=$(nproc)
[ "$cpus" -le 4 ] || cpus=4
boot() {
  qemu-system-x86_64 -accel tcg,thread=multi -smp "$cpus" -m 6G -vga std -display none -no-reboot \
    -kernel "$vmlinuz" -initrd "$work/initrd.gz" -append "console=ttyS0 quiet panic=-1 tsc=unstable" \
    -serial stdio -monitor none \
    -virtfs "local,path=$root,mount_tag=root,security_model=passthrough" \
    -virtfs "local,path=$share,mount_tag=share,security_model=passthrough" </dev/null |
    sed -u -e 's/\r$//' -e '/\] reboot: Power down$/d'  # the console's line ends, the kernel's last word
}
# A machine that dies before the command starts has run nothing, so it is booted again, at most twice.
for attempt in 1 2 3; do
  boot || true
  [ -e "$share/started" ] || [ "$attempt" -eq 3 ] && break
  echo "$0: the machine died while booting; booting it again" >&2
done
[ -s "$share/status" ] || { echo "$0: the machine stopped before the command ended" >&2; exit 1; }
exit "$(cat "$share/status")"
