#!/usr/bin/env bash
# Runs a command on an X server of its own, as xvfb-run does, without its race: Xvfb takes
# the first free display number itself (-displayfd, its lock file made at once), so two
# servers started at the same moment on one machine never take the same number. The
# command runs with DISPLAY set to it; the server (this script's child, ended by its process
# id) ends with the command, whose status is the script's. The server does not reset when its
# last client leaves (-noreset): a command that starts a program and polls the screen with
# short-lived clients would otherwise have the program knock during a reset and be refused
# ("Can't open display").
# Usage: tools/xvfb-own.sh [-s "SERVER ARGUMENTS"] COMMAND [ARGUMENT...]
set -uo pipefail
server=()
if [ "${1:-}" = "-s" ]; then
  read -r -a server <<< "${2:-}"
  shift 2
fi
[ $# -gt 0 ] || { echo "usage: xvfb-own.sh [-s \"server arguments\"] command [argument...]" >&2; exit 2; }
command -v Xvfb >/dev/null || { echo "xvfb-own.sh: Xvfb is not installed (Debian package xvfb)" >&2; exit 1; }
. "$(dirname "$0")/own-child.sh"
dir=$(mktemp -d "${TMPDIR:-/tmp}/xvfb-own.XXXXXX")
own_child_tmp=$dir
mkfifo "$dir/display"
Xvfb -displayfd 3 -nolisten tcp -noreset "${server[@]}" 3>"$dir/display" >"$dir/log" 2>&1 &
xpid=$!
own_child_pid=$xpid
# The server writes its display number once it takes connections; nothing when it fails.
number=""
read -r number < "$dir/display" || true
if ! [[ "$number" =~ ^[0-9]+$ ]]; then
  echo "xvfb-own.sh: Xvfb did not start:" >&2
  cat "$dir/log" >&2
  exit 1
fi
DISPLAY=:$number "$@"
