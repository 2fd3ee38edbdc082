#!/usr/bin/env bash
# Installs the build into a fresh prefix, checks the layout and starts the game from there.
#
# installed-game.sh CMAKE SOURCE_DIR BUILD_DIR BINDIR DATADIR DATA_FROM_BIN MODE LIBEXECDIR
#   MODE tree:      the installed files pass appstreamcli validate-tree
#   MODE read-only: a player who cannot write the program's folder gets scores in
#                   $XDG_DATA_HOME/vamby-zirud, and a second start ends at once
#   MODE writable:  an installed program keeps its scores in the player's data folder even
#                   where the player could write the program's folder
# Exits 77 when the check cannot be made here, which CTest reports as skipped.
set -euo pipefail

cmake=$1 source_dir=$2 build_dir=$3 bindir=$4 datadir=$5 data_from_bin=$6 mode=$7 libexecdir=$8

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
skip() {
    echo "SKIP: $*"
    exit 77
}

case $mode in
tree | read-only | writable) ;;
*) fail "unknown mode '$mode'" ;;
esac
for dir in "$bindir" "$datadir" "$libexecdir"; do
    case $dir in
    /*) skip "the install folder $dir is absolute, so it ignores --prefix" ;;
    esac
done

work=$(mktemp -d)
chmod 755 "$work"
prefix=$work/prefix
manifest=$build_dir/install_manifest.txt
game_pid=
cleanup() {
    if [ -n "$game_pid" ]; then
        kill "$game_pid" 2>/dev/null || true
        wait "$game_pid" 2>/dev/null || true
    fi
    # A real install's manifest is what the player uninstalls with: put it back.
    if [ -e "$work/install_manifest.txt" ]; then
        mv -f "$work/install_manifest.txt" "$manifest"
    else
        rm -f "$manifest"
    fi
    chmod -R u+w "$work"
    rm -rf "$work"
}
trap cleanup EXIT
trap "exit 1" HUP INT TERM
if [ -e "$manifest" ]; then
    cp -p "$manifest" "$work/install_manifest.txt"
fi

"$cmake" --install "$build_dir" --prefix "$prefix" >"$work/install.log" ||
    { cat "$work/install.log"; fail "cmake --install failed"; }

# Every installed file lies inside the prefix: the rules use relative destinations only.
[ -s "$manifest" ] || fail "the install manifest is empty"
while IFS= read -r file; do
    case $file in
    "$prefix"/*) [ -f "$file" ] || fail "listed but not installed: $file" ;;
    *) fail "installed outside the prefix: $file" ;;
    esac
done <"$manifest"

program=$prefix/$bindir/vamby-zirud
[ -x "$program" ] || fail "no program at $program"
# The program starts its sound helper from the folder of helpers of its own.
helper=$prefix/$libexecdir/vamby-zirud/vamby-zirud-sound
[ -x "$helper" ] || fail "no sound helper at $helper"

# The program looks for its sounds at <its folder>/DATA_FROM_BIN/Media.
media=$prefix/$bindir/$data_from_bin/Media
shopt -s nullglob
sounds=("$source_dir"/Media/*.wav)
for sound in "${sounds[@]}"; do
    cmp -s "$sound" "$media/${sound##*/}" || fail "sound ${sound##*/} not installed in $media"
done
installed_sounds=("$media"/*.wav)
[ ${#installed_sounds[@]} -eq ${#sounds[@]} ] || fail "$media holds sounds the source lacks"

desktop_entries=("$prefix/$datadir"/applications/*.desktop)
[ ${#desktop_entries[@]} -eq 1 ] || fail "expected one desktop entry, found ${#desktop_entries[@]}"
desktop=${desktop_entries[0]}
icon=$(sed -n 's/^Icon=//p' "$desktop")
[ -n "$icon" ] || fail "$desktop names no icon"
[ -f "$prefix/$datadir/metainfo/$(basename "$desktop" .desktop).metainfo.xml" ] ||
    fail "no metainfo named after $(basename "$desktop")"

# Each drawn size lands in the hicolor folder of its own size, under the entry's icon name.
png_size() {
    local b
    read -r -a b < <(od -An -tu1 -j16 -N8 "$1")
    echo "$(((b[0] << 24) + (b[1] << 16) + (b[2] << 8) + b[3]))x$(((b[4] << 24) + (b[5] << 16) + (b[6] << 8) + b[7]))"
}
drawn=("$source_dir"/pictures/icon/vamby-zirud-*.png)
[ ${#drawn[@]} -gt 0 ] || fail "the source has no icons in pictures/icon/"
for picture in "${drawn[@]}"; do
    size=${picture##*-}
    size=${size%.png}
    installed=$prefix/$datadir/icons/hicolor/${size}x$size/apps/$icon.png
    [ -f "$installed" ] || fail "no $size px icon at $installed"
    [ "$(png_size "$installed")" = "${size}x$size" ] ||
        fail "$installed is $(png_size "$installed"), not ${size}x$size"
done

if [ "$mode" = tree ]; then
    command -v appstreamcli >/dev/null || skip "appstreamcli is not installed"
    appstreamcli validate-tree --no-net --strict --pedantic --explain "$prefix" ||
        fail "appstreamcli validate-tree found issues in $prefix"
    exit 0
fi

# The player: an unprivileged user when this runs as root, whom no mode bits can stop.
player=()
if [ "$mode" = read-only ]; then
    chmod -R a-w "$prefix"
    if [ "$(id -u)" -eq 0 ]; then
        if command -v setpriv >/dev/null; then
            player=(setpriv --reuid=65534 --regid=65534 --clear-groups)
        elif command -v runuser >/dev/null; then
            player=(runuser -u "$(id -nu 65534)" --)
        else
            skip "running as root without setpriv or runuser: the prefix stays writable"
        fi
    fi
fi

home=$work/player
mkdir -p "$home"/{home,config,data,cache,runtime}
chmod 700 "$home/runtime"
if [ ${#player[@]} -gt 0 ]; then
    chown -R 65534:65534 "$home"
fi
run=("${player[@]}" env -i "PATH=$PATH" "HOME=$home/home" "XDG_CONFIG_HOME=$home/config"
    "XDG_DATA_HOME=$home/data" "XDG_CACHE_HOME=$home/cache" "XDG_RUNTIME_DIR=$home/runtime"
    QT_QPA_PLATFORM=offscreen)

if [ "$mode" = read-only ]; then
    if "${run[@]}" test -w "$prefix/$bindir"; then
        skip "the player can still write $prefix/$bindir"
    fi
    scores=$home/data/vamby-zirud/scores.dat
    not_scores=$prefix/$bindir/scores.dat
else
    scores=$home/data/vamby-zirud/scores.dat
    not_scores=$prefix/$bindir/scores.dat
fi

"${run[@]}" "$program" >"$work/first.log" 2>&1 &
game_pid=$!
# The game writes its scores file once it is up.
for _ in $(seq 300); do
    [ -s "$scores" ] && break
    kill -0 "$game_pid" 2>/dev/null || { cat "$work/first.log"; fail "the game ended at start"; }
    sleep 0.1
done
[ -s "$scores" ] || { cat "$work/first.log"; fail "no scores file at $scores"; }
[ ! -e "$not_scores" ] || fail "scores written to $not_scores as well"
kill -0 "$game_pid" 2>/dev/null || { cat "$work/first.log"; fail "the game ended after start"; }
started_helper=
for _ in $(seq 100); do
    started_helper=$(ps -o pid= --ppid "$game_pid" | tr -d ' ' | head -n 1)
    [ -n "$started_helper" ] && break
    sleep 0.1
done
[ -n "$started_helper" ] && [ "$(readlink -f "/proc/$started_helper/exe")" = "$(readlink -f "$helper")" ] ||
    fail "the installed game did not start its sound helper $helper"
locks=("$home"/runtime/*.lock)
[ ${#locks[@]} -gt 0 ] || fail "no lock file in \$XDG_RUNTIME_DIR"

status=0
timeout 15 "${run[@]}" "$program" >"$work/second.log" 2>&1 || status=$?
[ "$status" -ne 124 ] || fail "a second start did not end while the first ran"
[ "$status" -eq 0 ] || { cat "$work/second.log"; fail "a second start ended with status $status"; }
kill -0 "$game_pid" 2>/dev/null || fail "the first game ended when the second started"
echo "the installed game started, kept its scores at $scores and ended a second start"
