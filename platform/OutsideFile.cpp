// Opening outside files only when they are regular files, and reading them within a bound.
#include "platform/OutsideFile.h"

#include <QFile>

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool missing(int error) {
    return error == ENOENT || error == ENOTDIR;
}

OutsideFile::Stamp stampOf(const struct stat& info) {
    return {static_cast<quint64>(info.st_dev), static_cast<quint64>(info.st_ino),
            static_cast<qint64>(info.st_size),
            static_cast<qint64>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec,
            static_cast<qint64>(info.st_ctim.tv_sec) * 1000000000 + info.st_ctim.tv_nsec};
}

}  // namespace

OutsideFile::OutsideFile(const QString& path, qint64 maxBytes) : maxBytes_(maxBytes) {
    if (path.isEmpty()) {
        return;
    }
    const QByteArray native = QFile::encodeName(path);
    // Opening some devices does something (a tape rewinds, a watchdog starts), so nothing but
    // a regular file is opened at all; the open itself cannot block, and what was opened is
    // checked again, in case the file was replaced in between.
    struct stat info {};
    if (::stat(native.constData(), &info) != 0) {
        state_ = missing(errno) ? State::Missing : State::Unreadable;
        return;
    }
    if (!S_ISREG(info.st_mode)) {
        state_ = State::Unreadable;
        return;
    }
    if (info.st_size > maxBytes_) {
        state_ = State::TooLarge;
        return;
    }
    do {
        fd_ = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    } while (fd_ < 0 && errno == EINTR);
    if (fd_ < 0) {
        state_ = missing(errno) ? State::Missing : State::Unreadable;
        return;
    }
    if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(State::Unreadable);
        return;
    }
    if (info.st_size > maxBytes_) {
        close(State::TooLarge);
        return;
    }
    // A regular file has been opened: its reads may wait for the disk as every read does.
    ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
    stamp_ = stampOf(info);
    state_ = State::Open;
}

OutsideFile::~OutsideFile() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

void OutsideFile::close(State state) {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    state_ = state;
}

bool OutsideFile::readSome(QByteArray& piece) {
    piece.clear();
    return readOnto(piece);
}

bool OutsideFile::readOnto(QByteArray& bytes) {
    if (state_ != State::Open) {
        return false;
    }
    // One byte more than the bound allows tells a file that grew past it since the open.
    const qint64 room = maxBytes_ - read_;
    qint64 wanted = room < kPieceBytes ? room + 1 : kPieceBytes;
    // Room already reserved is filled first, so that a file read whole takes one allocation.
    const qsizetype start = bytes.size();
    if (const qint64 spare = bytes.capacity() - start; spare > 0) {
        wanted = std::min(wanted, spare);
    }
    bytes.resize(start + wanted);
    qint64 count = 0;
    do {
        count = ::read(fd_, bytes.data() + start, static_cast<size_t>(wanted));
    } while (count < 0 && errno == EINTR);
    if (count < 0) {
        bytes.resize(start);
        close(State::Unreadable);
        return false;
    }
    bytes.resize(start + count);
    read_ += count;
    if (read_ > maxBytes_) {
        bytes.resize(start);
        close(State::TooLarge);
        return false;
    }
    return true;
}

std::optional<QByteArray> OutsideFile::readAll() {
    QByteArray whole;
    // Files under /proc tell no size, so the size is only a hint; the byte past it takes the
    // read that finds the end.
    whole.reserve(std::min(stamp_.size, maxBytes_ - 1) + 1);
    for (;;) {
        const qsizetype before = whole.size();
        if (!readOnto(whole)) {
            return std::nullopt;
        }
        if (whole.size() == before) {
            return whole;
        }
    }
}

std::optional<OutsideFile::Stamp> regularFileStamp(const QString& path) {
    struct stat info {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &info) != 0 ||
        !S_ISREG(info.st_mode)) {
        return std::nullopt;
    }
    return stampOf(info);
}
