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
    // A game killed after creating its lock file and before writing it leaves an empty file,
    // which QLockFile never takes for stale. The file lock that a live game holds on its lock
    // file keeps removeStaleLockFile from taking the lock of a game that is still starting.
    qint64 pid = 0;
    QString hostName;
    QString appName;
    if (!lock_->getLockInfo(&pid, &hostName, &appName) && lock_->removeStaleLockFile() &&
        lock_->tryLock(0)) {
        return true;
    }
    lock_.reset();
    return false;
}
