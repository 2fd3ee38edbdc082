// Reading a cue file from outside: a regular file, opened without blocking, read with a bound.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <optional>
#include <vector>

// The largest cue file read: some forty seconds of CD sound, more than any cue needs.
inline constexpr std::size_t kMaxCueFileBytes = 8 * 1024 * 1024;

// What tells one version of a file from another without reading it.
struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    long long modifiedNs = 0;

    bool operator==(const FileStamp&) const = default;
};

// The stamp of the regular file at path (after links); nothing for anything else.
std::optional<FileStamp> regularFileStamp(const char* path);

// The bytes of the regular file at path, at most maxBytes of them, with the stamp of the file
// read; nothing for a FIFO, a device, a folder, a file larger than the bound, or a failed read.
struct FileBytes {
    FileStamp stamp;
    std::vector<unsigned char> bytes;
};
std::optional<FileBytes> readRegularFile(const char* path, std::size_t maxBytes);
