#!/usr/bin/env bash
# Runs appstreamcli validate on every metainfo file in a folder and checks that each names
# itself, its desktop entry and this version's release.
# validate-metainfo.sh DATA_DIR VERSION; exits 77 (skipped) without appstreamcli.
set -euo pipefail

data_dir=$1 version=$2
command -v appstreamcli >/dev/null || {
    echo "SKIP: appstreamcli is not installed"
    exit 77
}
shopt -s nullglob
files=("$data_dir"/*.metainfo.xml)
[ ${#files[@]} -gt 0 ] || {
    echo "FAIL: no metainfo file in $data_dir" >&2
    exit 1
}
failed=0
fail() {
    echo "FAIL: $*" >&2
    failed=1
}
for file in "${files[@]}"; do
    # --strict fails on every issue but the pedantic ones, which are shown all the same.
    appstreamcli validate --no-net --strict --pedantic --explain "$file" ||
        fail "appstreamcli validate found issues in $file"

    id=$(basename "$file" .metainfo.xml)
    [ "$(sed -n 's:.*<id>\(.*\)</id>.*:\1:p' "$file")" = "$id" ] ||
        fail "$file does not hold the id $id of its name"
    launchable=$(sed -n 's:.*<launchable type="desktop-id">\(.*\)</launchable>.*:\1:p' "$file")
    [ "$launchable" = "$id.desktop" ] ||
        fail "$file launches '$launchable', not its own desktop entry $id.desktop"
    [ -f "$data_dir/$launchable" ] || fail "$file launches $launchable, which is not in $data_dir"
    # Releases are listed newest first.
    newest=$(sed -n 's:.*<release version="\([^"]*\)".*:\1:p' "$file" | head -n 1)
    [ "$newest" = "$version" ] ||
        fail "the newest release in $file is '$newest', not the project's version $version"
done
exit $failed
