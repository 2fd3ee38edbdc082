#!/usr/bin/env bash
# Plays the cues through the game's real sound service and helper into a private PulseAudio
# server, records the server's null sink and checks what was heard: a tone in every kind of
# file a player may drop in, and the cues, also while the server is frozen, after it was
# killed and started again, after the helper was killed and after bad files. Every run must leave the probe (the game's side) quiet and whole, and its end must
# come at once with status 0. Skipped (77) where no server can be started.
#
#   test-real-sound.sh SOUND_PROBE MEDIA_FOLDER GAME_PROGRAM
set -euo pipefail

probe=$1
media=$2
program=$3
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

# start_recorder FILE: records the sink's monitor into FILE; recorder is its id.
start_recorder() {
    parecord --device=cues.monitor --file-format=wav --format=s16le --rate=44100 --channels=1 \
        --latency-msec=10 "$1" 2>/dev/null &
    recorder=$!
    keep_pid "$recorder"
    # The monitor delivers nothing for about two seconds after the server starts.
    local tries
    for tries in $(seq 200); do
        [ "$(stat -c %s "$1" 2>/dev/null || echo 0)" -gt 8192 ] && return 0
        sleep 0.05
    done
}

# await_mark NAME: waits until the probe has printed the line NAME.
await_mark() {
    local tries
    for tries in $(seq 400); do
        grep -qx "$1" "$out" && return 0
        sleep 0.05
    done
    fail "$name: the probe never reached $1"
    return 1
}

# run_probe NAME DIRECTOR STEPS...: runs the probe while DIRECTOR (a function, or "none")
# acts on its marks; checks its status, its silence on the standard error and its end.
run_probe() {
    name=$1
    local director=$2
    shift 2
    out="$work/$name.out"
    : >"$out"
    timeout 40 "$probe" "$@" >"$out" 2>"$work/$name.err" &
    local pid=$! status=0
    if [ "$director" != none ]; then
        "$director" || true
    fi
    wait "$pid" || status=$?
    if [ "$status" -ne 0 ]; then
        fail "$name: the probe ended with status $status"
    fi
    if [ -s "$work/$name.err" ]; then
        fail "$name: the probe printed: $(head -c 400 "$work/$name.err")"
    fi
}

