// One root of the settings store: an INI file that holds keys and their text values.
#pragma once

#include "platform/OutsideFile.h"

#include <QMap>
#include <QString>
#include <QVariant>

#include <chrono>
#include <optional>

// Keys are addressed by their exact sub-key texts, "\" separating the levels. Every key, even
// an empty one, is a section of the file, so the file keeps which keys exist. Each operation
// reads the file (parsed anew only when it has changed), does its one thing and is done with it;
// writes replace the file atomically, under a lock beside it that is waited for a short while
// only. A write that cannot have the lock fails as any failed write does.
//
// A file that Qt cannot parse, or one too large to be the game's, is renamed to "<file>.bad"
// and the store reads as empty, so the next write starts a fresh file and the damaged one is
// never overwritten. A byte-order mark and comment lines that start with "#" or ";" are hand
// edits, not damage. Something that cannot be read at all (a FIFO, a device, a folder, a file
// that refuses or fails reading) stays where it is; the store then reads as empty and writes
// nothing for the rest of the run.
class IniStore {
public:
    // The game's own file is small. A large one comes from elsewhere, and parsing it for the
    // reads of a start-up would hold the game up: it is set aside instead.
    static constexpr qint64 kMaxFileBytes = 1024 * 1024;
    // Another copy holds the lock for the moment of one write; a lock held longer than this
    // is not waited for.
    static constexpr std::chrono::milliseconds kLockWait{1000};

    explicit IniStore(QString filePath);
    ~IniStore();
    IniStore(IniStore&&) noexcept;

    // The root key itself (the empty sub-key) always exists.
    bool hasKey(const QString& subKey);
    // Creates the key and every key above it; false when the file cannot be written.
    bool createKey(const QString& subKey);
    // Nothing when the key or the value is missing.
    std::optional<QString> value(const QString& subKey, const QString& name);
    // Stores the text under an existing key; false, with nothing stored, when the key is
    // missing or the file cannot be written.
    bool setValue(const QString& subKey, const QString& name, const QString& text);

    // Between hold and release, changes are kept and written together, once, at release;
    // until then createKey and setValue report only whether the key exists. Release tells
    // whether the file now holds them.
    void hold();
    bool release();

private:
    using Entries = QMap<QString, QVariant>;

    // The file's entries, or nothing when it cannot be read or is damaged and could not be
    // set aside.
    Entries* open();
    bool setAside();
    void change(const QString& key, const QVariant& value);
    // Writes the changes unless they are held, and tells whether the file now holds them.
    bool writeChanges();
    bool write();

    QString filePath_;
    // The file as last parsed, with the changes made since, and its stamp then (nothing when
    // there was no file).
    std::optional<Entries> entries_;
    std::optional<OutsideFile::Stamp> parsedStamp_;
    // What this store changed and has not yet written.
    Entries changes_;
    int holds_ = 0;
    // A damaged file that could not be renamed: read as empty and never written for the rest
    // of the run.
    bool refused_ = false;
};
