#!/usr/bin/env bash
# The long soak: the whole presentation for FRAMES frames (default 100000),
# turning the page back and forth every 50, checking that the resident set
# stays flat after frame 1,000 and that nothing is left alive; then 2,000
# frames under valgrind's memcheck, which must find no definite leak.
# Usage: scripts/soak.sh [FRAMES]
set -euo pipefail
cd "$(dirname "$0")/.."
frames=${1:-100000}
source scripts/packages.sh
install_missing soak valgrind
SETUP_TESTS=1 BUILD_TARGET=soak bash scripts/setup.sh

echo "== $frames frames"
build/tests/soak "$frames"

echo "== 2000 frames under valgrind memcheck"
valgrind --leak-check=full --errors-for-leak-kinds=definite --error-exitcode=1 --num-callers=30 \
  build/tests/soak 2000 --no-resident 2>&1 | tee build/soak-valgrind.log |
  grep -E "soak|in use at exit|All heap blocks|definitely lost|indirectly lost|ERROR SUMMARY"
