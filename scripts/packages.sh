# Sourced by the setup scripts: the Debian packages they share, and
# install_missing, which installs those of them that are missing, as root or
# through sudo, updating the package lists at most once a run (apt_update).
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"

# Building and running the program: the tools, its libraries' headers
# (libav* too: the capture's module is part of the program; nlohmann/json,
# header only, for --check --json; HarfBuzz's subsetter and zlib for the
# packer, which cuts the web player's fonts) and the two font packages whose
# faces stand in for Verdana and Courier New.
PROGRAM_PACKAGES=(
  build-essential cmake pkg-config
  libsdl2-dev libx11-dev libasound2-dev libfreetype-dev libfontconfig-dev libpng-dev zlib1g-dev libopenmpt-dev libharfbuzz-dev
  nlohmann-json3-dev
  libavformat-dev libavcodec-dev libavutil-dev libswscale-dev libswresample-dev
  fonts-dejavu-core fonts-liberation2
)

# Configuring with the tests and benchmarks (BUILD_TESTING): CMake asks for
# these frameworks, and Python for the graphics contract's picture fixtures,
# before anything builds.
TEST_FRAMEWORK_PACKAGES=(libgtest-dev libgmock-dev libbenchmark-dev python3)

apt_updated=0
apt_update() {
  [ "$apt_updated" = 1 ] && return
  $SUDO apt-get update -qq
  apt_updated=1
}

# install_missing LABEL PACKAGE...
install_missing() {
  local label=$1
  shift
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return
  echo "$label: installing ${missing[*]}"
  apt_update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# fetch_source LABEL DIR PACKAGE...
# Unpacks Debian's source packages into DIR, adding Debian's deb-src entry to
# apt first when it is missing.
fetch_source() {
  local label=$1 dir=$2
  shift 2
  local sources=/etc/apt/sources.list.d/readme-intro-deb-src.sources
  if [ ! -f "$sources" ]; then
    echo "$label: adding Debian's source packages to apt ($sources)"
    $SUDO tee "$sources" >/dev/null <<'SRC'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC
    apt_updated=0
    apt_update
  fi
  # A package list older than the mirror names versions it no longer has.
  (cd "$dir" && apt-get source -qq "$@" >/dev/null 2>&1) ||
    { apt_updated=0; apt_update; (cd "$dir" && apt-get source -qq "$@" >/dev/null); }
}

# install_node_package DIR PACKAGE@VERSION: installs the npm package into
# DIR/node_modules, once.
install_node_package() {
  local dir=$1 package=$2
  [ -f "$dir/node_modules/${package%@*}/package.json" ] && return
  command -v npm >/dev/null || install_missing node npm
  mkdir -p "$dir"
  (cd "$dir" && npm install --silent --no-audit --no-fund "$package")
}
