#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the screenshot tools need,
# but only when something is missing. Sourced by run.sh and test.sh.
set -euo pipefail
DOVRANE_PACKAGES=(g++ cmake ninja-build pkg-config qt6-base-dev qt6-translations-l10n libxcb1-dev libboost-dev libgtest-dev libgmock-dev
  fonts-ipafont-gothic fonts-liberation xvfb xauth x11-utils xdotool imagemagick poppler-utils)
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
