#!/usr/bin/env bash
# Prepares the web build (WebAssembly in a browser, with Debian's emscripten).
# Installs what is missing first (root, or sudo), then builds the libraries
# the platform layer stands on, zlib, libpng, FreeType and libopenmpt, for
# wasm from Debian's own source packages, once, into a cache folder
# (${XDG_CACHE_HOME:-$HOME/.cache}/readme-intro-web, or READMEINTRO_WEB_CACHE)
# that later runs reuse (include/, lib/ and lib/pkgconfig/ of one prefix).
# Then builds the program for the web into build-web/site/: index.html, the
# program's .js, .wasm and .data (its two fonts), the same three in plain/
# built without wasm SIMD for engines that lack it, and the sample release,
# ready to be served as it is; and the player, the same page in one file with
# the program, wasm and fonts inside, build-web/player/readme-intro-player.html.
#
# --check also runs the web tests (ctest -L web): the page in Chromium,
# Firefox and WebKitGTK, and its still frames against a Linux build's
# captures.
#
# Emscripten's own ports (-sUSE_ZLIB, -sUSE_LIBPNG, -sUSE_FREETYPE, -sUSE_SDL)
# download at build time and are never used. Nothing is built with -pthread:
# a page with threads needs cross-origin isolation headers from every host.
set -euo pipefail
cd "$(dirname "$0")/.."

check=0
for arg in "$@"; do
  case "$arg" in
    --check) check=1 ;;
    *) echo "usage: bash scripts/web.sh [--check]" >&2; exit 2 ;;
  esac
done

PACKAGES=(emscripten cmake make pkg-config dpkg-dev fonts-dejavu-core fonts-liberation2)

source scripts/packages.sh
source scripts/lib/build_if_missing.sh
source scripts/lib/browsers.sh
source scripts/lib/libopenmpt.sh
source scripts/lib/on_exit.sh
install_missing web "${PACKAGES[@]}"

# Node.js from outside Debian does not look in Debian's module folder, where
# the optimiser that emcc runs at -O1 and above finds acorn.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

