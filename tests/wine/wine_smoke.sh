#!/usr/bin/env bash
# The Windows build under Wine, in its own Xvfb and a fresh Wine prefix:
# first the back end's own tests (windows_platform_tests.exe, beside EXE) on
# DirectDraw and on GDI; then the program opens its window centred, shows the
# first page and the indicator as the Linux build lays them out, turns pages
# with Right and Left, and exits 0 on Escape; then once more with DirectDraw
# missing, on GDI; then a release folder given as its one argument, as
# Explorer gives a folder dropped on it, shows from an empty folder, and any
# other argument is ignored; then a release of its own, packed into EXE by
# LINUX_EXE's --pack, shows from an empty folder and beside other files, and
# with its payload broken falls back to the files beside it.
#
#   bash tests/wine/wine_smoke.sh EXE LINUX_EXE [OUT_DIR]
#
# LINUX_EXE records the reference frames of pages 1 to 3. Screenshots go to
# OUT_DIR (default /tmp/readme-intro-wine-smoke). Every wait is for a
# condition, with a generous deadline.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
[ $# -ge 2 ] || { echo "usage: $0 EXE LINUX_EXE [OUT_DIR]" >&2; exit 2; }
exe=$(realpath "$1")
linux_exe=$(realpath "$2")
out=$(mkdir -p "${3:-/tmp/readme-intro-wine-smoke}" && realpath "${3:-/tmp/readme-intro-wine-smoke}")
layout="python3 $here/layout.py"
source "$root/scripts/lib/on_exit.sh"
source "$root/scripts/lib/xvfb.sh"
source "$root/scripts/lib/wine.sh"

SCREEN_W=1024
SCREEN_H=768
WIN_X=$(((SCREEN_W - 640) / 2))
WIN_Y=$(((SCREEN_H - 480) / 2))
TITLE="Pelgar's Dava Demo VediziZad by Vortane/Quoxel"

work=$(mktemp -d)
on_exit rm -rf "$work"

fail() {
  echo "wine smoke: FAIL: $*" >&2
  exit 1
}

# Polls `$@` every half second until it succeeds or `deadline` seconds pass.
wait_for() {
  local deadline=$1
  shift
  local until=$((SECONDS + deadline))
  while ! "$@" >/dev/null 2>&1; do
    [ $SECONDS -lt "$until" ] || return 1
    sleep 0.5
  done
}

# ---- reference frames from the Linux build: page 1 at frame 0, page 2 after
# one Right, page 3 after two (each turn is 11 frames at 10 fps).
echo "== reference frames (Linux build)"
(cd "$root/data" && "$linux_exe" --capture "$work/ref/" --seconds 3.5 --fps 10 --keys 0.5:Right,1.8:Right >/dev/null)
cp "$work/ref/frame-000000.png" "$out/linux-page1.png"
cp "$work/ref/frame-000017.png" "$out/linux-page2.png"
cp "$work/ref/frame-000034.png" "$out/linux-page3.png"
refs=("$out/linux-page1.png" "$out/linux-page2.png" "$out/linux-page3.png")

# ---- a private X server and Wine prefix
start_xvfb "${SCREEN_W}x${SCREEN_H}x24" "$work/xvfb.log"
echo "== Wine prefix"
make_wine_prefix "$work/prefix" "$work/wineboot.log"
# The faces the Linux build's fontconfig gives for Verdana and Courier New,
# so that the layouts compare line for line.
for face in "Verdana=DejaVu Sans" "Courier New=Liberation Mono"; do
  wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "${face%%=*}" /t REG_SZ /d "${face#*=}" /f \
    >>"$work/wineboot.log" 2>&1
done
wineserver -w

# ---- the back end's tests, on both surface stores
tests_exe="$(dirname "$exe")/windows_platform_tests.exe"
[ -f "$tests_exe" ] || fail "$tests_exe is missing (configure with -DINTRO_WINDOWS_TESTS=ON)"
mkdir -p "$work/fixtures"
python3 "$root/tests/gfx_contract/make_png_fixtures.py" "$work/fixtures"
cp "$root/data/chiptune2.it" "$work/fixtures/"
for store in "DirectDraw:mscoree,mshtml=" "GDI:mscoree,mshtml=;ddraw=d"; do
  echo "== back end tests on ${store%%:*}"
  (cd "$work/fixtures" && WINEDLLOVERRIDES="${store#*:}" timeout 600 wine "$tests_exe") >"$work/tests.log" 2>&1 ||
    { grep -v '^ALSA' "$work/tests.log" >&2; fail "the back end's tests failed on ${store%%:*}"; }
  grep -E '^\[  (PASSED|FAILED) ' "$work/tests.log"
done

shot() {
  import -window root "$1"
}

# Succeeds once a screenshot matches reference $1; keeps the last screenshot
# in $shot_file.
matches_page() {
  shot "$shot_file"
  $layout compare "$shot_file" "$WIN_X" "$WIN_Y" "$1" >"$work/compare.log"
}

app_pid=""
stop_program() {
  [ -z "$app_pid" ] || kill "$app_pid" 2>/dev/null
}
on_exit stop_program

# The program's window and its geometry, read together into window and
# geometry: a window Wine has just made may be gone a moment later, and
# another made in its place.
find_window() {
  window=$(xdotool search --name "$TITLE" | head -1) && [ -n "$window" ] &&
    geometry=$(xdotool getwindowgeometry "$window")
}

# run_program OVERRIDES [EXE FOLDER [ARGUMENT...]]: the program (by default
# the exe under test in the sample release's folder) started under Wine with
# the arguments; waits for its window.
run_program() {
  local overrides=$1 program=${2:-$exe} folder=${3:-$root/data}
  shift $(($# < 3 ? $# : 3))
  (cd "$folder" && WINEDLLOVERRIDES="$overrides" exec wine "$program" "$@") >"$work/program.log" 2>&1 &
  app_pid=$!
  wait_for 60 find_window || fail "no window named \"$TITLE\" after 60 s"
  echo "$geometry" | grep -q "Position: $WIN_X,$WIN_Y " || fail "window not centred: $geometry"
  echo "$geometry" | grep -q "Geometry: 640x480" || fail "window not 640x480: $geometry"
  echo "window centred at $WIN_X,$WIN_Y, 640x480"
  xdotool windowfocus --sync "$window"
}

press() {
  xdotool windowfocus --sync "$window"
  xdotool key "$1"
}

# Waits for the page; on a miss, the last screenshot and the differences.
expect_page() {
  local name=$1 want=$2
  shot_file="$out/$name.png"
  if ! wait_for 60 matches_page "$want"; then
    cat "$work/compare.log" >&2
    fail "$name: the screen does not show $(basename "$want")'s layout (see $shot_file)"
  fi
  convert "$shot_file" -crop "640x480+$WIN_X+$WIN_Y" +repage "$shot_file"
  echo "$name: the layout of $(basename "$want")"
}

expect_exit_0() {
  local until=$((SECONDS + 60))
  while kill -0 "$app_pid" 2>/dev/null; do
    [ $SECONDS -lt "$until" ] || fail "still running 60 s after Escape"
    sleep 0.5
  done
  local rc=0
  wait "$app_pid" || rc=$?
  app_pid=""
  [ "$rc" = 0 ] || fail "exit code $rc after Escape"
  echo "exit code 0 after Escape"
}

# The indicator's glyphs differ from the Linux build's, so it is checked
# against the program's own shots: it changes with every page and is the
# same whenever the page is.
indicator_follows() {
  local a=$1 b=$2 relation=$3 count
  count=$($layout indicator-diff "$out/$a.png" "$out/$b.png")
  case "$relation" in
    same) [ "$count" = 0 ] || fail "the indicator of $a differs from $b's in $count pixels" ;;
    differs) [ "$count" -gt 0 ] || fail "the indicator of $a is the same as $b's" ;;
  esac
  echo "indicator: $a and $b $relation"
}

echo "== DirectDraw"
run_program "mscoree,mshtml="
expect_page wine-page1 "${refs[0]}"
press Right
expect_page wine-page2 "${refs[1]}"
press Right
expect_page wine-page3 "${refs[2]}"
press Left
expect_page wine-page2-back "${refs[1]}"
press Escape
expect_exit_0
indicator_follows wine-page2 wine-page1 differs
indicator_follows wine-page3 wine-page2 differs
indicator_follows wine-page3 wine-page1 differs
indicator_follows wine-page2-back wine-page2 same

echo "== GDI (DirectDraw disabled)"
run_program "mscoree,mshtml=;ddraw=d"
expect_page wine-gdi-page1 "${refs[0]}"
press Right
expect_page wine-gdi-page2 "${refs[1]}"
press Escape
expect_exit_0
indicator_follows wine-gdi-page1 wine-page1 same
indicator_follows wine-gdi-page2 wine-page2 same

# A release of the test's own, in a folder whose name has a space.
own="$work/own release"
mkdir -p "$own" "$work/empty"
printf 'A release of the smoke test'"'"'s own\r\n\r\nIts readme is short: three lines.\r\n' >"$own/pelgar2.txt"
cp "$root/data/artwork.png" "$own/"
(cd "$own" && "$linux_exe" --capture "$work/own-ref/" --seconds 0.1 --fps 10 >/dev/null)

# ---- the release's folder as the one argument, as Explorer starts the exe
# with a folder dropped on it: shown from an empty folder. A file, or two
# arguments, are ignored: the program shows the folder it was started in.
echo "== a release folder dropped on the program"
run_program "mscoree,mshtml=" "$exe" "$work/empty" "$(winepath -w "$own")"
expect_page wine-dropped-folder "$work/own-ref/frame-000000.png"
press Escape
expect_exit_0
run_program "mscoree,mshtml=" "$exe" "$root/data" "$(winepath -w "$own/pelgar2.txt")"
expect_page wine-dropped-file "${refs[0]}"
press Escape
expect_exit_0
run_program "mscoree,mshtml=" "$exe" "$root/data" "$(winepath -w "$own")" "$(winepath -w "$own")"
expect_page wine-two-arguments "${refs[0]}"
press Escape
expect_exit_0

# ---- the release packed by the Linux build into this exe: it shows from an
# empty folder, and beside the sample's files it still shows its own; with
# its payload broken it shows the files beside it instead.
echo "== a packed release"
READMEINTRO_PLAYERS=$(dirname "$exe") "$linux_exe" --pack "$work/packed.exe" "$own" >"$work/pack.log" 2>&1 ||
  { cat "$work/pack.log" >&2; fail "--pack failed"; }
grep -q "packing without chiptune2.it" "$work/pack.log" || fail "--pack did not say the module is left out"
# The payload only follows the image: the same headers, so the same imports,
# exports and icon as the player's.
[ "$(x86_64-w64-mingw32-objdump -p "$work/packed.exe" | tail -n +3)" = "$(x86_64-w64-mingw32-objdump -p "$exe" | tail -n +3)" ] ||
  fail "the packed exe's headers differ from the player's"
run_program "mscoree,mshtml=" "$work/packed.exe" "$work/empty"
expect_page wine-packed "$work/own-ref/frame-000000.png"
press Escape
expect_exit_0
run_program "mscoree,mshtml=" "$work/packed.exe" "$root/data"
expect_page wine-packed-beside-files "$work/own-ref/frame-000000.png"
press Escape
expect_exit_0
leftover=$(find "$WINEPREFIX/drive_c" -maxdepth 6 -name 'readme-intro-*' -type d | head -1)
[ -z "$leftover" ] || fail "the packed release's folder is left behind: $leftover"
echo "no unpacked folder left behind"

echo "== a packed release with its payload broken"
python3 - "$work/packed.exe" "$work/broken.exe" <<'PY'
import sys
data = bytearray(open(sys.argv[1], "rb").read())
data[-100] ^= 0x5A  # inside the payload: its CRC no longer matches
open(sys.argv[2], "wb").write(data)
PY
run_program "mscoree,mshtml=" "$work/broken.exe" "$root/data"
expect_page wine-broken-payload "${refs[0]}"
press Escape
expect_exit_0

echo "screenshots in $out"
# The eight stages: the back end's tests on DirectDraw and on GDI, the
# program on DirectDraw and on GDI, a folder dropped on it, the packed
# release from an empty folder and beside other files, and the broken one;
# any failure has ended the script before this.
echo "wine_smoke: 8 passed, 0 failed"
