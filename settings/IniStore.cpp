// The INI file behind one root of the settings store.
#include "settings/IniStore.h"

#include "platform/OutsideFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QSettings>
#include <QStringList>
#include <QTemporaryFile>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>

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

// What reading a file found.
struct FileRead {
    enum class Result { Missing, Sound, Damaged, Unreadable };
    Result result = Result::Missing;
    QMap<QString, QVariant> entries;
    std::optional<OutsideFile::Stamp> stamp;
};

// The entries of an INI file as Qt reads it; nothing when Qt finds it damaged, and the status
// that it reports.
std::optional<QMap<QString, QVariant>> parsedIni(const QString& path, QSettings::Status& status) {
    QSettings settings(path, QSettings::IniFormat);
    // QSettings parses a section's lines, and reports a damaged one, only when something in
    // that section is first read; listing every key parses them all before the test.
    const QStringList keys = settings.allKeys();
    status = settings.status();
    if (status != QSettings::NoError) {
        return std::nullopt;
    }
    QMap<QString, QVariant> entries;
    for (const QString& key : keys) {
        entries.insert(key, settings.value(key));
    }
    return entries;
}

// The entries of these bytes as Qt reads them. Qt parses a private copy of them: QSettings
// would open the file by its name once more, and it keeps what it parsed of a path while the
// file keeps its size and time, which two writes within a moment can share.
std::optional<QMap<QString, QVariant>> parsedIniBytes(const QByteArray& bytes,
                                                      QSettings::Status& status) {
    QTemporaryFile copy;
    if (!copy.open() || copy.write(bytes) != bytes.size() || !copy.flush()) {
        status = QSettings::AccessError;
        return std::nullopt;
    }
    return parsedIni(copy.fileName(), status);
}

// Qt takes a UTF-8 byte-order mark and a line that starts with "#" for damage, though both
// are common where a file is edited by hand: the mark goes, and such a line becomes a comment
// of the kind that Qt reads.
QByteArray withoutHandEdits(QByteArray bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        bytes.remove(0, 3);
    }
    qsizetype at = 0;
    while (at < bytes.size()) {
        while (at < bytes.size() && (bytes[at] == ' ' || bytes[at] == '\t')) {
            ++at;
        }
        if (at < bytes.size() && bytes[at] == '#') {
            bytes[at] = ';';
        }
        while (at < bytes.size() && bytes[at] != '\n' && bytes[at] != '\r') {
            ++at;
        }
        ++at;
    }
    return bytes;
}

FileRead readIni(const QString& path, qint64 maxBytes) {
    FileRead read;
    OutsideFile file(path, maxBytes);
    if (file.state() == OutsideFile::State::Missing) {
        return read;
    }
    // QSettings opens the file by its name and blocks on a FIFO, reads a device without end
    // and takes a file that fails to read for an empty one, which its next write replaces.
    // So the file is read here first, and only a regular file that reads whole goes on.
    std::optional<QByteArray> bytes;
    if (file.isOpen()) {
        bytes = file.readAll();
    }
    if (file.state() == OutsideFile::State::Unreadable) {
        read.result = FileRead::Result::Unreadable;
        return read;
    }
    // A regular file that is too large to be the game's counts as a damaged one.
    read.result = FileRead::Result::Damaged;
    if (!bytes) {
        return read;
    }
    QSettings::Status status = QSettings::NoError;
    std::optional<QMap<QString, QVariant>> entries = parsedIniBytes(*bytes, status);
    if (!entries && status == QSettings::FormatError) {
        const QByteArray edited = withoutHandEdits(*bytes);
        if (edited != *bytes) {
            entries = parsedIniBytes(edited, status);
        }
    }
    if (!entries) {
        if (status != QSettings::FormatError) {
            read.result = FileRead::Result::Unreadable;
        }
        return read;
    }
    read.result = FileRead::Result::Sound;
    read.entries = std::move(*entries);
    // The stamp of what was read: a change since then is parsed at the next operation.
    read.stamp = file.stamp();
    return read;
}

