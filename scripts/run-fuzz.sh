#!/bin/sh
# Builds the fuzz targets with clang, libFuzzer and the sanitizers, then runs each one for a while.
#   scripts/run-fuzz.sh [SECONDS_PER_TARGET [TARGET...]]     (default: 60 s each, every target)
# New inputs go to build-fuzz/corpus/<target>/, crashing ones to build-fuzz/findings/<target>/.
set -eu
cd "$(dirname "$0")/.."
seconds=${1:-60}
[ $# -gt 0 ] && shift
targets=${*:-input_script arena tuning sounds names stunt_level}
jobs=$(nproc)
[ "$jobs" -gt 6 ] && jobs=6
cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DFLAILFALL_FUZZ=ON \
    -DFLAILFALL_SANITIZE=ON -DFLAILFALL_TESTS=OFF -DFLAILFALL_BENCH=OFF >/dev/null
for t in $targets; do cmake --build build-fuzz -j"$jobs" --target "${t}_fuzz"; done
status=0
for t in $targets; do
    mkdir -p "build-fuzz/corpus/$t" "build-fuzz/findings/$t"
    seeds=$(tr ';' ' ' < "build-fuzz/fuzz/$t.seeds")
    echo "fuzz: $t for $seconds s"
    # shellcheck disable=SC2086
    "build-fuzz/fuzz/${t}_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 -print_final_stats=1 \
        -artifact_prefix="build-fuzz/findings/$t/" "build-fuzz/corpus/$t" $seeds || status=1
done
exit $status
