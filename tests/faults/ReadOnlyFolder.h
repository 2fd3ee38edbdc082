// A folder made read-only for this test and the programs it starts, also when it runs as root.
#pragma once

#include <QString>

// Root writes into any folder whatever its permissions. A test that runs as root therefore
// moves into a mount namespace of its own, where a read-only bind mount of the folder changes
// nothing outside the test; where it may not, it goes on as an unprivileged user, for whom
// the permissions hold.
class ReadOnlyFolder {
public:
    // Runs first in main, while the process has one thread, so that every thread and program
    // started later shares the namespace or the user.
    static void prepareProcess();
    // How folders are made read-only here, for a skip message.
    static QString method();

    // Makes the folder read-only; the destructor makes it writable again.
    explicit ReadOnlyFolder(QString path);
    ~ReadOnlyFolder();
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    // True when the folder refuses a new file, which is what counts.
    bool isReadOnly() const;

private:
    QString path_;
    bool mounted_ = false;
    bool chmodded_ = false;
};
