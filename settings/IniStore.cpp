// The INI file behind one root of the settings store.
#include "settings/IniStore.h"

#include "platform/OutsideFile.h"
#include "platform/SaveLock.h"
#include "platform/outsidefile/FileGuard.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLockFile>
#include <QSaveFile>
#include <QSet>
#include <QStringDecoder>
#include <QStringList>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>

// A settings file as its lines, each as it stands, and what the store reads of them.
class IniLines {
public:
    enum class Kind { Other, Section, Entry };
    struct Line {
        QByteArray text;
        Kind kind = Kind::Other;
        QString sectionId;
        QString nameId;
        // Where the value starts: after the "=" of an entry.
        qsizetype valueAt = 0;
    };

    explicit IniLines(const QByteArray& bytes = {});

    bool hasSection(const QString& sectionId) const { return sections_.contains(sectionId); }
    const QString* value(const QString& sectionId, const QString& nameId) const;
    // Stores the text: in the line that holds the value, after the last line of its section,
    // or in a new section at the end.
    void set(const QString& sectionId, const QString& nameId, const QByteArray& section,
             const QByteArray& name, const QString& text);
    QByteArray bytes() const;

private:
    void index(qsizetype at);

    QList<Line> lines_;
    QByteArray lineEnd_ = "\n";
    bool endsWithLineEnd_ = true;
    QSet<QString> sections_;
    QHash<QString, QString> values_;
};

