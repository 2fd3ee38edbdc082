// One root of the settings store: an INI file that holds keys and their text values.
#pragma once

#include "platform/OutsideFile.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <chrono>
#include <memory>
#include <optional>

class IniLines;

// Keys are addressed by their exact sub-key texts, "\" separating the levels; as in the
// registry, letter case does not tell keys or value names apart. Every key, even an empty one,
// is a section of the file, so the file keeps which keys exist. Each operation reads the file
// (parsed anew only when it has changed), does its one thing and is done with it; writes
// replace the file atomically, under a lock beside it that is waited for a short while only. A
// write that cannot have the lock fails as any failed write does.
//
// The file is read as a person writes it: a value is the rest of its line, a path with quotes,
// ";", "#", "=" or a backslash reads as it stands; a section may be named with the sub-key's
// own backslashes. A write changes only the lines of the values it stores and adds lines for
// new ones; every other line, one that the store cannot read among them, stays as it stands.
//
// A file that holds no text (a zero byte), or one too large to be the game's, is renamed to
// "<file>.bad" and the store reads as empty, so the next write starts a fresh file and the
// damaged one is never overwritten. Something that cannot be read at all (a FIFO, a device, a
// folder, a file that refuses or fails reading) stays where it is; the store then reads as
// empty and writes nothing for the rest of the run.
class IniStore {
public:
    // The game's own file is small. A large one comes from elsewhere, and parsing it for the
    // reads of a start-up would hold the game up: it is set aside instead.
    static constexpr qint64 kMaxFileBytes = qint64{1024} * 1024;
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
    // One value to store: where it goes (the ids that find it in the file, whatever the case)
    // and how a new line spells it.
    struct Change {
        QString sectionId;
        QString nameId;
        QByteArray section;
        QByteArray name;
        QString text;
    };

    // The file's lines and values, or nothing when it cannot be read or is damaged and could
    // not be set aside.
    IniLines* open();
    bool setAside();
    void change(const QString& subKey, const QString& name, bool marker, const QString& text);
    // Writes the changes unless they are held, and tells whether the file now holds them.
    bool writeChanges();
    bool write();

    QString filePath_;
    // The file as last parsed, with the changes made since, and its stamp then (nothing when
    // there was no file).
    std::unique_ptr<IniLines> file_;
    std::optional<OutsideFile::Stamp> parsedStamp_;
    // What this store changed and has not yet written, in turn.
    QList<Change> changes_;
    int holds_ = 0;
    // A damaged file that could not be renamed: read as empty and never written for the rest
    // of the run.
    bool refused_ = false;
};
