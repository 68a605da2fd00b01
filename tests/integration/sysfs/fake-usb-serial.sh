#!/bin/sh
# Runs a command inside a private mount namespace (start it with
# "unshare -m --propagation private") where the system shows one USB serial adapter with
# the USB Link's ids: a fake sysfs tree over /sys, and the simulator's pseudo-terminal
# as /dev/ttyUSB0. The real /dev and /sys are untouched outside the namespace.
#
#   fake-usb-serial.sh PTY SCRATCH VID PID port|portless COMMAND [ARGUMENT]...
#
# "portless" lays the USB device without its serial port, its interface claimed by
# usbfs, as when a program such as brltty has taken the adapter.
set -eu
pty=$1 scratch=$2 vid=$3 pid=$4 kind=$5
shift 5

# /dev: a fresh one with the nodes a program needs, the terminals, and ttyUSB0.
mkdir -p "$scratch/dev.real"
mount --rbind /dev "$scratch/dev.real"
mount -t tmpfs -o mode=755 veldo-dev /dev
for node in null zero full random urandom tty; do
  if [ -e "$scratch/dev.real/$node" ]; then
    touch "/dev/$node"
    mount --bind "$scratch/dev.real/$node" "/dev/$node"
  fi
done
mkdir /dev/pts
mount --bind "$scratch/dev.real/pts" /dev/pts
ln -s pts/ptmx /dev/ptmx
touch /dev/ttyUSB0
mount --bind "$pty" /dev/ttyUSB0

# /sys: a USB device 1-2 on bus 1 whose interface 1-2:1.0 carries the serial port ttyUSB0,
# laid out as the kernel lays it out.
mount -t tmpfs -o mode=755 veldo-sys /sys
usb=/sys/devices/pci0000:00/0000:00:14.0/usb1/1-2
port=$usb/1-2:1.0/ttyUSB0
mkdir -p "$port/tty/ttyUSB0" /sys/class/tty /sys/bus/usb/devices /sys/bus/usb/drivers/cp210x
echo 1 >"$usb/busnum"
echo 5 >"$usb/devnum"
echo "$vid" >"$usb/idVendor"
echo "$pid" >"$usb/idProduct"
echo "VELDO USB Link" >"$usb/product"
echo "Dravolen Racing" >"$usb/manufacturer"
echo "0001" >"$usb/serial"
if [ "$kind" = portless ]; then
  rm -r "$port"
  mkdir -p /sys/bus/usb/drivers/usbfs
  ln -s ../../../../../../../bus/usb/drivers/usbfs "$usb/1-2:1.0/driver"
else
  ln -s ../../../../../../../bus/usb/drivers/cp210x "$usb/1-2:1.0/driver"
  # The port itself is bound by the USB serial driver of the same name.
  mkdir -p /sys/bus/usb-serial/drivers/cp210x
  ln -s ../../../../../../../bus/usb-serial/drivers/cp210x "$port/driver"
  ln -s ../../../ttyUSB0 "$port/tty/ttyUSB0/device"
  ln -s ../../devices/pci0000:00/0000:00:14.0/usb1/1-2/1-2:1.0/ttyUSB0/tty/ttyUSB0 /sys/class/tty/ttyUSB0
fi
ln -s ../../../devices/pci0000:00/0000:00:14.0/usb1/1-2 /sys/bus/usb/devices/1-2
ln -s ../../../devices/pci0000:00/0000:00:14.0/usb1/1-2/1-2:1.0 /sys/bus/usb/devices/1-2:1.0

exec "$@"
