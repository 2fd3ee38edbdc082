#!/usr/bin/env bash
# Runs appstreamcli validate on every metainfo file in a folder and checks that each names
# itself, its desktop entry and this version's release, and gives its summary and description in
# German, French and Spanish.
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
    # A software centre shows the summary and the description in the desktop's language, and
    # English where a text lacks one.
    for language in de fr es; do
        python3 - "$file" "$language" <<'PY' || fail "$file lacks texts in $language"
import sys
import xml.etree.ElementTree as ET

lang = "{http://www.w3.org/XML/1998/namespace}lang"
root = ET.parse(sys.argv[1]).getroot()
language = sys.argv[2]
missing = []
if not any(s.get(lang) == language for s in root.findall("summary")):
    missing.append("summary")
for parent in [root.find("description")] + root.find("description").findall("ul"):
    english = [e for e in parent if e.tag in ("p", "li") and e.get(lang) is None]
    translated = [e for e in parent if e.tag in ("p", "li") and e.get(lang) == language]
    if len(translated) != len(english):
        missing.append(f"{len(english) - len(translated)} of the description's {parent.tag} items")
for item in missing:
    print(f"FAIL: no {item} in {language}", file=sys.stderr)
sys.exit(1 if missing else 0)
PY
    done
    # Releases are listed newest first.
    newest=$(sed -n 's:.*<release version="\([^"]*\)".*:\1:p' "$file" | head -n 1)
    [ "$newest" = "$version" ] ||
        fail "the newest release in $file is '$newest', not the project's version $version"
done
exit $failed
