#!/usr/bin/env bash
# Checks the manual page in English and in each translation as man shows it: each is there,
# groff finds nothing to warn of, and every text of the English page has its translation in
# po/, with none left behind by a change to the English page.
#
#   manual-pages.sh SOURCE_DIR BUILD_DIR LANGUAGE...
set -euo pipefail

source_dir=$1 build_dir=$2
shift 2
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
for need in man po4a msgfmt; do
    command -v "$need" >/dev/null || fail "$need is missing; tools/install-deps.sh installs it"
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

pages=("$source_dir/docs/vamby-zirud.6")
for language in "$@"; do
    pages+=("$build_dir/docs/man/$language/vamby-zirud.6")
done
for page in "${pages[@]}"; do
    [ -s "$page" ] || fail "no manual page $page"
    # man's own formatting at a narrow width, where long words and tables show.
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=60 man --warnings=all -l "$page" 2>&1 >/dev/null) ||
        fail "man cannot show $page"
    [ -z "$warnings" ] || fail "groff warns of $page: $warnings"
done

# The translations against the English page as it is now: po4a merges its texts into a copy.
mkdir -p "$work/docs"
cp -r "$source_dir/docs/po4a.cfg" "$source_dir/docs/vamby-zirud.6" "$source_dir/docs/po" \
    "$work/docs/"
(cd "$work" && po4a --no-translations docs/po4a.cfg >/dev/null) || fail "po4a failed"
for language in "$@"; do
    po=$work/docs/po/$language.po
    [ -f "$po" ] || fail "no translation docs/po/$language.po"
    statistics=$(LC_ALL=C msgfmt --check --statistics -o /dev/null "$po" 2>&1) ||
        fail "docs/po/$language.po: $statistics"
    [[ $statistics =~ ^[0-9]+\ translated\ messages\.$ ]] ||
        fail "docs/po/$language.po is not translated whole ($statistics); run the target update_manual_translations and translate what it adds"
done
