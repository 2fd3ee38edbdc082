#!/usr/bin/env bash
# Starts the built game with accessibility on, in a private D-Bus session on a private X
# server, and plays one move through AT-SPI as a screen reader does. Skipped (77) only where
# no X server or session bus can be started here.
#
#   test-atspi.sh PROGRAM MEDIA_FOLDER
set -euo pipefail

program=$1
media=$2
here=$(cd "$(dirname "$0")" && pwd)

# Debian's Python, which has pyatspi, whatever python3 the PATH finds first.
python=/usr/bin/python3

work=$(mktemp -d)
# shellcheck source=../common/xvfb.sh
source "$(dirname "$0")/../common/xvfb.sh"
cleanup() {
    if [ -n "$xvfb" ]; then
        kill "$xvfb" 2>/dev/null || true
        wait "$xvfb" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT
require_commands Xvfb dbus-run-session /usr/libexec/at-spi-bus-launcher "$python"
if ! "$python" -c 'import pyatspi' 2>/dev/null; then
    echo "FAIL: pyatspi is missing; tools/install-deps.sh installs python3-pyatspi"
    exit 1
fi
trap "exit 1" HUP INT TERM

# A display of this test's own range where one is free, else whichever the server finds.
for n in $(seq 70 79); do
    if [ ! -e "/tmp/.X$n-lock" ] && start_xvfb ":$n" -displayfd 3; then
        break
    fi
done
use_private_display

# The player's folders, and a copy of the program beside its sounds, as a player has it.
mkdir -p "$work/home" "$work/runtime" "$work/game"
chmod 700 "$work/runtime"
cp "$program" "$work/game/"
cp -r "$media" "$work/game/Media"
export HOME=$work/home XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_HOME=$work/home/.config
export XDG_DATA_HOME=$work/home/.local/share XDG_CACHE_HOME=$work/home/.cache
export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
unset DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS

if ! dbus-run-session -- true 2>"$work/dbus.log"; then
    echo "SKIP: no D-Bus session can be started here: $(head -c 300 "$work/dbus.log")"
    exit 77
fi
# A bus that starts, but whose accessibility bus cannot, is no fault of the game either.
if ! dbus-run-session -- "$python" -c '
import sys, pyatspi
sys.exit(0 if pyatspi.Registry.getDesktop(0) is not None else 1)' 2>"$work/atspi.log"; then
    echo "SKIP: no accessibility bus can be started here: $(head -c 300 "$work/atspi.log")"
    exit 77
fi

status=0
dbus-run-session -- "$python" "$here/play-through-atspi.py" \
    "$work/game/$(basename "$program")" || status=$?
exit "$status"
