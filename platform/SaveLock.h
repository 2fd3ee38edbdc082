// The lock beside a file that several running copies of the game may write.
#pragma once

#include <QList>
#include <QLockFile>
#include <QString>

#include <sys/types.h>

// The file that a save through the path replaces: a link is followed to its end, as QSaveFile
// follows it, so that the link stays and the file it leads to takes the new contents.
QString savedFilePath(const QString& path);

// The lock of a shared file: beside the file itself, so that copies that reach it through
// links, or through different paths, take one lock.
QString lockPathFor(const QString& file);

// What a save killed between naming its new file and putting it in place leaves beside the
// file: QSaveFile's temporary file, named after the file and six letters or digits.
struct LeftOverSave {
    QString path;
    dev_t device = 0;
    ino_t inode = 0;
    // Nanoseconds since the epoch at its last change: when that save wrote it.
    long long modifiedNs = 0;
};

// The left-over saves of the file, oldest first: only regular files of the user's own with
// no other name, so nothing that the game did not make is ever taken up or removed. Only a
// holder of the file's lock may look, since no other copy's save is then under way.
QList<LeftOverSave> leftOverSaves(const QString& file);
// Removes a left-over save, unless another file has taken its name since it was found.
bool removeLeftOver(const LeftOverSave& leftOver);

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
