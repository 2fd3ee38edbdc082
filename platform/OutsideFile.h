// Reading the files that come from outside the game: the scores, the settings, the pictures.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// A file from outside may be anything: a FIFO whose open or read never returns, a device that
// never ends, a folder, a file that fails to read, one of gigabytes. Only a regular file, after
// links, is opened, without blocking, and nothing is read past a bound.
class OutsideFile {
public:
    enum class State {
        // Nothing is there: no such file, or a folder above it is missing.
        Missing,
        // Something is there that cannot be read: a FIFO, a device, a folder, a file that
        // refuses reading or fails to read.
        Unreadable,
        // A regular file that holds more than the bound.
        TooLarge,
        // Open (and, after a read to the end, read whole).
        Open,
    };

    // What tells one version of a file from another: a file replaced or changed in place
    // has another one.
    struct Stamp {
        quint64 device = 0;
        quint64 inode = 0;
        qint64 size = 0;
        qint64 modified = 0;
        qint64 changed = 0;

        bool operator==(const Stamp&) const = default;
    };

    // The most that one read takes.
    static constexpr qint64 kPieceBytes = 64 * 1024;

    OutsideFile(const QString& path, qint64 maxBytes);
    ~OutsideFile();
    OutsideFile(const OutsideFile&) = delete;
    OutsideFile& operator=(const OutsideFile&) = delete;

    State state() const { return state_; }
    bool isOpen() const { return state_ == State::Open; }
    // The open file's stamp, as it was when it was opened.
    const Stamp& stamp() const { return stamp_; }

    // Replaces piece with the next bytes of the file; an empty piece at its end. False, with
    // the file closed, when a read fails (Unreadable) or the file holds more than the bound
    // (TooLarge).
    bool readSome(QByteArray& piece);
    // The rest of the file, or nothing when it cannot be read whole within the bound.
    std::optional<QByteArray> readAll();

private:
    // Appends the next bytes of the file to bytes, as readSome does.
    bool readOnto(QByteArray& bytes);
    void close(State state);

    int fd_ = -1;
    State state_ = State::Missing;
    qint64 maxBytes_;
    qint64 read_ = 0;
    Stamp stamp_;
};

// The stamp of the regular file the path names after links; nothing for anything else.
std::optional<OutsideFile::Stamp> regularFileStamp(const QString& path);
