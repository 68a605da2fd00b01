#!/usr/bin/env bash
# The run through Linux's own USB serial driver. A QEMU guest (software emulation, no
# network) boots Debian's kernel with dummy_hcd, configfs and FunctionFS; our CP2102 emulator
# (cp210x-gadget) presents the bridge there, the real cp210x driver binds it, and the
# program's own commands run against /dev/ttyUSB0. The device simulators run here on the
# host, each behind a virtio port of the guest.
#
#   tests/realdriver/run.sh BIN_DIR     BIN_DIR holds veldo-link, veldo-sim and cp210x-gadget
#
# Exit: 0 every case passed, 1 a case failed, 77 skipped (QEMU or the kernel cannot be had;
# the reason is printed). The kernel is fetched once (apt-get download linux-image-amd64) and
# kept in ${XDG_CACHE_HOME:-~/.cache}/veldo-link/kernel-VERSION.
set -uo pipefail

readonly SKIPPED=77
if [ -n "${VELDO_REALDRIVER_REPORT:-}" ]; then
  rm -f "$VELDO_REALDRIVER_REPORT"
  exec > >(tee "$VELDO_REALDRIVER_REPORT") 2>&1
fi
HERE=$(cd "$(dirname "$0")" && pwd)
SOURCE_DIR=$(cd "$HERE/../.." && pwd)
BIN_DIR=$(cd "${1:?usage: run.sh BIN_DIR}" && pwd)
CACHE_DIR=${XDG_CACHE_HOME:-${HOME:-/tmp}/.cache}/veldo-link
QEMU_TIMEOUT=${VELDO_REALDRIVER_TIMEOUT:-240}   # the whole guest, seconds
CASE_TIMEOUT=60                                  # each command of a case inside the guest, seconds
ACCEL=${VELDO_REALDRIVER_ACCEL:-tcg}
# Modules to load in the guest, with their dependencies (in the order modules.dep gives).
MODULES=(configfs libcomposite usb_f_fs dummy_hcd usbserial cp210x 9pnet_virtio 9p virtio_console virtio_pci)
ESC_FILE=Vextor_V1.5.mmc
CARD_FILE=Card_V1.40.xup

stage_start=$(date +%s.%N)
skip() { echo "realdriver: SKIPPED: $*"; exit "$SKIPPED"; }
say() { echo "realdriver: $*"; }
seconds_since() { awk -v a="$1" -v b="$(date +%s.%N)" 'BEGIN { printf "%.1f", b - a }'; }

# ---- what it needs ----
declare -A package_of=([qemu-system-x86_64]=qemu-system-x86 [busybox]=busybox-static [cpio]=cpio
                       [modprobe]=kmod [depmod]=kmod [basenc]=coreutils [apt-get]=apt
                       [udevadm]=udev [setpriv]=util-linux)
missing=()
for tool in "${!package_of[@]}"; do
  command -v "$tool" >/dev/null 2>&1 || PATH=$PATH:/usr/sbin:/sbin command -v "$tool" >/dev/null 2>&1 ||
    missing+=("${package_of[$tool]}")
