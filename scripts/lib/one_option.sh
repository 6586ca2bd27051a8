# Sourced: one_option OPTION SCRIPT "$@" prints 1 when the arguments are
# OPTION, the script's one option, 0 when there are none; for anything else
# it prints the script's usage on stderr and fails with 2:
#   check=$(one_option --check web.sh "$@")
one_option() {
  local option=$1 script=$2 arg given=0
  shift 2
  for arg in "$@"; do
    if [ "$arg" = "$option" ]; then
      given=1
    else
      echo "usage: bash scripts/$script [$option]" >&2
      return 2
    fi
  done
  echo "$given"
}