bool isPlainName(const QString& name) {
    return !name.isEmpty() && std::all_of(name.cbegin(), name.cend(), [](QChar c) {
        return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
               (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
               (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('_') ||
               c == QLatin1Char('-') || c == QLatin1Char('.');
    });
}

bool isHexDigit(char16_t c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// A text as Qt writes it in an INI file and reads it back: a leading "@" doubled, control
// characters, quotes and backslashes escaped, and quotes round a text that holds a separator
// or has a space at either end.
void appendText(const QString& text, QByteArray& out) {
    const QString value = text.startsWith(QLatin1Char('@')) ? QLatin1Char('@') + text : text;
    const qsizetype start = out.size();
    bool quoted = false;
    // A "\x" escape takes every hex digit after it, so a digit that follows one is escaped
    // too.
    bool afterHexEscape = false;
    QString plain;
    const auto flush = [&] {
        out += plain.toUtf8();
        plain.clear();
    };
    for (const QChar qc : value) {
        const char16_t c = qc.unicode();
        quoted = quoted || c == ';' || c == ',' || c == '=';
        if (afterHexEscape && isHexDigit(c)) {
            flush();
            out += "\\x" + QByteArray::number(c, 16);
            continue;
        }
        afterHexEscape = false;
        static constexpr std::array<std::pair<char16_t, char>, 9> kEscapes{{{'\a', 'a'},
                                                                            {'\b', 'b'},
                                                                            {'\f', 'f'},
                                                                            {'\n', 'n'},
                                                                            {'\r', 'r'},
                                                                            {'\t', 't'},
                                                                            {'\v', 'v'},
                                                                            {'"', '"'},
                                                                            {'\\', '\\'}}};
        const auto escape = std::find_if(kEscapes.cbegin(), kEscapes.cend(),
                                         [c](const auto& e) { return e.first == c; });
        if (escape != kEscapes.cend()) {
            flush();
            out += '\\';
            out += escape->second;
        } else if (c <= 0x1f || c == 0xfeff) {
            // A byte-order mark at the start of a value is dropped as Qt reads it back.
            flush();
            out += "\\x" + QByteArray::number(c, 16);
            afterHexEscape = true;
        } else {
            plain += qc;
        }
    }
    flush();
    if (quoted || (out.size() > start && (out[start] == ' ' || out.back() == ' '))) {
        out.insert(start, '"');
        out += '"';
    }
}

// The entries as an INI file that Qt reads back as they are: one section for each key of
// the store, and the top-level entries under "General" as Qt has them.
QByteArray iniText(const QMap<QString, QVariant>& entries) {
    QMap<QString, QMap<QString, QVariant>> sections;
    for (auto entry = entries.cbegin(); entry != entries.cend(); ++entry) {
        const QStringList parts = entry.key().split(QLatin1Char('/'));
        // What a hand edit added in other shapes (comments read as keys, nested keys) is
        // nothing the game keeps.
        if (parts.size() > 2 || !std::all_of(parts.cbegin(), parts.cend(), isPlainName)) {
            continue;
        }
        const QString section = parts.size() == 2 ? parts[0] : QString();
        sections[section].insert(parts.back(), entry.value());
    }
    QByteArray out;
    for (auto section = sections.cbegin(); section != sections.cend(); ++section) {
        if (!out.isEmpty()) {
            out += '\n';
        }
        const QString& name = section.key();
        out += '[' +
               (name.isEmpty()                     ? QByteArray("General")
                : name == QLatin1String("General") ? QByteArray("%General")
                                                   : name.toLatin1()) +
               "]\n";
        for (auto entry = section->cbegin(); entry != section->cend(); ++entry) {
            out += entry.key().toLatin1() + '=';
            const QVariant& value = entry.value();
            if (value.typeId() == QMetaType::QStringList) {
                // A list that a hand edit made with commas stays a list.
                const QStringList items = value.toStringList();
                for (qsizetype i = 0; i < items.size(); ++i) {
                    if (i > 0) {
                        out += ", ";
                    }
                    appendText(items[i], out);
                }
            } else {
                appendText(value.toString(), out);
            }
            out += '\n';
        }
    }
    return out;
}

// A lock lives only in a folder of the user's own.
bool isOwnFolder(const QString& folder) {
    struct stat info {};
    return ::stat(QFile::encodeName(folder).constData(), &info) == 0 && S_ISDIR(info.st_mode) &&
           info.st_uid == ::geteuid();
}

// QLockFile judges a lock by what stands at its path and waits for ever on anything but a
// file: it blocks reading a FIFO, and a folder or a dangling link is a lock that never goes.
bool nothingOrFileAt(const QString& path) {
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0) {
        return errno == ENOENT;
    }
    return S_ISREG(info.st_mode);
}

bool takeLock(QLockFile& lock, const QString& path) {
    if (!nothingOrFileAt(path)) {
        return false;
    }
    if (lock.tryLock(IniStore::kLockWait)) {
        return true;
    }
    // A copy killed while it wrote its lock leaves one that never counts as stale;
    // removeStaleLockFile removes only a lock that no running copy holds.
    return lock.error() == QLockFile::LockFailedError && nothingOrFileAt(path) &&
           lock.removeStaleLockFile() && lock.tryLock(std::chrono::milliseconds(0));
}

// A file that cannot be synced at all (not every one can) has nothing waiting to fail.
bool synced(QSaveFile& file) {
    return ::fsync(file.handle()) == 0 || errno == EINVAL;
}

bool keyIn(const QMap<QString, QVariant>& entries, const QString& subKey) {
    return subKey.isEmpty() || entries.contains(markerOf(subKey));
}

}  // namespace

IniStore::IniStore(QString filePath) : filePath_(std::move(filePath)) {}

IniStore::~IniStore() = default;
IniStore::IniStore(IniStore&&) noexcept = default;

bool IniStore::hasKey(const QString& subKey) {
    const Entries* const entries = open();
    return entries && keyIn(*entries, subKey);
}

bool IniStore::createKey(const QString& subKey) {
    if (!open()) {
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
        if (!keyIn(*entries_, path)) {
            change(markerOf(path), QString());
        }
    }
    return writeChanges();
}

std::optional<QString> IniStore::value(const QString& subKey, const QString& name) {
    const Entries* const entries = open();
    if (!entries || !keyIn(*entries, subKey)) {
        return std::nullopt;
    }
    const auto stored = entries->constFind(entryOf(subKey, name));
    if (stored == entries->cend()) {
        return std::nullopt;
    }
    return stored->toString();
}

bool IniStore::setValue(const QString& subKey, const QString& name, const QString& text) {
    const Entries* const entries = open();
    if (!entries || !keyIn(*entries, subKey)) {
        return false;
    }
    const QString entry = entryOf(subKey, name);
    const auto stored = entries->constFind(entry);
    if (stored == entries->cend() || stored->typeId() != QMetaType::QString ||
        stored->toString() != text) {
        change(entry, text);
    }
    return writeChanges();
}

void IniStore::hold() {
    ++holds_;
}

bool IniStore::release() {
    if (holds_ > 0) {
        --holds_;
    }
    return writeChanges();
}

void IniStore::change(const QString& key, const QVariant& value) {
    entries_->insert(key, value);
    changes_.insert(key, value);
}

bool IniStore::writeChanges() {
    if (holds_ > 0 || changes_.isEmpty()) {
        return true;
    }
    if (write()) {
        return true;
    }
    // What is read next is what the file holds.
    entries_.reset();
    parsedStamp_.reset();
    changes_.clear();
    return false;
}

bool IniStore::write() {
    const QString folder = QFileInfo(filePath_).absolutePath();
    if (!QDir().mkpath(folder) || !isOwnFolder(folder)) {
        return false;
    }
    QLockFile lock(filePath_ + QStringLiteral(".lock"));
    if (!takeLock(lock, lock.fileName())) {
        return false;
    }
    // Another copy may have written since this one read: what it wrote stays, and this
    // store's changes go over it.
    Entries entries = *entries_;
    if (regularFileStamp(filePath_) != parsedStamp_) {
        FileRead read = readIni(filePath_, kMaxFileBytes);
        if (read.result != FileRead::Result::Sound && read.result != FileRead::Result::Missing) {
            return false;
        }
        entries = std::move(read.entries);
        for (auto change = changes_.cbegin(); change != changes_.cend(); ++change) {
            entries.insert(change.key(), change.value());
        }
    }
    const QByteArray text = iniText(entries);
    // Unbuffered, so that a write cut short (a full disk, a quota, a size limit) shows in the
    // count that write() returns: the buffered flush inside commit() would miss it and put a
    // cut file in place of the old one. What a file system takes on trust and refuses only
    // later shows at the sync. An uncommitted QSaveFile leaves the old file as it was.
    QSaveFile file(filePath_);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) ||
        file.write(text) != text.size() || !synced(file) || !file.commit()) {
        return false;
    }
    entries_ = std::move(entries);
    parsedStamp_ = regularFileStamp(filePath_);
    changes_.clear();
    return true;
}

