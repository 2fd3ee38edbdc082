// The running-instance test on a lock file that outlives no process.
#include "platform/InstanceLock.h"

#include "platform/outsidefile/FileGuard.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSysInfo>

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Whether the path still names the file that is open: a start that takes over a lock removes
// the old file, and a lock on a file no longer there keeps nobody out.
bool stillThere(const QByteArray& path, int fd) {
    struct stat held {};
    struct stat named {};
    return ::fstat(fd, &held) == 0 && ::lstat(path.constData(), &named) == 0 &&
           held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

// The process id on the first line of a lock file; 0 when it does not say.
qint64 holderNamedIn(const QByteArray& path) {
    const std::optional<FileBytes> file = readRegularFile(path.constData(), kMaxLockFileBytes);
    if (!file) {
        return 0;
    }
    const QByteArray text(reinterpret_cast<const char*>(file->bytes.data()),
                          static_cast<qsizetype>(file->bytes.size()));
    bool number = false;
    const qint64 process = text.left(text.indexOf('\n')).toLongLong(&number);
    return number && process > 0 ? process : 0;
}

}  // namespace

InstanceLock::~InstanceLock() {
    release();
}

void InstanceLock::release() {
    if (fd_ < 0) {
        return;
    }
    // Removed while still held: a start that opened it meanwhile finds it gone once it holds
    // it, and makes the lock anew.
    if (stillThere(path_, fd_)) {
        ::unlink(path_.constData());
    }
    ::close(fd_);
    fd_ = -1;
    path_.clear();
}

QString InstanceLock::defaultPath() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (QDir::isAbsolutePath(runtime) &&
        folderOwner(QFile::encodeName(runtime).constData()) == FolderOwner::User) {
        return QDir(runtime).filePath(QStringLiteral("vamby-zirud.lock"));
    }
    // The temporary folder is empty when TMPDIR names a folder that is not there, which would
    // put the lock at the root of the file system.
    const QString temp = QDir::tempPath();
    const FolderOwner owner = folderOwner(QFile::encodeName(temp).constData());
    if (QDir::isAbsolutePath(temp) &&
        (owner == FolderOwner::User || owner == FolderOwner::SharedSticky)) {
        // Shared by the users of the system: one lock for each.
        return QDir(temp).filePath(QStringLiteral("vamby-zirud-%1.lock").arg(::geteuid()));
    }
    return {};
}

InstanceLock::Outcome InstanceLock::acquire(const QString& lockPath) {
    release();
    problem_.clear();
    holder_ = 0;
    if (lockPath.isEmpty()) {
        problem_ = QStringLiteral(
            "there is neither a runtime folder nor a temporary folder of "
            "the user's for it");
        return Outcome::Unavailable;
    }
    const QByteArray path = QFile::encodeName(lockPath);
    switch (lockPlace(path.constData())) {
        case LockPlace::Fit:
            break;
        case LockPlace::Other:
            problem_ = QStringLiteral("something other than a file of the user's stands there");
            return Outcome::Unavailable;
        case LockPlace::TooLarge:
            problem_ = QStringLiteral("a file too large for a lock stands there");
            return Outcome::Unavailable;
        case LockPlace::Unknown:
            problem_ = QStringLiteral("its folder cannot be searched");
            return Outcome::Unavailable;
    }
    // A file removed between its open and its lock is made again; a few times, as only another
    // start taking over or ending removes it.
    for (int attempt = 0; attempt < 3; ++attempt) {
        // Not a link, and never blocking: what stands there may have changed since the look.
        const int fd =
            ::open(path.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
        if (fd < 0) {
            const int error = errno;
            problem_ =
                error == EACCES || error == EPERM || error == EROFS
                    ? QStringLiteral("its folder cannot be written")
                : error == ELOOP || error == EISDIR || error == ENXIO
                    ? QStringLiteral("something other than a file of the user's stands there")
                    : QStringLiteral("its folder is missing or cannot be used");
            return Outcome::Unavailable;
        }
        struct stat info {};
        // A stranger's file made in a shared folder since the look: its owner could hold it.
        if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid() ||
            info.st_size > kMaxLockFileBytes) {
            ::close(fd);
            problem_ = QStringLiteral("something other than a file of the user's stands there");
            return Outcome::Unavailable;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            ::close(fd);
            if (error == EWOULDBLOCK) {
                holder_ = holderNamedIn(path);
                return Outcome::HeldByAnotherGame;
            }
            problem_ = QStringLiteral("its folder does not take file locks");
            return Outcome::Unavailable;
        }
        if (!stillThere(path, fd)) {
            ::close(fd);
            continue;
        }
        // The file lock is the lock; what the file says only names its holder, so it is not
        // synced to the disk, which would hold the start up.
        const QByteArray says = QByteArray::number(QCoreApplication::applicationPid()) + '\n' +
                                QByteArrayLiteral("vamby-zirud\n") +
                                QSysInfo::machineHostName().toUtf8() + '\n';
        if (::ftruncate(fd, 0) == 0) {
            qsizetype written = 0;
            while (written < says.size()) {
                const ssize_t step = ::pwrite(fd, says.constData() + written,
                                              static_cast<size_t>(says.size() - written), written);
                if (step < 0 && errno == EINTR) {
                    continue;
                }
                if (step <= 0) {
                    break;
                }
                written += step;
            }
        }
        fd_ = fd;
        path_ = path;
        return Outcome::Acquired;
    }
    problem_ = QStringLiteral("its file is removed each time it is made");
    return Outcome::Unavailable;
}
