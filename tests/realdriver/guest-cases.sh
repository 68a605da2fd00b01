#!/bin/sh
# The cases, run inside the guest (busybox sh) against the real cp210x driver. Each case
# writes one line to $RUN/results: "PASS|FAIL NAME SECONDS WHAT"; the host prints them and
# checks what only it can see (the simulators' records).
#
# The simulators sit on the host, one behind each virtio port: veldo.esc (identify and the
# ESC's update, doctor, udev, access, the replugs), veldo.card (the card's update), veldo.busy
# (an update while doctor looks), veldo.unplug (the update cut off by the unplug), veldo.dtr
# (a device that resets whenever DTR changes; its modem lines go over veldo.dtr-modem). The
# bridge emulator is started anew in front of each of them.
RUN=/veldo/run
BIN=/veldo/bin
GADGET=/sys/kernel/config/usb_gadget/veldo
FFS=/dev/ffs-cp210x
UDC=dummy_udc.0
# The bridge's request log; kept in the guest while it grows (two writers appending over 9p
# lose lines), copied to $RUN at the end.
LOG=/tmp/requests.log
export HOME=/tmp/home
mkdir -p "$HOME"
unset VELDO_EXTRA_PORTS
. "$RUN/config"   # ESC_FILE, CARD_FILE, UNPLUG_AFTER, CASE_TIMEOUT
: > "$RUN/results"

now() { cut -d' ' -f1 /proc/uptime; }
elapsed() { awk -v a="$1" -v b="$(now)" 'BEGIN { printf "%.2f", b - a }'; }
result() { # PASS|FAIL NAME START WHAT
  echo "$1 $2 $(elapsed "$3") $4" >> "$RUN/results"
  echo "case $2: $1 ($4)"
}
# The path of the virtio port with this name.
port_of() {
  for p in /sys/class/virtio-ports/*; do
    [ "$(cat "$p/name" 2>/dev/null)" = "$1" ] && { echo "/dev/${p##*/}"; return 0; }
  done
  return 1
}
wait_for() { # SECONDS COMMAND...: true once COMMAND succeeds
  local n=$(( $1 * 10 )); shift
  while [ "$n" -gt 0 ]; do "$@" && return 0; sleep 0.1; n=$((n - 1)); done
  return 1
}
usb_node() { ls /dev/ttyUSB* 2>/dev/null | head -n 1; }
has_usb_node() { [ -n "$(usb_node)" ]; }
no_usb_node() { [ -z "$(usb_node)" ]; }
vlink() { timeout "$CASE_TIMEOUT" "$BIN/veldo-link" "$@"; }

# The gadget: a CP2102's ids and strings, one configuration, one FunctionFS function.
mkdir -p "$GADGET/strings/0x409" "$GADGET/configs/c.1" "$GADGET/functions/ffs.cp210x" "$FFS"
echo 0x10c4 > "$GADGET/idVendor"
echo 0xea60 > "$GADGET/idProduct"
echo 0x0100 > "$GADGET/bcdDevice"
echo full-speed > "$GADGET/max_speed"
echo "Silicon Labs" > "$GADGET/strings/0x409/manufacturer"
echo "CP2102 USB to UART Bridge Controller" > "$GADGET/strings/0x409/product"
echo 0001 > "$GADGET/strings/0x409/serialnumber"
echo 100 > "$GADGET/configs/c.1/MaxPower"
ln -s "$GADGET/functions/ffs.cp210x" "$GADGET/configs/c.1/"
mount -t functionfs cp210x "$FFS"

EMULATOR_PID=
# Plugs in a bridge with the simulator of virtio port $1 behind it; $2... go to the emulator.
plug_in() {
  local port
  port=$(port_of "$1") || { echo "no virtio port $1"; return 1; }
  shift
  rm -f /tmp/emulator.out
  "$BIN/cp210x-gadget" --ffs "$FFS" --serial "$port" --log "$LOG" "$@" > /tmp/emulator.out 2>&1 &
  EMULATOR_PID=$!
  wait_for 20 grep -q ready /tmp/emulator.out || { echo "the emulator did not start"; cat /tmp/emulator.out; return 1; }
  echo "$UDC" > "$GADGET/UDC"
  wait_for 30 has_usb_node || { echo "no /dev/ttyUSB node appeared"; return 1; }
}
unplug() {
  echo > "$GADGET/UDC" 2>/dev/null
  if [ -n "$EMULATOR_PID" ]; then kill "$EMULATOR_PID" 2>/dev/null; wait "$EMULATOR_PID" 2>/dev/null; fi
  EMULATOR_PID=
  wait_for 20 no_usb_node
}
mark() { echo "-- $*" >> "$LOG"; }
# The request log from the last mark on.
since_mark() { awk '/^-- /{ buf = "" } { buf = buf $0 "\n" } END { printf "%s", buf }' "$LOG"; }

