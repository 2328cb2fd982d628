# Shared by scripts/run and scripts/test: installs what is missing and configures a build.
# Sourced, not run.

FDX_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# Every Debian package the build, the tests and the benchmarks use. The readers of the
# tests (qpdf, poppler, unzip, openpyxl), the libraries the benchmarks compare against, the
# icon tool's SVG writer and the package checkers are never linked into the program.
FDX_PACKAGES=(
  cmake ninja-build g++ pkgconf clang-format
  qt6-base-dev libsqlite3-dev libturbojpeg0-dev libdeflate-dev
  libical-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  locales
  qpdf poppler-utils unzip zip python3-openpyxl
  xvfb xdotool imagemagick dbus dbus-x11 at-spi2-core python3-pyatspi gir1.2-atspi-2.0 matchbox-window-manager
  libhpdf-dev libxlsxwriter-dev libzip-dev zlib1g-dev
  qt6-svg-dev
  dpkg-dev file lintian appstream desktop-file-utils man-db bash-completion
  libgmime-3.0-dev msmtp xdg-utils python3-aiosmtpd
  libtesseract-dev tesseract-ocr-eng libleptonica-dev binutils
  fonts-dejavu-core fonts-liberation fonts-freefont-ttf
)

fdx_install_packages() {
  local missing=()
  local package
  for package in "${FDX_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# fdx_configure DIR [cmake options...]
fdx_configure() {
  local dir=$1
  shift
  local launcher=()
  # Rebuilds after a branch switch or in a second work tree reuse what was compiled before.
  command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  cmake -S "$FDX_ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" "$@" >/dev/null
}

fdx_jobs() {
  nproc 2>/dev/null || echo 2
}
