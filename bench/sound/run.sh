#!/usr/bin/env bash
# Builds the sound benchmark with the game and its helper, starts a private PulseAudio server,
# prints the timings, then the peak memory of the game and its helper after moves under Xvfb.
#   bench/sound/run.sh          (BUILD_DIR, DISPLAY_NUMBER=42 and MOVES=40 may be set)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build="${BUILD_DIR:-${TMPDIR:-/tmp}/vamby-bench}"
display=":${DISPLAY_NUMBER:-42}"

for tool in Xvfb xdotool pulseaudio pactl pacat; do
    command -v "$tool" >/dev/null || {
        echo "bench/sound: $tool is missing (see bench/sound/README.md)" >&2
        exit 1
    }
done

# shellcheck source=../build.sh
source "$here/../build.sh"
bench_build "$build" bench_sound vamby-zirud vamby-zirud-sound

# shellcheck source=../../tests/platform/soundhelper/private-pulseaudio.sh
source "$root/tests/platform/soundhelper/private-pulseaudio.sh"
if ! start_private_pulseaudio; then
    echo "no PulseAudio server can be started here" >&2
    exit 1
fi
keep_sink_running
# The null sink's monitor only starts to deliver some time after the server starts.
sleep 2.5
"$build/bench_sound" "$build/vamby-zirud-sound" "$root/Media/move.wav" "$root/Media/win.wav" \
    cues.monitor

# The game as a player starts it, from a folder of its own, with its sounds.
game="$pulse_dir/game"
mkdir -p "$game/Media" "$pulse_dir/config" "$pulse_dir/data"
cp "$build/vamby-zirud" "$build/vamby-zirud-sound" "$game/"
cp "$root"/Media/*.wav "$game/Media/"
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp -noreset >/dev/null 2>&1 &
keep_pid $!
sleep 0.5
DISPLAY=$display XDG_CONFIG_HOME="$pulse_dir/config" XDG_DATA_HOME="$pulse_dir/data" \
    "$game/vamby-zirud" >/dev/null 2>&1 &
pid=$!
keep_pid "$pid"
window=$(DISPLAY=$display timeout 20 xdotool search --sync --onlyvisible --pid "$pid" --name Vamby |
    head -n 1)
eval "$(DISPLAY=$display xdotool getwindowgeometry --shell "$window")"
# Alternately the first up arrow and the first right arrow of the Easy board.
for move in $(seq "${MOVES:-40}"); do
    if [ $((move % 2)) -eq 0 ]; then
        DISPLAY=$display xdotool mousemove $((X + 91)) $((Y + 75)) click 1
    else
        DISPLAY=$display xdotool mousemove $((X + 223)) $((Y + 110)) click 1
    fi
    sleep 0.15
done
sleep 1.5
helper=$(ps -o pid= --ppid "$pid" | tr -d ' ' | head -n 1)
kib() { sed -n "s/^$2:[[:space:]]*\([0-9]*\) kB/\1/p" "/proc/$1/status"; }
game_peak=$(kib "$pid" VmHWM)
helper_peak=$(kib "$helper" VmHWM)
echo "peak resident memory after ${MOVES:-40} moves with their cues:"
printf '  game   %6.1f MB\n  helper %6.1f MB\n  both   %6.1f MB\n' \
    "$(echo "$game_peak / 1024" | bc -l)" "$(echo "$helper_peak / 1024" | bc -l)" \
    "$(echo "($game_peak + $helper_peak) / 1024" | bc -l)"
printf '  helper threads %s\n' "$(ls "/proc/$helper/task" | wc -l)"
# The peaks count the libraries both map twice; the pages resident now, each counted once:
echo "resident now, each physical page counted once:"
python3 "$here/resident.py" "game=$pid" "helper=$helper" | sed 's/^/  /'
