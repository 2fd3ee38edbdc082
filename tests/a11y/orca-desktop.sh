#!/usr/bin/env bash
# The inside of orca-session.sh: runs in the private D-Bus session, starts the desktop's
# services and Orca, runs the command and ends what it started.
set -euo pipefail

work=$ORCA_WORK
pids=()
# Ends a service, by force when it does not end by itself within a few seconds: Orca's own
# shutdown can wait long on an application that has gone.
stop() {
    kill "$1" 2>/dev/null || return 0
    for _ in $(seq 50); do
        kill -0 "$1" 2>/dev/null || break
        sleep 0.1
    done
    kill -KILL "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
}
cleanup() {
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        stop "${pids[i]}"
    done
}
trap cleanup EXIT
trap "exit 1" HUP INT TERM

# Waits up to a generous bound for a command to succeed; only a hang ends the wait.
wait_until() {
    local what=$1
    shift
    for _ in $(seq 600); do
        "$@" && return 0
        sleep 0.1
    done
    echo "FAIL: waited in vain for $what"
    return 1
}

openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)

/usr/libexec/at-spi-bus-launcher >"$work/at-spi.log" 2>&1 &
pids+=($!)
a11y_address() {
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
        org.a11y.Bus.GetAddress >/dev/null 2>&1
}
wait_until "the accessibility bus" a11y_address

pulseaudio -n --daemonize=no --exit-idle-time=-1 --disable-shm \
    -L module-null-sink -L module-native-protocol-unix \
    >"$work/pulse.log" 2>&1 &
pids+=($!)
wait_until "the sound server" test -S "$XDG_RUNTIME_DIR/pulse/native"

speech-dispatcher -s -t 0 -l 1 -L "$work" >"$work/speechd.log" 2>&1 &
pids+=($!)
wait_until "the speech service" test -S "$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock"

# Orca writes its log to a terminal, which it flushes at every line, so that the log tells
# what was said as soon as it is said.
script -qfec "orca --user-prefs '$work/orca' --debug-file /dev/stdout" \
    "$ORCA_LOG" </dev/null >/dev/null 2>"$work/script.log" &
pids+=($!)
wait_until "Orca" grep -qa "SPEECH OUTPUT" "$ORCA_LOG"

status=0
"$@" || status=$?
exit "$status"
