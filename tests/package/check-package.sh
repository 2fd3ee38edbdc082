#!/usr/bin/env bash
# Builds the Debian package, source and binary, from a clean clone of the committed tree,
# builds the binary package again from another folder, at another time, in another time zone,
# locale and umask and compares the two byte for byte, checks the source and the binary
# packages with lintian, runs its autopkgtest against the built package (which installs it
# and starts the installed game as an unprivileged player under Xvfb), and purges it.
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
for tool in git dpkg-buildpackage lintian apt-get autopkgtest xvfb-run xwininfo setpriv; do
    command -v "$tool" >/dev/null || skip "$tool is not installed"
done
# A player's own copy of the game is not ours to replace or purge.
if dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "installed"; then
    skip "$package is installed already"
fi

work=$(mktemp -d)
chmod 755 "$work"
installed=
cleanup() {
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
# The source package too, which lintian checks with the binary ones.
(cd "$work/src" && umask 022 && TZ=UTC LC_ALL=C.UTF-8 dpkg-buildpackage -us -uc -j"$jobs") \
    >"$work/build.log" 2>&1 || { tail -n 60 "$work/build.log"; fail "dpkg-buildpackage failed"; }
echo "the package built in $((SECONDS - start)) s"

# The same package from another folder, later, elsewhere on earth, in another locale and with
# another umask: a build that differs takes something from where or when it ran.
again=$work/a/longer/path/to/the/second/build
mkdir -p "$again"
# From the first clone, so that both build the same commit.
git clone -q "$work/src" "$again/src" || fail "git clone of $work/src failed"
start=$SECONDS
(cd "$again/src" && umask 002 && TZ=Pacific/Kiritimati LC_ALL=POSIX \
    dpkg-buildpackage -us -uc -b -j"$jobs") >"$work/build-again.log" 2>&1 ||
    { tail -n 60 "$work/build-again.log"; fail "the second dpkg-buildpackage failed"; }
echo "the package built again in $((SECONDS - start)) s"

shopt -s nullglob
debs=("$work/${package}"_*.deb)
changes=("$work/${package}"_*.changes)
[ ${#debs[@]} -eq 1 ] || fail "expected one $package .deb, found ${#debs[@]}"
[ ${#changes[@]} -eq 1 ] || fail "expected one .changes file, found ${#changes[@]}"
sources=("$work/${package}"_*.dsc)
[ ${#sources[@]} -eq 1 ] || fail "expected one $package .dsc, found ${#sources[@]}"
deb=${debs[0]}
# The debug symbols' package too: its build ids name the program's bytes.
for built in "$work"/*.deb; do
    again_deb=$again/${built##*/}
    [ -f "$again_deb" ] || fail "the second build made no ${built##*/}"
    cmp "$built" "$again_deb" || {
        if command -v diffoscope >/dev/null; then
            diffoscope "$built" "$again_deb" | head -n 100
        fi
        fail "two builds of the same commit gave different ${built##*/}"
    }
    echo "two builds gave the same ${built##*/}, byte for byte"
done

# The source package, the binary packages, the buildinfo and the changes: no error and no
# warning. The changes name the source package, which lintian checks with them.
grep -q "^ [0-9a-f]* [0-9]* ${sources[0]##*/}\$" "${changes[0]}" ||
    fail "${changes[0]} does not name the source package ${sources[0]##*/}"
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
for language in de fr es; do
    expect "/usr/share/man/$language/man6/vamby-zirud.6.gz"
done
dpkg-deb --field "$deb" Recommends | grep -qw qt6-translations-l10n ||
    fail "the package does not recommend Debian's Qt translations"

# The package's own test, as Debian's CI runs it, on this machine: it installs the package
# and its test's dependencies and starts the installed game as a player.
installed=yes
start=$SECONDS
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive timeout 600 autopkgtest \
    --output-dir "$work/autopkgtest" "$deb" "$work/src" -- null >"$work/autopkgtest.log" 2>&1 ||
    { cat "$work/autopkgtest.log"; fail "the autopkgtest failed"; }
grep -E '^starts-as-a-player +PASS' "$work/autopkgtest.log" ||
    { cat "$work/autopkgtest.log"; fail "the autopkgtest did not pass"; }
echo "the autopkgtest passed in $((SECONDS - start)) s"
files=$(dpkg-query -L "$package") || fail "the autopkgtest left $package uninstalled"
# man finds the installed page in the player's language, English elsewhere.
for language in "" de fr es; do
    found=$(env -u MANPATH LC_ALL=C.UTF-8 LANGUAGE=$language man -w vamby-zirud) ||
        fail "man does not find vamby-zirud with LANGUAGE=$language"
    want=/usr/share/man/${language:+$language/}man6/vamby-zirud.6.gz
    [ "$found" = "$want" ] || fail "with LANGUAGE=$language man finds $found, not $want"
done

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
echo "the package built twice the same, passed lintian and its autopkgtest, and purged cleanly"
