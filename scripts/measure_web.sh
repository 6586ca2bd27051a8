#!/usr/bin/env bash
# Measures the web build: how long it builds (the site from scratch with the
# libraries cached; with --cold, the libraries too, into an empty cache that
# is removed afterwards); the site's size, raw and gzipped, file by file, and
# the one-file player's, bare and packed with the sample release; then, in
# headless Chromium, the time from navigation to the first frame (twenty
# loads: each, then the fastest, median and slowest) of the site on
# 127.0.0.1 and of the packed player opened from disk, and the time per
# frame of the page's main thread and of the program's worker over 10 s of
# the live page, and of the main thread with the program in the page.
# Usage: scripts/measure_web.sh [--cold]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/one_option.sh
cold=$(one_option --cold measure_web.sh "$@")

bash scripts/web.sh >/dev/null 2>&1
echo "== build times"
if [ "$cold" = 1 ]; then
  empty=$(mktemp -d)
  rm -rf build-web
  start=$SECONDS
  READMEINTRO_WEB_CACHE=$empty bash scripts/web.sh >/dev/null 2>&1
  echo "cold (libraries and site): $((SECONDS - start)) s"
  rm -rf "$empty"
fi
rm -rf build-web
start=$SECONDS
bash scripts/web.sh >/dev/null 2>&1
echo "site from scratch, libraries cached: $((SECONDS - start)) s"
start=$SECONDS
bash scripts/web.sh >/dev/null 2>&1
echo "nothing changed: $((SECONDS - start)) s"
# The packed page is made by the Linux build's readme-intro --pack.
BUILD_TARGET=readme-intro bash scripts/setup.sh >/dev/null
source scripts/lib/browsers.sh
install_browsers measure chromium

site=build-web/site
echo "== site: bytes, gzipped (-9)"
raw=0
packed=0
for file in "$site"/*; do
  size=$(stat -c %s "$file")
  gz=$(gzip -9c "$file" | wc -c)
  printf "%-22s %9d %9d\n" "$(basename "$file")" "$size" "$gz"
  raw=$((raw + size))
  packed=$((packed + gz))
done
printf "%-22s %9d %9d\n" total "$raw" "$packed"
player=build-web/player/readme-intro-player.html
echo "== the player: bytes, gzipped (-9)"
printf "%-26s %9d %9d\n" "$(basename "$player")" "$(stat -c %s "$player")" "$(gzip -9c "$player" | wc -c)"

INTRO_SITE=$PWD/$site INTRO_PLAYER=$PWD/$player INTRO_DATA=$PWD/data INTRO_NATIVE_BINARY=$PWD/build/readme-intro \
  node scripts/measure_web.mjs
