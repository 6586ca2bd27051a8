#!/usr/bin/env bash
# Measures the web build: the site's size, raw and gzipped, file by file;
# then, in headless Chromium on 127.0.0.1, the time from navigation to the
# first frame (twenty loads: each, then the fastest, median and slowest) and
# the page's main-thread time per frame over 10 s of the deep zoom.
# Usage: scripts/measure_web.sh
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/web.sh >/dev/null
source scripts/packages.sh
install_missing measure chromium
CACHE=${READMEINTRO_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/readme-intro-web}
install_node_package "$CACHE/node" puppeteer-core@24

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

INTRO_SITE=$PWD/$site INTRO_DATA=$PWD/data \
  PUPPETEER_CORE=$CACHE/node/node_modules/puppeteer-core/lib/esm/puppeteer/puppeteer-core.js \
  node scripts/measure_web.mjs
