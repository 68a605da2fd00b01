# Shared by scripts/run and scripts/test: installs the Debian packages the build,
# the program and the tests need (only those missing), then configures and builds.
# Sourced, not run: it sets BUILD_DIR.

ROOT_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD_DIR=${BUILD_DIR:-$ROOT_DIR/build}

VELDO_PACKAGES=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev libgl-dev libserialport-dev libgtest-dev
  fonts-liberation2 fonts-dejavu-core fonts-wqy-microhei
  xvfb xauth
)

veldo_install_packages() {
  local missing=()
  for p in "${VELDO_PACKAGES[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo=sudo
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
}

veldo_build() {
  cmake -S "$ROOT_DIR" -B "$BUILD_DIR" -G Ninja "$@" >/dev/null
  cmake --build "$BUILD_DIR"
}
