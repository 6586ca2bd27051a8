#!/usr/bin/env bash
# Builds the fuzz targets into build-fuzz/ (clang, libFuzzer, ASan, UBSan),
# makes their seed corpora from the project's own files, and runs each for
# SECONDS (default 60). A crash, a leak, a sanitizer report or an input that
# takes over 2 s fails the run and is kept in build-fuzz/findings/<target>/;
# run a target on such a file (build-fuzz/fuzz_png FILE) to see it again.
# Usage: scripts/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
source scripts/packages.sh
install_missing fuzz "${PROGRAM_PACKAGES[@]}" clang-14 libclang-rt-14-dev imagemagick

cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++-14 -DINTRO_FUZZ=ON -DBUILD_TESTING=OFF \
  -DINTRO_BENCHMARKS=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz -j"$(nproc)" --target fuzz_readme fuzz_png fuzz_module fuzz_textout make_fuzz_seeds

corpus=build-fuzz/corpus
build-fuzz/make_fuzz_seeds "$corpus" data
mkdir -p "$corpus/png"
cp data/artwork.png "$corpus/png/"
# The artwork in the other colour types, depths and layouts a PNG can have.
small="-resize 48x36"
convert data/artwork.png $small "$corpus/png/rgb8.png"
convert data/artwork.png $small -depth 16 "$corpus/png/rgb16.png"
convert data/artwork.png $small -colorspace Gray -depth 8 "$corpus/png/gray8.png"
convert data/artwork.png $small -colorspace Gray -depth 16 "$corpus/png/gray16.png"
convert data/artwork.png $small -colorspace Gray -depth 2 PNG8:"$corpus/png/gray2.png"
convert data/artwork.png $small -colors 16 PNG8:"$corpus/png/palette.png"
convert data/artwork.png $small -alpha set -channel A -evaluate set 60% PNG32:"$corpus/png/rgba.png"
convert data/artwork.png $small -interlace PNG "$corpus/png/interlaced.png"

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
failed=0
for target in readme png module textout; do
  findings="build-fuzz/findings/$target"
  mkdir -p "$findings"
  echo "== fuzz_$target for ${seconds}s"
  if build-fuzz/fuzz_$target "$corpus/$target" -max_total_time="$seconds" -timeout=2 -rss_limit_mb=2048 \
      -artifact_prefix="$findings/" -print_final_stats=1 >"build-fuzz/fuzz_$target.log" 2>&1; then
    grep -E "stat::number_of_executed_units|stat::new_units_added" "build-fuzz/fuzz_$target.log" || true
  else
    failed=1
    tail -n 40 "build-fuzz/fuzz_$target.log"
    echo "fuzz_$target found a fault; the input is in $findings/"
  fi
done
exit $failed
