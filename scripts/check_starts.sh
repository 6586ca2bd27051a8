#!/usr/bin/env bash
# Starts the program COUNT times (default 300) in a private Xvfb with no
# session bus, as on a bare machine, and checks that every start shows its
# window within 10 s and leaves on Escape. The starts go round the sample
# release and releases with one file of it swapped for a broken or missing
# one. A start that hangs is killed after its threads' stacks are written to
# the log; the script ends with exit code 1 when any start failed.
#
#   bash scripts/check_starts.sh [COUNT] [PROGRAM]   # default build-asan/readme-intro
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/on_exit.sh
source scripts/lib/release_files.sh
source scripts/lib/xvfb.sh
count=${1:-300}
program=$(realpath "${2:-build-asan/readme-intro}")
[ -x "$program" ] || { echo "no program at $program: build it first" >&2; exit 2; }

work=$(mktemp -d)
on_exit rm -rf "$work"
start_xvfb 1280x1024x24

# No session bus to find: the library that wants one then tries to start it.
unset DBUS_SESSION_BUS_ADDRESS
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
export SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=0

# The releases the starts go round.
releases=()
for variant in sample no-text no-picture no-module broken-picture broken-module; do
  dir="$work/$variant"
  mkdir "$dir"
  cp "${SAMPLE_FILES[@]}" "$dir/"
  case $variant in
    no-text) rm "$dir/${RELEASE_FILES[0]}" ;;
    no-picture) rm "$dir/${RELEASE_FILES[1]}" ;;
    no-module) rm "$dir/${RELEASE_FILES[2]}" ;;
    broken-picture) head -c 300 "${SAMPLE_FILES[1]}" >"$dir/${RELEASE_FILES[1]}" ;;
    broken-module) head -c 3000 "${SAMPLE_FILES[2]}" >"$dir/${RELEASE_FILES[2]}" ;;
  esac
  releases+=("$dir")
done

log=/tmp/readme-intro-check-starts.log
: >"$log"
failed=0
started=$(date +%s)
for ((i = 1; i <= count; i++)); do
  dir=${releases[$(((i - 1) % ${#releases[@]}))]}
  (cd "$dir" && exec "$program") >"$work/out" 2>&1 &
  pid=$!
  shown=""
  for ((t = 0; t < 100; t++)); do
    if xdotool search --onlyvisible --pid "$pid" >/dev/null 2>&1; then
      shown=yes
      break
    fi
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if [ -n "$shown" ]; then
    xdotool key --window "$(xdotool search --onlyvisible --pid "$pid" | head -1)" Escape 2>/dev/null || true
  fi
  code=""
  for ((t = 0; t < 100; t++)); do
    if ! kill -0 "$pid" 2>/dev/null; then
      wait "$pid" && code=0 || code=$?
      break
    fi
    sleep 0.1
  done
  if [ -z "$shown" ] || [ "$code" != 0 ]; then
    failed=$((failed + 1))
    {
      echo "== start $i in ${dir##*/}: window ${shown:-never shown}, exit ${code:-none}"
      cat "$work/out"
      if [ -z "$code" ]; then
        gdb -p "$pid" -batch -ex "thread apply all bt" 2>/dev/null | grep -E '^(Thread|#)' || true
        for child in $(pgrep -P "$pid"); do
          echo "-- child $child"
          gdb -p "$child" -batch -ex "bt" 2>/dev/null | grep -E '^#' || true
        done
      fi
    } >>"$log"
    pkill -KILL -P "$pid" 2>/dev/null || true
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  fi
  printf '\rstarts: %d of %d, %d failed' "$i" "$count" "$failed" >&2
done
echo >&2
echo "$count starts in $(($(date +%s) - started)) s, $failed without a window within 10 s or a clean exit; log: $(realpath "$log")"
[ "$failed" -eq 0 ]
