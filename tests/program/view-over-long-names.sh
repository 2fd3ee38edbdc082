#!/usr/bin/env bash
# Opens the high-score view of the real program over a scores file of five names of a letter
# under half a million combining accents (a file within the table's bounds), as a player does
# with Ctrl+S on a private X server, and checks that the game answers again at once: Escape
# closes the view and brings the game back. Prints how long that took. Skipped (77) only
# where no X server can be started here.
#
#   view-over-long-names.sh PROGRAM MEDIA_FOLDER
set -euo pipefail

program=$1
media=$2
# The fault is a freeze of many seconds; the bound is generous.
patience=10

work=$(mktemp -d)
# shellcheck source=../common/xvfb.sh
source "$(dirname "$0")/../common/xvfb.sh"
game=
cleanup() {
    for pid in $game $xvfb; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT
require_commands Xvfb xdotool python3
trap "exit 1" HUP INT TERM

use_private_display

mkdir -p "$work/home" "$work/runtime" "$work/game"
chmod 700 "$work/runtime"
cp "$program" "$work/game/"
cp -r "$media" "$work/game/Media"
python3 - "$work/game/scores.dat" <<'PY'
import sys
with open(sys.argv[1], "wb") as scores:
    for k in range(1, 6):
        line = "%d001a" % (900 + 10 * k) + "\u0301" * 524000 + " (easy)\r\n"
        scores.write(line.encode("utf-8"))
PY
export HOME=$work/home XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_HOME=$work/home/.config
export XDG_DATA_HOME=$work/home/.local/share QT_QPA_PLATFORM=xcb

"$work/game/$(basename "$program")" &
game=$!

# Waits for a shown window of the given name; prints its id.
shown() {
    timeout "$patience" xdotool search --sync --onlyvisible --name "$1" 2>/dev/null | head -n 1
}
main=$(shown '^ Vamby-Zirud$') || { echo "FAIL: the game did not come up"; exit 1; }

start=$(date +%s%N)
xdotool windowfocus --sync "$main" key --clearmodifiers ctrl+s
view=$(shown '^High Scores$') || { echo "FAIL: the view did not open"; exit 1; }
xdotool windowfocus --sync "$view" key Escape
# The game answers once it has drawn the view: only then does Escape bring the game back.
if ! shown '^ Vamby-Zirud$' >/dev/null; then
    echo "FAIL: the game did not answer within $patience s of opening the view"
    exit 1
fi
end=$(date +%s%N)
echo "the view opened and closed in $(((end - start) / 1000000)) ms"
