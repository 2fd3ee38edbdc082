#!/usr/bin/env bash
# Runs the window layout test on a private X server at each scale that a desktop sets through
# the X resource Xft.dpi (120, 144, 168 and 192 dots per inch), as Qt reads it there, also
# rounded to a whole factor: the scale, the scalable face and the screen's pixels are the
# real ones. Skipped (77) only where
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
# layout_at DPI SCALE [SETTING...]: the test at that Xft.dpi, the screen at that scale.
layout_at() {
    local dpi=$1 scale=$2
    shift 2
    printf 'Xft.dpi:\t%s\n' "$dpi" | xrdb -nocpp -merge
    echo "== Xft.dpi $dpi, scale $scale $*"
    if ! env "$@" VAMBY_EXPECTED_SCALE="$scale" QT_QPA_PLATFORM=xcb "$layout_test" -silent; then
        status=1
    fi
}
layout_at 120 1.25
layout_at 144 1.5
layout_at 168 1.75
layout_at 192 2
# Rounded to a whole factor, the rest of the scale goes to the fonts' dots per inch.
layout_at 120 1 QT_SCALE_FACTOR_ROUNDING_POLICY=Round
layout_at 168 2 QT_SCALE_FACTOR_ROUNDING_POLICY=Round
exit "$status"
