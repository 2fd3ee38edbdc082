#!/usr/bin/env bash
# Builds the window benchmark and runs it: the game against a bare Qt window under Xvfb.
#   bench/window/run.sh [BUILD_FOLDER]     (RUNS=21 by default; DISPLAY_NUMBER=N runs Xvfb
#   on :N instead of the first free display; more options: measure.py --help)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:-${TMPDIR:-/tmp}/vamby-bench-window}"

# What the benchmark needs besides the game's own packages; see bench/README.md.
needed=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-multimedia-dev libxcb1-dev
    libxcb-damage0-dev xvfb valgrind python3 sox pulseaudio pulseaudio-utils)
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

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target vamby-zirud bare-window bare-window-sound mapwait move-driver
python3 "$here/measure.py" --build "$build" --runs "${RUNS:-21}" ${DISPLAY_NUMBER:+--display "$DISPLAY_NUMBER"}
