#!/usr/bin/env bash
# The Debian package on a clean system, as a user meets it: a fresh bookworm (mmdebstrap,
# variant apt) gets the package with apt, once with its recommends and once without; then,
# inside that system, the simulated ESC (veldo-sim, from the package) answers on a
# pseudo-terminal and the window (Dravolen_Setup, from the package) is shown on a virtual
# X server, chooses Device > Esc and opens the firmware page. What the screen shows is read
# back: the ESC's firmware name, by OCR (tesseract; the window talks to the device), the
# "Change Firmware" labels inside their boxes, by their pixels (with only DejaVu Sans the
# last letter is cut off), and by OCR the label's words, in Chinese as characters, not as
# empty boxes, and the About box's button "确定" in either language.
#
#   tests/cleansystem/run.sh DEB [SCREENSHOT_FOLDER]
#
# Exit: 0 both systems passed, 1 a check failed, 77 skipped (not root, no network, a tool
# that cannot be installed; the reason is printed). The bootstrapped system is kept in
# ${XDG_CACHE_HOME:-~/.cache}/veldo-link/clean-bookworm-DATE.tar for the day, and the
# packages apt downloads into it beside it (clean-apt-archives/), so a second run downloads
# only what changed.
set -uo pipefail

readonly SKIPPED=77
readonly SUITE=bookworm
readonly MIRROR=${VELDO_CLEAN_SYSTEM_MIRROR:-http://deb.debian.org/debian}
readonly WINDOW_TIMEOUT=60   # seconds for each thing the window is waited for
DEB=$(realpath "${1:?usage: run.sh DEB [SCREENSHOT_FOLDER]}")
SHOTS=${2:-}
CACHE_DIR=${XDG_CACHE_HOME:-${HOME:-/tmp}/.cache}/veldo-link

stage_start=$(date +%s)
skip() { echo "cleansystem: SKIPPED: $*"; exit "$SKIPPED"; }
say() { echo "cleansystem: $*"; }
failures=0
fail() { echo "cleansystem: FAILED: $*"; failures=$((failures + 1)); }

[ -f "$DEB" ] || skip "no package at $DEB"
# Entering the system (chroot, its /proc and /dev) takes root; CI runs as root.
[ "$(id -u)" = 0 ] || skip "entering the bootstrapped system needs root (chroot and its mounts)"

# ---- what it needs on this machine ----
declare -A package_of=([mmdebstrap]=mmdebstrap [Xvfb]=xvfb [xdotool]=xdotool [tesseract]=tesseract-ocr
                       [xwdtopnm]=netpbm [unshare]=util-linux)
tessdata=/usr/share/tesseract-ocr/5/tessdata
missing=()
for tool in "${!package_of[@]}"; do
  command -v "$tool" >/dev/null 2>&1 || missing+=("${package_of[$tool]}")
done
[ -f "$tessdata/eng.traineddata" ] || missing+=(tesseract-ocr-eng)
[ -f "$tessdata/chi_sim.traineddata" ] || missing+=(tesseract-ocr-chi-sim)
if [ ${#missing[@]} -gt 0 ]; then
  say "installing ${missing[*]}"
  DEBIAN_FRONTEND=noninteractive timeout 300 apt-get install -y --no-install-recommends "${missing[@]}" >/dev/null 2>&1 ||
    skip "cannot install ${missing[*]} (no network?)"
fi

# ---- the clean system, once a day ----
mkdir -p "$CACHE_DIR/clean-apt-archives/partial"
base="$CACHE_DIR/clean-$SUITE-$(date -u +%F).tar"
if [ ! -f "$base" ]; then
  say "bootstrapping $SUITE from $MIRROR"
  rm -f "$CACHE_DIR"/clean-"$SUITE"-*.tar
  partial=${base%.tar}.part.tar   # mmdebstrap writes a tarball for a name ending in .tar
  # The package lists are kept, so apt in the system installs without an update of its own.
  if ! timeout 600 mmdebstrap --quiet --variant=apt --mode=unshare --skip=cleanup/apt/lists \
         "$SUITE" "$partial" "$MIRROR" >"$CACHE_DIR/clean-bootstrap.log" 2>&1; then
    rm -f "$partial"
    skip "mmdebstrap could not bootstrap $SUITE from $MIRROR (no network?): $(tail -n 3 "$CACHE_DIR/clean-bootstrap.log" | tr '\n' ' ')"
  fi
  mv "$partial" "$base"
fi
say "clean system $base"

work=$(mktemp -d)
xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# ---- the screen, on this machine: the window's fonts are the system's, not the server's ----
# A free display number, which Xvfb picks and writes once it accepts connections.
mkdir -p "$work/fb"
Xvfb -displayfd 3 -screen 0 1400x900x24 -nolisten tcp -fbdir "$work/fb" 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
display_number=$(tr -dc '0-9' < "$work/display")
[ -n "$display_number" ] || skip "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$display_number"

screen_pnm() { xwdtopnm "$work/fb/Xvfb_screen0" 2>/dev/null; }
# The text OCR reads in the part of the window at X Y (pixels from its corner), W x H;
# light text on dark is turned dark on light and the part enlarged, as tesseract reads best.
# With "dark" as a seventh argument the text is taken as dark on light, as it is.
read_text() { # LANGUAGE WINDOW X Y W H [dark]
  local geometry left top invert=pnminvert
  [ "${7:-}" = dark ] && invert="cat"
  geometry=$(xdotool getwindowgeometry --shell "$2") || return
  left=$(sed -n 's/^X=//p' <<<"$geometry"); top=$(sed -n 's/^Y=//p' <<<"$geometry")
  screen_pnm | pamcut -left $((left + $3)) -top $((top + $4)) -width "$5" -height "$6" |
    $invert | pamscale 4 | tesseract stdin - -l "$1" --psm 6 2>/dev/null
}
# Whether the label in the box at X Y (pixels from the window's corner), W x H, shows and
# fits: light pixels inside it, none in its last three columns, where a text cut off by
# the box ends (the labels are light grey on black).
label_fits() { # WINDOW X Y W H
  local geometry left top inside edge
  geometry=$(xdotool getwindowgeometry --shell "$1") || return
  left=$(sed -n 's/^X=//p' <<<"$geometry"); top=$(sed -n 's/^Y=//p' <<<"$geometry")
  inside=$(screen_pnm | pamcut -left $((left + $2)) -top $((top + $3)) -width "$4" -height "$5" | ppmtopgm | pamsumm -max -brief)
  edge=$(screen_pnm | pamcut -left $((left + $2 + $4 - 3)) -top $((top + $3)) -width 3 -height "$5" | ppmtopgm | pamsumm -max -brief)
  [ "${inside%.*}" -ge 128 ] && [ "${edge%.*}" -lt 64 ]
}
wait_for_text() { # PATTERN LANGUAGE WINDOW X Y W H   (grep -E pattern; prints the last text read)
  local deadline=$(( $(date +%s) + WINDOW_TIMEOUT )) text=""
  while [ "$(date +%s)" -lt "$deadline" ]; do
    text=$(read_text "${@:2}")
    grep -Eq "$1" <<<"$text" && { echo "$text"; return 0; }
    sleep 1
  done
  echo "$text"
  return 1
}

# ---- one system: install, then the window in English and in Chinese ----
# Runs inside a mount namespace of its own, so its mounts go with it.
run_system() { # NAME APT_RECOMMENDS(true|false)
  local name=$1 recommends=$2 root="$work/$1"
  mkdir -p "$root"
  tar -C "$root" -xf "$base" || { fail "$name: cannot unpack $base"; return; }
  cp "$DEB" "$root/tmp/package.deb"
  mount -t proc proc "$root/proc" && mount --rbind /dev "$root/dev" && mount -t sysfs sysfs "$root/sys" &&
    mount --bind /etc/resolv.conf "$root/etc/resolv.conf" &&
    mount --bind "$CACHE_DIR/clean-apt-archives" "$root/var/cache/apt/archives" &&
    mkdir -p "$root/tmp/.X11-unix" && mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix" ||
    { fail "$name: cannot mount the system's /proc, /dev, /sys and /tmp/.X11-unix"; return; }

  local started
  started=$(date +%s)
  if ! chroot "$root" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q \
         -o APT::Install-Recommends="$recommends" -o APT::Sandbox::User=root \
         /tmp/package.deb >"$work/$name-apt.log" 2>&1; then
    fail "$name: apt-get install of the package failed: $(tail -n 5 "$work/$name-apt.log" | tr '\n' ' ')"
    return
  fi
  local fonts
  fonts=$(chroot "$root" dpkg-query -W -f='${db:Status-Abbrev} ${binary:Package}\n' 'fonts-*' 2>/dev/null |
          sed -n 's/^ii  *//p' | tr '\n' ' ')
  say "$name: installed in $(( $(date +%s) - started )) s; $(grep -c '^Setting up ' "$work/$name-apt.log") packages set up; fonts: $fonts"

  # As a user: nobody, with a home and a runtime folder of its own.
  mkdir -p "$root/tmp/home" && chmod 700 "$root/tmp/home" && chown 65534:65534 "$root/tmp/home"
  local as_user=(chroot --userspec=65534:65534 "$root" env -i HOME=/tmp/home XDG_RUNTIME_DIR=/tmp/home
                 PATH=/usr/bin:/bin DISPLAY="$DISPLAY" LANG=C.UTF-8 QT_QPA_PLATFORM=xcb)
  local language
  for language in en zh_CN; do
    coproc SIM { exec "${as_user[@]}" veldo-sim --device esc; }
    local sim_pid=$SIM_PID port=""
    read -r -t 30 port <&"${SIM[0]}"
    if [ -z "$port" ]; then fail "$name: veldo-sim gave no port"; kill "$sim_pid" 2>/dev/null; return; fi
    "${as_user[@]}" VELDO_EXTRA_PORTS="$port" Dravolen_Setup --lang "$language" >"$work/$name-$language.log" 2>&1 &
    local window_pid=$! window=""
    for _ in $(seq $((WINDOW_TIMEOUT * 10))); do
      window=$(xdotool search --name "VELDO USB Link" 2>/dev/null | head -n 1)
      [ -n "$window" ] && break
      sleep 0.1
    done
    if [ -z "$window" ]; then
      fail "$name ($language): no window: $(cat "$work/$name-$language.log")"
    else
      check_window "$name" "$language" "$window"
    fi
    # Closed as by its close box; one that stays is killed.
    kill "$window_pid" "$sim_pid" 2>/dev/null
    for _ in $(seq 100); do kill -0 "$window_pid" 2>/dev/null || break; sleep 0.1; done
    kill -KILL "$window_pid" 2>/dev/null
    wait "$window_pid" "$sim_pid" 2>/dev/null
  done
}

# Device > Esc by its access letter, the firmware page by its selector; then what it shows.
check_window() { # NAME LANGUAGE WINDOW
  local name=$1 language=$2 window=$3 text
  sleep 1
  xdotool windowfocus --sync "$window" 2>/dev/null
  xdotool key --window "$window" alt+d && sleep 0.5 && xdotool key --window "$window" e
  xdotool mousemove --window "$window" 100 145 click 1
  # The firmware page's "Now Firmware" field of the ESC, then the label before its chooser.
  if text=$(wait_for_text 'Vextor.V1\.4' eng "$window" 430 142 230 28); then
    say "$name ($language): the window reads the simulated ESC: $text"
  else
    fail "$name ($language): the ESC's firmware name never showed (read: \"$text\")"
  fi
  # The firmware page is placed in pixels: the page at 250,10 in the window, its "Change
  # Firmware" labels at 60,205 and 60,460 on it, 100 x 20 (CFirmwareUpdate.cpp).
  local box
  for box in "310 215" "310 470"; do
    # shellcheck disable=SC2086
    if label_fits "$window" $box 100 20; then
      say "$name ($language): the label at $box fits its box"
    else
      fail "$name ($language): the label at $box is missing or cut off by its box"
    fi
  done
  local labels expected wanted
  labels=$(read_text "$( [ "$language" = en ] && echo eng || echo chi_sim)" "$window" 296 210 134 24 | tr -d ' ' | sed '/^$/d')
  if [ "$language" = en ]; then
    expected='^ChangeFirmware$' wanted='"Change Firmware", whole'
  else
    # Characters, not empty boxes: OCR reads small Chinese less surely than Latin letters,
    # so its first two characters and four in all are asked for (a box may read as 口).
    expected='^更换[^口 ]{2}$' wanted='"更换固件" as characters'
  fi
  if LC_ALL=C.UTF-8 grep -Eq "$expected" <<<"$labels"; then
    say "$name ($language): the labels read $(tr '\n' '/' <<<"$labels")"
  else
    fail "$name ($language): the labels read \"$(tr '\n' '/' <<<"$labels")\", not $wanted"
  fi
  if [ -n "$SHOTS" ]; then
    mkdir -p "$SHOTS"
    screen_pnm | pnmtopng > "$SHOTS/clean-system-$name-$language.png" 2>/dev/null
  fi

  # Help > About: its one button reads "确定" in every language of the window.
  xdotool key --window "$window" alt+h && sleep 0.5 && xdotool key --window "$window" a
  local about="" size
  for _ in $(seq $((WINDOW_TIMEOUT * 10))); do
    about=$(xdotool search --name " Dravolen Racing VELDO USB Link$" 2>/dev/null | head -n 1)
    [ -n "$about" ] && break
    sleep 0.1
  done
  if [ -z "$about" ]; then
    fail "$name ($language): Help > About opened no box"
    return
  fi
  # The button sits in the box's lower right (124,39 50 x 14 of its 190 x 65 dialog units).
  local width height
  sleep 1
  [ -n "$SHOTS" ] && screen_pnm | pnmtopng > "$SHOTS/clean-system-$name-$language-about.png" 2>/dev/null
  size=$(xdotool getwindowgeometry --shell "$about")
  width=$(sed -n 's/^WIDTH=//p' <<<"$size"); height=$(sed -n 's/^HEIGHT=//p' <<<"$size")
  # Inside its frame, which OCR would otherwise take for strokes.
  if text=$(wait_for_text '确定' chi_sim "$about" $((width * 67 / 100)) $((height * 64 / 100)) \
              $((width * 22 / 100)) $((height * 16 / 100)) dark); then
    say "$name ($language): the About box's button reads 确定"
  else
    fail "$name ($language): the About box's button is not read as 确定 (read: \"$(tr '\n' '/' <<<"$text")\")"
  fi
  xdotool key Escape 2>/dev/null
}

export -f run_system check_window read_text label_fits wait_for_text screen_pnm say fail
for system in without-recommends:false with-recommends:true; do
  name=${system%%:*}
  say "$name: apt-get install ./$(basename "$DEB")"
  # A mount namespace of its own: its mounts end with it.
  out=$(unshare --mount --propagation private bash -c "$(declare -p work base DEB CACHE_DIR SHOTS WINDOW_TIMEOUT DISPLAY failures); run_system $name ${system#*:}; exit \$failures" 2>&1)
  result=$?
  echo "$out"
  [ "$result" = 0 ] || failures=$((failures + 1))
done

say "took $(( $(date +%s) - stage_start )) s"
[ "$failures" = 0 ] || exit 1
exit 0
