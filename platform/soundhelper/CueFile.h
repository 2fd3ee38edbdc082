// Reading a cue file from outside: through the guard of outside files, with a cue's bound.
#pragma once

#include "platform/outsidefile/FileGuard.h"

#include <cstddef>

// The largest cue file read: some forty seconds of CD sound, more than any cue needs.
inline constexpr std::size_t kMaxCueFileBytes = std::size_t{8} * 1024 * 1024;
