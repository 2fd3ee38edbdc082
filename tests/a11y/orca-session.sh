#!/usr/bin/env bash
# Runs a command in a private desktop with the real Orca: an X server, a window manager, a
# D-Bus session with its accessibility bus, a sound server with a silent sink and the speech
# service, then Orca writing its debug log. The command finds the log in $ORCA_LOG. Skipped
# (77) only where no X server or session bus can be started here.
#
#   orca-session.sh COMMAND [ARGS...]
set -euo pipefail

for need in Xvfb dbus-run-session openbox pulseaudio speech-dispatcher orca xdotool \
    /usr/libexec/at-spi-bus-launcher /usr/bin/python3; do
    if ! command -v "$need" >/dev/null; then
        echo "FAIL: $need is missing; tools/install-deps.sh installs it"
        exit 1
    fi
done

work=$(mktemp -d)
pids=()
cleanup() {
    local pid
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        pid=${pids[i]}
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT
trap "exit 1" HUP INT TERM

start_xvfb() {
    Xvfb "$@" -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
    local pid=$!
    for _ in $(seq 100); do
        if [ -s "$work/display" ]; then
            pids+=("$pid")
            return 0
        fi
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    return 1
}
if ! start_xvfb -displayfd 3; then
    echo "SKIP: no X server can be started here: $(head -c 300 "$work/xvfb.log")"
    exit 77
fi
export DISPLAY=:$(head -n 1 "$work/display")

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

dbus-run-session -- bash "$(dirname "$0")/orca-desktop.sh" "$@"
