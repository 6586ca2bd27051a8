# Sourced: build_if_missing FILE COMMAND [ARG...] runs COMMAND, which makes
# FILE, unless FILE is there already, and fails if it is not there after.
# A build that can stop half-way makes FILE last (a marker, or a folder
# moved into place), so that a run after it builds it again.
build_if_missing() {
  local file=$1
  shift
  [ -e "$file" ] && return
  "$@"
  [ -e "$file" ] || { echo "$* did not make $file" >&2; return 1; }
}
