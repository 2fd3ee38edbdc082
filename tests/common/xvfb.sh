# A private X server for a test script, and the check of what the script needs. Source it
# once $work (the script's own folder) is made; the script's clean-up ends "$xvfb" when it
# is set.

xvfb=

# Starts Xvfb with the display arguments given (a display, -displayfd 3 or both) and waits
# until it tells its display; fails, with nothing left running, when it cannot start. The
# server never resets: a reset, when its last client leaves, drops a client that has just
# connected, and the game would then start without a display.
start_xvfb() {
    Xvfb "$@" -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
    xvfb=$!
    for _ in $(seq 100); do
        [ -s "$work/display" ] && return 0
        kill -0 "$xvfb" 2>/dev/null || break
        sleep 0.1
    done
    kill "$xvfb" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true
    xvfb=
    return 1
}

# A server on the first free display, as DISPLAY; the test is skipped (77) where none starts.
use_private_display() {
    if [ -z "$xvfb" ] && ! start_xvfb -displayfd 3; then
        echo "SKIP: no X server can be started here: $(head -c 300 "$work/xvfb.log")"
        exit 77
    fi
    export DISPLAY=:$(head -n 1 "$work/display")
}

# Fails the test when a command it needs is missing, and says where it comes from.
require_commands() {
    local need
    for need in "$@"; do
        if ! command -v "$need" >/dev/null; then
            echo "FAIL: $need is missing; tools/install-deps.sh installs it"
            exit 1
        fi
    done
}
