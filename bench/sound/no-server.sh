#!/usr/bin/env bash
# The real game and its sound helper with no sound server to be had: the CPU that each takes
# over a minute of play at one move a second, read from /proc/PID/stat. Idle waiting is the
# goal: 0.0 % for both.
#   bench/sound/no-server.sh [BUILD_FOLDER]    (WATCH_SECONDS=60; DISPLAY_NUMBER=N runs Xvfb
#   on :N instead of the first free display)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
build="${1:-${TMPDIR:-/tmp}/vamby-bench}"
seconds="${WATCH_SECONDS:-60}"

for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || {
        echo "bench/sound: $tool is missing (Debian packages xvfb, xdotool)" >&2
        exit 1
    }
done
# shellcheck source=../build.sh
source "$here/../build.sh"
bench_build "$build" vamby-zirud vamby-zirud-sound

work="$(mktemp -d "${TMPDIR:-/tmp}/vamby-no-server.XXXXXX")"
chmod 700 "$work"
pids=()
finish() {
    local pid
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in "${pids[@]}"; do
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap finish EXIT
trap 'exit 130' INT TERM

# The game as a player starts it, from a folder of its own, with its sounds.
game="$work/game"
mkdir -p "$game/Media" "$work/home" "$work/runtime"
chmod 700 "$work/runtime"
cp "$build/vamby-zirud" "$build/vamby-zirud-sound" "$game/"
cp "$root"/Media/*.wav "$game/Media/"
# No server at the socket it is sent to, and none started on demand.
printf 'autospawn = no\n' >"$work/client.conf"

if [ -n "${DISPLAY_NUMBER:-}" ]; then
    display=":$DISPLAY_NUMBER"
    Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp -noreset >/dev/null 2>&1 &
    pids+=($!)
    sleep 0.5
else
    exec 3>"$work/display"
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset >/dev/null 2>&1 &
    pids+=($!)
    exec 3>&-
    for _ in $(seq 100); do
        [ -s "$work/display" ] && break
        sleep 0.05
    done
    display=":$(head -n 1 "$work/display")"
fi

env -u DBUS_SESSION_BUS_ADDRESS -u WAYLAND_DISPLAY DISPLAY="$display" QT_QPA_PLATFORM=xcb \
    HOME="$work/home" XDG_CONFIG_HOME="$work/home/config" XDG_DATA_HOME="$work/home/data" \
    XDG_RUNTIME_DIR="$work/runtime" PULSE_SERVER="unix:$work/runtime/no-server" \
    PULSE_CLIENTCONFIG="$work/client.conf" "$game/vamby-zirud" >/dev/null 2>&1 &
pid=$!
pids+=("$pid")
window=$(DISPLAY=$display timeout 20 xdotool search --sync --onlyvisible --pid "$pid" \
    --name Vamby | head -n 1)
eval "$(DISPLAY=$display xdotool getwindowgeometry --shell "$window")"
# The helper starts once the window is up.
helper=""
for _ in $(seq 100); do
    helper=$(ps -o pid= --ppid "$pid" | tr -d ' ' | head -n 1)
    [ -n "$helper" ] && break
    sleep 0.05
done
if [ -z "$helper" ]; then
    echo "bench/sound: the game started no sound helper" >&2
    exit 1
fi

# User and system time in clock ticks: fields 14 and 15, after the name in parentheses.
ticks() {
    sed 's/^.*) //' "/proc/$1/stat" | awk '{ print $12 + $13 }'
}
tick=$(getconf CLK_TCK)
game_start=$(ticks "$pid")
helper_start=$(ticks "$helper")
start=$(date +%s.%N)
# Alternately the first up arrow and the first right arrow of the Easy board.
for move in $(seq "$seconds"); do
    if [ $((move % 2)) -eq 0 ]; then
        DISPLAY=$display xdotool mousemove $((X + 91)) $((Y + 75)) click 1
    else
        DISPLAY=$display xdotool mousemove $((X + 223)) $((Y + 110)) click 1
    fi
    sleep 1
done
game_end=$(ticks "$pid")
if [ -e "/proc/$helper/stat" ]; then
    helper_end=$(ticks "$helper")
    helper_note=""
else
    helper_end=$helper_start
    helper_note=" (the helper ended during the watch)"
fi
end=$(date +%s.%N)
now=$(ps -o pid= --ppid "$pid" | tr -d ' ' | head -n 1)
if [ -n "$now" ] && [ "$now" != "$helper" ]; then
    helper_note=" (a new helper $now took its place)"
fi

python3 - "$tick" "$start" "$end" "$game_start" "$game_end" "$helper_start" "$helper_end" \
    "$seconds" "$helper_note" <<'PY'
import sys
tick, start, end, g0, g1, h0, h1 = map(float, sys.argv[1:8])
moves, note = sys.argv[8], sys.argv[9]
wall = end - start
print(f"CPU over {wall:.0f} s, no sound server, {moves} moves at one a second:")
print(f"  game   {100 * (g1 - g0) / tick / wall:5.1f} %")
print(f"  helper {100 * (h1 - h0) / tick / wall:5.1f} %{note}")
PY
