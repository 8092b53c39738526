#!/usr/bin/env bash
# Walks through dovrane as a user would, under Xvfb: each argument is one step.
#   window TITLE | click X Y | rclick X Y | type TEXT | key KEYNAME | shot NAME
# "window" waits (up to $DOVRANE_WALK_DEADLINE seconds, 30 unless set) for a shown window
# whose title holds TITLE; every click, text and key is handled by the program before the
# next step (tools/uidrive.py answered). Screenshots go to $DOVRANE_SHOTS (default
# /tmp/dovrane-walk) as NAME.png.
# Example: tools/walk.sh "window 計画 or 解析" "shot start" "click 545 472" "window スペック検討" "shot conditions"
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
bin=${DOVRANE_BIN:-$here/../build/app/dovrane/dovrane}
out=${DOVRANE_SHOTS:-/tmp/dovrane-walk}
mkdir -p "$out"
export DBUS_SESSION_BUS_ADDRESS=disabled: QT_QPA_PLATFORM=xcb
"$here/xvfb-own.sh" -s "-screen 0 ${DOVRANE_SCREEN:-1280x1024}x24 -dpi 96" bash -c '
  here=$1; bin=$2; out=$3; shift 3
  "$bin" & pid=$!
  answered() { /usr/bin/python3 "$here/uidrive.py" answered $pid; }
  for step in "$@"; do
    set -- $step
    case $1 in
      window) shift
        if ! timeout "${DOVRANE_WALK_DEADLINE:-30}" xdotool search --sync --onlyvisible --name "$*" >/dev/null; then
          echo "walk.sh: no window \"$*\"" >&2; kill $pid 2>/dev/null || true; exit 1
        fi
        answered ;;
      click) xdotool mousemove "$2" "$3" click 1; answered ;;
      rclick) xdotool mousemove "$2" "$3" click 3; answered ;;
      type) shift; xdotool type --delay 50 "$*"; answered ;;
      key) xdotool key "$2"; answered ;;
      shot) import -window root "$out/$2.png"; echo "saved $out/$2.png" ;;
      *) echo "walk.sh: no step $1" >&2; kill $pid 2>/dev/null || true; exit 1 ;;
    esac
  done
  kill $pid 2>/dev/null || true
' walk "$here" "$bin" "$out" "$@"
