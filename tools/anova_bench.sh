#!/usr/bin/env bash
# Runs the table-build benchmark and R's aov timing in one go, alternating them so both
# see the same machine load, and prints the load average before and after.
#
#   tools/anova_bench.sh [release build folder] [rounds]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-rel}
rounds=${2:-3}
if [ ! -x "$build/bench/anova_bench" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$build" --target anova_bench
fi
echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
for i in $(seq "$rounds"); do
  echo "== round $i"
  "$build/bench/anova_bench" 2000
  Rscript tools/anova_bench.R 100
done
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
