#!/usr/bin/env bash
# Builds the window benchmark and runs it: the game against a bare Qt window under Xvfb.
#   bench/window/run.sh [--first-drawing] [BUILD_FOLDER]
# RUNS=21 by default; DISPLAY_NUMBER=N runs Xvfb on :N instead of the first free display;
# --first-drawing counts only the instructions to the first drawing (callgrind), in seconds;
# more options: measure.py --help.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
first_drawing=""
if [ "${1:-}" = --first-drawing ]; then
    first_drawing=--first-drawing
    shift
fi
build="${1:-${TMPDIR:-/tmp}/vamby-bench}"

# What the benchmark needs besides the game's own packages; see bench/README.md.
needed=(cmake ninja-build g++ pkg-config qt6-base-dev xvfb valgrind python3 pulseaudio
    pulseaudio-utils)
targets=(vamby-zirud bare-window)
if [ -n "$first_drawing" ]; then
    targets+=(bare-window-texts)
else
    needed+=(qt6-multimedia-dev libxcb1-dev libxcb-damage0-dev sox)
    targets+=(bare-window-sound mapwait move-driver)
fi
missing=()
for package in "${needed[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "bench/window: missing Debian packages: ${missing[*]}" >&2
    echo "install them with: apt-get install ${missing[*]}" >&2
    exit 1
fi

# shellcheck source=../build.sh
source "$here/../build.sh"
bench_build "$build" "${targets[@]}"
if [ -n "$first_drawing" ]; then
    python3 "$here/measure.py" --build "$build" --first-drawing \
        ${DISPLAY_NUMBER:+--display "$DISPLAY_NUMBER"}
else
    python3 "$here/measure.py" --build "$build" --runs "${RUNS:-21}" \
        ${DISPLAY_NUMBER:+--display "$DISPLAY_NUMBER"}
fi
