# The Windows stage of scripts/test: the MinGW-w64 cross build (cmake/mingw-w64-x86_64.cmake)
# in build-windows/, its tests run under Wine, and VELDO_WINDOWS_BIN exported so the Linux
# suite runs veldo-link.exe and the window, Dravolen_Setup.exe, under Wine against the
# simulator (tests/integration/windows/). Sourced after setup.sh, not run.
#
# The window is built with the Qt for Windows of scripts/windows-qt when it is there; with CI
# set (as a CI service sets it) or VELDO_WINDOWS_QT_BUILD=1, that Qt is built first when
# missing (about 20 min on 2 cores, 15 on 15). Its tests need an X display under Wine: they run on a
# virtual one (xvfb-run). With the window, the installer and the zip of the tested programs
# are made and checked under Wine too (scripts/package --windows).
#
# Without the cross compiler or Wine the stage is skipped and says so, and without the Qt the
# window's part is; with CI set a missing piece fails instead.

WINDOWS_BUILD_DIR=${WINDOWS_BUILD_DIR:-$ROOT_DIR/build-windows}

veldo_in_ci() {
  [ -n "${CI:-}" ] && [ "$CI" != false ] && [ "$CI" != 0 ]
}

# The Wine loader: VELDO_WINE, else wine or wine64 on the PATH, else where Debian's wine64
# package puts it (it has no command on the PATH of its own).
veldo_find_wine() {
  local w
  for w in "${VELDO_WINE:-}" "$(command -v wine || true)" "$(command -v wine64 || true)" /usr/lib/wine/wine64; do
    if [ -n "$w" ] && [ -x "$w" ]; then
      echo "$w"
      return 0
    fi
  done
  return 1
}

# The server that belongs to the loader.
veldo_find_wineserver() {
  local s
  for s in "$(dirname "$1")/wineserver" "$(command -v wineserver || true)" /usr/lib/wine/wineserver; do
    if [ -n "$s" ] && [ -x "$s" ]; then
      echo "$s"
      return 0
    fi
  done
  return 1
}

# Skips the stage (or fails under CI) with the reason given.
veldo_windows_missing() {
  if veldo_in_ci; then
    echo "== Windows stage: $1; CI is set, so this fails" >&2
    return 1
  fi
  echo "== Windows stage skipped: $1"
  return 0
}

veldo_seconds_since() {
  echo $(( $(date +%s) - $1 ))
}

# Builds, runs the unit tests under Wine and exports VELDO_WINDOWS_BIN.
veldo_windows_stage() {
  local compiler=x86_64-w64-mingw32-g++-posix
  if ! command -v "$compiler" >/dev/null; then
    veldo_windows_missing "no cross compiler ($compiler, Debian package g++-mingw-w64-x86-64)"
    return
  fi
  local wine
  if ! wine=$(veldo_find_wine); then
    veldo_windows_missing "no Wine (Debian package wine64)"
    return
  fi

  # The window's Qt: used when complete, built when asked to.
  local qt_prefix qt_dir="" window=1
  qt_prefix=$(bash "$ROOT_DIR/scripts/windows-qt" --prefix)
  if veldo_in_ci || [ "${VELDO_WINDOWS_QT_BUILD:-}" = 1 ]; then
    local start_qt
    start_qt=$(date +%s)
    bash "$ROOT_DIR/scripts/windows-qt"
    echo "== Windows Qt ready after $(veldo_seconds_since "$start_qt") s ($qt_prefix)"
  fi
  if [ -f "$qt_prefix/veldo-windows-qt.stamp" ]; then
    qt_dir=$qt_prefix
  else
    window=0
    echo "== Windows stage: the window (Dravolen_Setup.exe) and its tests are skipped: no Windows Qt in"
    echo "   $qt_prefix (scripts/windows-qt builds it, about 15 to 20 min; or set VELDO_WINDOWS_QT_BUILD=1)"
  fi

  echo "== Windows cross build ($WINDOWS_BUILD_DIR)"
  local start
  start=$(date +%s)
  cmake -S "$ROOT_DIR" -B "$WINDOWS_BUILD_DIR" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$ROOT_DIR/cmake/mingw-w64-x86_64.cmake" -DVELDO_WINE="$wine" \
    -DVELDO_WINDOWS_QT="$qt_dir" >/dev/null
  cmake --build "$WINDOWS_BUILD_DIR"
  echo "== Windows cross build took $(veldo_seconds_since "$start") s"
  if [ "$window" = 1 ] && [ ! -f "$WINDOWS_BUILD_DIR/bin/Dravolen_Setup.exe" ]; then
    echo "== Windows stage: Dravolen_Setup.exe was not built with the Qt in $qt_prefix" >&2
    return 1
  fi

  # One Wine prefix in the build folder, kept from run to run (scripts/wine-prefix).
  export WINEPREFIX="$WINDOWS_BUILD_DIR/wine-prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  start=$(date +%s)
  VELDO_WINE="$wine" bash "$ROOT_DIR/scripts/wine-prefix" "$WINEPREFIX" || return 1
  echo "== Wine prefix ready in $(veldo_seconds_since "$start") s ($WINEPREFIX)"

  echo "== Windows tests under Wine"
  start=$(date +%s)
  local status=0 server=""
  server=$(veldo_find_wineserver "$wine") || server=""
  (cd "$WINDOWS_BUILD_DIR" && env -u DISPLAY -u WAYLAND_DISPLAY ctest --output-on-failure --timeout 300 -j "$VELDO_TEST_JOBS" -LE gui) || status=$?
  # The prefix's server lingers a few seconds after the last program, and the next programs
  # would share its display-less desktop: it is ended first.
  if [ -n "$server" ]; then "$server" -k 2>/dev/null || true; fi
  if [ "$window" = 1 ]; then
    # The window's tests on Windows' own platform, which needs a display: one virtual X
    # server for them all, one test program at a time (they share its pointer and focus).
    (cd "$WINDOWS_BUILD_DIR" && env -u WAYLAND_DISPLAY xvfb-run -a -s "-screen 0 1280x1024x24" \
      ctest --output-on-failure --timeout 600 -L gui) || status=$?
  fi
  if [ -n "$server" ]; then "$server" -k 2>/dev/null || true; fi
  echo "== Windows tests took $(veldo_seconds_since "$start") s"
  unset WINEPREFIX WINEDEBUG WINEDLLOVERRIDES
  [ "$status" -eq 0 ] || return "$status"

  if [ "$window" = 1 ]; then
    # The installer and the zip of the programs just tested, made and checked under Wine as
    # a user installs them.
    echo "== Windows packages (scripts/package --windows)"
    bash "$ROOT_DIR/scripts/package" --windows "$WINDOWS_BUILD_DIR" || return 1
  fi

  export VELDO_WINDOWS_BIN="$WINDOWS_BUILD_DIR/bin" VELDO_WINE="$wine"
  # The window's tour under Wine (tests/integration/windows/) keeps its screenshots here.
  [ "$window" = 1 ] && export VELDO_WINDOWS_SCREENSHOTS="$WINDOWS_BUILD_DIR/screenshots"
  return 0
}
