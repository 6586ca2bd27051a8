#!/usr/bin/env bash
# Measures the sample release packed into the Windows player by --pack: the
# sizes, and under Wine, in its own Xvfb and Wine prefix, the time from
# starting the player to its window being shown (nine starts each, then the
# fastest, median and slowest): plain in the release's folder, and packed in
# an empty folder, where it first unpacks its release. The web player, bare
# and packed, is measured by scripts/measure_web.sh. Either player is built
# first if it is missing.
# Usage: scripts/measure_pack.sh
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
source scripts/packages.sh
source scripts/lib/build_if_missing.sh
source scripts/lib/on_exit.sh
source scripts/lib/xvfb.sh
source scripts/lib/wine.sh
source scripts/lib/release_files.sh
binary=${INTRO_BINARY:-$root/build/readme-intro}
exe=$root/build-windows/readme-intro.exe
build_if_missing "$binary" env BUILD_TARGET=readme-intro bash scripts/setup.sh
build_if_missing "$exe" bash scripts/windows.sh
install_missing measure wine wine64 xvfb xdotool
runs=9
TITLE="Pelgar's Dava Demo VediziZad by Vortane/Quoxel"

work=$(mktemp -d)
on_exit rm -rf "$work"

READMEINTRO_PLAYERS=$(dirname "$exe") "$binary" --pack "$work/intro.exe" data >/dev/null
echo "== sizes: bytes"
release=$(cat "${SAMPLE_FILES[@]}" | wc -c)
printf "%-30s %9d\n" "the sample's three files" "$release"
printf "%-30s %9d\n" "Windows player" "$(stat -c %s "$exe")"
printf "%-30s %9d\n" "packed .exe" "$(stat -c %s "$work/intro.exe")"

start_xvfb 1024x768x24
make_wine_prefix "$work/prefix"
# Wine's own processes stay up between starts, as on a machine in use.
wineserver -p

mkdir -p "$work/plain" "$work/empty"
cp "${SAMPLE_FILES[@]}" "$exe" "$work/plain/"

# start_ms EXE FOLDER: milliseconds from starting EXE in FOLDER until its
# window is shown; then Escape, and waits for it to leave.
start_ms() {
  local began shown pid window until=$((SECONDS + 60))
  began=$(date +%s%N)
  (cd "$2" && exec wine "$1") >/dev/null 2>&1 &
  pid=$!
  until window=$(xdotool search --onlyvisible --name "$TITLE" 2>/dev/null | head -1) && [ -n "$window" ]; do
    [ "$SECONDS" -lt "$until" ] || { echo "no window named \"$TITLE\" 60 s after starting $1" >&2; return 1; }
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