# ---- the bridge is found by the real driver ----
start=$(now)
mark "plugged in"
if plug_in veldo.esc; then
  node=$(usb_node)
  driver=$(basename "$(readlink "/sys/class/tty/${node#/dev/}/device/driver")")
  echo "kernel $(uname -r)" > "$RUN/facts"
  echo "driver $driver" >> "$RUN/facts"
  echo "node $node" >> "$RUN/facts"
  if [ "$driver" = cp210x ] && [ "$node" = /dev/ttyUSB0 ]; then
    result PASS driver-binds "$start" "cp210x made /dev/ttyUSB0"
  else
    result FAIL driver-binds "$start" "driver '$driver', node '$node'"
  fi
else
  result FAIL driver-binds "$start" "the bridge did not come up"
fi

# ---- the real listing (libserialport over the real sysfs) ----
start=$(now)
vlink ports --json > /tmp/ports.json 2>&1
if grep '"path":"/dev/ttyUSB0"' /tmp/ports.json | grep '"ids":"10c4:ea60"' | grep -q '"link":true'; then
  result PASS listing "$start" "ports --json: /dev/ttyUSB0 10c4:ea60, a link"
else
  result FAIL listing "$start" "ports --json: $(tr '\n' ' ' < /tmp/ports.json)"
fi

# ---- identify, and what its session asked of the bridge ----
start=$(now)
mark "identify --device esc"
out=$(vlink identify --device esc 2>&1); code=$?
if [ "$code" = 0 ] && [ "$out" = Vextor_V1.4 ]; then
  result PASS identify "$start" "identify --device esc: $out"
else
  result FAIL identify "$start" "exit $code: $(echo "$out" | tr '\n' ' ')"
fi
since_mark > /tmp/session.log
# Every byte the program sent went out at 19200 baud, 8 data bits, no parity, 1 stop bit,
# without flow control (the bridge logs the settings whenever data goes out under new ones).
start=$(now)
under=$(grep 'DATA from the host' /tmp/session.log | sed 's/^ *[0-9.]* DATA from the host at //')
first_baud=$(grep 'SET_BAUDRATE' /tmp/session.log | head -n 1 | awk '{ print $3 }')
if [ -n "$under" ] && ! echo "$under" | grep -v -q '^19200 baud data=8 parity=none stop=1 .*cts-handshake=off xon/xoff=off'; then
  result PASS line-settings "$start" "all data at $(echo "$under" | head -n 1 | cut -d' ' -f1-5), no flow control (the driver's first setting: $first_baud baud)"
else
  result FAIL line-settings "$start" "data went out under: $(echo "$under" | tr '\n' ';')"
fi
# What opening and closing the port did to the modem lines, in order: the driver raises DTR
# and RTS as it opens the port, before the program can act, and drops them as it closes;
# the program itself leaves them alone.
start=$(now)
grep -E 'IFC_ENABLE|SET_MHS' /tmp/session.log | sed 's/^ *[0-9.]* //; s/ (this session: .*)$//' > "$RUN/modem-lines"
if [ "$(tr '\n' ';' < "$RUN/modem-lines")" = \
   "IFC_ENABLE enable;SET_MHS 0x0303 DTR on RTS on -> DTR=1 RTS=1;SET_MHS 0x0300 DTR off RTS off -> DTR=0 RTS=0;IFC_ENABLE disable;" ]; then
  result PASS modem-lines "$start" "open: DTR and RTS raised by the driver; close: both dropped; nothing between"
else
  result FAIL modem-lines "$start" "$(tr '\n' ';' < "$RUN/modem-lines")"
fi

# ---- the ESC's update ----
start=$(now)
mark "flash --device esc $ESC_FILE"
vlink flash --device esc "$RUN/$ESC_FILE" > /tmp/flash.out 2> /tmp/flash.err; code=$?
since_mark > "$RUN/flash-esc-requests.log"
# Nothing of the update went out under other settings (the program puts back the ones it
# found as it closes the port: that must come after its last byte).
other=$(grep 'DATA from the host' "$RUN/flash-esc-requests.log" | grep -v ' at 19200 baud data=8 parity=none stop=1 .*cts-handshake=off xon/xoff=off')
if [ -n "$other" ]; then
  result FAIL flash-esc "$start" "data went out under other settings: $other"
elif [ "$code" = 0 ] && [ "$(head -n 1 /tmp/flash.out)" = Finished ]; then
  result PASS flash-esc "$start" "$(tr '\n' ' ' < /tmp/flash.out)"
else
  result FAIL flash-esc "$start" "exit $code: $(cat /tmp/flash.out /tmp/flash.err | tr '\n' ' ')"
fi
unplug

# ---- the card's update ----
start=$(now)
mark "plugged in (card)"
if plug_in veldo.card; then
  mark "flash --device card $CARD_FILE"
  vlink flash --device card "$RUN/$CARD_FILE" > /tmp/flash.out 2> /tmp/flash.err; code=$?
  if [ "$code" = 0 ] && [ "$(head -n 1 /tmp/flash.out)" = Finished ]; then
    result PASS flash-card "$start" "$(tr '\n' ' ' < /tmp/flash.out)"
  else
    result FAIL flash-card "$start" "exit $code: $(cat /tmp/flash.out /tmp/flash.err | tr '\n' ' ')"
  fi
else
  result FAIL flash-card "$start" "the bridge did not come up"
fi
unplug

# ---- doctor while an update runs: the port is busy, says who holds it, and the update is
# not disturbed (the host compares the simulator's record with the file) ----
start=$(now)
mark "plugged in (busy)"
if plug_in veldo.busy; then
  mark "flash --device esc $ESC_FILE, doctor meanwhile"
  vlink flash --device esc "$RUN/$ESC_FILE" > /tmp/flash.out 2> /tmp/flash.err &
  flash_pid=$!
  wait_for 30 eval 'since_mark | grep -q "DATA from the host"'
  vlink doctor > /tmp/doctor.out 2>&1
  cp /tmp/doctor.out "$RUN/doctor-busy.txt"
  wait "$flash_pid"; code=$?
  if [ "$code" != 0 ] || [ "$(head -n 1 /tmp/flash.out)" != Finished ]; then
    result FAIL busy "$start" "the update beside doctor: exit $code: $(cat /tmp/flash.out /tmp/flash.err | tr '\n' ' ')"
  elif ! grep -q "cannot open /dev/ttyUSB0: it is in use by process [0-9]* (veldo-link)" /tmp/doctor.out; then
    result FAIL busy "$start" "doctor during the update: $(tr '\n' ' ' < /tmp/doctor.out)"
  else
    result PASS busy "$start" "doctor named veldo-link as the holder; the update went on to Finished"
  fi
else
  result FAIL busy "$start" "the bridge did not come up"
fi
unplug

# ---- the plug pulled in the middle of an update ----
start=$(now)
mark "plugged in (to be pulled after $UNPLUG_AFTER bytes)"
if plug_in veldo.unplug --udc-file "$GADGET/UDC" --unplug-after "$UNPLUG_AFTER"; then
  mark "flash --device esc $ESC_FILE, pulled"
  vlink flash --device esc "$RUN/$ESC_FILE" > /tmp/flash.out 2> /tmp/flash.err; code=$?
  all=$(cat /tmp/flash.out /tmp/flash.err)
  if [ "$code" != 1 ] || ! echo "$all" | grep -q 'Data transfer error!'; then
    result FAIL unplug "$start" "exit $code: $(echo "$all" | tr '\n' ' ')"
  elif grep -q Finished /tmp/flash.out; then
    result FAIL unplug "$start" "reported Finished: $(echo "$all" | tr '\n' ' ')"
  elif ! since_mark | grep -q 'unplugging after'; then
    result FAIL unplug "$start" "the bridge was never pulled"
  else
    result PASS unplug "$start" "exit 1, $(echo "$all" | grep 'Data transfer error!' | head -n 1)"
  fi
  wait_for 20 no_usb_node || echo "the node stayed after the unplug"
  # ---- plugged in again: found again ----
  start=$(now)
  mark "plugged in again"
  echo "$UDC" > "$GADGET/UDC"
  if wait_for 30 has_usb_node; then
    vlink ports --json > /tmp/ports.json 2>&1
    if grep '"ids":"10c4:ea60"' /tmp/ports.json | grep -q '"link":true'; then
      result PASS replug "$start" "found again as $(usb_node)"
    else
      result FAIL replug "$start" "ports --json: $(tr '\n' ' ' < /tmp/ports.json)"
    fi
  else
    result FAIL replug "$start" "no /dev/ttyUSB node after plugging in again"
  fi
else
  result FAIL unplug "$start" "the bridge did not come up"
fi
unplug

# ---- a device that resets on DTR: the driver raises DTR at every open and drops it at every
# close; the identify and the update must still hold, and nothing may reset the device in
# the middle of an update (doctor's look at the busy port included) ----
start=$(now)
mark "plugged in (a device that resets on DTR)"
if plug_in veldo.dtr --modem "$(port_of veldo.dtr-modem)"; then
  mark "identify --device esc (resets on DTR)"
  out=$(vlink identify --device esc 2>&1); code=$?
  identify_resets=$(since_mark | sed -n 's/^ *[0-9.]*     the device behind the bridge: //p' | tr '\n' ';')
  mark "flash --device esc $ESC_FILE (resets on DTR), doctor meanwhile"
  vlink flash --device esc "$RUN/$ESC_FILE" > /tmp/flash.out 2> /tmp/flash.err &
  flash_pid=$!
  wait_for 30 eval 'since_mark | grep -q "DATA from the host"'
  vlink doctor > /tmp/doctor.out 2>&1
  wait "$flash_pid"; flash_code=$?
  since_mark > "$RUN/dtr-flash-requests.log"
  # What each change of the lines did, in order, with the request that made it.
  flash_resets=$(sed -n 's/^ *[0-9.]*     the device behind the bridge: //p' "$RUN/dtr-flash-requests.log" | tr '\n' ';')
  last_two=$(grep -E 'SET_MHS|IFC_ENABLE disable' "$RUN/dtr-flash-requests.log" | tail -n 2 | sed 's/^ *[0-9.]* //; s/ (this session.*//' | tr '\n' ';')
  if [ "$code" != 0 ] || [ "$out" != Vextor_V1.4 ] || [ "$identify_resets" != "reset-idle;reset-idle;" ]; then
    result FAIL reset-on-dtr "$start" "identify: exit $code: $(echo "$out" | tr '\n' ' '); the device: $identify_resets"
  elif [ "$flash_code" != 0 ] || [ "$(head -n 1 /tmp/flash.out)" != Finished ]; then
    result FAIL reset-on-dtr "$start" "flash: exit $flash_code: $(cat /tmp/flash.out /tmp/flash.err | tr '\n' ' '); the device: $flash_resets"
  elif ! echo "$flash_resets" | grep -Eq '^reset-idle;(unchanged;)*reset-[a-z-]*;$' ||
       [ "$last_two" != "SET_MHS 0x0300 DTR off RTS off -> DTR=0 RTS=0;IFC_ENABLE disable;" ]; then
    result FAIL reset-on-dtr "$start" "flash: the device was reset while the update ran: $flash_resets ($last_two)"
  elif ! grep -q "in use by process [0-9]* (veldo-link)" /tmp/doctor.out; then
    result FAIL reset-on-dtr "$start" "doctor during the update: $(tr '\n' ' ' < /tmp/doctor.out)"
  else
    result PASS reset-on-dtr "$start" "identify: reset at open and close ($identify_resets); flash Finished, the device reset only at its open and after its close ($flash_resets), doctor's look in between no edge"
  fi
else
  result FAIL reset-on-dtr "$start" "the bridge did not come up"
fi
unplug

# ---- doctor names the driver and the port ----
start=$(now)
mark "plugged in (doctor, udev, access, a second link)"
if plug_in veldo.esc; then
  vlink doctor > /tmp/doctor.out 2>&1; code=$?
  cp /tmp/doctor.out "$RUN/doctor-root.txt"
  if head -n 1 /tmp/doctor.out | grep -qx 'The USB Link can be used (/dev/ttyUSB0).' &&
     grep -A2 '^  */dev/ttyUSB0 ' /tmp/doctor.out | grep -q 'usb#vid_10c4&pid_ea60#' &&
     grep -A2 '^  */dev/ttyUSB0 ' /tmp/doctor.out | grep -qx '    driver: cp210x' &&
     grep -A3 '^  */dev/ttyUSB0 ' /tmp/doctor.out | grep -q 'opens: yes'; then
    result PASS doctor "$start" "$(head -n 1 /tmp/doctor.out) The port: its USB ids, driver: cp210x, opens: yes"
  else
    result FAIL doctor "$start" "exit $code: $(tr '\n' ' ' < /tmp/doctor.out)"
  fi
else
  result FAIL doctor "$start" "the bridge did not come up"
fi

# ---- the udev rule, applied by udev to the real device ----
start=$(now)
# The host's systemd-udevd is a link to /bin/udevadm, which in the guest is busybox's folder.
ln -sf /usr/bin/udevadm /tmp/systemd-udevd
if /tmp/systemd-udevd --daemon 2> /tmp/udevd.err; then
  udevadm trigger --action=add --subsystem-match=usb --subsystem-match=tty
  timeout 60 udevadm settle --timeout=50
  usb_device=$(readlink -f /sys/class/tty/ttyUSB0/device)  # the port, under its interface
  usb_device=${usb_device%/*}; usb_device=${usb_device%/*}
  tty_props=$(udevadm info --query=property --name=/dev/ttyUSB0)
  usb_props=$(udevadm info --query=property --path="$usb_device")
  tags_of() { echo "$1" | sed -n 's/^TAGS=//p'; }
  access=$(stat -c '%G %a' /dev/ttyUSB0)
  if echo "$tty_props" | grep -qx 'ID_MM_DEVICE_IGNORE=1' && tags_of "$tty_props" | grep -q ':uaccess:' &&
     echo "$usb_props" | grep -qx 'ID_MM_DEVICE_IGNORE=1' && tags_of "$usb_props" | grep -q ':uaccess:'; then
    result PASS udev-rule "$start" "ttyUSB0 and its USB device: ID_MM_DEVICE_IGNORE=1, tag uaccess; node $access"
  else
    result FAIL udev-rule "$start" "tty: $(echo "$tty_props" | grep -E 'TAGS|ID_MM' | tr '\n' ' ') usb: $(echo "$usb_props" | grep -E 'TAGS|ID_MM' | tr '\n' ' ')"
  fi
  # ---- who may open the port: the port's group, not anyone else ----
  start=$(now)
  mkdir -p /tmp/dialer /tmp/outsider
  chown 1001:1001 /tmp/dialer
  chown 1002:1002 /tmp/outsider
  as_dialer() { /usr/bin/setpriv --reuid=1001 --regid=1001 --init-groups env HOME=/tmp/dialer timeout "$CASE_TIMEOUT" "$BIN/veldo-link" "$@"; }
  as_outsider() { /usr/bin/setpriv --reuid=1002 --regid=1002 --clear-groups env HOME=/tmp/outsider timeout "$CASE_TIMEOUT" "$BIN/veldo-link" "$@"; }
  dialer_out=$(as_dialer identify --device esc 2>&1); dialer_code=$?
  as_outsider doctor > /tmp/doctor.out 2>&1
  cp /tmp/doctor.out "$RUN/doctor-outsider.txt"
  outsider_out=$(as_outsider identify --device esc 2>&1); outsider_code=$?
  if [ "$access" != "dialout 660" ]; then
    result FAIL access "$start" "the node is $access, not dialout 660"
  elif [ "$dialer_code" != 0 ] || [ "$dialer_out" != Vextor_V1.4 ]; then
    result FAIL access "$start" "a dialout member: exit $dialer_code: $(echo "$dialer_out" | tr '\n' ' ')"
  elif [ "$outsider_code" = 0 ] || grep -q 'Install the udev rule' /tmp/doctor.out ||
       ! grep -q 'cannot open /dev/ttyUSB0: permission denied. The udev rule 60-veldo-link.rules is installed, but it gives the USB Link only to the user logged in at this computer.s own screen and keyboard (not to a remote or background login): add your user to the port.s group "dialout"' /tmp/doctor.out; then
    result FAIL access "$start" "an outsider: exit $outsider_code; doctor: $(tr '\n' ' ' < /tmp/doctor.out)"
  else
    result PASS access "$start" "dialout member identifies; an outsider cannot open it, and doctor says the rule is installed and to join dialout or log in at the seat"
  fi
  udevadm control --exit
else
  result FAIL udev-rule "$start" "systemd-udevd did not start: $(cat /tmp/udevd.err)"
fi
unplug

# ---- plugged in again while another program still holds the old node: a new name ----
start=$(now)
mark "plugged in (the old node held over a replug)"
if plug_in veldo.esc; then
  # Another program with the port open; the hangup of the unplug does not end it.
  ( trap '' HUP; exec sleep 600 ) <> /dev/ttyUSB0 &
  holder=$!
  wait_for 10 eval '[ "$(readlink /proc/$holder/fd/0)" = /dev/ttyUSB0 ]'
  echo > "$GADGET/UDC"
  wait_for 20 eval '! grep -q cp210x /sys/class/tty/ttyUSB0/device/uevent 2>/dev/null'
  echo "$UDC" > "$GADGET/UDC"
  if wait_for 30 test -e /dev/ttyUSB1; then
    out=$(vlink identify --device esc 2>&1); code=$?
    if [ "$code" = 0 ] && [ "$out" = Vextor_V1.4 ]; then
      result PASS replug-held "$start" "back as /dev/ttyUSB1 while ttyUSB0 was held; identify found it"
    else
      result FAIL replug-held "$start" "back as /dev/ttyUSB1; identify: exit $code: $(echo "$out" | tr '\n' ' ')"
    fi
  else
    result FAIL replug-held "$start" "no /dev/ttyUSB1 after plugging in again ($(ls /dev/ttyUSB* 2>/dev/null | tr '\n' ' '); held: $(ls -l /proc/$holder/fd/ 2>&1 | tr '\n' ' '); $(dmesg | tail -n 8 | tr '\n' ' '))"
  fi
  kill "$holder" 2>/dev/null; wait "$holder" 2>/dev/null
else
  result FAIL replug-held "$start" "the bridge did not come up"
fi
unplug

# ---- a second USB Link with nothing behind it, tried first: the search goes on ----
# The listing follows sysfs's order, which puts ttyUSB1 before ttyUSB0: the silent link is
# plugged in second, so that it is tried first.
start=$(now)
SECOND=/sys/kernel/config/usb_gadget/second
mkdir -p "$SECOND/strings/0x409" "$SECOND/configs/c.1" "$SECOND/functions/ffs.second" /dev/ffs-second
echo 0x10c4 > "$SECOND/idVendor"
echo 0xea60 > "$SECOND/idProduct"
echo full-speed > "$SECOND/max_speed"
echo "CP2102 USB to UART Bridge Controller" > "$SECOND/strings/0x409/product"
echo 0002 > "$SECOND/strings/0x409/serialnumber"
ln -s "$SECOND/functions/ffs.second" "$SECOND/configs/c.1/"
mount -t functionfs second /dev/ffs-second
"$BIN/cp210x-gadget" --ffs /dev/ffs-second --serial none --log /tmp/second.log > /tmp/second.out 2>&1 &
second_pid=$!
if plug_in veldo.esc && wait_for 20 grep -q ready /tmp/second.out && echo dummy_udc.1 > "$SECOND/UDC" &&
   wait_for 30 test -e /dev/ttyUSB1; then
  vlink ports --json > "$RUN/ports-two-links.json" 2>&1
  : > /tmp/second.log
  out=$(vlink identify --device esc 2>&1); code=$?
  cp /tmp/second.log "$RUN/second-link-requests.log"
  first=$(grep '"link":true' "$RUN/ports-two-links.json" | head -n 1 | sed 's/.*"path":"\([^"]*\)".*/\1/')
  if [ "$first" != /dev/ttyUSB1 ]; then
    result FAIL second-link "$start" "the silent link is not listed first (first: $first)"
  elif [ "$code" = 0 ] && [ "$out" = Vextor_V1.4 ] && grep -q 'IFC_ENABLE enable' /tmp/second.log; then
    result PASS second-link "$start" "the silent link at ttyUSB1 was tried first, the ESC found behind ttyUSB0"
  else
    result FAIL second-link "$start" "exit $code: $(echo "$out" | tr '\n' ' '); the silent link was $(grep -q 'IFC_ENABLE enable' /tmp/second.log || echo 'not ')opened"
  fi
else
  result FAIL second-link "$start" "the two links did not come up"
fi
echo > "$SECOND/UDC" 2>/dev/null
kill "$second_pid" 2>/dev/null
unplug
cp "$LOG" "$RUN/requests.log"
echo done > "$RUN/finished"
