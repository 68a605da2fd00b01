#!/bin/sh
# The guest's first process (busybox sh): loads the USB modules, mounts the host's /usr and
# the build's programs read-only and the run's folder writable (9p), runs the cases and
# powers the guest off. Whatever happens, the guest ends: QEMU is started with -no-reboot.
export PATH=/bin:/sbin:/usr/bin:/usr/sbin
mount -t proc proc /proc
mount -t sysfs sysfs /sys
mount -t devtmpfs devtmpfs /dev
mkdir -p /dev/pts /run /tmp
mount -t devpts devpts /dev/pts
mount -t tmpfs tmpfs /run
echo "guest: kernel $(uname -r)"
while read -r module args; do
  insmod "/modules/$module" $args || echo "guest: cannot load $module"
done < /modules/load-order
mount -t configfs configfs /sys/kernel/config
mount -t 9p -o trans=virtio,version=9p2000.L,ro hostusr /usr || echo "guest: cannot mount the host's /usr"
mkdir -p /veldo/bin /veldo/run
mount -t 9p -o trans=virtio,version=9p2000.L,ro veldobin /veldo/bin || echo "guest: cannot mount the programs"
mount -t 9p -o trans=virtio,version=9p2000.L veldorun /veldo/run || echo "guest: cannot mount the run's folder"
/bin/sh /cases.sh > /veldo/run/guest.log 2>&1
echo "guest: cases ended ($?)"
sync
poweroff -f
