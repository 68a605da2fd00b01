#!/bin/sh
# Screenshots of the window for docs/screenshots/: the tour of the program (app/Tour.h) under
# a virtual X server against a simulated ESC that reports a newer version once updated and
# fails the second update (its step 2 answered wrongly), with an empty user data folder.
# The tour's steps (saved as NN-STEP.png) are kept under the names the docs show.
# Usage: tools/screenshots/window-tour.sh [BUILD_DIR]
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build}
out=$root/docs/screenshots
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/bin/veldo-sim" --device esc --pace --identity-after-update 0x0B,0x40,0x81,5,0,3,0 \
  --fault esc-step2:wrong:after=1 >"$work/sim" &
sim=$!
while [ ! -s "$work/sim" ]; do sleep 0.1; done
port=$(head -n 1 "$work/sim")
mkdir -p "$work/shots"
VELDO_EXTRA_PORTS=$port VELDO_TOUR=$work/shots VELDO_TOUR_AGAIN=1 XDG_DATA_HOME=$work/data \
  XDG_RUNTIME_DIR=$work xvfb-run -a -s "-screen 0 1400x900x24" "$build/bin/Dravolen_Setup" >/dev/null
kill "$sim" 2>/dev/null || true
wait "$sim" 2>/dev/null || true
# STEP:NAME, the tour's step and the picture's name in docs/screenshots/.
for pair in start:main-window-start firmware-page:firmware-page-esc-identified \
    update-progress:update-in-progress update-checking:update-checking \
    after-update:update-finished message:update-failed-message \
    second-update-failed:update-failed support-page:support-page; do
  cp "$work/shots/"[0-9][0-9]-"${pair%%:*}.png" "$out/${pair#*:}.png"
done
echo "Screenshots in $out"
