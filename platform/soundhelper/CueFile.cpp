// Reading a cue file: checked before it is opened, opened so that nothing can block, bounded.
#include "platform/soundhelper/CueFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

namespace {

FileStamp stampOf(const struct stat& info) {
    return FileStamp{
        info.st_dev, info.st_ino, info.st_size,
        static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec};
}

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

}  // namespace

std::optional<FileStamp> regularFileStamp(const char* path) {
    struct stat info {};
    if (::stat(path, &info) != 0 || !S_ISREG(info.st_mode)) {
        return std::nullopt;
    }
    return stampOf(info);
}

std::optional<FileBytes> readRegularFile(const char* path, std::size_t maxBytes) {
    // Looked at before it is opened: opening some devices does something of itself.
    const std::optional<FileStamp> before = regularFileStamp(path);
    if (!before || static_cast<std::size_t>(before->size) > maxBytes) {
        return std::nullopt;
    }
    // Without blocking, should a FIFO have taken the file's place since.
    const Descriptor file(::open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat info {};
    if (file.get() < 0 || ::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode) ||
        static_cast<std::size_t>(info.st_size) > maxBytes) {
        return std::nullopt;
    }
    FileBytes result{stampOf(info), {}};
    // One byte more than the bound tells a file that grew while it was read.
    result.bytes.resize(static_cast<std::size_t>(info.st_size) + 1);
    std::size_t have = 0;
    while (have < result.bytes.size()) {
        const ssize_t got =
            ::read(file.get(), result.bytes.data() + have, result.bytes.size() - have);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return std::nullopt;
        }
        if (got == 0) {
            break;
        }
        have += static_cast<std::size_t>(got);
        if (have > maxBytes) {
            return std::nullopt;
        }
        if (have == result.bytes.size()) {
            result.bytes.resize(std::min(maxBytes + 1, result.bytes.size() * 2));
        }
    }
    result.bytes.resize(have);
    return result;
}