# ---- the libraries for wasm, once: static, no optional libraries, no tools.
# -Os throughout: the page's wasm is 123 KB smaller gzipped than at -O2, and
# its main thread no busier a frame (libopenmpt mixes a frame's sound in well
# under a tenth of a millisecond either way; FreeType and libpng work only at
# the start). libopenmpt builds in about 4 minutes on two cores.
WEB_CFLAGS="-Os"
# FreeType flattens curves by its DDA where it sees SSE2 or a 64-bit Arm (as
# on x86-64, where the Linux build runs) and by halving elsewhere, and the
# two differ in about one glyph in a hundred. Its DDA steps the same 64-bit
# integers with SSE2 or without; _M_ARM64, which only its choice of the DDA
# and MSVC-only code read, takes the plain-integer DDA, so that one build
# serves the page's program with wasm SIMD and the plain one alike.
WEB_FREETYPE_CFLAGS="$WEB_CFLAGS -D_M_ARM64"
# The C++ of libopenmpt throws where a module is broken and catches it in its
# C API: without -fexceptions that throw would abort the page.
WEB_CXXFLAGS="$WEB_CFLAGS -fexceptions"
# A change of the compiler or of any flag builds a fresh prefix.
CACHE=${READMEINTRO_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/readme-intro-web}
PREFIX=$CACHE/emscripten-$(emcc -dumpversion)_c${WEB_CFLAGS// /}_freetype${WEB_FREETYPE_CFLAGS// /}_cxx${WEB_CXXFLAGS// /}

work=$(mktemp -d)
on_exit rm -rf "$work"

# build_library NAME SOURCE_PACKAGE FUNCTION: unpacks Debian's source and
# runs FUNCTION on its folder, which installs under $stage$PREFIX; then
# copies those files into the prefix and marks NAME built there, last.
build_library() {
  local name=$1 package=$2 build=$3 log=$CACHE/build-$1.log start=$SECONDS
  echo "web: building $name for wasm into $PREFIX"
  mkdir -p "$PREFIX" "$work/$package"
  fetch_source web "$work/$package" "$package"
  local src stage=$work/stage-$name
  src=$(find "$work/$package" -mindepth 1 -maxdepth 1 -type d -name "$package-*")
  (cd "$work" && "$build" "$src") >"$log" 2>&1 ||
    { echo "web: building $name failed; the end of $log:" >&2; tail -n 20 "$log" >&2; exit 1; }
  cp -a "$stage$PREFIX/." "$PREFIX/"
  touch "$PREFIX/.built-$name"
  echo "web: $name built in $((SECONDS - start)) s"
}

build_zlib() {
  local src=$1
  # Its configure, not its CMake, which wants a file Debian's tarball drops.
  (cd "$src" && CFLAGS="$WEB_CFLAGS" emconfigure ./configure --static --prefix="$PREFIX" &&
    emmake make -j"$(nproc)" libz.a && emmake make install DESTDIR="$stage")
}

build_libpng() {
  local src=$1
  mkdir -p "$work/build-libpng"
  # Only the library: its 'all' builds the test programs too.
  (cd "$work/build-libpng" &&
    emconfigure "$src/configure" --host=wasm32-unknown-emscripten --prefix="$PREFIX" \
      --disable-shared --enable-static CFLAGS="$WEB_CFLAGS" \
      CPPFLAGS="-I$PREFIX/include" LDFLAGS="-L$PREFIX/lib" &&
    emmake make -j"$(nproc)" libpng16.la &&
    emmake make DESTDIR="$stage" install-libLTLIBRARIES install-pkgincludeHEADERS \
      install-nodist_pkgincludeHEADERS install-pkgconfigDATA install-header-links \
      install-library-links install-libpng-pc)
}

build_freetype() {
  local src=$1
  mkdir -p "$work/build-freetype"
  # Debian's version and modules, so that glyphs match the Linux build's bit
  # for bit; against our zlib only, or its bundled inflate clashes at link
  # time. The empty PTHREAD_* pass its pthread check without -pthread, which
  # it wants only for debug logging.
  (cd "$work/build-freetype" &&
    EM_PKG_CONFIG_PATH=$PREFIX/lib/pkgconfig emconfigure "$src/configure" \
      --host=wasm32-unknown-emscripten --prefix="$PREFIX" --disable-shared --enable-static \
      --with-zlib=yes --without-bzip2 --without-png --without-harfbuzz --without-brotli --without-librsvg \
      CFLAGS="$WEB_FREETYPE_CFLAGS" PTHREAD_CFLAGS=' ' PTHREAD_LIBS=' ' &&
    emmake make -j"$(nproc)" && emmake make install DESTDIR="$stage")
}

build_libopenmpt() {
  local src=$1
  mkdir -p "$work/build-libopenmpt"
  # Its config.sub predates wasm32-unknown-emscripten.
  (cd "$work/build-libopenmpt" &&
    emconfigure "$src/configure" --host=wasm32-unknown-none --prefix="$PREFIX" \
      CFLAGS="$WEB_CFLAGS" CXXFLAGS="$WEB_CXXFLAGS" LDFLAGS="$WEB_CXXFLAGS" "${LIBOPENMPT_CONFIGURE_FLAGS[@]}" &&
    emmake make -j"$(nproc)" && emmake make install DESTDIR="$stage")
}

mkdir -p "$CACHE"
build_if_missing "$PREFIX/.built-zlib" build_library zlib zlib build_zlib
build_if_missing "$PREFIX/.built-libpng" build_library libpng libpng1.6 build_libpng
build_if_missing "$PREFIX/.built-freetype" build_library freetype freetype build_freetype
build_if_missing "$PREFIX/.built-libopenmpt" build_library libopenmpt libopenmpt build_libopenmpt
echo "web: libraries for wasm in $PREFIX"

# ---- the program: build-web/site/, the page with the program, its fonts and
# the sample release. The tests need a Linux build to compare with, and the
# browser engines with what drives them.
check_args=(-DINTRO_WEB_TESTS=OFF)
if [ "$check" = 1 ]; then
  install_browsers web
  BUILD_TARGET=readme-intro bash scripts/setup.sh
  check_args=(-DINTRO_WEB_TESTS=ON -DINTRO_NATIVE_BINARY="$PWD/build/readme-intro" -DINTRO_WEB_MODULES="$INTRO_WEB_MODULES")
fi
# pkg-config's findings stay in the cache: a build configured on another
# prefix starts afresh, or it would go on linking the old libraries; so does
# the plain program's build within it.
if [ -f build-web/CMakeCache.txt ] && ! grep -qxF "WEB_PREFIX:PATH=$PREFIX" build-web/CMakeCache.txt; then
  rm -f build-web/CMakeCache.txt build-web/plain/CMakeCache.txt
fi
emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release -DWEB_PREFIX="$PREFIX" "${check_args[@]}" >/dev/null
cmake --build build-web -j"$(nproc)"
site=build-web/site
echo "web: $site ($(du -sb "$site" | cut -f1) bytes); serve it, e.g. (cd $site && python3 -m http.server)"
player=build-web/player/readme-intro-player.html
echo "web: $player ($(stat -c %s "$player") bytes), the page in one file"
if [ "$check" = 1 ]; then
  ctest --test-dir build-web -L web --output-on-failure
fi
