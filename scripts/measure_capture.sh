#!/usr/bin/env bash
# Measures captures of the sample release in data/, with no display needed.
#
# speed: 10 s at 60 fps into each output (PNG frames, .mkv, .mp4, .webm) at
#   --scale 1 and 2, the best of three runs: how many times real time it
#   took, the CPU seconds it used and the size it wrote.
# psnr: 10 s at 60 fps with the page turns at 3 s and 6 s (the fades are the
#   hardest frames), each .mp4 and .webm frame against the PNG frames of the
#   same request, by ffmpeg's psnr filter in rgb24: the worst and the mean
#   frame, and the video stream's bitrate.
#
# The machine's load average is printed before and after: the speeds are
# only as good as the cores the run had to itself.
# Usage: scripts/measure_capture.sh [speed|psnr]   (both when not given)
# INTRO_BINARY measures another build, SCALES=1 only scale 1.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
source scripts/lib/build_if_missing.sh
install_missing measure ffmpeg
binary=${INTRO_BINARY:-$PWD/build/readme-intro}
build_if_missing "$binary" env BUILD_TARGET=readme-intro bash scripts/setup.sh >/dev/null
what=${1:-all}
seconds=10
runs=3
scales=${SCALES:-1 2}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

load() { cut -d' ' -f1-3 /proc/loadavg; }

# capture OUT SCALE ARGS...: a capture of the sample into OUT, from data/.
# Scale 1 is the default and goes unsaid, so that a build from before
# --scale went with --capture can be measured too (SCALES=1).
capture() {
  local out=$1 scale=$2
  shift 2
  [ "$scale" = 1 ] || set -- --scale "$scale" "$@"
  (cd data && "$binary" --capture "$out" --seconds "$seconds" "$@")
}

speed() {
  echo "== speed: $seconds s at 60 fps, best of $runs (load average $(load))"
  printf '%-8s %5s %12s %10s %10s\n' output scale "x real time" "CPU s" "MB"
  local scale target best cpu timing wall
  for scale in $scales; do
    for target in frames/ capture.mkv capture.mp4 capture.webm; do
      best="" cpu=""
      for _ in $(seq "$runs"); do
        rm -rf "${work:?}/$target"
        timing=$({ TIMEFORMAT='%R %U %S'; time capture "$work/$target" "$scale" >/dev/null 2>&1; } 2>&1)
        wall=${timing%% *}
        if [ -z "$best" ] || awk -v a="$wall" -v b="$best" 'BEGIN { exit !(a < b) }'; then
          best=$wall
          cpu=$(awk '{ print $2 + $3 }' <<<"$timing")
        fi
      done
      awk -v t="${target#capture}" -v s="$scale" -v w="$best" -v c="$cpu" -v b="$(du -sb "$work/$target" | cut -f1)" \
        -v d="$seconds" 'BEGIN { printf "%-8s %5d %11.2fx %10.1f %10.1f\n", t, s, d / w, c, b / 1e6 }'
    done
  done
  echo "(load average after: $(load))"
}

# frame_psnr VIDEO FRAMES STATS: ffmpeg's psnr of each decoded frame against
# the PNG frame of the same number, both as rgb24.
frame_psnr() {
  ffmpeg -loglevel error -i "$1" -framerate 60 -i "$2/frame-%06d.png" -lavfi \
    "[0:v]settb=1/60,setpts=N,format=rgb24[a];[1:v]settb=1/60,setpts=N,format=rgb24[b];[a][b]psnr=stats_file=$3" \
    -f null -
}

video_bytes() {
  ffprobe -v error -select_streams v -show_entries packet=size -of csv=p=0 "$1" | awk '{ s += $1 } END { print s }'
}

psnr() {
  echo "== PSNR against the PNG frames, $seconds s at 60 fps with page turns at 3 s and 6 s"
  printf '%-6s %5s %10s %10s %14s\n' output scale "worst dB" "mean dB" "video kbit/s"
  local keys=(--keys 3:Right,6:Right) scale ext
  for scale in $scales; do
    rm -rf "${work:?}/reference"
    capture "$work/reference/" "$scale" "${keys[@]}"
    for ext in mp4 webm; do
      capture "$work/capture.$ext" "$scale" "${keys[@]}"
      frame_psnr "$work/capture.$ext" "$work/reference" "$work/psnr.log"
      awk -v t=".$ext" -v s="$scale" -v b="$(video_bytes "$work/capture.$ext")" -v d="$seconds" '
        { for (i = 1; i <= NF; i++) if ($i ~ /^psnr_avg:/) { v = substr($i, 10); sum += v; n++; if (n == 1 || v < worst) worst = v } }
        END { printf "%-6s %5d %10.2f %10.2f %14.0f   (%d frames)\n", t, s, worst, sum / n, b * 8 / d / 1000, n }' \
        "$work/psnr.log"
    done
  done
}

case $what in
speed) speed ;;
psnr) psnr ;;
all) speed && psnr ;;
*) echo "usage: scripts/measure_capture.sh [speed|psnr]" >&2 && exit 2 ;;
esac
