// The running-instance test on a lock file that outlives no process.
#include "platform/InstanceLock.h"

#include <QDir>
#include <QStandardPaths>

QString InstanceLock::defaultPath() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty()) {
        folder = QDir::tempPath();
    }
    return folder + QStringLiteral("/vamby-zirud.lock");
}

bool InstanceLock::acquire(const QString& lockPath) {
    lock_ = std::make_unique<QLockFile>(lockPath);
    // A running game may hold the lock for hours, so age never makes it stale; a lock whose
    // process no longer runs is still recognised as stale and taken over.
    lock_->setStaleLockTime(0);
    if (lock_->tryLock(0)) {
        return true;
    }
    // QLockFile judges a lock by what its file says. A game killed while it wrote its lock
    // file, or while it took over the lock of a game killed before, leaves a lock that never
    // counts as stale: an empty file, or a stray ".rmlock" beside it. A live game holds a file
    // lock on its lock file, and removeStaleLockFile removes only a lock that nobody holds.
    if (lock_->removeStaleLockFile() && lock_->tryLock(0)) {
        return true;
    }
    lock_.reset();
    return false;
}
