# Starts a PulseAudio server of our own with one null sink, for the sound test and benchmark.
#
# Source this file, then call start_private_pulseaudio. It returns 1 when no server can be
# started here. On success PULSE_SERVER points the clients at it, pulse_server_pid is its id,
# the sink is "cues" and its monitor "cues.monitor". The server and every helper registered
# with keep_pid are ended by their ids when the shell exits, whatever the way out (a watchdog
# covers a kill -9). Nothing outside a temporary folder is touched: the home, runtime and
# state folders all point into it.

pulse_dir=$(mktemp -d "${TMPDIR:-/tmp}/vamby-pulse.XXXXXX")
chmod 700 "$pulse_dir"
pulse_pids=()

keep_pid() {
    pulse_pids+=("$1")
}

# end_pid PID: ends a helper now and forgets its id, which may be reused once it is reaped.
end_pid() {
    kill -INT "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
    local kept=() pid
    for pid in "${pulse_pids[@]}"; do
        [ "$pid" = "$1" ] || kept+=("$pid")
    done
    pulse_pids=("${kept[@]}")
}

stop_private_pulseaudio() {
    local pid
    for pid in "${pulse_pids[@]}"; do
        # A frozen server would take the signal only once it runs again.
        kill "$pid" 2>/dev/null || true
        kill -CONT "$pid" 2>/dev/null || true
    done
    for pid in "${pulse_pids[@]}"; do
        wait "$pid" 2>/dev/null || true
    done
    pulse_pids=()
    rm -rf "$pulse_dir"
}
trap stop_private_pulseaudio EXIT
trap 'exit 130' INT TERM

start_private_pulseaudio() {
    command -v pulseaudio >/dev/null && command -v pactl >/dev/null || return 1
    mkdir -p "$pulse_dir/home" "$pulse_dir/runtime" "$pulse_dir/state"
    chmod 700 "$pulse_dir/runtime"
    cat >"$pulse_dir/server.pa" <<PA
load-module module-null-sink sink_name=cues rate=44100 channels=2
set-default-sink cues
load-module module-native-protocol-unix socket=$pulse_dir/native auth-anonymous=1
PA
    export HOME="$pulse_dir/home"
    export XDG_RUNTIME_DIR="$pulse_dir/runtime"
    export XDG_CONFIG_HOME="$pulse_dir/home/.config"
    export XDG_STATE_HOME="$pulse_dir/state"
    export PULSE_SERVER="unix:$pulse_dir/native"
    # -n: no default script; the server neither daemonizes nor leaves when idle, so its id is
    # ours to end.
    pulseaudio -n -F "$pulse_dir/server.pa" --daemonize=no --exit-idle-time=-1 \
        --use-pid-file=no --disallow-module-loading=no --log-target=file:"$pulse_dir/server.log" \
        </dev/null >/dev/null 2>&1 &
    local server=$!
    pulse_server_pid=$server
    keep_pid "$server"
    # Should this shell be killed outright, its traps do not run: a watchdog then ends the
    # server, and the clients leave with it.
    (
        while kill -0 "$$" 2>/dev/null; do
            sleep 0.5
        done
        kill "$server" 2>/dev/null
        rm -rf "$pulse_dir"
    ) </dev/null >/dev/null 2>&1 &
    keep_pid $!
    local tries
    for tries in $(seq 50); do
        if pactl info >/dev/null 2>&1; then
            return 0
        fi
        kill -0 "$server" 2>/dev/null || break
        sleep 0.1
    done
    return 1
}

# Plays silence into the sink for as long as the shell lives, so that the sink runs and its
# monitor records on a real time line, also between cues.
keep_sink_running() {
    pacat --playback --raw --format=s16le --rate=44100 --channels=2 --latency-msec=20 /dev/zero \
        >/dev/null 2>&1 &
    keep_pid $!
}
