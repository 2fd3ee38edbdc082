// How a fuzz target checks: a failed check is a finding.
#pragma once

#include <cstdio>
#include <cstdlib>

// Aborts, so that libFuzzer keeps the input, when the condition does not hold.
inline void check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "failed: %s\n", what);
        std::abort();
    }
}
