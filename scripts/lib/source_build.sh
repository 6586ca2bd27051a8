# Sourced: what builds a library that Debian ships only for Linux, for
# another target, from Debian's own source package, into a cache folder
# outside the clone that later runs reuse.
#
# cache_folder NAME prints the cache of one target's builds:
# ${XDG_CACHE_HOME:-$HOME/.cache}/readme-intro-NAME, or the folder the
# variable READMEINTRO_<NAME>_CACHE names.
#
# build_from_source LABEL NAME PACKAGE PREFIX BUILD: unless NAME is built in
# PREFIX already (its marker PREFIX/.built-NAME), unpacks Debian's source
# PACKAGE into a folder of its own and runs BUILD SRC STAGE there, which
# builds the source in SRC and installs it under STAGE$PREFIX; then copies
# that into PREFIX and marks NAME built there, last, so that a build that
# stopped half-way is made again. BUILD's output goes to PREFIX/build-NAME.log,
# whose end is shown when it fails.
source "$(dirname "${BASH_SOURCE[0]}")/../packages.sh"
source "$(dirname "${BASH_SOURCE[0]}")/on_exit.sh"

cache_folder() {
  local variable="READMEINTRO_${1^^}_CACHE"
  echo "${!variable:-${XDG_CACHE_HOME:-$HOME/.cache}/readme-intro-$1}"
}

build_from_source() {
  local label=$1 name=$2 package=$3 prefix=$4 build=$5
  [ -e "$prefix/.built-$name" ] && return
  local work log=$prefix/build-$name.log start=$SECONDS src
  work=$(mktemp -d)
  on_exit rm -rf "$work"
  echo "$label: building $name from Debian's source into $prefix"
  mkdir -p "$prefix"
  fetch_source "$label" "$work" "$package"
  src=$(find "$work" -mindepth 1 -maxdepth 1 -type d -name "$package-*" | head -1)
  (cd "$work" && "$build" "$src" "$work/stage") >"$log" 2>&1 ||
    { echo "$label: building $name failed; the end of $log:" >&2; tail -n 20 "$log" >&2; return 1; }
  cp -a "$work/stage$prefix/." "$prefix/"
  touch "$prefix/.built-$name"
  echo "$label: $name built in $((SECONDS - start)) s"
}
