#!/usr/bin/env bash
# Starts the real game on a private X server beside a desktop bus that hangs, and checks that
# its window comes up, that it plays, and that it says on standard error that its bridge to
# screen readers is off; then the same game beside the same buses awake speaks to the bridge.
#
#   bus-that-hangs.sh PROGRAM MEDIA_FOLDER HANG
#   HANG: session   the session bus's daemon stopped (SIGSTOP)
#         silent    a session bus socket that takes connections and never answers
#         launcher  the accessibility bus's launcher stopped
#         a11y      the accessibility bus's own daemon stopped
# Each start runs with QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 and without it. Skipped (77) only
# where no X server can be started here.
set -euo pipefail

program=$1 media=$2 hang=$3
# A window that is not up by then hangs; the game means to be up within two seconds.
bound=15

work=$(mktemp -d)
# shellcheck source=../common/xvfb.sh
source "$(dirname "$0")/../common/xvfb.sh"
pids=()
stopped=()
game=
launcher=
cleanup() {
    if [ -n "$game" ]; then
        kill "$game" 2>/dev/null || true
        wait "$game" 2>/dev/null || true
    fi
    local pid
    for pid in "${stopped[@]}"; do
        kill -CONT "$pid" 2>/dev/null || true
    done
    # The launcher's own bus daemon ends with the launcher only when it ends in good order.
    [ -z "$launcher" ] || pkill -P "$launcher" -x dbus-daemon 2>/dev/null || true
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
    [ -s "$work/game.err" ] && sed 's/^/game: /' "$work/game.err" >&2
    if [ -n "$xvfb" ] && ! kill -0 "$xvfb" 2>/dev/null; then
        echo "the test's X server has ended: $(tail -c 300 "$work/xvfb.log")" >&2
    fi
    exit 1
}
case $hang in
session | silent | launcher | a11y) ;;
*) fail "unknown hang '$hang'" ;;
esac
require_commands Xvfb xdotool import compare dbus-daemon dbus-send python3
launcher_program=/usr/libexec/at-spi-bus-launcher
[ -x "$launcher_program" ] || fail "$launcher_program is missing; tools/install-deps.sh installs at-spi2-core"
use_private_display

mkdir -p "$work/home" "$work/runtime" "$work/game"
chmod 700 "$work/runtime"
cp "$program" "$work/game/"
cp "$(dirname "$program")/vamby-zirud-sound" "$work/game/" 2>/dev/null || true
cp -r "$media" "$work/game/Media"
export HOME=$work/home XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_HOME=$work/home/.config
export XDG_DATA_HOME=$work/home/.local/share XDG_CACHE_HOME=$work/home/.cache
export QT_QPA_PLATFORM=xcb
unset AT_SPI_BUS_ADDRESS QT_LINUX_ACCESSIBILITY_ALWAYS_ON PULSE_SERVER

# A private session bus, and the accessibility bus's launcher on it.
bus=$work/bus
if [ "$hang" = silent ]; then
    python3 -c '
import socket, sys, time
s = socket.socket(socket.AF_UNIX)
s.bind(sys.argv[1])
s.listen(64)
open(sys.argv[2], "w").close()
while True:
    time.sleep(3600)' "$bus" "$work/listening" &
    pids+=($!)
    for _ in $(seq 100); do
        [ -e "$work/listening" ] && break
        sleep 0.05
    done
else
    # No service is started on demand: a launcher that the daemon started itself, for a call
    # that came before this one owned its name, would take the place of the one stopped below.
    cat >"$work/bus.conf" <<'CONF'
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:tmpdir=/tmp</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONF
    dbus-daemon --config-file="$work/bus.conf" --nofork --address="unix:path=$bus" \
        --print-address=3 3>"$work/address" &
    pids+=($!)
    daemon=$!
    for _ in $(seq 100); do
        [ -s "$work/address" ] && break
        sleep 0.05
    done
    [ -s "$work/address" ] || fail "the private session bus did not start"
fi
export DBUS_SESSION_BUS_ADDRESS=unix:path=$bus

