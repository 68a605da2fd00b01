#!/bin/sh
# Screenshots of the window in each of its languages for docs/screenshots/languages/: the tour
# of the program (app/tour/Tour.h, the program Dravolen_Tour) under a virtual X server against a simulated ESC that takes the
# first update and fails the second (its step 2 answered wrongly), with VELDO_LANG set. Kept
# as LANGUAGE-STEP.png: the firmware page, a running update, the firmware page after the
# update (Finished), the update error's box and the About box.
# Usage: tools/screenshots/window-languages.sh [BUILD_DIR]
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build}
out=$root/docs/screenshots/languages
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"
for language in en de zh_CN zh_TW ja fr es it; do
  "$build/bin/veldo-sim" --device esc --pace --fault esc-step2:wrong:after=1 >"$work/sim-$language" &
  sim=$!
  while [ ! -s "$work/sim-$language" ]; do sleep 0.1; done
  port=$(head -n 1 "$work/sim-$language")
  mkdir -p "$work/$language"
  VELDO_EXTRA_PORTS=$port VELDO_TOUR=$work/$language VELDO_TOUR_AGAIN=1 VELDO_LANG=$language \
    XDG_RUNTIME_DIR=$work xvfb-run -a -s "-screen 0 1400x900x24" "$build/bin/Dravolen_Tour" >/dev/null
  kill "$sim" 2>/dev/null || true
  wait "$sim" 2>/dev/null || true
  for step in firmware-page update-progress update-finished message about; do
    cp "$work/$language/"[0-9][0-9]-"$step.png" "$out/$language-$step.png"
  done
done
echo "Screenshots in $out"
