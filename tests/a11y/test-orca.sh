#!/usr/bin/env bash
# Plays a whole game with the real Orca on a private desktop. Skipped (77) only where no X
# server or session bus can be started here.
#
#   test-orca.sh DEALT_PROGRAM SOUND_HELPER MEDIA_FOLDER [fr]
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
game=$(mktemp -d)
trap 'rm -rf "$game"' EXIT
# A copy of the program beside its sounds, as a player has it; the scores land beside it.
cp "$1" "$2" "$game/"
cp -r "$3" "$game/Media"
bash "$here/orca-session.sh" /usr/bin/python3 "$here/play-with-orca.py" "$game" \
    "$game/$(basename "$1")" ${4:+"$4"}
