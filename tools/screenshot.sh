#!/usr/bin/env bash
# Starts dovrane under Xvfb, waits, saves a screenshot of the whole screen.
# Usage: tools/screenshot.sh OUT.png [SECONDS] [BINARY] [-- program arguments]
#   DOVRANE_SCREEN=WxH (default 1280x1024) sets the virtual screen size.
set -euo pipefail
out=${1:?usage: screenshot.sh OUT.png [seconds] [binary]}
wait=${2:-2}
bin=${3:-$(dirname "$0")/../build/app/dovrane/dovrane}
shift $(( $# < 3 ? $# : 3 ))
[ "${1:-}" = "--" ] && shift
size=${DOVRANE_SCREEN:-1280x1024}
export DBUS_SESSION_BUS_ADDRESS=disabled:
export QT_QPA_PLATFORM=xcb
out=$(realpath -m "$out")
xvfb-run -a -s "-screen 0 ${size}x24 -dpi 96" bash -c '
  "$0" "$@" &
  pid=$!
  sleep '"$wait"'
  import -window root "'"$out"'"
  kill $pid 2>/dev/null || true
  wait $pid 2>/dev/null || true
' "$bin" "$@"
echo "saved $out"
