#!/usr/bin/env bash
# Starts the real game as a desktop's launcher does and checks that its window names the
# desktop entry as docks and task bars match them: on X11 its WM_CLASS is the entry's
# StartupWMClass, the start-up notification the entry promises ends once the window is up, and
# the window takes the keyboard and carries the game's icon; on Wayland its app id is the
# entry's name.
#
#   window-belongs-to-its-entry.sh PROGRAM MEDIA_FOLDER DESKTOP_ENTRY x11|wayland
# Skipped (77) where no X server or no Weston with Qt's Wayland plugin is to be had.
set -euo pipefail

program=$1 media=$2 entry=$3 platform=$4
here=$(cd "$(dirname "$0")" && pwd)

work=$(mktemp -d)
# shellcheck source=../common/xvfb.sh
source "$here/../common/xvfb.sh"
pids=()
cleanup() {
    local pid
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    if [ -n "$xvfb" ]; then
        kill "$xvfb" 2>/dev/null || true
        wait "$xvfb" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT
trap "exit 1" HUP INT TERM
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

key() {
    sed -n "s/^$1=//p" "$entry"
}
app_id=$(basename "$entry" .desktop)
[ "$(key StartupNotify)" = true ] || fail "$entry does not say StartupNotify=true"
wm_class=$(key StartupWMClass)
[ -n "$wm_class" ] || fail "$entry names no StartupWMClass"

mkdir -p "$work/home" "$work/runtime" "$work/game"
chmod 700 "$work/runtime"
cp "$program" "$work/game/"
cp -r "$media" "$work/game/Media"
export HOME=$work/home XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_HOME=$work/home/.config
export XDG_DATA_HOME=$work/home/.local/share
unset DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS PULSE_SERVER

case $platform in
x11)
    require_commands Xvfb xdotool xprop xev
    use_private_display
    # The launcher's side of a start-up notification: the messages on the root window.
    xev -root -event property >"$work/root-events" 2>&1 &
    pids+=($!)
    # It listens once it sees a property of the root window change.
    for _ in $(seq 100); do
        xprop -root -f _VAMBY_PROBE 8s -set _VAMBY_PROBE listening
        grep -q _VAMBY_PROBE "$work/root-events" && break
        sleep 0.05
    done
    grep -q _VAMBY_PROBE "$work/root-events" || fail "xev does not listen on the root window"
    DESKTOP_STARTUP_ID=vamby-launcher-1_TIME0 QT_QPA_PLATFORM=xcb "$work/game/vamby-zirud" \
        >/dev/null 2>&1 &
    pids+=($!)
    window=
    for _ in $(seq 200); do
        window=$(xdotool search --onlyvisible --name '^ Vamby-Zirud$' 2>/dev/null |
            head -n 1) || true
        [ -n "$window" ] && break
        sleep 0.05
    done
    [ -n "$window" ] || fail "no window"
    class=$(xprop -id "$window" WM_CLASS)
    echo "$class"
    # WM_CLASS(STRING) = "instance", "class": docks match the class, some the instance.
    [ "$class" = "WM_CLASS(STRING) = \"$wm_class\", \"$wm_class\"" ] ||
        fail "WM_CLASS is not the entry's StartupWMClass \"$wm_class\""
    # Qt ends the notification with a "remove: ID=..." message, once the window is shown.
    for _ in $(seq 100); do
        grep -q '_NET_STARTUP_INFO_BEGIN' "$work/root-events" && break
        sleep 0.05
    done
    grep -q '_NET_STARTUP_INFO_BEGIN' "$work/root-events" ||
        fail "the window came up and no start-up notification message ended it"
    # With no window manager to hand it over, the new window takes the keyboard itself.
    focused=
    for _ in $(seq 100); do
        focused=$(xdotool getwindowfocus 2>/dev/null) || true
        [ "$focused" = "$window" ] && break
        sleep 0.05
    done
    [ "$focused" = "$window" ] || fail "the window did not take the keyboard"
    xprop -id "$window" _NET_WM_ICON >"$work/icon"
    for size in 16 24 32 48 64; do
        grep -q "Icon ($size x $size)" "$work/icon" || fail "the window carries no icon of $size pixels"
    done
    ;;
wayland)
    command -v weston >/dev/null || {
        echo "SKIP: weston is not installed"
        exit 77
    }
    # The requests the client makes, as the compositor reads them.
    set +e
    bash "$here/../wayland/under-weston.sh" env WAYLAND_DEBUG=client \
        timeout 5 "$work/game/vamby-zirud" >/dev/null 2>"$work/requests"
    status=$?
    set -e
    [ "$status" -eq 77 ] && exit 77
    grep -F "set_app_id(\"$app_id\")" "$work/requests" ||
        fail "the window's app id is not $app_id: $(grep -F set_app_id "$work/requests")"
    ;;
*)
    fail "unknown platform '$platform'"
    ;;
esac
