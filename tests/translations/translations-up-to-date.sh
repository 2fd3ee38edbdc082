#!/usr/bin/env bash
# Every text of the sources is in every translation file, translated, and no file holds a
# text that the sources no longer have: what update_translations would change is missing.
#
# translations-up-to-date.sh LUPDATE SOURCE_DIR SOURCE_LIST
# SOURCE_LIST names the sources that the build's translations take, one a line.
set -euo pipefail

lupdate=$1 source_dir=$2 sources=$3
[ -x "$lupdate" ] || { echo "SKIP: no lupdate at $lupdate"; exit 77; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for ts in "$source_dir"/translations/vamby-zirud_*.ts; do
    copy=$work/${ts##*/}
    cp "$ts" "$copy"
    "$lupdate" -silent -locations none -no-obsolete -I "$source_dir" "@$sources" \
        -ts "$copy" >"$work/lupdate.log" 2>&1 ||
        { cat "$work/lupdate.log"; exit 1; }
    if ! diff -u "$ts" "$copy"; then
        echo "FAIL: ${ts##*/} is not up to date with the sources"
        status=1
    fi
    if grep -q 'type="unfinished"\|type="vanished"\|type="obsolete"' "$copy"; then
        grep -B2 'type="unfinished"' "$copy" | grep "<source>" || true
        echo "FAIL: ${ts##*/} has texts without a translation"
        status=1
    fi
done
exit "$status"
