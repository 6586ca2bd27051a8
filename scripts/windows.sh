#!/usr/bin/env bash
# Builds the program for 64-bit Windows with Debian's mingw-w64:
# build-windows/readme-intro.exe, one statically linked file, and
# build-windows/readme-intro-windows.zip, the release (the exe with the sample
# data beside it). Installs what is missing first (root, or sudo).
#
# libopenmpt, which Debian ships only for Linux, is built for Windows from
# Debian's own source package into a cache folder
# (${XDG_CACHE_HOME:-$HOME/.cache}/readme-intro-windows, or
# READMEINTRO_WINDOWS_CACHE) and reused by later runs.
#
# --check also builds the back end's tests and runs them and the smoke test
# under Wine (tests/wine/wine_smoke.sh), against frames of the Linux build.
set -euo pipefail
cd "$(dirname "$0")/.."

source scripts/lib/one_option.sh
check=$(one_option --check windows.sh "$@")

PACKAGES=(cmake make g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 mingw-w64-x86-64-dev dpkg-dev zip)
[ "$check" = 1 ] && PACKAGES+=(wine wine64 xvfb xdotool imagemagick python3 googletest
  fonts-dejavu-core fonts-liberation2)

source scripts/packages.sh
source scripts/lib/libopenmpt.sh
source scripts/lib/release_files.sh
source scripts/lib/source_build.sh
install_missing windows "${PACKAGES[@]}"

# ---- libopenmpt for Windows, once: static, no optional libraries, no player.
# -O1: mixing one module costs little at either level, and -O2 takes half as
# long again to build (about 9 minutes against 6 on two cores).
OPENMPT=$(cache_folder windows)/libopenmpt-static-O1
build_libopenmpt() {
  local src=$1 stage=$2
  mkdir -p build
  (cd build && "$src/configure" -q --host=x86_64-w64-mingw32 --prefix="$OPENMPT" \
      CC=x86_64-w64-mingw32-gcc-posix CXX=x86_64-w64-mingw32-g++-posix \
      CFLAGS=-O1 CXXFLAGS=-O1 PKG_CONFIG_LIBDIR=/nonexistent "${LIBOPENMPT_CONFIGURE_FLAGS[@]}" \
    && make -j"$(nproc)" && make install DESTDIR="$stage")
}
build_from_source windows libopenmpt libopenmpt "$OPENMPT" build_libopenmpt

# ---- the program
cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=Release \
  -DOPENMPT_ROOT="$OPENMPT" -DINTRO_WINDOWS_TESTS=$([ "$check" = 1 ] && echo ON || echo OFF) >/dev/null
cmake --build build-windows -j"$(nproc)"

exe=build-windows/readme-intro.exe
# Only DLLs that every Windows has.
imports=$(x86_64-w64-mingw32-objdump -p "$exe" | sed -n 's/^\s*DLL Name: //p' | tr 'A-Z' 'a-z' | sort | tr '\n' ' ')
for dll in $imports; do
  case "$dll" in
    kernel32.dll|user32.dll|gdi32.dll|ole32.dll|shell32.dll|winmm.dll|msvcrt.dll) ;;
    *) echo "windows: $exe imports $dll, which Windows does not have" >&2; exit 1 ;;
  esac
done

# The accessors the program file exports, and its one icon group (type 14).
dump=$(x86_64-w64-mingw32-objdump -p "$exe")
for name in GetBpp GetScreenX GetScreenY; do
  grep -qE "^\s*\[ *[0-9]+\] $name$" <<<"$dump" || { echo "windows: $exe does not export $name" >&2; exit 1; }
done
sed -n '/rsrc Resource Directory section/,/^$/p' <<<"$dump" | grep -qE "^[0-9a-f]{3}   Entry: ID: 0x00000e," ||
  { echo "windows: $exe carries no icon group" >&2; exit 1; }

release=build-windows/release/readme-intro
rm -rf build-windows/release build-windows/readme-intro-windows.zip
mkdir -p "$release"
cp "$exe" "${SAMPLE_FILES[@]}" "$release/"
(cd build-windows/release && zip -q -r ../readme-intro-windows.zip readme-intro)
echo "windows: $exe ($(stat -c %s "$exe") bytes), build-windows/readme-intro-windows.zip; imports: $imports"

if [ "$check" = 1 ]; then
  BUILD_TARGET=readme-intro bash scripts/setup.sh
  bash tests/wine/wine_smoke.sh "$exe" build/readme-intro
fi
