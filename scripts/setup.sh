# Shared by scripts/run and scripts/test: installs the Debian packages the build and the
# program need (scripts/run), and those the tests add (scripts/test), only those missing;
# then configures and builds. Sourced, not run: it sets BUILD_DIR.

ROOT_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD_DIR=${BUILD_DIR:-$ROOT_DIR/build}

# Building and running the program (the tour without a display runs under Xvfb; the
# window's translations are compiled with lrelease, Qt's own come from Debian).
VELDO_PACKAGES=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-private-dev libgl-dev libserialport-dev
  fonts-liberation2 fonts-dejavu-core fonts-wqy-microhei
  xvfb xauth
  help2man nlohmann-json3-dev
  qt6-l10n-tools qt6-translations-l10n
)
# What the tests add: GoogleTest, a second locale, groff to render the man pages as man
# does, clang-format for the sources' layout, icoutils for the Windows icon (its sizes are
# checked; tools/artwork/regenerate.sh assembles it), the Windows stage's cross compiler and Wine, a
# Wayland compositor for the window's Wayland tests and xdotool to press the compositor's keys (through Xvfb), and QEMU with what its guest is built from for the run through the real USB
# serial driver (tests/realdriver).
VELDO_TEST_PACKAGES=(
  libgtest-dev locales groff-base clang-format icoutils
  g++-mingw-w64-x86-64 wine64 wine googletest fonts-wine
  weston qt6-wayland xdotool
  qemu-system-x86 busybox-static cpio kmod udev
)

# A locale that writes decimals with a comma: the tests check that no text the program
# builds follows the locale.
VELDO_TEST_LOCALE=de_DE.UTF-8

veldo_install_packages() {
  local missing=()
  for p in "${VELDO_PACKAGES[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo=sudo
  if [ ${#missing[@]} -ne 0 ]; then
    echo "Installing: ${missing[*]}"
    $sudo apt-get update -q
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}" || return
  fi
}

# The packages of the tests as well, and their locale.
veldo_install_test_packages() {
  veldo_install_packages "${VELDO_TEST_PACKAGES[@]}" "$@" || return
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo=sudo
  veldo_generate_locale "$sudo"
}

# Generates VELDO_TEST_LOCALE when `locale -a` does not list it (it lists "de_DE.utf8").
veldo_generate_locale() {
  local sudo=$1
  local listed
  listed=$(printf '%s' "$VELDO_TEST_LOCALE" | sed 's/UTF-8$/utf8/')
  locale -a 2>/dev/null | grep -qx "$listed" && return 0
  echo "Generating the locale $VELDO_TEST_LOCALE"
  if grep -q "^# *$VELDO_TEST_LOCALE UTF-8" /etc/locale.gen 2>/dev/null; then
    $sudo sed -i "s/^# *\($VELDO_TEST_LOCALE UTF-8\)/\1/" /etc/locale.gen
  elif ! grep -q "^$VELDO_TEST_LOCALE UTF-8" /etc/locale.gen 2>/dev/null; then
    echo "$VELDO_TEST_LOCALE UTF-8" | $sudo tee -a /etc/locale.gen >/dev/null
  fi
  $sudo locale-gen
}

# How many test programs ctest runs at once. They mostly wait on the simulated devices' replies
# and time-outs (a whole Linux run keeps about 5 % of a processor busy), so three a processor
# end the run sooner; the longest single program then sets its length.
VELDO_TEST_JOBS=${VELDO_TEST_JOBS:-$(( 3 * $(nproc 2>/dev/null || echo 2) ))}

veldo_build() {
  cmake -S "$ROOT_DIR" -B "$BUILD_DIR" -G Ninja "$@" >/dev/null
  cmake --build "$BUILD_DIR"
}
