#!/usr/bin/env bash
# Installs and builds what the program needs (none of the test tools), then
# shows the intro on the sample release in data/.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_TARGET=readme-intro bash scripts/setup.sh
cd data
exec ../build/readme-intro
