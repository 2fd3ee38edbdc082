#!/usr/bin/env bash
# Builds the sound benchmark, starts a private PulseAudio server and prints the timings.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build="${BUILD_DIR:-${TMPDIR:-/tmp}/vamby-bench-sound}"

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" >/dev/null

# shellcheck source=../../tests/sound/private-pulseaudio.sh
source "$root/tests/sound/private-pulseaudio.sh"
if ! start_private_pulseaudio; then
    echo "no PulseAudio server can be started here" >&2
    exit 1
fi
keep_sink_running
# Qt lists no monitor sources, so the sink's monitor is offered again as a plain source.
pactl load-module module-remap-source master=cues.monitor source_name=heard >/dev/null
pactl set-default-source heard
export QT_QPA_PLATFORM=offscreen
# The null sink's monitor only starts to deliver some time after the server starts.
sleep 2.5
"$build/bench_sound" "$root/Media/move.wav" "$root/Media/win.wav"
"$build/bench_sound" "$root/Media/move.wav" "$root/Media/win.wav" unprepared
