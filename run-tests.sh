#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds the game and runs every test.
# Arguments go to CMake's configure step, e.g. -DVAMBY_WERROR=ON.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh tests
cmake -S . -B build-tests -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON "$@"
cmake --build build-tests
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build-tests --output-on-failure -j "$(nproc)"
