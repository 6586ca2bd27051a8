#!/usr/bin/env bash
# Measures the running intro on the sample release in a private Xvfb: the
# time from its start to its first frame (twenty starts, preloading
# tools/first_frame_probe; each start, then the fastest, median and slowest), then the share of one core it uses over 10 s of
# the deep zoom (from 3 s to 13 s of the run, /proc/PID/stat), and its
# resident memory split into private and shared (/proc/PID/smaps_rollup).
# Usage: scripts/measure_intro.sh
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
source scripts/lib/xvfb.sh
install_missing measure xvfb
BUILD_TARGET="readme-intro first_frame_probe" bash scripts/setup.sh >/dev/null
binary=$PWD/build/readme-intro
probe=$PWD/build/tools/libfirst_frame_probe.so

start_xvfb 1024x768x24
export SDL_AUDIODRIVER=dummy

echo "== time to the first frame"
starts=()
for _ in $(seq 20); do
  line=$(cd data && INTRO_T0=$(date +%s%N) INTRO_EXIT_AFTER=1 LD_PRELOAD=$probe timeout 3 "$binary" 2>&1 |
    grep "first frame" || true)
  echo "$line"
  [[ -n $line ]] && starts+=("$(awk '{print $4}' <<<"$line")")
done
printf '%s\n' "${starts[@]}" | sort -n | awk '{ v[NR] = $1 } END {
  if (NR) printf "first frame: fastest %.1f ms, median %.1f ms, slowest %.1f ms (%d starts)\n", v[1], v[int((NR + 1) / 2)], v[NR], NR }'

echo "== one core's share over 10 s, and memory"
(cd data && exec "$binary") &
intro=$!
ticks() { awk '{print $14 + $15}' "/proc/$intro/stat"; }
hz=$(getconf CLK_TCK)
sleep 3
before=$(ticks)
sleep 10
after=$(ticks)
awk -v a="$after" -v b="$before" -v hz="$hz" 'BEGIN { printf "cpu: %.1f%% of one core\n", 100 * (a - b) / hz / 10 }'
awk '/^Rss|^Private|^Shared/ { kb[$1] = $2 } END {
  printf "resident: %.1f MB, private %.1f MB, shared %.1f MB\n", kb["Rss:"] / 1024,
    (kb["Private_Clean:"] + kb["Private_Dirty:"]) / 1024, (kb["Shared_Clean:"] + kb["Shared_Dirty:"]) / 1024 }' \
  "/proc/$intro/smaps_rollup"
kill "$intro"
wait "$intro" 2>/dev/null || true
