#!/usr/bin/env bash
# Configures and builds the game with its benchmarks in one folder; sourced by each run.sh.
#   bench_build FOLDER TARGET...
bench_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bench_build() {
    local folder="$1"
    shift
    cmake -S "$bench_root" -B "$folder" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DBUILD_TESTING=OFF -DVAMBY_BENCH=ON >/dev/null
    cmake --build "$folder" --target "$@" >/dev/null
}
