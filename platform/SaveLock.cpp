// Taking the lock beside a shared file without ever waiting for ever.
#include "platform/SaveLock.h"

#include "platform/outsidefile/FileGuard.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <algorithm>
#include <cstdlib>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// A lock in a folder that anyone may write could be blocked or replaced by anyone: the folder
// must be the player's own, or shared only with a group.
bool folderBelongsToThePlayer(const QString& folder) {
    struct stat info {};
    return ::stat(QFile::encodeName(folder).constData(), &info) == 0 && S_ISDIR(info.st_mode) &&
           (info.st_uid == ::geteuid() || (info.st_mode & S_IWOTH) == 0);
}

// How long ago the lock file was last written, in milliseconds, either way of a clock set
// wrong; 0 when it is gone.
qint64 ageMs(const QString& path) {
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0) {
        return 0;
    }
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return std::abs(static_cast<qint64>(now.tv_sec - info.st_mtim.tv_sec) * 1000 +
                    (now.tv_nsec - info.st_mtim.tv_nsec) / 1000000);
}

}  // namespace

QString savedFilePath(const QString& path) {
    // QSaveFile gives up after as many links and then replaces the first one.
    constexpr int kMaxLinks = 128;
    QFileInfo info(path);
    for (int links = 0; info.isSymLink(); ++links) {
        if (links == kMaxLinks) {
            return path;
        }
        info.setFile(info.symLinkTarget());
    }
    return info.filePath();
}

QString lockPathFor(const QString& file) {
    return savedFilePath(file) + QStringLiteral(".lock");
}

QList<LeftOverSave> leftOverSaves(const QString& file) {
    const QFileInfo saved(savedFilePath(file));
    const QString prefix = saved.fileName() + QLatin1Char('.');
    const QDir folder(saved.absolutePath());
    QList<LeftOverSave> found;
    for (const QString& name : folder.entryList({prefix + QStringLiteral("??????")},
                                                QDir::AllEntries | QDir::Hidden | QDir::System)) {
        // The filter's wildcards may stand in the file's own name too: the name is checked whole.
        const QStringView tail = QStringView(name).mid(prefix.size());
        const bool named = name.startsWith(prefix) && tail.size() == 6 &&
                           std::all_of(tail.begin(), tail.end(), [](QChar c) {
                               return c.unicode() < 128 && c.isLetterOrNumber();
                           });
        const QString path = folder.filePath(name);
        struct stat info {};
        if (!named || ::lstat(QFile::encodeName(path).constData(), &info) != 0 ||
            !S_ISREG(info.st_mode) || info.st_uid != ::geteuid() || info.st_nlink != 1) {
            continue;
        }
        found.append(
            {path, info.st_dev, info.st_ino,
             static_cast<long long>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec});
    }
    std::stable_sort(found.begin(), found.end(), [](const LeftOverSave& a, const LeftOverSave& b) {
        return a.modifiedNs < b.modifiedNs;
    });
    return found;
}

bool removeLeftOver(const LeftOverSave& leftOver) {
    const QByteArray path = QFile::encodeName(leftOver.path);
    struct stat info {};
    return ::lstat(path.constData(), &info) == 0 && info.st_dev == leftOver.device &&
           info.st_ino == leftOver.inode && ::unlink(path.constData()) == 0;
}

SaveLock::SaveLock(const QString& lockPath) : path_(lockPath), lock_(lockPath) {
    held_ = acquire();
}

SaveLock::~SaveLock() {
    if (held_) {
        lock_.unlock();
    }
}

bool SaveLock::acquire() {
    if (!folderBelongsToThePlayer(QFileInfo(path_).absolutePath())) {
        return false;
    }
    // Age never makes a lock stale, since a slow save may hold it long: a copy that holds the
    // lock holds a file lock on it too, and QLockFile takes over a lock whose process is gone.
    lock_.setStaleLockTime(0);
    QDeadlineTimer deadline(kWaitMs);
    int pauseMs = 10;
    for (;;) {
        if (lockPlace(QFile::encodeName(path_).constData()) != LockPlace::Fit) {
            return false;
        }
        if (lock_.tryLock(0)) {
            return true;
        }
        if (lock_.error() != QLockFile::LockFailedError) {
            return false;
        }
        // A copy killed while it wrote its lock leaves a file that names no process. A lock
        // that nobody holds is removed, but only once it is older than any copy takes between
        // making its lock file and holding it.
        const bool removed = ageMs(path_) > 1000 && lock_.removeStaleLockFile();
        const qint64 left = deadline.remainingTime();
        if (left <= 0) {
            return false;
        }
        if (!removed) {
            QThread::msleep(static_cast<unsigned long>(std::min<qint64>(pauseMs, left)));
            pauseMs = std::min(pauseMs * 2, 200);
        }
    }
}