namespace {

// Marks a key's section, so that a key without values still exists.
const QString kKeyMarker = QStringLiteral("_key");
// The section of the root key and the entry of a key's unnamed value.
const QString kRootSection = QStringLiteral("_root");
const QString kUnnamedValue = QStringLiteral("_default");

// Key and value texts are spelt in the file with letters, digits, "-" and "." alone, so that
// neither "/" nor "\" nor "=" in them is taken for anything else: every other UTF-8 byte
// becomes "_" and two upper-case hex digits. The reserved names above ("_" and a lower-case
// letter) can never come out.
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

// The ids under which a section and a value are found, whatever their case and whichever of the
// spellings a person or an earlier store used: the root's section, a key's (encoded, with
// "%General" for the key "General", or with its own backslashes), the top-level "General" of
// other programs that is no key, the key marker, the unnamed value and a named one.
const QString kRootId = QStringLiteral("r");
const QString kTopLevelId = QStringLiteral("g");
const QString kUnreadableId = QStringLiteral("x");
const QString kMarkerId = QStringLiteral("m");
const QString kUnnamedId = QStringLiteral("d");

bool isHexByte(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// A name as it stands in the file, its "_" and two hex digits read as the byte they spell.
QString decodedName(const QByteArray& name) {
    QByteArray bytes;
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (name[i] == '_' && i + 2 < name.size() && isHexByte(name[i + 1]) &&
            isHexByte(name[i + 2])) {
            bytes += static_cast<char>(name.mid(i + 1, 2).toInt(nullptr, 16));
            i += 2;
        } else {
            bytes += name[i];
        }
    }
    return QString::fromUtf8(bytes);
}

QString keyId(const QString& subKey) {
    return subKey.isEmpty() ? kRootId : QLatin1Char('k') + subKey.toCaseFolded();
}

QString nameIdOf(const QString& name) {
    return name.isEmpty() ? kUnnamedId : QLatin1Char('v') + name.toCaseFolded();
}

QString sectionIdIn(const QByteArray& section) {
    if (section.compare("General", Qt::CaseInsensitive) == 0) {
        return kTopLevelId;
    }
    if (section.compare("%General", Qt::CaseInsensitive) == 0) {
        return keyId(QStringLiteral("General"));
    }
    if (section.compare(kRootSection.toLatin1(), Qt::CaseInsensitive) == 0) {
        return kRootId;
    }
    const QString subKey = decodedName(section);
    return subKey.isEmpty() ? kUnreadableId : keyId(subKey);
}

QString nameIdIn(const QByteArray& name) {
    if (name.compare(kKeyMarker.toLatin1(), Qt::CaseInsensitive) == 0) {
        return kMarkerId;
    }
    if (name.compare(kUnnamedValue.toLatin1(), Qt::CaseInsensitive) == 0) {
        return kUnnamedId;
    }
    return nameIdOf(decodedName(name));
}

// The text of a line: UTF-8, as the store writes it, or Latin-1 where it is no UTF-8.
QString lineText(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    return utf8.hasError() ? QString::fromLatin1(bytes) : text;
}

// A value as it stands after its "=": quotes round the whole of it and the escapes that the
// store writes are read as such; anything else, a lone quote, a ";" or a backslash before
// another letter among them, is the text itself.
QString valueText(const QByteArray& raw) {
    const QString value = lineText(raw.trimmed());
    bool whole =
        value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"'));
    for (qsizetype i = 1; whole && i < value.size() - 1; ++i) {
        if (value[i] == QLatin1Char('\\')) {
            ++i;
            whole = i < value.size() - 1;
        } else if (value[i] == QLatin1Char('"')) {
            whole = false;
        }
    }
    const QString inner = whole ? value.mid(1, value.size() - 2) : value;
    static constexpr std::array<std::pair<char16_t, char16_t>, 9> kEscapes{{{'a', '\a'},
                                                                            {'b', '\b'},
                                                                            {'f', '\f'},
                                                                            {'n', '\n'},
                                                                            {'r', '\r'},
                                                                            {'t', '\t'},
                                                                            {'v', '\v'},
                                                                            {'"', '"'},
                                                                            {'\\', '\\'}}};
    QString text;
    text.reserve(inner.size());
    for (qsizetype i = 0; i < inner.size(); ++i) {
        const QChar c = inner[i];
        if (c != QLatin1Char('\\') || i + 1 >= inner.size()) {
            text += c;
            continue;
        }
        const char16_t next = inner[i + 1].unicode();
        const auto escape = std::find_if(kEscapes.cbegin(), kEscapes.cend(),
                                         [next](const auto& e) { return e.first == next; });
        if (escape != kEscapes.cend()) {
            text += QChar(escape->second);
            ++i;
        } else if (next == 'x' && i + 2 < inner.size() && isHexDigit(inner[i + 2].unicode())) {
            // Every hex digit that follows, as Qt reads it.
            char16_t code = 0;
            i += 2;
            while (i < inner.size() && isHexDigit(inner[i].unicode())) {
                const char16_t digit = inner[i].unicode();
                const int digitValue = digit <= '9'   ? digit - '0'
                                       : digit <= 'F' ? digit - 'A' + 10
                                                      : digit - 'a' + 10;
                code = static_cast<char16_t>(code * 16 + digitValue);
                ++i;
            }
            --i;
            text += QChar(code);
        } else {
            text += c;
        }
    }
    // A text that starts with "@" is written with it doubled.
    if (text.startsWith(QLatin1String("@@"))) {
        text.remove(0, 1);
    }
    return text;
}

QString entryId(const QString& sectionId, const QString& nameId) {
    return sectionId + QChar(0x1f) + nameId;
}

// A lock lives only in a folder of the user's own.
bool isOwnFolder(const QString& folder) {
    return folderOwner(QFile::encodeName(folder).constData()) == FolderOwner::User;
}

bool lockPlaceIsFit(const QString& path) {
    return lockPlace(QFile::encodeName(path).constData()) == LockPlace::Fit;
}

bool takeLock(QLockFile& lock, const QString& path) {
    // A file reached through a link has its lock beside it, in a folder that must be the
    // user's own too.
    if (!isOwnFolder(QFileInfo(path).absolutePath()) || !lockPlaceIsFit(path)) {
        return false;
    }
    if (lock.tryLock(IniStore::kLockWait)) {
        return true;
    }
    // A copy killed while it wrote its lock leaves one that never counts as stale;
    // removeStaleLockFile removes only a lock that no running copy holds.
    return lock.error() == QLockFile::LockFailedError && lockPlaceIsFit(path) &&
           lock.removeStaleLockFile() && lock.tryLock(std::chrono::milliseconds(0));
}

// A file that cannot be synced at all (not every one can) has nothing waiting to fail.
bool synced(QSaveFile& file) {
    return ::fsync(file.handle()) == 0 || errno == EINVAL;
}

}  // namespace

