// The one guard of files from outside: a regular file, opened without blocking, read with a bound.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

// What tells one version of a file from another without reading it: a file replaced, changed
// in place, or whose status changed has another one.
struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    long long modifiedNs = 0;
    long long changedNs = 0;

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

// A file from outside may be anything: a FIFO whose open or read never returns, a device that
// never ends, a folder, a file that fails to read, one of gigabytes. Only a regular file, after
// links, is opened, without blocking, and nothing is read past the bound.
class RegularFileReader {
public:
    enum class State {
        // Nothing is there: no such file, or a folder above it is missing.
        Missing,
        // Something is there that cannot be read: a FIFO, a device, a folder, a file that
        // refuses reading or fails to read.
        Unreadable,
        // A regular file that holds more than the bound.
        TooLarge,
        // Open (and, after a read to the end, read whole).
        Open,
    };

    RegularFileReader(const char* path, std::uint64_t maxBytes);
    ~RegularFileReader();
    RegularFileReader(const RegularFileReader&) = delete;
    RegularFileReader& operator=(const RegularFileReader&) = delete;

    State state() const { return state_; }
    // The open file's stamp, as it was when it was opened.
    const FileStamp& stamp() const { return stamp_; }
    std::uint64_t maxBytes() const { return maxBytes_; }
    std::uint64_t bytesRead() const { return read_; }

    // Reads at most count bytes into buffer: how many were read, none at the end of the file.
    // Nothing, with the file closed, when the read fails (Unreadable) or the file holds more
    // than the bound (TooLarge).
    std::optional<std::size_t> read(void* buffer, std::size_t count);

private:
    void close(State state);

    int fd_ = -1;
    State state_ = State::Missing;
    std::uint64_t maxBytes_;
    std::uint64_t read_ = 0;
    FileStamp stamp_;
};

// What stands at a path where the game makes a file of its own, the path itself looked at: a
// link there is not followed, since the game never makes one.
enum class Standing {
    // Nothing, not even a link to nothing.
    Nothing,
    // A regular file that belongs to the user.
    OwnFile,
    // Anything else: a link, a folder, a FIFO, a device, another user's file.
    Other,
    // It cannot be looked at: a folder above it refuses the search.
    Unknown,
};
Standing standingAt(const char* path);

// What stands where QLockFile makes a lock, and where it makes the lock of a take-over beside
// it (".rmlock"). It opens and reads both whole to judge a lock: a FIFO there would block it
// for ever, a link would lead it to a file that is not the game's, and a folder or a link to
// nothing would be a lock that never goes. A file that is not the user's is a lock only in a
// folder shared with others that no stranger may write (the scores of a group).
enum class LockPlace {
    // Nothing, or a small regular file, at both paths.
    Fit,
    // Anything else: a link, a folder, a FIFO, a device, a stranger's file.
    Other,
    // A file larger than any lock.
    TooLarge,
    // It cannot be looked at: a folder above it refuses the search.
    Unknown,
};
// The most that a lock file holds: QLockFile writes a few short lines.
constexpr off_t kMaxLockFileBytes = 4096;
LockPlace lockPlace(const char* lockPath);

// Whose folder the path names (after links), for a file the game makes in it.
enum class FolderOwner {
    // No folder: nothing there, or something else.
    NoFolder,
    // The user's own folder.
    User,
    // Another's folder with the sticky bit, such as /tmp: others may add files to it but
    // cannot remove or replace the user's.
    SharedSticky,
    // Another's folder without the sticky bit.
    Other,
};
FolderOwner folderOwner(const char* path);
