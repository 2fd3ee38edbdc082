#!/usr/bin/env bash
# Builds and runs the settings store benchmark; the build folder is the first argument.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:-${TMPDIR:-/tmp}/vamby-bench-settings}"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target bench_settings_load
"$build/bench_settings_load"
