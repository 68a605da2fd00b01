#!/bin/sh
# Redraws the committed artwork: res/bitmaps/NNN.png and NNN@2x.png, res/icon/128-*.png and
# docs/artwork/contact-sheet.png. Usage: tools/artwork/regenerate.sh [BUILD_DIR]
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build}
[ -d "$build" ] || cmake -S "$root" -B "$build" -G Ninja >/dev/null
cmake --build "$build" --target veldo-artwork
QT_QPA_PLATFORM=offscreen "$build/tools/veldo-artwork" "$root/res/bitmaps" \
  --icons "$root/res/icon" --sheet "$root/docs/artwork/contact-sheet.png"
