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
    lock_.reset();
    return false;
}
