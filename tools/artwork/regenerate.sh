#!/bin/sh
# Redraws the committed artwork: res/bitmaps/NNN.png and NNN@2x.png, res/icon/128-*.png,
# the Windows installer's res/installer/wizard.bmp and header.bmp,
# docs/artwork/contact-sheet.png, and assembles the Windows icon res/icon/128.ico from the
# icon's drawings (icotool, of icoutils: 16 to 64 px as bitmaps, 256 px as PNG).
# Usage: tools/artwork/regenerate.sh [BUILD_DIR]
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build}
[ -d "$build" ] || cmake -S "$root" -B "$build" -G Ninja >/dev/null
cmake --build "$build" --target veldo-artwork
QT_QPA_PLATFORM=offscreen "$build/tools/veldo-artwork" "$root/res/bitmaps" \
  --icons "$root/res/icon" --sheet "$root/docs/artwork/contact-sheet.png" \
  --installer "$root/res/installer"
icons=$root/res/icon
icotool -c -o "$icons/128.ico" "$icons/128-16.png" "$icons/128-20.png" "$icons/128-24.png" \
  "$icons/128-32.png" "$icons/128-40.png" "$icons/128-48.png" "$icons/128-64.png" -r "$icons/128-256.png"
