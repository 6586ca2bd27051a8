#!/usr/bin/env bash
# Measures the sample release packed into the Windows player by --pack: the
# sizes, and under Wine, in its own Xvfb and Wine prefix, the time from
# starting the player to its window being shown (nine starts each, then the
# fastest, median and slowest): plain in the release's folder, and packed in
# an empty folder, where it first unpacks its release. The web player, bare
# and packed, is measured by scripts/measure_web.sh.
# Usage: scripts/measure_pack.sh
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
binary=${INTRO_BINARY:-$root/build/readme-intro}
exe=$root/build-windows/readme-intro.exe
[ -x "$binary" ] || { echo "no $binary: run scripts/setup.sh" >&2; exit 1; }
[ -f "$exe" ] || { echo "no $exe: run scripts/windows.sh" >&2; exit 1; }
source scripts/packages.sh
install_missing measure xvfb xdotool x11-utils
runs=9
TITLE="Pelgar's Dava Demo VediziZad by Vortane/Quoxel"

work=$(mktemp -d)
xvfb_pid=""
cleanup() {
  [ -n "${WINEPREFIX:-}" ] && wineserver -k 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

READMEINTRO_PLAYERS=$(dirname "$exe") "$binary" --pack "$work/intro.exe" data >/dev/null
echo "== sizes: bytes"
release=$(cat data/pelgar2.txt data/artwork.png data/chiptune2.it | wc -c)
printf "%-30s %9d\n" "the sample's three files" "$release"
printf "%-30s %9d\n" "Windows player" "$(stat -c %s "$exe")"
printf "%-30s %9d\n" "packed .exe" "$(stat -c %s "$work/intro.exe")"

display=99
while [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY=":$display"
until xdpyinfo >/dev/null 2>&1; do sleep 0.1; done
export WINEPREFIX="$work/prefix" WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wineboot -i >/dev/null 2>&1
wineserver -w
# Wine's own processes stay up between starts, as on a machine in use.
wineserver -p

mkdir -p "$work/plain" "$work/empty"
cp data/pelgar2.txt data/artwork.png data/chiptune2.it "$exe" "$work/plain/"

# start_ms EXE FOLDER: milliseconds from starting EXE in FOLDER until its
# window is shown; then Escape, and waits for it to leave.
start_ms() {
  local began shown pid window
  began=$(date +%s%N)
  (cd "$2" && exec wine "$1") >/dev/null 2>&1 &
  pid=$!
  until window=$(xdotool search --onlyvisible --name "$TITLE" 2>/dev/null | head -1) && [ -n "$window" ]; do
    sleep 0.01
  done
  shown=$(date +%s%N)
  xdotool windowfocus --sync "$window" key Escape
  wait "$pid"
  echo $(((shown - began) / 1000000))
}

echo "== from start to the window under Wine, ms over $runs starts: fastest, median, slowest"
start_ms "$work/plain/readme-intro.exe" "$work/plain" >/dev/null # the first start warms the prefix
for kind in plain packed; do
  times=()
  for _ in $(seq "$runs"); do
    if [ "$kind" = plain ]; then
      times+=("$(start_ms "$work/plain/readme-intro.exe" "$work/plain")")
    else
      times+=("$(start_ms "$work/intro.exe" "$work/empty")")
    fi
  done
  printf '%s\n' "${times[@]}" | sort -n |
    awk -v k="$kind" '{ t[NR] = $1 } END { printf "%-8s %6d %6d %6d\n", k, t[1], t[int((NR + 1) / 2)], t[NR] }'
done
