#!/usr/bin/env bash
# Installs what is missing, builds a Release and starts dovrane.
set -euo pipefail
cd "$(dirname "$0")"
bash tools/deps.sh
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-release --target dovrane pikarro
exec ./build-release/app/dovrane/dovrane "$@"
