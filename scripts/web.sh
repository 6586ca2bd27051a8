#!/usr/bin/env bash
# Prepares the web build (WebAssembly in a browser, with Debian's emscripten).
# Installs what is missing first (root, or sudo), then builds the libraries
# the platform layer stands on, zlib, libpng, FreeType, libopenmpt and, for
# the studio's packer, HarfBuzz's subsetter, for wasm from Debian's own
# source packages, once, into a cache folder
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

PACKAGES=(emscripten cmake make pkg-config dpkg-dev fonts-dejavu-core fonts-liberation2 nlohmann-json3-dev)

source scripts/packages.sh
source scripts/lib/browsers.sh
source scripts/lib/libopenmpt.sh
source scripts/lib/one_option.sh
source scripts/lib/source_build.sh
check=$(one_option --check web.sh "$@")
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
CACHE=$(cache_folder web)
PREFIX=$CACHE/emscripten-$(emcc -dumpversion)_c${WEB_CFLAGS// /}_freetype${WEB_FREETYPE_CFLAGS// /}_cxx${WEB_CXXFLAGS// /}

# Each builds the source in $1 and installs it under $2$PREFIX.
build_zlib() {
  local src=$1 stage=$2
  # Its configure, not its CMake, which wants a file Debian's tarball drops.
  (cd "$src" && CFLAGS="$WEB_CFLAGS" emconfigure ./configure --static --prefix="$PREFIX" &&
    emmake make -j"$(nproc)" libz.a && emmake make install DESTDIR="$stage")
}

build_libpng() {
  local src=$1 stage=$2
  mkdir -p build-libpng
  # Only the library: its 'all' builds the test programs too.
  (cd build-libpng &&
    emconfigure "$src/configure" --host=wasm32-unknown-emscripten --prefix="$PREFIX" \
      --disable-shared --enable-static CFLAGS="$WEB_CFLAGS" \
      CPPFLAGS="-I$PREFIX/include" LDFLAGS="-L$PREFIX/lib" &&
    emmake make -j"$(nproc)" libpng16.la &&
    emmake make DESTDIR="$stage" install-libLTLIBRARIES install-pkgincludeHEADERS \
      install-nodist_pkgincludeHEADERS install-pkgconfigDATA install-header-links \
      install-library-links install-libpng-pc)
}

build_freetype() {
  local src=$1 stage=$2
  mkdir -p build-freetype
  # Debian's version and modules, so that glyphs match the Linux build's bit
  # for bit; against our zlib only, or its bundled inflate clashes at link
  # time. The empty PTHREAD_* pass its pthread check without -pthread, which
  # it wants only for debug logging.
  (cd build-freetype &&
    EM_PKG_CONFIG_PATH=$PREFIX/lib/pkgconfig emconfigure "$src/configure" \
      --host=wasm32-unknown-emscripten --prefix="$PREFIX" --disable-shared --enable-static \
      --with-zlib=yes --without-bzip2 --without-png --without-harfbuzz --without-brotli --without-librsvg \
      CFLAGS="$WEB_FREETYPE_CFLAGS" PTHREAD_CFLAGS=' ' PTHREAD_LIBS=' ' &&
    emmake make -j"$(nproc)" && emmake make install DESTDIR="$stage")
}

build_libopenmpt() {
  local src=$1 stage=$2
  mkdir -p build-libopenmpt
  # Its config.sub predates wasm32-unknown-emscripten.
  (cd build-libopenmpt &&
    emconfigure "$src/configure" --host=wasm32-unknown-none --prefix="$PREFIX" \
      CFLAGS="$WEB_CFLAGS" CXXFLAGS="$WEB_CXXFLAGS" LDFLAGS="$WEB_CXXFLAGS" "${LIBOPENMPT_CONFIGURE_FLAGS[@]}" &&
    emmake make -j"$(nproc)" && emmake make install DESTDIR="$stage")
}

# HarfBuzz's subsetter, for the studio's packer, which cuts the player page's
# fonts as the Linux program's does: Debian's version, so that it cuts them
# to the same bytes; its core and subsetter as the one file its source keeps
# for builds without a build system, with no threads.
build_harfbuzz() {
  local src=$1 stage=$2
  local into=$stage$PREFIX
  mkdir -p "$into/lib/pkgconfig" "$into/include/harfbuzz"
  em++ $WEB_CFLAGS -DHB_NO_MT -c "$src/src/harfbuzz-subset.cc" -o harfbuzz-subset.o &&
    emar rcs "$into/lib/libharfbuzz-subset.a" harfbuzz-subset.o &&
    cp "$src"/src/hb.h "$src"/src/hb-*.h "$into/include/harfbuzz/" &&
    printf '%s\n' "prefix=$PREFIX" 'Name: harfbuzz-subset' 'Description: HarfBuzz font subsetter' \
      "Version: $(basename "$src" | sed 's/^harfbuzz-//; s/+.*//')" \
      'Cflags: -I${prefix}/include/harfbuzz' 'Libs: -L${prefix}/lib -lharfbuzz-subset' \
      >"$into/lib/pkgconfig/harfbuzz-subset.pc"
}

# nlohmann/json is headers alone, Debian's, for the studio's check.
install_nlohmann_json() {
  mkdir -p "$PREFIX/include" "$PREFIX/lib/pkgconfig"
  cp -a /usr/include/nlohmann "$PREFIX/include/"
  printf '%s\n' "prefix=$PREFIX" 'Name: nlohmann_json' 'Description: JSON for Modern C++' \
    "Version: $(dpkg-query -W -f='${Version}' nlohmann-json3-dev)" 'Cflags: -I${prefix}/include' \
    >"$PREFIX/lib/pkgconfig/nlohmann_json.pc"
}

build_from_source web zlib zlib "$PREFIX" build_zlib
build_from_source web libpng libpng1.6 "$PREFIX" build_libpng
build_from_source web freetype freetype "$PREFIX" build_freetype
build_from_source web libopenmpt libopenmpt "$PREFIX" build_libopenmpt
build_from_source web harfbuzz harfbuzz "$PREFIX" build_harfbuzz
[ -f "$PREFIX/lib/pkgconfig/nlohmann_json.pc" ] || install_nlohmann_json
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
