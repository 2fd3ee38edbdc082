#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for a while; a crash or a leak fails.
# usage: tools/run-fuzzers.sh SECONDS [BUILD-FOLDER [CMAKE-ARGUMENTS...]]
# Each target fuzz_<name> starts from its seed corpus fuzz/corpus/<name>/; the inputs that it
# finds go to the build folder, never into the repository; a failing input is kept there too.
set -euo pipefail

seconds=${1:?usage: tools/run-fuzzers.sh SECONDS [BUILD-FOLDER [CMAKE-ARGUMENTS...]]}
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${2:-$root/build-fuzz}")
shift $(($# < 2 ? $# : 2))

targets=()
for corpus in "$root"/fuzz/corpus/*/; do
    targets+=("fuzz_$(basename "$corpus")")
done

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ \
    -DBUILD_TESTING=OFF -DVAMBY_FUZZ=ON "$@" >/dev/null
cmake --build "$build" --target "${targets[@]}"

# The targets save files, and a save syncs to disk; on tmpfs that costs nothing.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
    export TMPDIR=/dev/shm
fi
export QT_QPA_PLATFORM=offscreen
# The runtime's __tls_get_addr interceptor (up to LLVM 16 and GCC 13) takes a dynamic TLS block
# that lands 16 bytes into a page for one with a glibc 2.19 header, and reads the allocator's own
# chunk header as its bounds; the leak check at exit then faults in its tracer. The TLS block of
# libjpeg, which the JPEG plugin loads, lands there now and then, with no input to blame.
# Without the interceptor the block is still scanned, as heap that the thread's TLS vector
# points to.
export ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=0:intercept_tls_get_addr=0
# Leaks that are not the game's, as in the sanitized tests.
export LSAN_OPTIONS=suppressions=$root/tools/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

failed=()
summary=()
for target in "${targets[@]}"; do
    name=${target#fuzz_}
    work="$build/fuzz-runs/$name"
    mkdir -p "$work/found" "$work/artifacts"
    log="$work/log.txt"
    echo "== $target: $seconds s"
    # A target's own flags, if any, stand in fuzz/<target>.flags; lines that start with # are
    # comments.
    flags=()
    if [ -f "$root/fuzz/$target.flags" ]; then
        read -ra flags <<<"$(grep -v '^#' "$root/fuzz/$target.flags" | tr '\n' ' ')"
    fi
    status=0
    # One input may take at most 10 s; a slower one counts as a hang.
    "$build/fuzz/$target" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 "${flags[@]}" \
        -artifact_prefix="$work/artifacts/" "$work/found" "$root/fuzz/corpus/$name" \
        >"$log" 2>&1 || status=$?
    done_line=$(grep -E '^#[0-9]+[[:space:]]+DONE' "$log" | tail -n 1 || true)
    execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
    rss=$(sed -n 's/^stat::peak_rss_mb: *//p' "$log" | tail -n 1)
    cov=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$done_line")
    ft=$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$done_line")
    corp=$(sed -n 's/.* corp: \([0-9]*\/[0-9A-Za-z]*\).*/\1/p' <<<"$done_line")
    if [ "$status" -ne 0 ]; then
        failed+=("$target")
        tail -n 60 "$log"
        echo "$target FAILED (exit $status); input and log in $work"
    fi
    summary+=("$(printf '%-16s %-6s execs %-10s cov %-6s ft %-6s corpus %-12s peak rss %s MB' \
        "$target" "$([ "$status" -eq 0 ] && echo ok || echo FAIL)" "${execs:-?}" "${cov:-?}" \
        "${ft:-?}" "${corp:-?}" "${rss:-?}")")
done

printf '%s\n' "${summary[@]}"
if [ ${#failed[@]} -gt 0 ]; then
    echo "failing fuzz targets: ${failed[*]}"
    exit 1
fi
