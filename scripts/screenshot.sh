#!/usr/bin/env bash
# Makes the README's screenshot from a capture of the intro on the sample
# release in data/: the last frame after the given number of seconds
# (default 3) on the page given (1 to 3, default 1; the turns come at 0.5 s
# and 1 s). No display is needed, and the same arguments give the same
# picture.
# Usage: scripts/screenshot.sh [out.png] [seconds] [page]
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-docs/screenshot.png}
seconds=${2:-3}
page=${3:-1}
source scripts/lib/build_if_missing.sh
binary=${INTRO_BINARY:-$PWD/build/readme-intro}
build_if_missing "$binary" env BUILD_TARGET=readme-intro bash scripts/setup.sh

keys=""
[ "$page" -ge 2 ] && keys="0.5:Right"
[ "$page" -ge 3 ] && keys="$keys,1:Right"
frames=$(mktemp -d)
trap 'rm -rf "$frames"' EXIT
(cd data && "$binary" --capture "$frames/" --seconds "$seconds" ${keys:+--keys "$keys"})
cp "$(ls "$frames"/frame-*.png | tail -n 1)" "$out"
echo "wrote $out"
