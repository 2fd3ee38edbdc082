#!/usr/bin/env bash
# Builds and runs the settings store benchmark; the build folder is the first argument.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:-${TMPDIR:-/tmp}/vamby-bench}"
# shellcheck source=../build.sh
source "$here/../build.sh"
bench_build "$build" bench_settings_load
"$build/bench_settings_load"
