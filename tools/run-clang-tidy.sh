#!/usr/bin/env bash
# Runs clang-tidy with the repository's .clang-tidy over the game's own C++ sources, as the
# build in the given folder compiles them (its compile_commands.json); moc's and the other
# generated files are left out. Fails, listing them, on any finding.
#   tools/run-clang-tidy.sh BUILD_FOLDER [JOBS]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=${1:?usage: $0 BUILD_FOLDER [JOBS]}
jobs=${2:-$(nproc)}
tidy=$(command -v clang-tidy-14 || command -v clang-tidy || true)
if [ -z "$tidy" ]; then
    echo "clang-tidy is missing: tools/install-deps.sh tests installs it" >&2
    exit 1
fi
if [ ! -f "$build/compile_commands.json" ]; then
    echo "no $build/compile_commands.json: configure with -DCMAKE_EXPORT_COMPILE_COMMANDS=ON" >&2
    exit 1
fi

# The sources that the build compiles and git holds: nothing generated.
mapfile -t files < <(
    python3 - "$build/compile_commands.json" "$root" <<'PY'
import json, os, subprocess, sys
commands, root = sys.argv[1], sys.argv[2]
tracked = set(subprocess.run(["git", "-C", root, "ls-files", "-z"], check=True,
                             capture_output=True).stdout.decode().split("\0"))
seen = set()
for entry in json.load(open(commands)):
    path = os.path.normpath(os.path.join(entry["directory"], entry["file"]))
    relative = os.path.relpath(path, root)
    if relative in tracked and relative not in seen:
        seen.add(relative)
        print(relative)
PY
)
echo "clang-tidy: ${#files[@]} files, $jobs at a time"
report=$(mktemp)
trap 'rm -f "$report"' EXIT
status=0
printf '%s\0' "${files[@]}" |
    xargs -0 -P "$jobs" -n 1 "$tidy" -p "$build" --quiet >"$report" 2>/dev/null || status=$?
if grep -E '(warning|error):' "$report" >/dev/null; then
    # One line for each finding, however many sources include the header it is in.
    grep -E '(warning|error):' "$report" | sort -u
    exit 1
fi
if [ "$status" -ne 0 ]; then
    echo "clang-tidy failed (status $status) without a finding to show"
    exit 1
fi
echo "clang-tidy: no findings"
