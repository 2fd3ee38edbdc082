// The running-instance test on a lock file that outlives no process.
#include "platform/InstanceLock.h"

#include "platform/outsidefile/FileGuard.h"

#include <QDir>
#include <QFile>

#include <unistd.h>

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
    problem_.clear();
    holder_ = 0;
    if (lockPath.isEmpty()) {
        problem_ = QStringLiteral(
            "there is neither a runtime folder nor a temporary folder of "
            "the user's for it");
        return Outcome::Unavailable;
    }
    switch (lockPlace(QFile::encodeName(lockPath).constData())) {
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
    QString host;
    QString application;
    if (qint64 process = 0; lock_->getLockInfo(&process, &host, &application)) {
        holder_ = process;
    }
    lock_.reset();
    return Outcome::HeldByAnotherGame;
}