IniStore::Entries* IniStore::open() {
    if (refused_) {
        return nullptr;
    }
    // The parsed file serves every operation until the file changes: a load reads many
    // values, and one look at the file tells whether what was parsed still stands. Changes
    // held for one write stay until they are written.
    if (entries_) {
        if (!changes_.isEmpty()) {
            return &*entries_;
        }
        const std::optional<OutsideFile::Stamp> now = regularFileStamp(filePath_);
        if (parsedStamp_ ? now == parsedStamp_ : !now && !QFileInfo::exists(filePath_)) {
            return &*entries_;
        }
    }
    entries_.reset();
    parsedStamp_.reset();
    FileRead read = readIni(filePath_, kMaxFileBytes);
    switch (read.result) {
        case FileRead::Result::Missing:
        case FileRead::Result::Sound:
            entries_ = std::move(read.entries);
            parsedStamp_ = read.stamp;
            return &*entries_;
        case FileRead::Result::Unreadable:
            // What cannot be read is left where it is, and the store is not written for the rest
            // of the run: moving a FIFO or a device aside would not make it a file.
            refused_ = true;
            return nullptr;
        case FileRead::Result::Damaged:
            break;
    }
    if (!setAside()) {
        refused_ = true;
        return nullptr;
    }
    entries_.emplace();
    return &*entries_;
}

bool IniStore::setAside() {
    // An older damaged file keeps its name; this one takes the next free one.
    QString target = filePath_ + QStringLiteral(".bad");
    for (int n = 2; QFile::exists(target); ++n) {
        target = filePath_ + QLatin1Char('.') + QString::number(n) + QStringLiteral(".bad");
    }
    return QFile::rename(filePath_, target);
}
