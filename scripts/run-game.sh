#!/bin/sh
# Builds the game (optimised) and starts it; extra arguments go to the game.
set -eu
cd "$(dirname "$0")/.."
./scripts/bootstrap.sh
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DFLAILFALL_TESTS=OFF -DFLAILFALL_BENCH=OFF
cmake --build build-release -j"$(nproc)" --target flailfall
exec ./build-release/flailfall "$@"
