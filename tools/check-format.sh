#!/usr/bin/env bash
# Fails, listing them, if any of the repository's C++ files differ from what clang-format
# makes of them with the repository's .clang-format, or include a file by a path that climbs
# out of their folder ("../"), which would reach past the layers. tools/check-format.sh --fix
# formats them; the includes it leaves to be mended by hand.
set -euo pipefail
cd "$(dirname "$0")/.."

fix=false
if [ "${1:-}" = --fix ]; then
    fix=true
fi

if ! command -v clang-format >/dev/null; then
    echo "clang-format is missing: tools/install-deps.sh tests installs it" >&2
    exit 1
fi

mapfile -d '' files < <(git ls-files -z -- '*.cpp' '*.h' '*.hpp' '*.cc' '*.c')

# A layer sees the headers of the layers it links by their folder's path from the top; a path
# with "../" finds any folder's header and builds, so it is refused here.
climbing=$(grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"][^">]*\.\./' \
    -- "${files[@]}" || true)
if [ -n "$climbing" ]; then
    echo "these includes climb out of their folder; name the header by its path from the top:"
    printf '  %s\n' "$climbing"
    exit 1
fi
differ=()
for file in "${files[@]}"; do
    if ! clang-format --style=file --dry-run -Werror "$file" >/dev/null 2>&1; then
        differ+=("$file")
    fi
done

if [ ${#differ[@]} -eq 0 ]; then
    echo "clang-format: ${#files[@]} files as formatted"
    exit 0
fi
if $fix; then
    clang-format --style=file -i "${differ[@]}"
    printf 'formatted: %s\n' "${differ[@]}"
    exit 0
fi
echo "clang-format would change these files (tools/check-format.sh --fix formats them):"
printf '  %s\n' "${differ[@]}"
exit 1
