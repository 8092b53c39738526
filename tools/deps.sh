#!/usr/bin/env bash
# Installs the Debian packages that are missing, and only those. Without an argument: what
# the build, the tests (openbox for x11.BoxOwners) and the screenshot tools need (sourced by
# run.sh and test.sh). With
# "walks": what the walks in tools/ and the step bench need to drive the program over the
# accessibility bus (called by tools/uidrive.py when a walk starts), with openbox for the
# desktop walk. With "bench": what bench/step_instructions.py needs (valgrind). With "extra
# PACKAGE...": those (another window manager for a walk).
set -euo pipefail
DOVRANE_PACKAGES=(g++ lld cmake ninja-build pkg-config qt6-base-dev qt6-svg-dev qt6-translations-l10n libxcb1-dev libboost-dev libgtest-dev libgmock-dev
  fonts-ipafont-gothic fonts-liberation xvfb xauth x11-utils xdotool imagemagick poppler-utils desktop-file-utils
  python3 python3-pandas libxi6 libxdamage1 librsvg2-bin r-base-core cups-daemon cups-client openbox)
if [ "${1:-}" = walks ]; then
  DOVRANE_PACKAGES=(xvfb x11-utils xdotool xclip imagemagick poppler-utils dbus-daemon at-spi2-core
    python3-gi gir1.2-atspi-2.0 python3-pyatspi fonts-ipafont-gothic openbox)
elif [ "${1:-}" = bench ]; then
  DOVRANE_PACKAGES=(valgrind)
elif [ "${1:-}" = extra ]; then
  DOVRANE_PACKAGES=("${@:2}")
fi
missing=()
for p in "${DOVRANE_PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  SUDO=""
  if [ "$(id -u)" != 0 ]; then SUDO=sudo; fi
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
