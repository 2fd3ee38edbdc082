#!/usr/bin/env bash
# Installs the Debian 12 packages that a task needs: "play" (the default) builds and plays
# the game; "tests" adds everything the tests, the package check and CI need.
set -euo pipefail

what=${1:-play}

play=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev qt6-tools-dev qt6-l10n-tools qt6-translations-l10n libpulse-dev libsndfile1-dev
    fonts-comic-neue fonts-liberation2 fonts-lato fonts-wine
    # The manual page in German, French and Spanish.
    po4a
)
tests=(
    xvfb xauth x11-utils x11-xserver-utils xdotool imagemagick sox
    qt6-base-private-dev
    dbus-daemon at-spi2-core python3-pyatspi
    # The real screen reader, its speech and a window manager that gives dialogs the focus.
    orca speech-dispatcher espeak-ng openbox
    pulseaudio pulseaudio-utils
    desktop-file-utils appstream
    clang libclang-rt-14-dev clang-format clang-tidy
    # The Debian package: its build, its check, its install as another user.
    git debhelper dpkg-dev fakeroot lintian autopkgtest
    # The game as a Wayland client of a headless compositor.
    weston qt6-wayland
)

case $what in
    play) packages=("${play[@]}") ;;
    tests) packages=("${play[@]}" "${tests[@]}") ;;
    *)
        echo "usage: $0 [play|tests]" >&2
        exit 2
        ;;
esac

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
fi

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done

if [ ${#missing[@]} -gt 0 ]; then
    export DEBIAN_FRONTEND=noninteractive
    "${sudo_cmd[@]}" apt-get update -q
    "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
