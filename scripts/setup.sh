#!/usr/bin/env bash
# Installs what building and running the program needs (only what is
# missing), then configures and builds into build/: everything, or only the
# targets in BUILD_TARGET (a space-separated list). SETUP_TESTS=1 also
# installs the test frameworks and turns the tests and benchmarks on. Without
# it a new build/ is made without them, since CMake asks for the frameworks
# when it configures them, and a build/ that has them keeps them. Idempotent.
# Runs as root, or as a normal user through sudo.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh

BUILD_DIR=${BUILD_DIR:-build}
testing=()
if [ "${SETUP_TESTS:-}" = 1 ]; then
  install_missing setup "${PROGRAM_PACKAGES[@]}" "${TEST_FRAMEWORK_PACKAGES[@]}"
  testing=(-DBUILD_TESTING=ON)
else
  install_missing setup "${PROGRAM_PACKAGES[@]}"
  [ -f "$BUILD_DIR/CMakeCache.txt" ] || testing=(-DBUILD_TESTING=OFF)
fi

targets=()
[ -n "${BUILD_TARGET:-}" ] && read -ra targets <<<"--target $BUILD_TARGET"
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${testing[@]}" >/dev/null
cmake --build "$BUILD_DIR" -j"$(nproc)" "${targets[@]}"
