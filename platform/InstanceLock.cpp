// The running-instance test on a lock file that outlives no process.
#include "platform/InstanceLock.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <sys/stat.h>

QString InstanceLock::defaultPath() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty()) {
        folder = QDir::tempPath();
    }
    return folder + QStringLiteral("/vamby-zirud.lock");
}

InstanceLock::Outcome InstanceLock::acquire(const QString& lockPath) {
    problem_.clear();
    // QLockFile reads what stands in the lock's place to judge it: a FIFO there would block it
    // for ever, and a folder would count as the lock of a running game.
    struct stat info {};
    if (::stat(QFile::encodeName(lockPath).constData(), &info) == 0 && !S_ISREG(info.st_mode)) {
        problem_ = QStringLiteral("something other than a file stands there");
        return Outcome::Unavailable;
    }
    lock_ = std::make_unique<QLockFile>(lockPath);
    // A running game may hold the lock for hours, so age never makes it stale; a lock whose
    // process no longer runs is still recognised as stale and taken over.
    lock_->setStaleLockTime(0);
    if (lock_->tryLock(0)) {
        return Outcome::Acquired;
    }
    if (lock_->error() != QLockFile::LockFailedError) {
        problem_ = lock_->error() == QLockFile::PermissionError
                       ? QStringLiteral("its folder cannot be written")
                       : QStringLiteral("its folder is missing or cannot be used");
        lock_.reset();
        return Outcome::Unavailable;
    }
    // QLockFile judges a lock by what its file says. A game killed while it wrote its lock
    // file, or while it took over the lock of a game killed before, leaves a lock that never
    // counts as stale: an empty file, or a stray ".rmlock" beside it. A live game holds a file
    // lock on its lock file, and removeStaleLockFile removes only a lock that nobody holds.
    if (lock_->removeStaleLockFile() && lock_->tryLock(0)) {
        return Outcome::Acquired;
    }
    lock_.reset();
    return Outcome::HeldByAnotherGame;
}
