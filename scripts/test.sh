#!/usr/bin/env bash
# Installs what the program and its tests need and builds it; builds the
# Windows program and checks it under Wine (scripts/windows.sh --check), and
# the web page in Chromium, Firefox and WebKitGTK (scripts/web.sh --check);
# then builds and runs the whole test suite twice: a normal build (with the
# end-to-end tests in their own Xvfb, and each benchmark run once, briefly),
# and a build under AddressSanitizer + UndefinedBehaviorSanitizer; then runs
# each fuzz target for FUZZ_SECONDS (default 20).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
# What the suites run beside the build: an X server, a window manager, xdotool
# and xprop for the end-to-end tests, ImageMagick for their screenshots,
# ffmpeg reading the captures back, man for the installed manual page, file
# for cpack's dependency search, clang-format for the layout, DejaVu's
# oblique faces for the font matching, and a face with no bold of its own.
install_missing test "${PROGRAM_PACKAGES[@]}" "${TEST_FRAMEWORK_PACKAGES[@]}" \
  xvfb x11-utils xdotool openbox imagemagick ffmpeg man-db file clang-format \
  fonts-dejavu-extra fonts-droid-fallback strace
SETUP_TESTS=1 bash scripts/setup.sh

# The Windows and web players first: the suites below install them and pack
# releases into them.
echo "== the Windows build, its back end tests and the smoke test under Wine (build-windows/)"
bash scripts/windows.sh --check
echo "== the web build and its tests in Chromium, Firefox and WebKitGTK (build-web/)"
bash scripts/web.sh --check

jobs=$(nproc)
echo "== tests (build/)"
ctest --test-dir build --output-on-failure -j"$jobs"

echo "== tests under ASan + UBSan (build-asan/)"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DINTRO_SANITIZE=ON -DINTRO_BENCHMARKS=OFF >/dev/null
cmake --build build-asan -j"$jobs"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir build-asan --output-on-failure -j"$jobs"

echo "== fuzzing, ${FUZZ_SECONDS:-20} s a target (build-fuzz/)"
bash scripts/fuzz.sh "${FUZZ_SECONDS:-20}"
