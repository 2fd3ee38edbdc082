// The test for another running instance of the game.
#pragma once

#include <QByteArray>
#include <QString>

// A file lock that the kernel drops with the process: a game that dies leaves no lock that
// counts. Its file says which game holds it, in the lines that QLockFile writes, so that a copy
// of an earlier build that locks with QLockFile and this one keep each other out.
class InstanceLock {
public:
    InstanceLock() = default;
    // Removes the lock file while it still holds it.
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    enum class Outcome {
        // No other live instance holds the lock; this one holds it until it ends.
        Acquired,
        // Another live instance holds the lock.
        HeldByAnotherGame,
        // The lock cannot be made at all (there is no folder of the user's for it, its folder
        // cannot be written, or something other than a file of the user's stands in its
        // place), so no instance can be told from another.
        Unavailable,
    };

    // The lock file of the player's session: one game per player at a time. It lives in the
    // player's runtime folder, else in the temporary folder when that is the player's or
    // shared with the sticky bit; nothing when neither is there.
    static QString defaultPath();

    // A lock left by an instance that died is taken over; the lock is never waited for.
    Outcome acquire(const QString& lockPath);
    // Why the lock could not be made, after Unavailable.
    const QString& problem() const { return problem_; }
    // The process id of the game that holds the lock, after HeldByAnotherGame; 0 when its
    // lock file does not say.
    qint64 holder() const { return holder_; }

private:
    void release();

    int fd_ = -1;
    QByteArray path_;
    QString problem_;
    qint64 holder_ = 0;
};
