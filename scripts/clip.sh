#!/usr/bin/env bash
# Makes the README's clip from a capture of the intro on the sample release
# in data/: ten seconds, turning to the second page at 3 s and the third at
# 6 s, as H.264 and AAC. No display is needed.
# Usage: scripts/clip.sh [out.mp4]
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-docs/intro.mp4}
source scripts/lib/build_if_missing.sh
binary=${INTRO_BINARY:-$PWD/build/readme-intro}
build_if_missing "$binary" env BUILD_TARGET=readme-intro bash scripts/setup.sh
case "$out" in /*) ;; *) out="$PWD/$out" ;; esac
(cd data && "$binary" --capture "$out" --seconds 10 --keys 3:Right,6:Right)
echo "wrote $out ($(stat -c %s "$out") bytes)"
