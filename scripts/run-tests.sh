#!/bin/sh
# Builds the tests once with AddressSanitizer and UndefinedBehaviorSanitizer and runs them all in parallel.
set -eu
cd "$(dirname "$0")/.."
./scripts/bootstrap.sh
jobs=$(nproc)
cmake -S . -B build-tests -DCMAKE_BUILD_TYPE=Debug -DFLAILFALL_SANITIZE=ON -DFLAILFALL_BENCH=OFF
cmake --build build-tests -j"$jobs"
ASAN_OPTIONS=detect_leaks=0 ctest --test-dir build-tests -j"$jobs" --output-on-failure --timeout 600
