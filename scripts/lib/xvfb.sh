# Sourced: start_xvfb SCREEN [LOG] starts an X server of the script's own,
# SCREEN as Xvfb takes it (1024x768x24), on a display number that Xvfb
# finds free itself, so that two runs at once never race for one. It exports
# DISPLAY once the server accepts clients (up to 30 s), and the server is
# killed when the script exits. Its output goes to LOG (default nowhere),
# and its end is shown if it does not start.
source "$(dirname "${BASH_SOURCE[0]}")/on_exit.sh"

start_xvfb() {
  local screen=$1 log=${2:-/dev/null} fd pid number until=$((SECONDS + 30))
  # Xvfb writes the display number into fd when it is ready; holding both
  # ends of a pipe lets the wait below tell a slow start from a dead one.
  exec {fd}<> <(:)
  Xvfb -displayfd "$fd" -screen 0 "$screen" -nolisten tcp >"$log" 2>&1 &
  pid=$!
  on_exit stop_xvfb "$pid"
  until read -r -t 1 -u "$fd" number; do
    if ! kill -0 "$pid" 2>/dev/null || [ "$SECONDS" -ge "$until" ]; then
      exec {fd}<&-
      echo "Xvfb did not start" >&2
      [ -z "${2:-}" ] || tail -n 20 "$log" >&2
      return 1
    fi
  done
  exec {fd}<&-
  export DISPLAY=":$number"
}

stop_xvfb() {
  kill "$1" 2>/dev/null
}
