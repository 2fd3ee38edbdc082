// Files from outside are looked at before they are opened, opened so that nothing can block,
// and read within a bound.
#include "platform/outsidefile/FileGuard.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <limits>
#include <string>

namespace {

bool missing(int error) {
    return error == ENOENT || error == ENOTDIR;
}

FileStamp stampOf(const struct stat& info) {
    return FileStamp{
        info.st_dev, info.st_ino, info.st_size,
        static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec,
        static_cast<long long>(info.st_ctim.tv_sec) * 1000000000LL + info.st_ctim.tv_nsec};
}

bool beyond(off_t size, std::uint64_t maxBytes) {
    return static_cast<std::uint64_t>(size) > maxBytes;
}

}  // namespace

std::optional<FileStamp> regularFileStamp(const char* path) {
    struct stat info {};
    if (::stat(path, &info) != 0 || !S_ISREG(info.st_mode)) {
        return std::nullopt;
    }
    return stampOf(info);
}

RegularFileReader::RegularFileReader(const char* path, std::uint64_t maxBytes)
    : maxBytes_(maxBytes) {
    // Opening some devices does something (a tape rewinds, a watchdog starts), so nothing but
    // a regular file is opened at all; the open itself cannot block, and what was opened is
    // checked again, in case the file was replaced in between.
    struct stat info {};
    if (::stat(path, &info) != 0) {
        state_ = missing(errno) ? State::Missing : State::Unreadable;
        return;
    }
    if (!S_ISREG(info.st_mode)) {
        state_ = State::Unreadable;
        return;
    }
    if (beyond(info.st_size, maxBytes_)) {
        state_ = State::TooLarge;
        return;
    }
    do {
        fd_ = ::open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    } while (fd_ < 0 && errno == EINTR);
    if (fd_ < 0) {
        state_ = missing(errno) ? State::Missing : State::Unreadable;
        return;
    }
    if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(State::Unreadable);
        return;
    }
    if (beyond(info.st_size, maxBytes_)) {
        close(State::TooLarge);
        return;
    }
    // A regular file has been opened: its reads may wait for the disk as every read does.
    ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
    stamp_ = stampOf(info);
    state_ = State::Open;
}

RegularFileReader::~RegularFileReader() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

void RegularFileReader::close(State state) {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    state_ = state;
}

std::optional<std::size_t> RegularFileReader::read(void* buffer, std::size_t count) {
    if (state_ != State::Open) {
        return std::nullopt;
    }
    // One byte more than the bound allows tells a file that grew past it since the open.
    const std::uint64_t room = maxBytes_ - read_;
    const std::size_t wanted = room < count ? static_cast<std::size_t>(room) + 1 : count;
    ssize_t got = 0;
    do {
        got = ::read(fd_, buffer, wanted);
    } while (got < 0 && errno == EINTR);
    if (got < 0) {
        close(State::Unreadable);
        return std::nullopt;
    }
    read_ += static_cast<std::uint64_t>(got);
    if (read_ > maxBytes_) {
        close(State::TooLarge);
        return std::nullopt;
    }
    return static_cast<std::size_t>(got);
}

std::optional<FileBytes> readRegularFile(const char* path, std::size_t maxBytes) {
    RegularFileReader file(path, maxBytes);
    if (file.state() != RegularFileReader::State::Open) {
        return std::nullopt;
    }
    FileBytes result{file.stamp(), {}};
    // One byte more than the file's size takes the read that finds its end, or tells a file
    // that grew while it was read.
    const std::size_t most =
        maxBytes < std::numeric_limits<std::size_t>::max() ? maxBytes + 1 : maxBytes;
    result.bytes.resize(static_cast<std::size_t>(file.stamp().size) + 1);
    std::size_t have = 0;
    for (;;) {
        const std::optional<std::size_t> got =
            file.read(result.bytes.data() + have, result.bytes.size() - have);
        if (!got) {
            return std::nullopt;
        }
        if (*got == 0) {
            break;
        }
        have += *got;
        if (have == result.bytes.size()) {
            result.bytes.resize(std::min(most, result.bytes.size() * 2));
        }
    }
    result.bytes.resize(have);
    return result;
}

Standing standingAt(const char* path) {
    struct stat info {};
    if (::lstat(path, &info) != 0) {
        return missing(errno) ? Standing::Nothing : Standing::Unknown;
    }
    return S_ISREG(info.st_mode) && info.st_uid == ::geteuid() ? Standing::OwnFile
                                                               : Standing::Other;
}

namespace {

// Another's file may be a lock in a folder that is not the user's and that only its owner and
// group may write.
bool sharedWithAGroup(const std::string& lockPath) {
    const std::string::size_type slash = lockPath.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string(".")
                               : slash == 0               ? std::string("/")
                                                          : lockPath.substr(0, slash);
    struct stat info {};
    return ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
           info.st_uid != ::geteuid() && (info.st_mode & S_IWOTH) == 0;
}

}  // namespace

LockPlace lockPlace(const char* lockPath) {
    const std::string lock(lockPath);
    for (const std::string& path : {lock, lock + ".rmlock"}) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0) {
            if (missing(errno)) {
                continue;
            }
            return LockPlace::Unknown;
        }
        if (!S_ISREG(info.st_mode) || (info.st_uid != ::geteuid() && !sharedWithAGroup(lock))) {
            return LockPlace::Other;
        }
        if (info.st_size > kMaxLockFileBytes) {
            return LockPlace::TooLarge;
        }
    }
    return LockPlace::Fit;
}

FolderOwner folderOwner(const char* path) {
    struct stat info {};
    if (::stat(path, &info) != 0 || !S_ISDIR(info.st_mode)) {
        return FolderOwner::NoFolder;
    }
    if (info.st_uid == ::geteuid()) {
        return FolderOwner::User;
    }
    return (info.st_mode & S_ISVTX) != 0 ? FolderOwner::SharedSticky : FolderOwner::Other;
}
