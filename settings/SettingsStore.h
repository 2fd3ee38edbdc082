// One root of the settings store: an INI file that holds keys and their text values.
#pragma once

#include <QString>

#include <memory>
#include <optional>

class QSettings;

// Keys are addressed by their exact sub-key texts, "\" separating the levels. Every key, even
// an empty one, is a section of the file, so the file keeps which keys exist. Each operation
// opens the file, does its one thing and closes it again; writes replace the file atomically.
//
// A file that Qt cannot parse is renamed to "<file>.bad" and the store reads as empty, so the
// next write starts a fresh file and the damaged one is never overwritten.
class SettingsStore {
public:
    explicit SettingsStore(QString filePath);

    const QString& filePath() const { return filePath_; }

    // The root key itself (the empty sub-key) always exists.
    bool hasKey(const QString& subKey);
    // Creates the key and every key above it; false when the file cannot be written.
    bool createKey(const QString& subKey);
    // Nothing when the key or the value is missing.
    std::optional<QString> value(const QString& subKey, const QString& name);
    // Stores the text under an existing key; false, with nothing stored, when the key is
    // missing or the file cannot be written.
    bool setValue(const QString& subKey, const QString& name, const QString& text);

private:
    // The file's settings, or nothing when it is damaged and could not be set aside.
    std::unique_ptr<QSettings> open();
    bool setAside();

    QString filePath_;
    // A damaged file that could not be renamed: read as empty and never written for the rest
    // of the run.
    bool refused_ = false;
};
