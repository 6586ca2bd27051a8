# Sourced: make_wine_prefix DIR [LOG] makes a fresh 64-bit Wine prefix in
# DIR and exports it (WINEPREFIX and the rest below) for every wine run
# after it; its wineserver is killed when the script exits. wineboot's
# output goes to LOG (default nowhere).
source "$(dirname "${BASH_SOURCE[0]}")/on_exit.sh"

make_wine_prefix() {
  local dir=$1 log=${2:-/dev/null}
  # Quiet, and without Mono and Gecko, whose installers wineboot would
  # otherwise offer and wait on.
  export WINEPREFIX=$dir WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  on_exit stop_wineserver "$dir"
  wineboot -i >"$log" 2>&1
  wineserver -w
}

stop_wineserver() {
  WINEPREFIX=$1 wineserver -k 2>/dev/null
}
