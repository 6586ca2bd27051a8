#!/usr/bin/env bash
# Makes the Debian package with cpack and checks it: dependencies worked out
# from the program and its module (HarfBuzz's subsetter for the packer among
# them), plus the fonts; the files where a user
# looks for them; and the unpacked program showing the packaged sample.
set -euo pipefail
BUILD=$1
WINDOWS_PLAYER=$2
WEB_PLAYER=$3
WORK=$(mktemp -d /tmp/intro-package-XXXXXX)
trap 'rm -rf "$WORK"' EXIT

cpack -G DEB --config "$BUILD/CPackConfig.cmake" -B "$WORK" >/dev/null
deb=$(ls "$WORK"/readme-intro_*_*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libsdl2-2.0-0 libopenmpt0 libpng16-16 libfreetype6 libfontconfig1 libharfbuzz-subset0 zlib1g \
  libavformat59 libc6 fonts-dejavu-core fonts-liberation2; do
  grep -q "$needed" <<<"$depends" || { echo "Depends lacks $needed: $depends"; exit 1; }
done
contents=$(dpkg-deb -c "$deb")
for path in ./usr/bin/readme-intro ./usr/lib/readme-intro/readme-intro-libav.so \
  ./usr/share/man/man1/readme-intro.1 ./usr/share/readme-intro/sample/pelgar2.txt \
  ./usr/share/readme-intro/sample/artwork.png ./usr/share/readme-intro/sample/chiptune2.it; do
  grep -q " $path\$" <<<"$contents" || { echo "the package lacks $path"; exit 1; }
done
for player in "$WINDOWS_PLAYER" "$WEB_PLAYER"; do
  path=./usr/share/readme-intro/players/$(basename "$player")
  if [ -f "$player" ]; then
    grep -q " $path\$" <<<"$contents" || { echo "the package lacks $path"; exit 1; }
  else
    echo "no $(basename "$player") built: not looked for in the package"
  fi
done

dpkg-deb -x "$deb" "$WORK/root"
cd "$WORK"
"$WORK/root/usr/bin/readme-intro" "$WORK/root/usr/share/readme-intro/sample" --capture clip.webm --seconds 0.2
[ -s clip.webm ]
echo "package $(basename "$deb"): ok"
