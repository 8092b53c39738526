#!/usr/bin/env bash
# Installs what is missing, builds and runs every test, then walks the program on a desktop
# under openbox (tools/walk_desktop.py: its own phase, the close boxes and the frames' ×, a few
# minutes).
set -euo pipefail
cd "$(dirname "$0")"
bash tools/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build build -j "$(nproc)"
cd build
export QT_QPA_PLATFORM=offscreen
export DBUS_SESSION_BUS_ADDRESS=disabled:
ctest --output-on-failure -j "$(nproc)" "$@"
cd ..
bash tools/deps.sh walks
tools/walk_desktop.py openbox build "${TMPDIR:-/tmp}/walk-desktop-openbox" desktop closes frames
