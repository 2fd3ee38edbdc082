#!/usr/bin/env bash
# Runs desktop-file-validate on every desktop entry in a folder; any message fails, hints too.
# validate-desktop-entries.sh DATA_DIR; exits 77 (skipped) without desktop-file-validate.
set -euo pipefail

command -v desktop-file-validate >/dev/null || {
    echo "SKIP: desktop-file-validate is not installed"
    exit 77
}
shopt -s nullglob
entries=("$1"/*.desktop)
[ ${#entries[@]} -gt 0 ] || {
    echo "FAIL: no desktop entry in $1" >&2
    exit 1
}
failed=0
for entry in "${entries[@]}"; do
    # It exits 0 on warnings and hints, which are still worth fixing.
    if ! messages=$(desktop-file-validate "$entry" 2>&1) || [ -n "$messages" ]; then
        echo "FAIL: $entry" >&2
        echo "$messages" >&2
        failed=1
    fi
done
exit $failed
