#!/usr/bin/env bash
# Runs a command in a private desktop with the real Orca: an X server, a window manager, a
# D-Bus session with its accessibility bus, a sound server with a silent sink and the speech
# service, then Orca writing its debug log. The command finds the log in $ORCA_LOG. Skipped
# (77) only where no X server or session bus can be started here.
#
#   orca-session.sh COMMAND [ARGS...]
set -euo pipefail

# Orca will not start beside another Orca of the same user, and asked to replace it, ends it:
# a namespace of the test's own keeps the player's screen reader and another test's Orca apart
# from this one, and ends whatever the test leaves behind.
if [ -z "${VAMBY_IN_PID_NAMESPACE:-}" ]; then
    for user in "" -r; do
        if unshare $user --pid --fork --mount-proc true 2>/dev/null; then
            VAMBY_IN_PID_NAMESPACE=1 exec unshare $user --pid --fork --mount-proc bash "$0" "$@"
        fi
    done
    if pgrep -u "$(id -u)" -x orca >/dev/null; then
        echo "SKIP: Orca already runs for this user, and no namespace can keep the test apart"
        exit 77
    fi
fi

work=$(mktemp -d)
# shellcheck source=../common/xvfb.sh
source "$(dirname "$0")/../common/xvfb.sh"
cleanup() {
    # VAMBY_KEEP_ORCA_LOG names a file that keeps Orca's whole log, to look into a run later.
    if [ -n "${VAMBY_KEEP_ORCA_LOG:-}" ] && [ -f "$work/orca.log" ]; then
        cp "$work/orca.log" "$VAMBY_KEEP_ORCA_LOG" || true
    fi
    if [ -n "$xvfb" ]; then
        kill "$xvfb" 2>/dev/null || true
        wait "$xvfb" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT
require_commands Xvfb dbus-run-session openbox pulseaudio speech-dispatcher orca xdotool script \
    /usr/libexec/at-spi-bus-launcher /usr/bin/python3
trap "exit 1" HUP INT TERM
use_private_display

mkdir -p "$work/home" "$work/runtime" "$work/orca"
chmod 700 "$work/runtime"
export HOME=$work/home XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_HOME=$work/home/.config
export XDG_DATA_HOME=$work/home/.local/share XDG_CACHE_HOME=$work/home/.cache
export XDG_CONFIG_DIRS=/etc/xdg XDG_DATA_DIRS=/usr/local/share:/usr/share
export QT_QPA_PLATFORM=xcb LANG=C.UTF-8 LANGUAGE= LC_ALL=
export ORCA_LOG=$work/orca.log ORCA_WORK=$work
unset DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS QT_LINUX_ACCESSIBILITY_ALWAYS_ON
unset QT_ACCESSIBILITY PULSE_SERVER SPEECHD_ADDRESS

if ! dbus-run-session -- true 2>"$work/dbus.log"; then
    echo "SKIP: no D-Bus session can be started here: $(head -c 300 "$work/dbus.log")"
    exit 77
fi

# The services that the bus starts write to the bus's output; a file keeps them from holding
# the test's output open after the end.
status=0
dbus-run-session -- bash "$(dirname "$0")/orca-desktop.sh" "$@" 2>"$work/session.log" ||
    status=$?
if [ "$status" -ne 0 ]; then
    echo "--- the end of Orca's log:"
    grep -a "SPEECH OUTPUT\|OBJECT EVENT\|KEY_PRESSED_EVENT\|locusOfFocus" "$ORCA_LOG" |
        tail -n 80 | cut -c 1-200 || true
    for log in session script; do
        echo "--- $log.log:"
        tail -n 20 "$work/$log.log" 2>/dev/null || true
    done
fi
exit "$status"
