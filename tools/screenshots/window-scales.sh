#!/bin/sh
# Screenshots of the window at 1x, 1.5x and 2x (QT_SCALE_FACTOR) for docs/screenshots/scales/:
# the tour of the program (app/tour/Tour.h, the program Dravolen_Tour) offscreen against a simulated ESC, keeping its steps
# "firmware-page" and "support-page" (saved as NN-STEP.png) as STEP-SCALEx.png.
# Usage: tools/screenshots/window-scales.sh [BUILD_DIR]
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build}
out=$root/docs/screenshots/scales
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"
for scale in 1 1.5 2; do
  "$build/bin/veldo-sim" --device esc >"$work/sim-$scale" &
  sim=$!
  while [ ! -s "$work/sim-$scale" ]; do sleep 0.1; done
  port=$(head -n 1 "$work/sim-$scale")
  mkdir -p "$work/$scale"
  VELDO_EXTRA_PORTS=$port VELDO_TOUR=$work/$scale QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR=$scale \
    XDG_RUNTIME_DIR=$work "$build/bin/Dravolen_Tour" >/dev/null
  kill "$sim" 2>/dev/null || true
  wait "$sim" 2>/dev/null || true
  for step in firmware-page support-page; do
    cp "$work/$scale/"[0-9][0-9]-"$step.png" "$out/$step-${scale}x.png"
  done
done
echo "Screenshots in $out"
