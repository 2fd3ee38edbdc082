// The lock beside a file that several running copies of the game may write.
#pragma once

#include <QLockFile>
#include <QString>

// The file that a save through the path replaces: a link is followed to its end, as QSaveFile
// follows it, so that the link stays and the file it leads to takes the new contents.
QString savedFilePath(const QString& path);

// The lock of a shared file: beside the file itself, so that copies that reach it through
// links, or through different paths, take one lock.
QString lockPathFor(const QString& file);

// Held for one save: it is taken with a bounded wait, and one that cannot be had is a failed
// save, never a hang. A lock left by a copy that died is taken over.
class SaveLock {
public:
    // How long a save waits for another copy's save to end.
    static constexpr int kWaitMs = 3000;

    explicit SaveLock(const QString& lockPath);
    ~SaveLock();
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;

    bool isHeld() const { return held_; }

private:
    bool acquire();

    QString path_;
    QLockFile lock_;
    bool held_ = false;
};
