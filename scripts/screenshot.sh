#!/usr/bin/env bash
# Takes the README's screenshot from a real run: the intro on the sample
# release in data/, in a private Xvfb, captured after the given number of
# seconds (default 3) on the page given (1 to 3, default 1).
# Usage: scripts/screenshot.sh [out.png] [seconds] [page]
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-docs/screenshot.png}
wait_s=${2:-3}
page=${3:-1}
binary=${INTRO_BINARY:-$PWD/build/readme-intro}
[ -x "$binary" ] || bash scripts/setup.sh

exec {fd}<> <(:)
Xvfb -displayfd "$fd" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
read -r -t 20 -u "$fd" number
export DISPLAY=":$number"
trap 'kill $intro $xvfb 2>/dev/null || true' EXIT

(cd data && SDL_AUDIODRIVER=dummy exec "$binary") &
intro=$!
window=$(xdotool search --sync --onlyvisible --name 'Dava Demo VediziZad' | head -n 1)
for _ in $(seq 2 "$page"); do
  xdotool windowfocus --sync "$window" key Right
done
sleep "$wait_s"
import -window "$window" "$out"
xdotool windowfocus --sync "$window" key Escape
wait "$intro"
echo "wrote $out"
