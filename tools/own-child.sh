# Sourced by the scripts that run a command beside a child process of their own (an X server,
# a window manager): when the script ends, however it ends, the child is ended by its process
# id and waited for, and the script's temporary path removed; TERM and INT end the script
# with their usual status, so that this clean-up runs. The script sets own_child_pid once the
# child runs and own_child_tmp to the temporary file or folder it made.
own_child_pid=""
own_child_tmp=""
own_child_finish() {
  if [ -n "$own_child_pid" ]; then
    kill "$own_child_pid" 2>/dev/null
    wait "$own_child_pid" 2>/dev/null
  fi
  if [ -n "$own_child_tmp" ]; then
    rm -rf "$own_child_tmp"
  fi
}
trap own_child_finish EXIT
trap 'exit 143' TERM
trap 'exit 130' INT
