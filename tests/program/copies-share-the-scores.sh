#!/usr/bin/env bash
# The real program and another copy of the game's scores on one folder: the program reads a
# missing scores file, its first save fails (its folder is read-only for a moment) and its
# message waits for the player; meanwhile the other copy enters "988006CopyOne (easy)". Once
# the message is answered, the program saves again, and that save must keep the other copy's
# record. Runs on a private X server; as root in a private mount namespace, where a read-only
# bind mount changes nothing outside. Skipped (77) only where neither can be had.
# With "links", the program's scores.dat and the other copy's are links, from folders of their
# own, to one file in a third folder; that folder is the one made read-only, and both links
# must stay links.
#
#   copies-share-the-scores.sh PROGRAM MEDIA_FOLDER SCORES_COPY [links]
set -euo pipefail

program=$1
media=$2
copy=$3
links=${4:-}
patience=30

if [ "$(id -u)" -eq 0 ] && [ -z "${VAMBY_IN_NAMESPACE:-}" ]; then
    if ! unshare --mount --propagation private true 2>/dev/null; then
        echo "SKIP: no mount namespace can be made here"
        exit 77
    fi
    VAMBY_IN_NAMESPACE=1 exec unshare --mount --propagation private bash "$0" "$@"
fi

work=$(mktemp -d)
# The folder that holds the scores file, read-only at first.
held=$work/game
if [ "$links" = links ]; then held=$work/shared; fi
# shellcheck source=../common/xvfb.sh
source "$(dirname "$0")/../common/xvfb.sh"
game=
cleanup() {
    for pid in $game $xvfb; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    if mountpoint -q "$held" 2>/dev/null; then umount "$held" || true; fi
    chmod -R u+w "$work" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
require_commands Xvfb xdotool
trap "exit 1" HUP INT TERM

readonly_folder() {
    if [ "$(id -u)" -eq 0 ]; then
        mount --bind "$held" "$held" && mount -o remount,bind,ro "$held"
    else
        chmod a-w "$held"
    fi
}
writable() {
    if [ "$(id -u)" -eq 0 ]; then
        # The running program holds the mount: it is made writable in place.
        if mountpoint -q "$held"; then mount -o remount,bind,rw "$held"; fi
    else
        chmod u+w "$held"
    fi
}

use_private_display

mkdir -p "$work/home" "$work/runtime" "$work/game" "$held"
chmod 700 "$work/runtime"
cp "$program" "$work/game/"
cp -r "$media" "$work/game/Media"
# No player's data folder can be made, so the scores stay beside the program.
touch "$work/data"
export HOME=$work/home XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_HOME=$work/home/.config
export XDG_DATA_HOME=$work/data QT_QPA_PLATFORM=xcb
scores=$work/game/scores.dat
copys=$scores
if [ "$links" = links ]; then
    mkdir -p "$work/other"
    ln -s ../shared/scores.dat "$scores"
    copys=$work/other/scores.dat
    ln -s "$work/shared/scores.dat" "$copys"
fi

if ! readonly_folder || touch "$held/probe" 2>/dev/null; then
    echo "SKIP: the folder cannot be made read-only here"
    exit 77
fi
"$work/game/$(basename "$program")" &
game=$!

shown() {
    timeout "$patience" xdotool search --sync --onlyvisible --name "$1" 2>/dev/null | head -n 1
}
message=$(shown '^Error$') || { echo "FAIL: the failed save did not say so"; exit 1; }
writable

echo "988006CopyOne (easy)" | "$copy" "$copys" >/dev/null
if ! grep -q "CopyOne" "$scores"; then
    echo "FAIL: the other copy did not save"
    exit 1
fi

xdotool windowfocus --sync "$message" key Return
shown '^ Vamby-Zirud$' >/dev/null || { echo "FAIL: the game did not come up"; exit 1; }
expected=$(printf '%s\r\n' "200160Fenro (easy)" "300140Mirel (easy)" "400120Zarna (easy)" \
    "500100Pelko (easy)" "988006CopyOne (easy)")
# The program's second save follows the answer at once.
for _ in $(seq 100); do
    [ "$(cat "$scores")" = "$expected" ] && break
    sleep 0.1
done
if [ "$(cat "$scores")" != "$expected" ]; then
    echo "FAIL: scores.dat after both copies saved:"
    cat -A "$scores"
    exit 1
fi
if [ "$links" = links ] && { [ ! -L "$scores" ] || [ ! -L "$copys" ]; }; then
    echo "FAIL: a save replaced a link"
    ls -l "$scores" "$copys"
    exit 1
fi
echo "scores.dat keeps both copies' records:"
cat "$scores"
