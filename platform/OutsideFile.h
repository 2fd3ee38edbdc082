// Reading the files that come from outside the game: the scores, the settings, the pictures.
#pragma once

#include "platform/outsidefile/FileGuard.h"

#include <QByteArray>
#include <QString>

#include <optional>

// The guard of outside files for Qt's paths and byte arrays: only a regular file, after links,
// is opened, without blocking, and nothing is read past the bound.
class OutsideFile {
public:
    using State = RegularFileReader::State;
    // What tells one version of a file from another: a file replaced or changed in place
    // has another one.
    using Stamp = FileStamp;

    // The most that one read takes.
    static constexpr qint64 kPieceBytes = qint64{64} * 1024;

    OutsideFile(const QString& path, qint64 maxBytes);

    State state() const { return file_.state(); }
    bool isOpen() const { return state() == State::Open; }
    // The open file's stamp, as it was when it was opened.
    const Stamp& stamp() const { return file_.stamp(); }

    // Replaces piece with the next bytes of the file; an empty piece at its end. False, with
    // the file closed, when a read fails (Unreadable) or the file holds more than the bound
    // (TooLarge).
    bool readSome(QByteArray& piece);
    // The rest of the file, or nothing when it cannot be read whole within the bound.
    std::optional<QByteArray> readAll();

private:
    // Appends the next bytes of the file to bytes, as readSome does.
    bool readOnto(QByteArray& bytes);

    RegularFileReader file_;
};

// The stamp of the regular file the path names after links; nothing for anything else.
std::optional<OutsideFile::Stamp> regularFileStamp(const QString& path);