IniLines::IniLines(const QByteArray& bytes) {
    if (bytes.isEmpty()) {
        return;
    }
    QList<QByteArray> lines = bytes.split('\n');
    endsWithLineEnd_ = bytes.endsWith('\n');
    if (endsWithLineEnd_) {
        lines.removeLast();
    }
    if (!lines.isEmpty() && lines.first().endsWith('\r')) {
        lineEnd_ = "\r\n";
    }
    QString section = kTopLevelId;
    for (qsizetype at = 0; at < lines.size(); ++at) {
        Line line;
        line.text = lines[at];
        QByteArray text = line.text;
        if (at == 0 && text.startsWith("\xEF\xBB\xBF")) {
            text.remove(0, 3);
        }
        const QByteArray trimmed = text.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(';') || trimmed.startsWith('#')) {
            // A blank line or a comment.
        } else if (trimmed.startsWith('[')) {
            // The values after a header that cannot be read belong to no key.
            section = trimmed.endsWith(']')
                          ? sectionIdIn(trimmed.mid(1, trimmed.size() - 2).trimmed())
                          : kUnreadableId;
            if (section != kUnreadableId) {
                line.kind = Kind::Section;
                line.sectionId = section;
            }
        } else if (const qsizetype equals = text.indexOf('=');
                   equals > 0 && !text.left(equals).trimmed().isEmpty()) {
            line.kind = Kind::Entry;
            line.sectionId = section;
            line.nameId = nameIdIn(text.left(equals).trimmed());
            line.valueAt = equals + 1 + (line.text.size() - text.size());
        }
        lines_.append(std::move(line));
        index(lines_.size() - 1);
    }
}

void IniLines::index(qsizetype at) {
    const Line& line = lines_[at];
    if (line.kind == Kind::Section) {
        sections_.insert(line.sectionId);
    } else if (line.kind == Kind::Entry && line.sectionId != kUnreadableId) {
        // A value given twice reads as the later one.
        QByteArray value = line.text.mid(line.valueAt);
        if (value.endsWith('\r')) {
            value.chop(1);
        }
        values_.insert(entryId(line.sectionId, line.nameId), valueText(value));
    }
}

const QString* IniLines::value(const QString& sectionId, const QString& nameId) const {
    const auto found = values_.constFind(entryId(sectionId, nameId));
    return found == values_.cend() ? nullptr : &*found;
}

void IniLines::set(const QString& sectionId, const QString& nameId, const QByteArray& section,
                   const QByteArray& name, const QString& text) {
    QByteArray written;
    appendText(text, written);
    const QByteArray cr = lineEnd_ == "\r\n" ? QByteArray("\r") : QByteArray();
    qsizetype last = -1;
    for (qsizetype at = 0; at < lines_.size(); ++at) {
        const Line& line = lines_[at];
        if (line.sectionId != sectionId) {
            continue;
        }
        last = at;
        if (line.kind == Kind::Entry && line.nameId == nameId) {
            // The later of two lines for one value is the one read.
            for (qsizetype later = at + 1; later < lines_.size(); ++later) {
                if (lines_[later].kind == Kind::Entry && lines_[later].sectionId == sectionId &&
                    lines_[later].nameId == nameId) {
                    at = later;
                }
            }
            Line& found = lines_[at];
            const bool hadCr = found.text.endsWith('\r');
            found.text = found.text.left(found.valueAt) + written + (hadCr ? "\r" : "");
            index(at);
            return;
        }
    }
    Line entry;
    entry.kind = Kind::Entry;
    entry.sectionId = sectionId;
    entry.nameId = nameId;
    entry.text = name + '=' + written + cr;
    entry.valueAt = name.size() + 1;
    if (last < 0) {
        if (!lines_.isEmpty() && !lines_.last().text.trimmed().isEmpty()) {
            lines_.append(Line{cr, Kind::Other, {}, {}, 0});
        }
        lines_.append(Line{'[' + section + ']' + cr, Kind::Section, sectionId, {}, 0});
        index(lines_.size() - 1);
        last = lines_.size() - 1;
        endsWithLineEnd_ = true;
    }
    lines_.insert(last + 1, entry);
    if (last + 1 == lines_.size() - 1) {
        endsWithLineEnd_ = true;
    }
    index(last + 1);
}

