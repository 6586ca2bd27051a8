#!/usr/bin/env bash
# Installs the build into a scratch prefix and runs the installed program
# from another folder on the installed sample: the frames must be those of
# the build tree's program on data/, a video capture must find the installed
# video module, and the manual page must render with the version. Where the
# Windows and web players are built, the installed program packs into the
# installed players, with no build tree to hand.
set -euo pipefail
BUILD=$1
SOURCE=$2
VERSION=$3
WINDOWS_PLAYER=$4
WEB_PLAYER=$5
WORK=$(mktemp -d /tmp/intro-install-XXXXXX)
trap 'rm -rf "$WORK"' EXIT

cmake --install "$BUILD" --prefix "$WORK/prefix" >/dev/null
mkdir "$WORK/elsewhere"
cd "$WORK/elsewhere"
"$WORK/prefix/bin/readme-intro" "$WORK/prefix/share/readme-intro/sample" --capture installed/ --seconds 0.05
(cd "$SOURCE/data" && "$BUILD/readme-intro" --capture "$WORK/elsewhere/built/" --seconds 0.05)
for f in frame-000000.png frame-000002.png audio.wav; do
  cmp "installed/$f" "built/$f"
done

# The video writer is a module beside the installed program, not the build's.
"$WORK/prefix/bin/readme-intro" "$WORK/prefix/share/readme-intro/sample" --capture clip.mp4 --seconds 0.2
[ -s clip.mp4 ]
[ -f "$WORK/prefix/lib/readme-intro/readme-intro-libav.so" ]

# The installed sample checks out with no problem, from any folder.
(cd "$WORK/elsewhere" && "$WORK/prefix/bin/readme-intro" --check "$WORK/prefix/share/readme-intro/sample" >/dev/null)

page=$(MANWIDTH=80 man --warnings -l "$WORK/prefix/share/man/man1/readme-intro.1" 2>&1)
grep -q "readme-intro $VERSION" <<<"$page"
grep -q -- "--scale N" <<<"$page"
! grep -q "warning" <<<"$page"

packed=""
for player in "$WINDOWS_PLAYER" "$WEB_PLAYER"; do
  [ -f "$player" ] || { echo "no $(basename "$player") built: installing and packing it not checked"; continue; }
  installed="$WORK/prefix/share/readme-intro/players/$(basename "$player")"
  cmp "$player" "$installed"
  out=given.${player##*.}
  # The installed program looks beside itself first.
  (cd "$WORK/elsewhere" && env -u READMEINTRO_PLAYERS "$WORK/prefix/bin/readme-intro" --pack "$out" \
    "$WORK/prefix/share/readme-intro/sample" >/dev/null)
  if [ "${out##*.}" = html ]; then
    # The page carries the release; its fonts, cut to the release's text, may
    # leave it smaller than the player.
    grep -q 'id="readme-intro-release">' "$out"
  else
    size=$(stat -c %s "$installed")
    [ "$(stat -c %s "$out")" -gt "$size" ]
    cmp -n "$size" "$installed" "$out"
  fi
  packed="$packed, $(basename "$player")"
done
echo "installed program, module, sample, manual page$packed: ok"
