#!/usr/bin/env bash
# Runs a command on the X screen of DISPLAY under openbox: the manager is started (this
# script's child, ended by its process id with the command), the command waits until the
# manager has taken the screen (the root window's _NET_SUPPORTING_WM_CHECK), and its status
# is the script's.
# Usage: tools/with-openbox.sh COMMAND [ARGUMENT...]   (under tools/xvfb-own.sh)
set -uo pipefail
[ $# -gt 0 ] || { echo "usage: with-openbox.sh command [argument...]" >&2; exit 2; }
command -v openbox >/dev/null || { echo "with-openbox.sh: openbox is not installed (Debian package openbox; tools/deps.sh installs it)" >&2; exit 1; }
command -v xprop >/dev/null || { echo "with-openbox.sh: xprop is not installed (Debian package x11-utils)" >&2; exit 1; }
. "$(dirname "$0")/own-child.sh"
log=$(mktemp "${TMPDIR:-/tmp}/with-openbox.XXXXXX")
own_child_tmp=$log
openbox --sm-disable >"$log" 2>&1 &
wm=$!
own_child_pid=$wm
for _ in $(seq 1 600); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
  kill -0 "$wm" 2>/dev/null || { echo "with-openbox.sh: openbox ended:" >&2; cat "$log" >&2; exit 1; }
  sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" || { echo "with-openbox.sh: openbox did not take the screen" >&2; exit 1; }
"$@"
