#!/usr/bin/env bash
# Builds the Debian package from a clean clone of the committed tree, checks it with lintian,
# installs it, starts the installed game as an unprivileged player under Xvfb, and purges it.
#
# check-package.sh [SOURCE_DIR]
# Needs root (or sudo without a password) to install; exits 77 when it cannot run here.
set -euo pipefail

source_dir=$(cd "${1:-$(dirname "$0")/../..}" && pwd)
package=vamby-zirud

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
skip() {
    echo "SKIP: $*"
    exit 77
}

as_root=()
if [ "$(id -u)" -ne 0 ]; then
    sudo -n true 2>/dev/null || skip "installing a package needs root or sudo without a password"
    as_root=(sudo -n)
fi
for tool in git dpkg-buildpackage lintian apt-get Xvfb xwininfo setpriv; do
    command -v "$tool" >/dev/null || skip "$tool is not installed"
done
# A player's own copy of the game is not ours to replace or purge.
if dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "installed"; then
    skip "$package is installed already"
fi

work=$(mktemp -d)
chmod 755 "$work"
xvfb_pid=
game_pid=
installed=
cleanup() {
    [ -z "$game_pid" ] || kill "$game_pid" 2>/dev/null || true
    [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    if [ -n "$installed" ]; then
        "${as_root[@]}" apt-get purge -y -q "$package" >/dev/null 2>&1 || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT
trap "exit 1" HUP INT TERM

# The committed tree alone: what is not committed is not in the package.
git clone -q "$source_dir" "$work/src" || fail "git clone of $source_dir failed"
jobs=$(nproc)
[ "$jobs" -le 8 ] || jobs=8
start=$SECONDS
(cd "$work/src" && dpkg-buildpackage -us -uc -b -j"$jobs") >"$work/build.log" 2>&1 ||
    { tail -n 60 "$work/build.log"; fail "dpkg-buildpackage failed"; }
echo "the package built in $((SECONDS - start)) s"

shopt -s nullglob
debs=("$work/${package}"_*.deb)
changes=("$work/${package}"_*.changes)
[ ${#debs[@]} -eq 1 ] || fail "expected one $package .deb, found ${#debs[@]}"
[ ${#changes[@]} -eq 1 ] || fail "expected one .changes file, found ${#changes[@]}"
deb=${debs[0]}

# The binary packages, the buildinfo and the changes: no error and no warning.
lintian --fail-on error,warning --display-info "${changes[0]}" ||
    fail "lintian found faults in ${changes[0]}"

# Debian's games layout, and what desktops look for.
contents=$(dpkg-deb --contents "$deb" | awk '{print $6}' | sed 's|^\./|/|')
expect() {
    grep -qx -- "$1" <<<"$contents" || fail "the package lacks $1"
}
expect /usr/games/vamby-zirud
for sound in "$source_dir"/Media/*.wav; do
    expect "/usr/share/games/vamby-zirud/Media/${sound##*/}"
done
app_id=io.github.vamby_zirud.vamby_zirud
expect "/usr/share/applications/$app_id.desktop"
expect "/usr/share/metainfo/$app_id.metainfo.xml"
expect "/usr/share/icons/hicolor/48x48/apps/$app_id.png"
expect /usr/share/doc/$package/copyright
expect /usr/share/man/man6/vamby-zirud.6.gz
dpkg-deb --field "$deb" Recommends | grep -qw qt6-translations-l10n ||
    fail "the package does not recommend Debian's Qt translations"

"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "$deb" \
    >"$work/install.log" 2>&1 || { cat "$work/install.log"; fail "apt-get install failed"; }
installed=yes
files=$(dpkg-query -L "$package")

# The player: nobody, with a home of its own under the work folder.
player=(setpriv --reuid=65534 --regid=65534 --clear-groups)
if [ "$(id -u)" -ne 0 ]; then
    player=(sudo -n "${player[@]}")
fi
home=$work/player
mkdir -p "$home/runtime"
chmod 700 "$home/runtime"
"${as_root[@]}" chown -R 65534:65534 "$home"

display=
for n in $(seq 60 69); do
    if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then
        display=:$n
        break
    fi
done
[ -n "$display" ] || skip "no free X display between :60 and :69"
# Any local client may connect: the player is another user than the server's.
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp -ac >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
    [ -e "/tmp/.X11-unix/X${display#:}" ] && break
    sleep 0.1
done

run=("${player[@]}" env -i "PATH=/usr/local/bin:/usr/bin:/bin:/usr/games" "HOME=$home"
    "XDG_RUNTIME_DIR=$home/runtime" "DISPLAY=$display" QT_QPA_PLATFORM=xcb LANG=C.UTF-8)
"${run[@]}" /usr/games/vamby-zirud >"$work/first.log" 2>&1 &
game_pid=$!
mapped=
for _ in $(seq 300); do
    kill -0 "$game_pid" 2>/dev/null || { cat "$work/first.log"; fail "the game ended at start"; }
    if DISPLAY=$display xwininfo -root -tree 2>/dev/null | grep -q '" Vamby-Zirud"'; then
        if DISPLAY=$display xwininfo -name " Vamby-Zirud" 2>/dev/null | grep -q IsViewable; then
            mapped=yes
            break
        fi
    fi
    sleep 0.1
done
[ -n "$mapped" ] || { cat "$work/first.log"; fail "the game's window never mapped"; }

scores=$home/.local/share/vamby-zirud/scores.dat
for _ in $(seq 100); do
    [ -s "$scores" ] && break
    sleep 0.1
done
[ -s "$scores" ] || fail "no scores file at $scores"
[ "$(stat -c %u "$scores")" = 65534 ] || fail "$scores does not belong to the player"

status=0
timeout 15 "${run[@]}" /usr/games/vamby-zirud >"$work/second.log" 2>&1 || status=$?
[ "$status" -ne 124 ] || fail "a second start did not end while the first ran"
[ "$status" -eq 0 ] || { cat "$work/second.log"; fail "a second start ended with status $status"; }
kill -0 "$game_pid" 2>/dev/null || fail "the first game ended when the second started"
if [ -s "$work/first.log" ]; then
    echo "the game said:"
    cat "$work/first.log"
fi
kill "$game_pid"
wait "$game_pid" 2>/dev/null || true
game_pid=

"${as_root[@]}" apt-get purge -y -q "$package" >"$work/purge.log" 2>&1 ||
    { cat "$work/purge.log"; fail "apt-get purge failed"; }
installed=
left=()
while IFS= read -r file; do
    # Folders such as /usr/games belong to other packages as well.
    if [ -e "$file" ] && [ ! -d "$file" ]; then
        left+=("$file")
    fi
done <<<"$files"
[ -d /usr/share/games/vamby-zirud ] && left+=(/usr/share/games/vamby-zirud)
[ -d /usr/share/doc/$package ] && left+=(/usr/share/doc/$package)
[ ${#left[@]} -eq 0 ] || fail "the purge left ${left[*]}"
! dpkg-query -W "$package" >/dev/null 2>&1 || dpkg-query -W -f='${Status}' "$package" |
    grep -q "not-installed" || fail "dpkg still knows $package after the purge"
echo "the package built, passed lintian, installed, ran as a player and purged cleanly"
