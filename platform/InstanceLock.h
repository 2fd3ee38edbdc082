// The test for another running instance of the game.
#pragma once

#include <QLockFile>
#include <QString>

#include <memory>

class InstanceLock {
public:
    // The lock file of the player's session: one game per player at a time.
    static QString defaultPath();

    // True when no other live instance holds the lock; this instance then holds it until it
    // ends. A lock left by an instance that died is taken over.
    bool acquire(const QString& lockPath);

private:
    std::unique_ptr<QLockFile> lock_;
};
