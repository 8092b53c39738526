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
  cmake --build "$build" --target anova_bench -j3
fi
# Figures of an unoptimised build say nothing about the program: refuse them.
type=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$build/CMakeCache.txt" 2>/dev/null || true)
case "$type" in
  Release|RelWithDebInfo|MinSizeRel) ;;
  *) echo "anova_bench.sh: $build is a ${type:-typeless} build, not an optimised one;" \
          "give a Release build folder (the default build-rel is made as one)" >&2
     exit 1 ;;
esac
echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
for i in $(seq "$rounds"); do
  echo "== round $i"
  ours=$("$build/bench/anova_bench" 2000)
  theirs=$(Rscript tools/anova_bench.R 100)
  printf '%s\n%s\n' "$ours" "$theirs"
  # How many whole builds one aov fit takes, per layout (and per way of writing the strata).
  printf '%s\n%s\n' "$ours" "$theirs" | awk '
    /^plain/ { layout = "plain" } /^split/ { layout = "split" }
    /whole build/ { for (f = 1; f <= NF; ++f) if ($f == "set-up") build[layout] = $(f + 1) }
    /^R aov, plain/ { fit["plain"] = $(NF - 3) }
    /^R aov, split model Error/ { fit["nested"] = $(NF - 3) }
    /^R aov, split model, coded/ { fit["coded"] = $(NF - 3) }
    END {
      if (build["plain"] > 0) printf "  plain: one aov fit takes %.1f whole builds\n", fit["plain"] / build["plain"]
      if (build["split"] > 0) printf "  split: one aov fit takes %.1f whole builds (coded blocks), %.0f (nested form)\n",
                                     fit["coded"] / build["split"], fit["nested"] / build["split"]
    }'
done
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