# record NAME DIRECTOR STEPS...: records the sink's monitor while run_probe runs the probe.
record() {
    local file="$work/$1.wav"
    start_recorder "$file"
    run_probe "$@"
    sleep 0.2
    end_pid "$recorder"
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

# tail_of FILE SECONDS: the last seconds of a recording, as a file of their own.
tail_of() {
    sox "$1" "$1.tail.wav" trim "-$2"
    echo "$1.tail.wav"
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

# heard_whole WHAT FILE: the win cue, and nothing else, is in FILE.
heard_whole() {
    check "$1" "heard >= 0.5 * file && span >= win - 0.1 && span <= win + 0.1" \
        "heard=$(peak "$2")" "file=$win_peak" "span=$(span "$2")" "win=$win_span"
}

win_span=$(span "$win")
win_peak=$(peak "$win")
move_span=$(span "$move")

record alone none "prepare=$move;$win;$lost" wait=300 "play=$win" wait=1100
heard_whole "the win cue is heard whole" "$work/alone.wav"

record cut none "prepare=$move;$win" wait=300 "play=$win" wait=250 "play=$move" wait=1100
check "a move cue cuts the win cue short" "span > 0.2 && span < win - 0.25" \
    "span=$(span "$work/cut.wav")" "win=$win_span"

record again none "prepare=$win" wait=300 "play=$win" wait=250 "play=$win" wait=1400
check "the same cue requested again starts over" "span > win + 0.15" \
    "span=$(span "$work/again.wav")" "win=$win_span"

record winning-move none "prepare=$move;$win" wait=300 "play=$move" "play=$win" wait=1100
check "the win cue right after the move cue is heard whole" \
    "span >= win - 0.1 && span <= win + move + 0.1" "span=$(span "$work/winning-move.wav")" \
    "win=$win_span" "move=$move_span"

steps=("prepare=$move;$win" wait=300)
for round in $(seq 12); do
    steps+=("play=$move" wait=300)
done
record many none "${steps[@]}" "play=$win" wait=1100
check "every one of many cues in a row is heard" "count == 13" \
    "count=$(bursts "$work/many.wav")"

# A tone in every kind of file a player may drop in, each heard whole at its level.
# le32 N: N as four bytes, least significant first.
le32() {
    local byte out=
    for byte in 0 8 16 24; do
        out+=$(printf '\\x%02x' $((($1 >> byte) & 255)))
    done
    printf '%b' "$out"
}
tone() {
    local file=$1
    shift
    sox -D -n -r 44100 "$@" "$work/$file" synth 0.3 sine 441 vol 0.5
}
tone kinds-plain.wav -t wavpcm -b 16 -c 2
tone kinds-24-bit.wav -b 24
tone kinds-float.wav -b 32 -e floating-point
tone kinds-three-channels.wav -b 16 -c 3
tone kinds-flac.flac -b 16
tone kinds-ogg.ogg -c 2
plain="$work/kinds-plain.wav"
samples=$(($(stat -c %s "$plain") - 44))
# WAVE_FORMAT_EXTENSIBLE of 16-bit stereo PCM.
{
    printf 'RIFF'
    le32 $((4 + 48 + 8 + samples))
    printf 'WAVE''fmt '
    le32 40
    printf '\xfe\xff\x02\x00'
    le32 44100
    le32 $((44100 * 4))
    printf '\x04\x00\x10\x00\x16\x00\x10\x00\x03\x00\x00\x00'
    printf '\x01\x00\x00\x00\x00\x00\x10\x00\x80\x00\x00\xaa\x00\x38\x9b\x71'
    tail -c +37 "$plain"
} >"$work/kinds-extensible.wav"
# A header written ahead of a stream: both lengths 0.
cp "$plain" "$work/kinds-streamed.wav"
printf '\x00\x00\x00\x00' | dd of="$work/kinds-streamed.wav" bs=1 seek=4 conv=notrunc status=none
printf '\x00\x00\x00\x00' | dd of="$work/kinds-streamed.wav" bs=1 seek=40 conv=notrunc status=none
# The samples before the format.
{
    head -c 12 "$plain"
    tail -c +37 "$plain"
    head -c 36 "$plain" | tail -c +13
} >"$work/kinds-data-first.wav"
# The samples cut short, in the middle of a frame.
head -c $((44 + samples / 2 + 1)) "$plain" >"$work/kinds-cut.wav"
for kind in plain extensible 24-bit float three-channels streamed data-first flac ogg; do
    file=$(ls "$work"/kinds-$kind.*)
    record "kind-$kind" none "prepare=$file" wait=300 "play=$file" wait=800 same-helper
    check "a tone in $(basename "$file") is heard whole" \
        "heard > 0.4 && heard < 0.6 && span > 0.25 && span < 0.4" \
        "heard=$(peak "$work/kind-$kind.wav")" "span=$(span "$work/kind-$kind.wav")"
done
record kind-cut none "prepare=$work/kinds-cut.wav" wait=300 "play=$work/kinds-cut.wav" wait=800
check "a tone cut short is heard as far as it goes" "heard > 0.4 && span > 0.1 && span < 0.2" \
    "heard=$(peak "$work/kind-cut.wav")" "span=$(span "$work/kind-cut.wav")"

# Bad files of every kind, then a good one: only the good one is heard, from the same helper.
printf 'RIFF' >"$work/cut-short.wav"
head -c 3000 "$win" >"$work/truncated.wav"
sox -n -r 8000 -b 16 "$work/slow.wav" synth 0.3 sine 440
# The same samples claimed to be 5 Hz: the rate field, and the byte rate after it.
printf '\x05\x00\x00\x00\x0a\x00\x00\x00' |
    dd of="$work/slow.wav" bs=1 seek=24 conv=notrunc status=none
sox -n -r 8000 "$work/long.flac" synth 25 sine 440
head -c 3000 "$work/kinds-flac.flac" >"$work/cut.flac"
printf 'move.wav\nwin.wav\n' >"$work/text.wav"
mkdir "$work/folder.wav"
mkfifo "$work/fifo.wav"
ln -s /dev/zero "$work/zero.wav"
truncate -s 4G "$work/huge.wav"
bad=()
for file in missing.wav cut-short.wav truncated.wav slow.wav long.flac cut.flac text.wav \
    folder.wav fifo.wav zero.wav huge.wav; do
    bad+=("play=$work/$file")
done
record bad none "prepare=$work/missing.wav;$work/truncated.wav;$work/fifo.wav" wait=300 \
    "${bad[@]}" wait=600 "${bad[@]}" wait=300 "play=$win" wait=1100 same-helper
heard_whole "bad files are silent, and the cue after them is heard whole" "$work/bad.wav"

record killed-helper none "prepare=$win" wait=300 "play=$win" wait=200 kill-helper wait=300 \
    "play=$win" wait=1100
heard_whole "after the helper was killed, the next cue is heard whole" \
    "$(tail_of "$work/killed-helper.wav" 1.5)"

# A frozen server: the probe goes on and its cues are dropped; once the server runs again,
# the same helper is heard again.
freeze_and_thaw() {
    await_mark freeze && kill -STOP "$pulse_server_pid" && touch "$work/frozen"
    await_mark thaw && kill -CONT "$pulse_server_pid" && touch "$work/thawed"
}
steps=()
for round in $(seq 20); do
    steps+=("play=$move" wait=50 "play=$win" wait=50)
done
record frozen freeze_and_thaw "prepare=$move;$win" wait=300 "play=$move" wait=100 mark=freeze \
    "await=$work/frozen" "${steps[@]}" mark=thaw "await=$work/thawed" wait=1500 "play=$win" \
    wait=1100 same-helper
heard_whole "after the server was frozen and let go, the next cue is heard whole" \
    "$(tail_of "$work/frozen.wav" 1.5)"

# The end comes at once while the server is frozen.
freeze() {
    await_mark freeze && kill -STOP "$pulse_server_pid" && touch "$work/frozen-end"
}
before=$failures
run_probe frozen-end freeze "prepare=$move;$win" wait=300 "play=$move" wait=100 mark=freeze \
    "await=$work/frozen-end" "${steps[@]}"
kill -CONT "$pulse_server_pid"
if [ "$failures" -eq "$before" ]; then
    echo "ok: the end comes at once while the server is frozen"
fi

# The game itself under a virtual X server, with a move cue cut short: moves, the server
# frozen, more moves, the helper killed, more moves; then Quit and Yes end it at once with
# status 0, the server still frozen.
game_under_x() {
    if ! command -v Xvfb >/dev/null || ! command -v xdotool >/dev/null; then
        echo "skip: the game under Xvfb needs Xvfb and xdotool"
        return 0
    fi
    local folder="$work/game"
    mkdir -p "$folder/Media" "$work/game-config" "$work/game-data"
    cp "$program" "$(dirname "$program")/vamby-zirud-sound" "$folder/"
    cp "$media"/*.wav "$folder/Media/"
    head -c 3000 "$move" >"$folder/Media/move.wav"
    # A display of its own, which the server picks and tells: two servers that both found
    # one display free would otherwise share it, and the first to end takes the other's game.
    # shellcheck source=../../common/xvfb.sh
    source "$(dirname "$0")/../../common/xvfb.sh"
    local display=
    if start_xvfb -displayfd 3; then
        keep_pid "$xvfb"
        display=":$(head -n 1 "$work/display")"
    fi
    if [ -z "$display" ]; then
        fail "no virtual X server would start"
        return 1
    fi
    QT_QPA_PLATFORM=xcb DISPLAY=$display XDG_CONFIG_HOME="$work/game-config" \
        XDG_DATA_HOME="$work/game-data" "$folder/vamby-zirud" >/dev/null 2>"$work/game.err" &
    local game=$!
    local window
    window=$(DISPLAY=$display timeout 20 xdotool search --sync --onlyvisible --pid "$game" \
        --name Vamby | head -n 1) || true
    if [ -z "$window" ]; then
        fail "the game under Xvfb showed no window: $(head -c 300 "$work/game.err")"
        kill -KILL "$game"
        return 1
    fi
    local X Y WIDTH HEIGHT SCREEN WINDOW
    eval "$(DISPLAY=$display xdotool getwindowgeometry --shell "$window")"
    # The first up arrow and the first right arrow of the Easy board, in turn.
    moves() {
        local move
        for move in $(seq "$1"); do
            DISPLAY=$display xdotool mousemove $((X + 91 + move % 2 * 132)) \
                $((Y + 75 + move % 2 * 35)) click 1 || true
            sleep 0.1
        done
    }
    moves 4
    kill -STOP "$pulse_server_pid"
    moves 4
    local helper
    helper=$(ps -o pid= --ppid "$game" | tr -d ' ' | head -n 1)
    [ -z "$helper" ] || kill -KILL "$helper" || true
    moves 4
    if ! kill -0 "$game" 2>/dev/null; then
        fail "the game under Xvfb ended during play"
        kill -CONT "$pulse_server_pid"
        return 1
    fi
    DISPLAY=$display xdotool key ctrl+q || true
    local question
    question=$(DISPLAY=$display timeout 20 xdotool search --sync --onlyvisible --pid "$game" \
        --name '^Exit\?$' | head -n 1) || true
    local asked
    asked=$(date +%s%N)
    # The question has the keyboard, and Yes is its default button.
    [ -z "$question" ] || DISPLAY=$display xdotool key Return || true
    for tries in $(seq 200); do
        kill -0 "$game" 2>/dev/null || break
        sleep 0.05
    done
    local took=$((($(date +%s%N) - asked) / 1000000))
    kill -KILL "$game" 2>/dev/null || true
    local status=0
    wait "$game" || status=$?
    kill -CONT "$pulse_server_pid"
    # This catches a hang, not slowness: the time holds the process's whole exit, under the
    # sanitizers their leak scan too, on a busy machine.
    check "Quit ends the game at once with status 0, its server frozen" \
        "status == 0 && took < 5000" "status=$status" "took=$took"
    if [ -s "$work/game.err" ]; then
        fail "the game printed: $(head -c 400 "$work/game.err")"
    fi
}
game_under_x

# Last, since it ends the server: killed mid-cue, then a new one started in its place. The
# same helper is heard on the new server.
kill_and_restart() {
    await_mark kill || return 1
    kill -KILL "$pulse_server_pid"
    end_pid "$pulse_server_pid"
    touch "$work/killed"
    await_mark restart || return 1
    end_pid "$recorder"
    if ! start_private_pulseaudio; then
        fail "the sound server did not start again"
    fi
    keep_sink_running
    start_recorder "$work/restarted.wav"
    touch "$work/restarted"
}
steps=()
for round in $(seq 10); do
    steps+=("play=$move" wait=50 "play=$win" wait=50)
done
# A cue may still start on a server that comes up within moments of its request: the server
# comes back only once the last cue of the dead time is too old for that.
record killed-server kill_and_restart "prepare=$move;$win" wait=300 "play=$win" wait=200 \
    mark=kill "await=$work/killed" "${steps[@]}" wait=1000 mark=restart \
    "await=$work/restarted" wait=300 "play=$win" wait=1100 same-helper
end_pid "$recorder"
heard_whole "on a server started again, the next cue is heard whole" "$work/restarted.wav"

if [ "$failures" -gt 0 ]; then
    echo "the end of the server's log:"
    tail -n 20 "$pulse_dir/server.log" 2>/dev/null || true
    [ -z "${KEEP_SOUND_WORK:-}" ] || cp -r "$work" "$KEEP_SOUND_WORK"
    exit 1
fi
