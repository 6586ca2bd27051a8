#!/usr/bin/env bash
# Installs every Debian package the project needs (only what is missing),
# then configures and builds into build/ (everything, or only BUILD_TARGET
# when that is set; nothing with SETUP_PACKAGES_ONLY=1). Idempotent. Runs as root, or as a normal user through
# sudo.
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(
  build-essential cmake pkg-config
  libsdl2-dev libx11-dev libfreetype-dev libfontconfig-dev libpng-dev libopenmpt-dev
  libavformat-dev libavcodec-dev libavutil-dev libswscale-dev libswresample-dev
  fonts-dejavu-core fonts-liberation2
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xdotool imagemagick x11-utils openbox clang-format ffmpeg
  clang-14 libclang-rt-14-dev valgrind
)

source scripts/packages.sh
install_missing setup "${PACKAGES[@]}"

[ "${SETUP_PACKAGES_ONLY:-}" = 1 ] && exit 0

BUILD_DIR=${BUILD_DIR:-build}
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$BUILD_DIR" -j"$(nproc)" ${BUILD_TARGET:+--target "$BUILD_TARGET"}
