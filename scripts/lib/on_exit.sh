# Sourced: on_exit COMMAND [ARG...] runs the command when the script exits,
# however it exits (an error under set -e, exit, SIGTERM), the last added
# first. The arguments are taken as they are now; a command that must see a
# later value is a function of the script's that reads it then.
# A script that sources this sets no EXIT trap of its own.
if [ -z "${on_exit_commands+set}" ]; then
  on_exit_commands=()
fi

on_exit() {
  on_exit_commands=("$(printf '%q ' "$@")" "${on_exit_commands[@]}")
  trap run_on_exit EXIT
}

# Every command runs, whether or not the one before it failed.
run_on_exit() {
  local command
  for command in "${on_exit_commands[@]}"; do
    eval "$command" || true
  done
}
