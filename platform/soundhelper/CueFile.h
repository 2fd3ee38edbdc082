// Reading a cue file from outside: a regular file, opened without blocking, read with a bound.
#pragma once

#include "platform/outsidefile/FileGuard.h"
#include "platform/soundhelper/WavFormat.h"

#include <sys/types.h>

#include <cstddef>
#include <optional>
#include <vector>

// The largest cue file read: some forty seconds of CD sound, more than any cue needs.
inline constexpr std::size_t kMaxCueFileBytes = 8 * 1024 * 1024;

// A cue ready to play: its format and its file's bytes, the samples within them.
struct CueSound {
    FileStamp stamp;
    WavPcm format;
    std::vector<unsigned char> bytes;

    const unsigned char* samples() const { return bytes.data() + format.dataOffset; }
};

// The cue at path when it is a playable WAV file; nothing otherwise.
std::optional<CueSound> loadCue(const char* path);
