#!/usr/bin/env bash
# Checks that the program, the metainfo's newest release, the manual page in every language
# and the Debian changelog's upstream version all carry the project's version.
#
#   versions-agree.sh VERSION PROGRAM SOURCE_DIR BUILD_DIR LANGUAGE...
set -euo pipefail

version=$1 program=$2 source_dir=$3 build_dir=$4
shift 4
failed=0
check() {
    if [ "$2" != "$version" ]; then
        echo "FAIL: $1 carries '$2', not the project's version $version" >&2
        failed=1
    fi
}

told=$(env -u DISPLAY -u WAYLAND_DISPLAY "$program" --version | head -n 1)
check "vamby-zirud --version" "${told#vamby-zirud }"
metainfo=$source_dir/data/io.github.vamby_zirud.vamby_zirud.metainfo.xml
check "the metainfo's newest release" \
    "$(sed -n 's:.*<release version="\([^"]*\)".*:\1:p' "$metainfo" | head -n 1)"
for page in "$source_dir/docs/vamby-zirud.6" "${@/#/$build_dir/docs/man/}"; do
    [ -d "$page" ] && page=$page/vamby-zirud.6
    # .TH NAME SECTION DATE "vamby-zirud VERSION" ...; po4a writes the dash as \-.
    footer=$(sed -n 's/^\.TH .* "vamby\\\?-zirud \([^"]*\)".*/\1/p' "$page")
    check "the manual page $page" "$footer"
done
changelog=$(sed -n '1s/^vamby-zirud (\([^)]*\)).*/\1/p' "$source_dir/debian/changelog")
# [epoch:]upstream[-revision]
changelog=${changelog#*:}
check "debian/changelog" "${changelog%-*}"
exit $failed
