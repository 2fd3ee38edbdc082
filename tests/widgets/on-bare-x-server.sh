#!/usr/bin/env bash
# Runs a test program on a private X server with no window manager, which hands the keyboard
# to no window by itself. Skipped (77) where no X server can be started here.
#
#   on-bare-x-server.sh PROGRAM [ARGS...]
set -euo pipefail

work=$(mktemp -d)
# shellcheck source=../common/xvfb.sh
source "$(dirname "$0")/../common/xvfb.sh"
cleanup() {
    if [ -n "$xvfb" ]; then
        kill "$xvfb" 2>/dev/null || true
        wait "$xvfb" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT
trap "exit 1" HUP INT TERM
require_commands Xvfb
use_private_display
QT_QPA_PLATFORM=xcb "$@"