a11y_address() {
    dbus-send --session --print-reply=literal --reply-timeout=2000 --dest=org.a11y.Bus \
        /org/a11y/bus org.a11y.Bus.GetAddress 2>/dev/null | tr -d ' '
}
if [ "$hang" = launcher ] || [ "$hang" = a11y ]; then
    # Its output goes to a file: a bus daemon it leaves behind must not hold the test's output.
    "$launcher_program" --launch-immediately >"$work/launcher.log" 2>&1 &
    pids+=($!)
    launcher=$!
    address=
    for _ in $(seq 100); do
        address=$(a11y_address) && [ -n "$address" ] && break
        sleep 0.05
    done
    [ -n "$address" ] || fail "the accessibility bus did not start"
fi

# Starts the game and waits for its window; took is how long it took, in milliseconds.
window=
took=
start_game() {
    local start
    start=$(date +%s%N)
    "$work/game/vamby-zirud" >/dev/null 2>"$work/game.err" &
    game=$!
    local _
    for _ in $(seq $((bound * 20))); do
        # This game's own window: the one of the game before may still be on the server.
        window=$(xdotool search --onlyvisible --pid "$game" --name '^ Vamby-Zirud$' \
            2>/dev/null | head -n 1) || true
        [ -n "$window" ] && break
        sleep 0.05
    done
    [ -n "$window" ] || fail "no window within $bound s"
    took=$((($(date +%s%N) - start) / 1000000))
}
stop_game() {
    kill "$game" 2>/dev/null || true
    wait "$game" 2>/dev/null || true
    game=
}

# A move: the top arrow of the first column, which counts one on the counters below.
plays() {
    import -window "$window" -crop 384x30+0+300 "$work/before.png"
    xdotool mousemove --window "$window" 92 75 click 1
    local _
    for _ in $(seq 50); do
        import -window "$window" -crop 384x30+0+300 "$work/after.png"
        if [ "$(compare -metric AE "$work/before.png" "$work/after.png" null: 2>&1)" != 0 ]; then
            return 0
        fi
        sleep 0.1
    done
    return 1
}

# The bus that hangs.
state_of() { awk '{ print $3 }' "/proc/$1/stat" 2>/dev/null || echo gone; }
hold() {
    kill -STOP "$1" || fail "$2 ($1) is gone before it could be stopped"
    stopped+=("$1")
    local _
    for _ in $(seq 100); do
        [ "$(state_of "$1")" = T ] && return 0
        sleep 0.02
    done
    fail "$2 ($1) did not stop"
}
# Each one stopped is still there and still stopped, or the start below proves nothing.
still_held() {
    local pid state
    for pid in "${stopped[@]}"; do
        state=$(state_of "$pid")
        [ "$state" = T ] || fail "the stopped bus process $pid is no longer stopped ($state)"
    done
}
case $hang in
session) hold "$daemon" "the session bus's daemon" ;;
launcher) hold "$launcher" "the accessibility bus's launcher" ;;
a11y)
    child=$(pgrep -P "$launcher" -x dbus-daemon | head -n 1) ||
        fail "the accessibility bus's daemon is not the launcher's child"
    hold "$child" "the accessibility bus's daemon"
    ;;
esac

for always_on in "" 1; do
    if [ -n "$always_on" ]; then
        export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
        label="with QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1"
    else
        unset QT_LINUX_ACCESSIBILITY_ALWAYS_ON
        label="without QT_LINUX_ACCESSIBILITY_ALWAYS_ON"
    fi
    still_held
    start_game
    still_held
    echo "$hang bus stopped, $label: the window was up after $took ms"
    plays || fail "the game did not play its move ($label)"
    lines=$(grep -c 'without its bridge to screen readers' "$work/game.err" || true)
    [ "$lines" -eq 1 ] || fail "standard error does not say once why the bridge is off ($label)"
    grep -q 'does not answer' "$work/game.err" || fail "standard error does not say why"
    sed 's/^/  game: /' "$work/game.err"
    stop_game
done

# Woken, the same buses answer and the bridge is not left out.
for pid in "${stopped[@]}"; do
    kill -CONT "$pid"
done
stopped=()
if [ "$hang" != silent ]; then
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
    start_game
    echo "the buses awake: the window was up after $took ms"
    if grep -q 'bridge to screen readers' "$work/game.err"; then
        fail "the game left out the bridge beside buses that answer"
    fi
    stop_game
fi
