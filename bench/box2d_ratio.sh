#!/usr/bin/env bash
# Our Box2D build against the system library on the same raw worlds: runs box2d_system_bench and
# box2d_ours_bench in turn (ROUNDS times, so a busy machine weighs on both alike) and prints the
# median step of each and "ours / system".
# Usage: bench/box2d_ratio.sh BUILD_DIR [ROUNDS] [extra benchmark arguments...]
set -euo pipefail

build=${1:?usage: $0 BUILD_DIR [ROUNDS] [benchmark arguments...]}
rounds=${2:-3}
shift $(($# < 2 ? $# : 2))
system="$build/bench/box2d_system_bench"
ours="$build/bench/box2d_ours_bench"
for exe in "$system" "$ours"; do
    if [[ ! -x $exe ]]; then
        echo "$0: $exe is missing (box2d_ours_bench is built once the flailfall_box2d target exists)" >&2
        exit 1
    fi
done
command -v jq >/dev/null || { echo "$0: needs jq" >&2; exit 1; }

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for ((i = 0; i < rounds; i++)); do
    "$system" --benchmark_format=json "$@" >"$out/system.$i.json"
    "$ours" --benchmark_format=json "$@" >"$out/ours.$i.json"
done

# name -> median real time (in the benchmark's own unit) over the rounds.
medians() {
    jq -s '[.[].benchmarks[] | select(.run_type == "iteration") | {name, real_time, time_unit}]
           | group_by(.name)
           | map({name: .[0].name, unit: .[0].time_unit,
                  median: (map(.real_time) | sort | .[(length / 2 | floor)])})' "$@"
}
medians "$out"/system.*.json >"$out/system.json"
medians "$out"/ours.*.json >"$out/ours.json"
jq -rn --slurpfile s "$out/system.json" --slurpfile o "$out/ours.json" '
    ($o[0] | map({(.name): .median}) | add) as $ours
    | "benchmark\tsystem\tours\tours/system",
      ($s[0][] | select($ours[.name] != null)
       | "\(.name)\t\(.median * 100 | round / 100) \(.unit)\t\($ours[.name] * 100 | round / 100) \(.unit)\t\($ours[.name] / .median * 1000 | round / 1000)")' |
    column -t -s $'\t'