done
if [ ${#missing[@]} -gt 0 ] && [ "$(id -u)" = 0 ] && command -v apt-get >/dev/null; then
  say "installing ${missing[*]}"
  timeout 300 apt-get install -y --no-install-recommends "${missing[@]}" >/dev/null 2>&1 || true
fi
export PATH=$PATH:/usr/sbin:/sbin
for tool in "${!package_of[@]}"; do
  command -v "$tool" >/dev/null 2>&1 || skip "$tool is not installed (Debian package ${package_of[$tool]})"
done
busybox_path=$(command -v busybox)
ldd "$busybox_path" >/dev/null 2>&1 && skip "$busybox_path is not linked statically (Debian package busybox-static)"
for program in veldo-link veldo-sim cp210x-gadget; do
  [ -x "$BIN_DIR/$program" ] || skip "$BIN_DIR/$program is not built"
done
[ -f "$BIN_DIR/Firmware/$ESC_FILE" ] && [ -f "$BIN_DIR/Firmware/$CARD_FILE" ] ||
  skip "the sample update files are not in $BIN_DIR/Firmware"

# ---- the kernel, once per version ----
fetch_kernel() { # prints the kernel's cache folder
  local package version dir scratch
  package=$(timeout 30 apt-cache depends linux-image-amd64 2>/dev/null | sed -n 's/^ *Depends: \(linux-image-[0-9].*\)$/\1/p' | head -n 1)
  if [ -n "$package" ]; then
    version=${package#linux-image-}
    dir="$CACHE_DIR/kernel-$version"
    [ -f "$dir/ready" ] && { echo "$dir"; return 0; }
  fi
  if [ -z "$package" ]; then
    # apt knows no kernel package: the newest one kept from before will do.
    dir=$(ls -d "$CACHE_DIR"/kernel-*/ 2>/dev/null | sort -V | tail -n 1)
    [ -n "$dir" ] && [ -f "$dir/ready" ] && { echo "${dir%/}"; return 0; }
    echo "apt knows no linux-image-amd64 package and no kernel is cached in $CACHE_DIR" >&2
    return 1
  fi
  scratch=$(mktemp -d)
  # A cancelled fetch leaves nothing half-made in the cache.
  trap 'rm -rf "$scratch"' RETURN
  if ! (cd "$scratch" && timeout 180 apt-get download "$package" >/dev/null 2>&1); then
    echo "cannot download $package from Debian's mirror (no network?)" >&2
    return 1
  fi
  mkdir -p "$scratch/root"
  dpkg-deb -x "$scratch"/*.deb "$scratch/root" || { echo "cannot unpack $package" >&2; return 1; }
  depmod -b "$scratch/root" "$version" || { echo "depmod failed on $package" >&2; return 1; }
  mkdir -p "$scratch/kernel/modules"
  cp "$scratch/root/boot/vmlinuz-$version" "$scratch/kernel/vmlinuz"
  local module line
  : > "$scratch/kernel/modules/load-order"
  for module in "${MODULES[@]}"; do
    while read -r line; do
      case "$line" in
        insmod\ *)
          local path=${line#insmod }; path=${path%% *}
          local name=${path##*/}
          grep -qx "$name" "$scratch/kernel/modules/load-order.names" 2>/dev/null && continue
          cp "$path" "$scratch/kernel/modules/$name"
          echo "$name" >> "$scratch/kernel/modules/load-order.names"
          ;;
      esac
    done < <(modprobe -d "$scratch/root" -S "$version" --show-depends "$module" 2>/dev/null)
  done
  cp "$scratch/kernel/modules/load-order.names" "$scratch/kernel/modules/load-order"
  rm -f "$scratch/kernel/modules/load-order.names"
  echo "$version" > "$scratch/kernel/version"
  touch "$scratch/kernel/ready"
  mkdir -p "$CACHE_DIR"
  rm -rf "$dir"
  mv "$scratch/kernel" "$dir"
  echo "$dir"
}
fetch_error=$(mktemp)
kernel_dir=$(fetch_kernel 2> "$fetch_error") || { why=$(tr '\n' ' ' < "$fetch_error"); rm -f "$fetch_error"; skip "no kernel for the guest: $why"; }
rm -f "$fetch_error"
kernel_version=$(cat "$kernel_dir/version")
say "kernel $kernel_version ($kernel_dir)"

# ---- the run's folder, shared with the guest ----
RUN=$(mktemp -d "${TMPDIR:-/tmp}/veldo-realdriver.XXXXXX")
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null; done
  [ -n "${VELDO_REALDRIVER_KEEP:-}" ] && say "kept $RUN" || rm -rf "$RUN"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP
cp "$BIN_DIR/Firmware/$ESC_FILE" "$BIN_DIR/Firmware/$CARD_FILE" "$RUN/"
# The unplug comes half-way through the ESC's update.
esc_wire_bytes=$(awk '{ sub(/\r$/, ""); n += (length($0) + 1) / 2 } END { print int(n) }' "$RUN/$ESC_FILE")
cat > "$RUN/config" <<EOF
ESC_FILE=$ESC_FILE
CARD_FILE=$CARD_FILE
UNPLUG_AFTER=$(( esc_wire_bytes / 2 ))
CASE_TIMEOUT=$CASE_TIMEOUT
EOF

# ---- the initramfs ----
initramfs_root="$RUN/initramfs"
mkdir -p "$initramfs_root"/{bin,sbin,proc,sys,dev,usr,tmp,modules}
cp "$busybox_path" "$initramfs_root/bin/busybox"
for applet in $("$busybox_path" --list); do
  [ -e "$initramfs_root/bin/$applet" ] || ln -s busybox "$initramfs_root/bin/$applet"
done
ln -s usr/lib "$initramfs_root/lib"
ln -s usr/lib64 "$initramfs_root/lib64"
cp "$kernel_dir"/modules/* "$initramfs_root/modules/"
# Two emulated USB controllers: the second carries a USB Link with nothing behind it.
sed -i 's/^dummy_hcd\.ko$/dummy_hcd.ko num=2/' "$initramfs_root/modules/load-order"
# Users for the access cases: one in the port's group (dialout), one in none; and the udev rule.
mkdir -p "$initramfs_root/etc/udev/rules.d"
printf '%s\n' 'root:x:0:0:root:/root:/bin/sh' 'dialer:x:1001:1001::/tmp/dialer:/bin/sh' \
  'outsider:x:1002:1002::/tmp/outsider:/bin/sh' > "$initramfs_root/etc/passwd"
printf '%s\n' 'root:x:0:' 'dialout:x:20:dialer' 'dialer:x:1001:' 'outsider:x:1002:' > "$initramfs_root/etc/group"
cp "$SOURCE_DIR/dist/linux/60-veldo-link.rules" "$initramfs_root/etc/udev/rules.d/"
cp "$HERE/guest-init.sh" "$initramfs_root/init"
cp "$HERE/guest-cases.sh" "$initramfs_root/cases.sh"
chmod +x "$initramfs_root/init"
(cd "$initramfs_root" && find . | cpio -o -H newc --quiet | gzip -1) > "$RUN/initramfs.gz"
rm -rf "$initramfs_root"

# ---- the simulators ----
declare -A sim_pty
start_sim() { # NAME DEVICE [OPTION]...
  local out="$RUN/sim-$1.out" name=$1 device=$2
  shift 2
  "$BIN_DIR/veldo-sim" --device "$device" --flashed "$RUN/flashed-$name.bin" "$@" > "$out" 2> "$RUN/sim-$name.err" &
  pids+=($!)
  local n=100
  while [ $n -gt 0 ] && [ ! -s "$out" ]; do sleep 0.05; n=$((n - 1)); done
  sim_pty[$name]=$(head -n 1 "$out")
  [ -n "${sim_pty[$name]}" ] || { say "veldo-sim --device $device did not start"; exit 1; }
}
start_sim esc esc
start_sim card card
start_sim busy esc
start_sim unplug esc
# A board wired to the bridge's DTR: its modem lines come from the bridge over a second port.
start_sim dtr esc --reset-on-dtr --modem-socket "$RUN/modem-dtr.sock"

# ---- the guest ----
qemu_args=(-accel "$ACCEL" -m 1024 -smp 2 -nic none -no-reboot -display none -monitor none
           -serial "file:$RUN/console.log"
           -kernel "$kernel_dir/vmlinuz" -initrd "$RUN/initramfs.gz"
           -append "console=ttyS0 panic=-1 quiet loglevel=4"
           -virtfs "local,path=/usr,mount_tag=hostusr,security_model=none,readonly=on"
           -virtfs "local,path=$BIN_DIR,mount_tag=veldobin,security_model=none,readonly=on"
           -virtfs "local,path=$RUN,mount_tag=veldorun,security_model=none"
           -device virtio-serial-pci)
for name in esc card busy unplug dtr; do
  qemu_args+=(-chardev "serial,id=sim$name,path=${sim_pty[$name]}"
              -device "virtserialport,chardev=sim$name,name=veldo.$name")
done
qemu_args+=(-chardev "socket,id=modemdtr,path=$RUN/modem-dtr.sock"
            -device "virtserialport,chardev=modemdtr,name=veldo.dtr-modem")
say "booting the guest ($ACCEL, 2 vCPUs, 1 GiB, no network)"
guest_start=$(date +%s.%N)
timeout -k 5 "$QEMU_TIMEOUT" qemu-system-x86_64 "${qemu_args[@]}" > "$RUN/qemu.out" 2>&1
qemu_status=$?
guest_seconds=$(seconds_since "$guest_start")
if [ ! -s "$RUN/console.log" ]; then
  # The guest never printed a line: QEMU itself could not run here.
  if [ "$qemu_status" = 124 ] || [ "$qemu_status" = 137 ]; then
    skip "QEMU started but its guest printed nothing in $QEMU_TIMEOUT s: this machine cannot run it in time"
  fi
  skip "QEMU cannot run a guest here: $(head -c 400 "$RUN/qemu.out" | tr '\n' ' ')(exit $qemu_status)"
fi

# ---- the simulators' records ----
for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null; done
pids=()
esc_image() { sed 's/\r$//; s/^:/3A/' "$1" | tr -d '\n' | basenc --base16 -d; }
card_image() { tr -d '\r\n' < "$1" | basenc --base16 -d; }
check_record() { # NAME CASE expected-bytes-command
  local name=$1 case=$2; shift 2
  "$@" > "$RUN/expected-$name.bin"
  if cmp -s "$RUN/expected-$name.bin" "$RUN/flashed-$name.bin"; then
    echo "PASS $case-record - the simulator holds the file's $(stat -c %s "$RUN/expected-$name.bin") bytes, byte for byte" >> "$RUN/results"
  else
    echo "FAIL $case-record - the simulator holds $(stat -c %s "$RUN/flashed-$name.bin" 2>/dev/null || echo no) bytes, the file $(stat -c %s "$RUN/expected-$name.bin")" >> "$RUN/results"
  fi
}
if [ -f "$RUN/finished" ]; then
  check_record esc flash-esc esc_image "$RUN/$ESC_FILE"
  check_record card flash-card card_image "$RUN/$CARD_FILE"
  check_record busy busy esc_image "$RUN/$ESC_FILE"
  check_record dtr reset-on-dtr esc_image "$RUN/$ESC_FILE"
  # Cut off: what went in is the file's beginning, and nothing came after the replug.
  esc_image "$RUN/$ESC_FILE" > "$RUN/expected-unplug.bin"
  got=$(stat -c %s "$RUN/flashed-unplug.bin" 2>/dev/null || echo 0)
  if [ "$got" -lt "$(stat -c %s "$RUN/expected-unplug.bin")" ] &&
     cmp -s -n "$got" "$RUN/expected-unplug.bin" "$RUN/flashed-unplug.bin"; then
    echo "PASS unplug-record - the simulator holds the file's first $got bytes only" >> "$RUN/results"
  else
    echo "FAIL unplug-record - the simulator holds $got bytes, not a beginning of the file" >> "$RUN/results"
  fi
fi

# ---- the report ----
say "guest: $(grep -m1 '^guest: kernel' "$RUN/console.log" | sed 's/^guest: //')"
if [ -f "$RUN/facts" ]; then
  say "driver: $(sed -n 's/^driver //p' "$RUN/facts"), device node: $(sed -n 's/^node //p' "$RUN/facts")"
fi
if [ -f "$RUN/modem-lines" ]; then
  say "what one identify's open and close asked of the bridge:"
  sed 's/^/realdriver:     /' "$RUN/modem-lines"
fi
failed=0
if [ -s "$RUN/results" ]; then
  while read -r verdict name secs what; do
    [ "$verdict" = PASS ] || failed=1
    if [ "$secs" = - ]; then printf 'realdriver: %-4s %-20s %s\n' "$verdict" "$name" "$what"
    else printf 'realdriver: %-4s %-20s %6ss  %s\n' "$verdict" "$name" "$secs" "$what"; fi
  done < "$RUN/results"
fi
if [ ! -f "$RUN/finished" ]; then
  failed=1
  say "FAIL: the guest did not finish its cases (QEMU exit $qemu_status after ${guest_seconds} s)"
  say "its console:"; tail -n 40 "$RUN/console.log" | sed 's/^/realdriver:     /'
  [ -f "$RUN/guest.log" ] && { say "the cases' output:"; tail -n 40 "$RUN/guest.log" | sed 's/^/realdriver:     /'; }
fi
if [ "$failed" != 0 ] && [ -f "$RUN/requests.log" ]; then
  say "the bridge's request log (last 40 lines):"; tail -n 40 "$RUN/requests.log" | sed 's/^/realdriver:     /'
fi
[ -n "${VELDO_REALDRIVER_REQUEST_LOG:-}" ] && [ -f "$RUN/flash-esc-requests.log" ] &&
  cp "$RUN/flash-esc-requests.log" "$VELDO_REALDRIVER_REQUEST_LOG"
say "the guest ran ${guest_seconds} s; the whole stage $(seconds_since "$stage_start") s"
exit "$failed"