QByteArray IniLines::bytes() const {
    QByteArray out;
    for (qsizetype at = 0; at < lines_.size(); ++at) {
        if (at > 0) {
            out += '\n';
        }
        out += lines_[at].text;
    }
    if (!lines_.isEmpty() && endsWithLineEnd_) {
        out += '\n';
    }
    return out;
}

namespace {

// What reading a file found.
struct FileRead {
    enum class Result { Missing, Sound, Damaged, Unreadable };
    Result result = Result::Missing;
    std::unique_ptr<IniLines> lines;
    std::optional<OutsideFile::Stamp> stamp;
};

FileRead readIni(const QString& path, qint64 maxBytes) {
    FileRead read;
    OutsideFile file(path, maxBytes);
    if (file.state() == OutsideFile::State::Missing) {
        read.lines = std::make_unique<IniLines>();
        return read;
    }
    // Only a regular file that reads whole goes on: a FIFO would block, a device never end.
    std::optional<QByteArray> bytes;
    if (file.isOpen()) {
        bytes = file.readAll();
    }
    if (file.state() == OutsideFile::State::Unreadable) {
        read.result = FileRead::Result::Unreadable;
        return read;
    }
    // A regular file that is too large to be the game's, or that holds no text, counts as a
    // damaged one: a zero byte is no part of any text, but what a crash leaves in a file.
    read.result = FileRead::Result::Damaged;
    if (!bytes || bytes->contains('\0')) {
        return read;
    }
    read.result = FileRead::Result::Sound;
    read.lines = std::make_unique<IniLines>(*bytes);
    // The stamp of what was read: a change since then is parsed at the next operation.
    read.stamp = file.stamp();
    return read;
}

QByteArray sectionText(const QString& subKey) {
    if (subKey.isEmpty()) {
        return kRootSection.toLatin1();
    }
    // "General" would be the top level of the file, as Qt reads it.
    const QByteArray section = encoded(subKey).toLatin1();
    return section == "General" ? QByteArray("%General") : section;
}

// A write killed before its new file was put in place leaves that file beside the store's.
// The latest one that reads soundly and is newer than the file is the last choice written:
// it takes the file's place. Every other one goes. Only a holder of the lock calls this.
void takeUpLeftOverWrites(const QString& file) {
    const QList<LeftOverSave> leftOvers = leftOverSaves(file);
    const QString saved = savedFilePath(file);
    const std::optional<OutsideFile::Stamp> now = regularFileStamp(saved);
    bool placed = false;
    for (qsizetype i = leftOvers.size() - 1; i >= 0; --i) {
        const LeftOverSave& leftOver = leftOvers.at(i);
        const bool newer = !now || leftOver.modifiedNs > now->modifiedNs;
        if (!placed && newer &&
            readIni(leftOver.path, IniStore::kMaxFileBytes).result == FileRead::Result::Sound &&
            ::rename(QFile::encodeName(leftOver.path).constData(),
                     QFile::encodeName(saved).constData()) == 0) {
            placed = true;
            continue;
        }
        removeLeftOver(leftOver);
    }
}

// The same before a read, under the lock: looking costs a listing of the folder, and the lock
// is taken only when there is something to take up.
void takeUpLeftOverWritesBeforeReading(const QString& file) {
    if (leftOverSaves(file).isEmpty()) {
        return;
    }
    QLockFile lock(lockPathFor(file));
    if (takeLock(lock, lock.fileName())) {
        takeUpLeftOverWrites(file);
    }
}

}  // namespace

IniStore::IniStore(QString filePath) : filePath_(std::move(filePath)) {}

IniStore::~IniStore() = default;
IniStore::IniStore(IniStore&&) noexcept = default;

bool IniStore::hasKey(const QString& subKey) {
    const IniLines* const file = open();
    return file && (subKey.isEmpty() || file->hasSection(keyId(subKey)));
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
        if (!file_->hasSection(keyId(path))) {
            change(path, kKeyMarker, true, QString());
        }
    }
    return writeChanges();
}

std::optional<QString> IniStore::value(const QString& subKey, const QString& name) {
    const IniLines* const file = open();
    if (!file || !(subKey.isEmpty() || file->hasSection(keyId(subKey)))) {
        return std::nullopt;
    }
    const QString* const stored = file->value(keyId(subKey), nameIdOf(name));
    if (!stored) {
        return std::nullopt;
    }
    return *stored;
}

