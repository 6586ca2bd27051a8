#!/usr/bin/env bash
# Makes the README's screenshots of the web page (docs/web-*.png): a phone
# held both ways, laptops at 125 % and 150 %, a desktop at 100 %, in headless
# Chromium, from build-web/site (built when missing).
# Usage: scripts/screenshot_web.sh [out-folder]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/build_if_missing.sh
source scripts/lib/browsers.sh
out=$(realpath "${1:-docs}")
build_if_missing build-web/site/index.html bash scripts/web.sh
install_browsers screenshots chromium
INTRO_SITE=$PWD/build-web/site OUT=$out node scripts/screenshot_web.mjs
