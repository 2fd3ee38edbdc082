#!/usr/bin/env bash
# The options' Ok of the real program on a private X server, with its settings on a small
# tmpfs that is full: the old settings file stays byte for byte, the player is told once in a
# message box, and once there is room again the next Ok stores the choice without a word.
# Prints the file before and after. Skipped (77) where no tmpfs can be mounted (it needs root
# in a mount namespace of its own) or no X server can be started.
#
#   settings-on-a-full-disk.sh PROGRAM SOUND_HELPER MEDIA_FOLDER
set -euo pipefail

if [ -z "${VAMBY_IN_OWN_MOUNTS:-}" ]; then
    if ! unshare -m --propagation private true 2>/dev/null; then
        echo "SKIP: no mount namespace of its own can be made here"
        exit 77
    fi
    VAMBY_IN_OWN_MOUNTS=1 exec unshare -m --propagation private bash "$0" "$@"
fi

program=$1
helper=$2
media=$3
patience=10

work=$(mktemp -d)
# shellcheck source=../common/xvfb.sh
source "$(dirname "$0")/../common/xvfb.sh"
game=
store=$work/config/vamby-zirud
cleanup() {
    for pid in $game $xvfb; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    umount "$store" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
require_commands Xvfb xdotool
trap "exit 1" HUP INT TERM

mkdir -p "$work/home" "$work/runtime" "$work/game" "$store"
chmod 700 "$work/runtime"
if ! mount -t tmpfs -o size=64k,mode=0755 tmpfs "$store" 2>/dev/null; then
    echo "SKIP: no right to mount a small tmpfs here"
    exit 77
fi
use_private_display
cp "$program" "$helper" "$work/game/"
cp -r "$media" "$work/game/Media"

file=$store/HKEY_LOCAL_MACHINE.ini
printf '%s\n' '[Software_5CZolm_5CVamby-Zirud]' '_key=' 'img1=/home/mira/one.bmp' \
    'img2=' 'img3=' 'img4=' 'img5=' 'img6=' 'pic1=True' 'pic2=False' 'pic3=False' \
    'pic4=False' 'pic5=False' >"$file"
cp "$file" "$work/before"
echo "before ($(stat -c %s "$file") bytes):"
cat "$file"
# The disk takes no byte more.
dd if=/dev/zero of="$store/filler" bs=4096 2>/dev/null || true
dd if=/dev/zero of="$store/filler" bs=1 seek="$(stat -c %s "$store/filler")" 2>/dev/null || true
echo "free on the disk: $(df --output=avail -B1 "$store" | tail -n 1 | tr -d ' ') bytes"

export HOME=$work/home XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_HOME=$work/config
export XDG_DATA_HOME=$work/home/.local/share QT_QPA_PLATFORM=xcb LANGUAGE=en
"$work/game/$(basename "$program")" &
game=$!

shown() {
    timeout "$patience" xdotool search --sync --onlyvisible --name "$1" 2>/dev/null | head -n 1
}
# The options' window; the shape set's button and Ok, in pixels of its client area.
choose_shapes_and_ok() {
    local main options
    main=$(shown '^ Vamby-Zirud$') || { echo "FAIL: the game did not come up"; exit 1; }
    xdotool windowfocus --sync "$main" key --clearmodifiers ctrl+o
    options=$(shown '^Vamby-Zirud Options$') || { echo "FAIL: the options did not open"; exit 1; }
    xdotool mousemove --window "$options" 280 122 click 1
    sleep 0.3
    xdotool mousemove --window "$options" 318 276 click 1
}

choose_shapes_and_ok
message=$(shown '^Error$') || { echo "FAIL: the player was not told that Ok saved nothing"; exit 1; }
if [ -n "${VAMBY_SCREENSHOT:-}" ]; then
    import -window root "$VAMBY_SCREENSHOT"
fi
status=0
if ! cmp -s "$file" "$work/before"; then
    echo "FAIL: the settings file changed on a full disk"
    status=1
fi
xdotool windowfocus --sync "$message" key Return
sleep 0.5
if xdotool search --onlyvisible --name '^Error$' >/dev/null 2>&1; then
    echo "FAIL: the message came more than once"
    status=1
fi

rm "$store/filler"
choose_shapes_and_ok
sleep 1
if xdotool search --onlyvisible --name '^Error$' >/dev/null 2>&1; then
    echo "FAIL: a message though there was room"
    status=1
fi
echo "after ($(stat -c %s "$file") bytes):"
cat "$file"
grep -qx 'pic2=True' "$file" || { echo "FAIL: the choice was not stored once there was room"; status=1; }
grep -qx 'img1=/home/mira/one.bmp' "$file" || { echo "FAIL: a path was lost"; status=1; }
exit "$status"
