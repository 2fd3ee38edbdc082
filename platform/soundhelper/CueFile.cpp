// Reading a cue file: checked before it is opened, opened so that nothing can block, bounded.
#include "platform/soundhelper/CueFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

std::optional<CueSound> loadCue(const char* path) {
    std::optional<FileBytes> file = readRegularFile(path, kMaxCueFileBytes);
    if (!file) {
        return std::nullopt;
    }
    const std::optional<WavPcm> format = screenWav(file->bytes);
    if (!format) {
        return std::nullopt;
    }
    return CueSound{file->stamp, *format, std::move(file->bytes)};
}