bool IniStore::setValue(const QString& subKey, const QString& name, const QString& text) {
    const IniLines* const file = open();
    if (!file || !(subKey.isEmpty() || file->hasSection(keyId(subKey)))) {
        return false;
    }
    const QString* const stored = file->value(keyId(subKey), nameIdOf(name));
    if (!stored || *stored != text) {
        change(subKey, name, false, text);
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

void IniStore::change(const QString& subKey, const QString& name, bool marker,
                      const QString& text) {
    Change made{keyId(subKey), marker ? kMarkerId : nameIdOf(name), sectionText(subKey),
                marker           ? kKeyMarker.toLatin1()
                : name.isEmpty() ? kUnnamedValue.toLatin1()
                                 : encoded(name).toLatin1(),
                text};
    file_->set(made.sectionId, made.nameId, made.section, made.name, made.text);
    changes_.append(std::move(made));
}

bool IniStore::writeChanges() {
    if (holds_ > 0 || changes_.isEmpty()) {
        return true;
    }
    if (write()) {
        return true;
    }
    // What is read next is what the file holds.
    file_.reset();
    parsedStamp_.reset();
    changes_.clear();
    return false;
}

bool IniStore::write() {
    const QString folder = QFileInfo(filePath_).absolutePath();
    if (!QDir().mkpath(folder) || !isOwnFolder(folder)) {
        return false;
    }
    QLockFile lock(lockPathFor(filePath_));
    if (!takeLock(lock, lock.fileName())) {
        return false;
    }
    takeUpLeftOverWrites(filePath_);
    // Another copy may have written since this one read: what it wrote stays, and this
    // store's changes go over it.
    std::unique_ptr<IniLines> lines;
    if (regularFileStamp(filePath_) != parsedStamp_) {
        FileRead read = readIni(filePath_, kMaxFileBytes);
        if (read.result != FileRead::Result::Sound && read.result != FileRead::Result::Missing) {
            return false;
        }
        lines = std::move(read.lines);
        for (const Change& change : std::as_const(changes_)) {
            lines->set(change.sectionId, change.nameId, change.section, change.name, change.text);
        }
    }
    const QByteArray text = (lines ? *lines : *file_).bytes();
    // Unbuffered, so that a write cut short (a full disk, a quota, a size limit) shows in the
    // count that write() returns: the buffered flush inside commit() would miss it and put a
    // cut file in place of the old one. What a file system takes on trust and refuses only
    // later shows at the sync. An uncommitted QSaveFile leaves the old file as it was.
    QSaveFile file(filePath_);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) ||
        file.write(text) != text.size() || !synced(file) || !file.commit()) {
        return false;
    }
    if (lines) {
        file_ = std::move(lines);
    }
    parsedStamp_ = regularFileStamp(filePath_);
    changes_.clear();
    return true;
}

IniLines* IniStore::open() {
    if (refused_) {
        return nullptr;
    }
    // The parsed file serves every operation until the file changes: a load reads many
    // values, and one look at the file tells whether what was parsed still stands. Changes
    // held for one write stay until they are written.
    if (file_) {
        if (!changes_.isEmpty()) {
            return file_.get();
        }
        const std::optional<OutsideFile::Stamp> now = regularFileStamp(filePath_);
        if (parsedStamp_ ? now == parsedStamp_ : !now && !QFileInfo::exists(filePath_)) {
            return file_.get();
        }
    }
    file_.reset();
    parsedStamp_.reset();
    takeUpLeftOverWritesBeforeReading(filePath_);
    FileRead read = readIni(filePath_, kMaxFileBytes);
    switch (read.result) {
        case FileRead::Result::Missing:
        case FileRead::Result::Sound:
            file_ = std::move(read.lines);
            parsedStamp_ = read.stamp;
            return file_.get();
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
    file_ = std::make_unique<IniLines>();
    return file_.get();
}

bool IniStore::setAside() {
    // An older damaged file keeps its name; this one takes the next free one.
    QString target = filePath_ + QStringLiteral(".bad");
    for (int n = 2; QFile::exists(target); ++n) {
        target = filePath_ + QLatin1Char('.') + QString::number(n) + QStringLiteral(".bad");
    }
    return QFile::rename(filePath_, target);
}
