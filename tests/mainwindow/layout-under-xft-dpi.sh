#!/usr/bin/env bash
# Runs the window layout test on a private X server at each scale that a desktop sets through
# the X resource Xft.dpi (120, 144, 168 and 192 dots per inch), as Qt reads it there: the
# scale, the scalable face and the screen's pixels are the real ones. Skipped (77) only where
# no X server can be started here.
#
#   layout-under-xft-dpi.sh LAYOUT_TEST
set -euo pipefail

layout_test=$1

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
require_commands Xvfb xrdb
trap "exit 1" HUP INT TERM

# The server keeps its resources when its last client goes: each run finds the one set.
if ! start_xvfb -displayfd 3 -noreset; then
    echo "SKIP: no X server can be started here: $(head -c 300 "$work/xvfb.log")"
    exit 77
fi
export DISPLAY=:$(head -n 1 "$work/display")
unset QT_QPA_PLATFORM QT_SCALE_FACTOR QT_FONT_DPI QT_SCREEN_SCALE_FACTORS
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"

status=0
for dpi in 120 144 168 192; do
    printf 'Xft.dpi:\t%s\n' "$dpi" | xrdb -nocpp -merge
    scale=$(awk -v dpi="$dpi" 'BEGIN { print dpi / 96 }')
    echo "== Xft.dpi $dpi, scale $scale"
    if ! VAMBY_EXPECTED_SCALE=$scale QT_QPA_PLATFORM=xcb "$layout_test" -silent; then
        status=1
    fi
done
exit "$status"
