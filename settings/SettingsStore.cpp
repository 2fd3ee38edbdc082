// The INI file behind one root of the settings store.
#include "settings/SettingsStore.h"

#include "platform/OutsideFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStringList>

namespace {

// Marks a key's section, so that a key without values still exists.
const QString kKeyMarker = QStringLiteral("_key");
// The section of the root key and the entry of a key's unnamed value.
const QString kRootSection = QStringLiteral("_root");
const QString kUnnamedValue = QStringLiteral("_default");

// QSettings takes "/" and "\" as group separators, so key and value texts are spelt with
// letters, digits, "-" and "." alone: every other UTF-8 byte becomes "_" and two upper-case
// hex digits. The reserved names above ("_" and a lower-case letter) can never come out.
QString encoded(const QString& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    QString out;
    const QByteArray bytes = text.toUtf8();
    out.reserve(bytes.size());
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
            (byte >= '0' && byte <= '9') || byte == '-' || byte == '.') {
            out += QLatin1Char(c);
        } else {
            out += QLatin1Char('_');
            out += QLatin1Char(kHex[byte >> 4]);
            out += QLatin1Char(kHex[byte & 0x0f]);
        }
    }
    return out;
}

QString sectionOf(const QString& subKey) {
    return subKey.isEmpty() ? kRootSection : encoded(subKey);
}

QString entryOf(const QString& subKey, const QString& name) {
    return sectionOf(subKey) + QLatin1Char('/') + (name.isEmpty() ? kUnnamedValue : encoded(name));
}

QString markerOf(const QString& subKey) {
    return sectionOf(subKey) + QLatin1Char('/') + kKeyMarker;
}

bool keyIn(QSettings& settings, const QString& subKey) {
    return subKey.isEmpty() || settings.contains(markerOf(subKey));
}

}  // namespace

SettingsStore::SettingsStore(QString filePath) : filePath_(std::move(filePath)) {}

SettingsStore::~SettingsStore() = default;
SettingsStore::SettingsStore(SettingsStore&&) noexcept = default;

bool SettingsStore::written(QSettings& settings) {
    settings.sync();
    // The file now holds what this store parsed and wrote.
    parsedStamp_ = regularFileStamp(filePath_);
    return settings.status() == QSettings::NoError;
}

bool SettingsStore::hasKey(const QString& subKey) {
    QSettings* const settings = open();
    return settings && keyIn(*settings, subKey);
}

bool SettingsStore::createKey(const QString& subKey) {
    QSettings* const settings = open();
    if (!settings) {
        return false;
    }
    if (subKey.isEmpty()) {
        return true;
    }
    // Every key above this one comes into being too, as a registry key does.
    const QStringList levels = subKey.split(QLatin1Char('\\'));
    QString path;
    for (qsizetype i = 0; i < levels.size(); ++i) {
        path = i == 0 ? levels[0] : path + QLatin1Char('\\') + levels[i];
        if (!keyIn(*settings, path)) {
            settings->setValue(markerOf(path), QString());
        }
    }
    return written(*settings);
}

std::optional<QString> SettingsStore::value(const QString& subKey, const QString& name) {
    QSettings* const settings = open();
    if (!settings || !keyIn(*settings, subKey)) {
        return std::nullopt;
    }
    const QVariant stored = settings->value(entryOf(subKey, name));
    if (!stored.isValid()) {
        return std::nullopt;
    }
    return stored.toString();
}

bool SettingsStore::setValue(const QString& subKey, const QString& name, const QString& text) {
    QSettings* const settings = open();
    if (!settings || !keyIn(*settings, subKey)) {
        return false;
    }
    settings->setValue(entryOf(subKey, name), text);
    return written(*settings);
}

QSettings* SettingsStore::open() {
    if (refused_) {
        return nullptr;
    }
    // The parsed file serves every operation until the file changes: a load reads many
    // values, and one look at the file tells whether what was parsed still stands.
    if (settings_) {
        const std::optional<OutsideFile::Stamp> now = regularFileStamp(filePath_);
        if (parsedStamp_ ? now == parsedStamp_ : !now && !QFileInfo::exists(filePath_)) {
            return settings_.get();
        }
    }
    settings_.reset();
    OutsideFile file(filePath_, kMaxFileBytes);
    const bool missing = file.state() == OutsideFile::State::Missing;
    // QSettings opens the file by its name and blocks on a FIFO, reads a device without end
    // and takes a file that fails to read for an empty one, which its next write replaces.
    // So the file is read here first, and only a regular file that reads whole goes on. What
    // cannot be read is left where it is, and the store is not written for the rest of the
    // run: moving a FIFO or a device aside would not make it a file.
    if (!missing) {
        if (file.isOpen()) {
            file.readAll();
        }
        if (file.state() == OutsideFile::State::Unreadable) {
            refused_ = true;
            return nullptr;
        }
    }
    // A regular file that is too large to be the game's is set aside whole, as a damaged one.
    const bool tooLarge = file.state() == OutsideFile::State::TooLarge;
    if (!tooLarge) {
        settings_ = std::make_unique<QSettings>(filePath_, QSettings::IniFormat);
        // QSettings parses a section's lines, and reports a damaged one, only when something
        // in that section is first read; listing every key parses them all before the test.
        settings_->allKeys();
        const QSettings::Status status = settings_->status();
        if (status == QSettings::NoError) {
            // The stamp of what was read: a change since then is parsed at the next operation.
            parsedStamp_ = file.isOpen() ? std::optional(file.stamp()) : std::nullopt;
            return settings_.get();
        }
        settings_.reset();
        if (status != QSettings::FormatError) {
            refused_ = true;
            return nullptr;
        }
    }
    if (!setAside()) {
        refused_ = true;
        return nullptr;
    }
    settings_ = std::make_unique<QSettings>(filePath_, QSettings::IniFormat);
    parsedStamp_ = regularFileStamp(filePath_);
    return settings_.get();
}

bool SettingsStore::setAside() {
    // An older damaged file keeps its name; this one takes the next free one.
    QString target = filePath_ + QStringLiteral(".bad");
    for (int n = 2; QFile::exists(target); ++n) {
        target = filePath_ + QLatin1Char('.') + QString::number(n) + QStringLiteral(".bad");
    }
    return QFile::rename(filePath_, target);
}
