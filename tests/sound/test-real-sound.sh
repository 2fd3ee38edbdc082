#!/usr/bin/env bash
# Plays the cues through the real sound service into a private PulseAudio server, records the
# server's null sink and checks what was heard. Skipped (77) where no server can be started.
#
#   test-real-sound.sh SOUND_PROBE MEDIA_FOLDER
set -euo pipefail

probe=$1
media=$2
here=$(cd "$(dirname "$0")" && pwd)

for tool in sox parecord pacat; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed"
        exit 77
    fi
done

# shellcheck source=private-pulseaudio.sh
source "$here/private-pulseaudio.sh"
if ! start_private_pulseaudio; then
    echo "SKIP: no PulseAudio server can be started here"
    exit 77
fi
keep_sink_running

work="$pulse_dir/work"
mkdir -p "$work"
move="$media/move.wav"
win="$media/win.wav"
lost="$media/lost.wav"
failures=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# record NAME STEPS...: records the sink's monitor while the probe runs the steps.
record() {
    local name=$1
    shift
    local out="$work/$name.wav"
    parecord --device=cues.monitor --file-format=wav --format=s16le --rate=44100 --channels=1 \
        --latency-msec=10 "$out" &
    local recorder=$!
    keep_pid "$recorder"
    # The monitor delivers nothing for about two seconds after the server starts.
    local tries
    for tries in $(seq 100); do
        [ "$(stat -c %s "$out" 2>/dev/null || echo 0)" -gt 8192 ] && break
        sleep 0.05
    done
    local status=0
    timeout 20 "$probe" "$@" 2>"$work/$name.err" || status=$?
    sleep 0.2
    end_pid "$recorder"
    if [ "$status" -ne 0 ]; then
        fail "$name: the probe ended with status $status"
    fi
    if [ -s "$work/$name.err" ]; then
        fail "$name: the probe printed: $(head -c 400 "$work/$name.err")"
    fi
}

# peak FILE: the largest sample, 0 to 1.
peak() {
    sox "$1" -n stat 2>&1 | awk '/^Maximum amplitude/ { print $3 }'
}

# span FILE: seconds from the first to the last sample above 1 % of full scale.
span() {
    sox "$1" "$work/trimmed.wav" silence 1 0.001 1% reverse silence 1 0.001 1% reverse
    sox --i -D "$work/trimmed.wav"
}

# bursts FILE: how many separate sounds, parted by at least 0.05 s below 1 % of full scale.
bursts() {
    rm -rf "$work/bursts"
    mkdir "$work/bursts"
    sox "$1" "$work/bursts/part.wav" silence 1 0.001 1% 1 0.05 1% : newfile : restart
    local count=0 part
    for part in "$work/bursts"/part*.wav; do
        if awk -v d="$(sox --i -D "$part")" 'BEGIN { exit !(d > 0.01) }'; then
            count=$((count + 1))
        fi
    done
    echo "$count"
}

# check WHAT EXPRESSION: an awk condition on the numbers given as awk variables after it.
check() {
    local what=$1 condition=$2
    shift 2
    local vars=()
    local pair
    for pair in "$@"; do
        vars+=(-v "$pair")
    done
    if awk "${vars[@]}" "BEGIN { exit !($condition) }"; then
        echo "ok: $what ($*)"
    else
        fail "$what ($*)"
    fi
}

win_span=$(span "$win")
win_peak=$(peak "$win")
move_span=$(span "$move")

record alone "prepare=$move;$win;$lost" wait=300 "play=$win" wait=1100
check "the win cue is heard whole" "heard >= 0.5 * file && span >= win - 0.1 && span <= win + 0.1" \
    "heard=$(peak "$work/alone.wav")" "file=$win_peak" "span=$(span "$work/alone.wav")" \
    "win=$win_span"

record cut "prepare=$move;$win" wait=300 "play=$win" wait=250 "play=$move" wait=1100
check "a move cue cuts the win cue short" "span > 0.2 && span < win - 0.25" \
    "span=$(span "$work/cut.wav")" "win=$win_span"

record again "prepare=$win" wait=300 "play=$win" wait=250 "play=$win" wait=1400
check "the same cue requested again starts over" "span > win + 0.15" \
    "span=$(span "$work/again.wav")" "win=$win_span"

record winning-move "prepare=$move;$win" wait=300 "play=$move" "play=$win" wait=1100
check "the win cue right after the move cue is heard whole" \
    "span >= win - 0.1 && span <= win + move + 0.1" "span=$(span "$work/winning-move.wav")" \
    "win=$win_span" "move=$move_span"

steps=("prepare=$move;$win" wait=300)
for round in $(seq 12); do
    steps+=("play=$move" wait=300)
done
record many "${steps[@]}" "play=$win" wait=1100
check "every one of many cues in a row is heard" "count == 13" \
    "count=$(bursts "$work/many.wav")"

printf 'RIFF' >"$work/cut-short.wav"
head -c 3000 "$win" >"$work/truncated.wav"
sox -n -r 44100 -b 32 -e floating-point "$work/float.wav" synth 0.3 sine 440
mkdir "$work/folder.wav"
record silent "prepare=$work/missing.wav;$work/truncated.wav" "play=$work/missing.wav" \
    "play=$work/cut-short.wav" "play=$work/truncated.wav" "play=$work/float.wav" \
    "play=$work/folder.wav" wait=600
check "missing and unplayable files are silent" "heard < 0.002" \
    "heard=$(peak "$work/silent.wav")"

# Last, since it ends the server: the server goes away while cues are being requested.
steps=("prepare=$move;$win" wait=300)
for round in $(seq 20); do
    steps+=("play=$move" wait=50 "play=$win" wait=50)
done
timeout 20 "$probe" "${steps[@]}" 2>"$work/gone.err" &
probe_pid=$!
sleep 1
end_pid "$pulse_server_pid"
status=0
wait "$probe_pid" || status=$?
if [ "$status" -eq 0 ] && [ ! -s "$work/gone.err" ]; then
    echo "ok: a server that goes away mid-game leaves the probe quiet and whole"
else
    fail "a server that goes away: status $status, printed: $(head -c 400 "$work/gone.err")"
fi

if [ "$failures" -gt 0 ]; then
    echo "the end of the server's log:"
    tail -n 20 "$pulse_dir/server.log" 2>/dev/null || true
    exit 1
fi
