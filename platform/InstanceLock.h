// The test for another running instance of the game.
#pragma once

#include <QLockFile>
#include <QString>

#include <memory>

class InstanceLock {
public:
    enum class Outcome {
        // No other live instance holds the lock; this one holds it until it ends.
        Acquired,
        // Another live instance holds the lock.
        HeldByAnotherGame,
        // The lock cannot be made at all (its folder is missing or cannot be written, or
        // something other than a file stands in its place), so no instance can be told from
        // another.
        Unavailable,
    };

    // The lock file of the player's session: one game per player at a time.
    static QString defaultPath();

    // A lock left by an instance that died is taken over.
    Outcome acquire(const QString& lockPath);
    // Why the lock could not be made, after Unavailable.
    const QString& problem() const { return problem_; }

private:
    std::unique_ptr<QLockFile> lock_;
    QString problem_;
};
