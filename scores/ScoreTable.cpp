// The high-score table: sorted insertion, trimming, the view rows and the scores file.
#include "scores/ScoreTable.h"

#include "platform/MessageBox.h"
#include "platform/OutsideFile.h"
#include "platform/SaveLock.h"

#include <QCoreApplication>
#include <QSaveFile>
#include <QStringDecoder>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace {

// A line is read as UTF-8, which the game writes; a line that is not UTF-8 comes from an
// 8-bit file edited by hand and is read as Latin-1, one character for each byte.
QString decodeLine(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    return utf8.hasError() ? QString::fromLatin1(bytes) : text;
}

// The bytes of a scores file as its lines are split and read: a file that an editor saved
// as UTF-16 says so with its byte-order mark, and its text is taken as UTF-8 from there on;
// any other file is taken byte for byte, after the mark of a UTF-8 file.
class ScoresText {
public:
    // Replaces piece with the next bytes of the text; false when the file cannot be read.
    bool next(OutsideFile& in, QByteArray& piece) {
        if (!in.readSome(piece)) {
            return false;
        }
        if (!started_) {
            // The mark takes the file's first bytes, whatever the sizes of the reads.
            QByteArray more;
            while (piece.size() < 3 && in.readSome(more) && !more.isEmpty()) {
                piece += more;
            }
            if (!in.isOpen()) {
                return false;
            }
            started_ = true;
            start(piece);
        }
        if (utf16_) {
            piece = QString((*utf16_)(piece)).toUtf8();
        }
        return true;
    }

private:
    void start(QByteArray& piece) {
        if (piece.startsWith("\xEF\xBB\xBF")) {
            piece.remove(0, 3);
        } else if (piece.startsWith("\xFF\xFE") || piece.startsWith("\xFE\xFF")) {
            const bool little = piece.at(0) == '\xFF';
            piece.remove(0, 2);
            // The mark is gone: a second one is a character of the text.
            utf16_.emplace(little ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE,
                           QStringDecoder::Flag::ConvertInitialBom);
        }
    }

    bool started_ = false;
    std::optional<QStringDecoder> utf16_;
};

// The first eight bytes of a key as one number in the keys' order. A shorter key is padded
// with zeros, which only makes prefixes equal where the whole keys then decide.
quint64 keyPrefix(const QByteArray& key) {
    quint64 prefix = 0;
    for (qsizetype i = 0; i < 8; ++i) {
        prefix = prefix << 8 | (i < key.size() ? static_cast<uchar>(key.at(i)) : 0u);
    }
    return prefix;
}

// The start of a line's order key: its leading ASCII bytes in lower case, as folding the case
// of their characters gives them. Returns how many bytes that is.
qsizetype asciiKeyPrefix(const QByteArray& line, QByteArray& key) {
    key.resize(line.size());
    char* out = key.data();
    qsizetype count = 0;
    for (; count < line.size(); ++count) {
        const char c = line[count];
        if (static_cast<signed char>(c) < 0) {
            break;
        }
        *out++ = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    key.truncate(count);
    return count;
}

// Whether a line ranks below the least of the kept lines, told from the start of its key
// where that decides; false when it takes the whole key to tell.
bool ranksBelow(const QByteArray& line, const QByteArray& least, QByteArray& key) {
    const qsizetype prefix = asciiKeyPrefix(line, key);
    if (prefix == line.size()) {
        return key < least;
    }
    // The rest of the key begins after these bytes, whatever its characters fold to.
    const QByteArrayView start = QByteArrayView(least).first(std::min(prefix, least.size()));
    return QByteArrayView(key).compare(start) < 0;
}

}  // namespace

QString scoresFilePath(const QString& folder) {
    return folder + QStringLiteral("/scores.dat");
}

ScoreTable::ScoreTable(QString scoresFile, MessageBox& messages)
    : scoresFile_(std::move(scoresFile)), messages_(messages) {}

QStringList ScoreTable::records() const {
    QStringList texts;
    texts.reserve(list_.size());
    for (const Entry& entry : list_) {
        texts.append(entry.text);
    }
    return texts;
}

void ScoreTable::add(const QString& record) {
    insert(record);
    added_.append(record);
}

void ScoreTable::insert(const QString& record) {
    Entry entry(record);
    const auto place =
        std::upper_bound(list_.cbegin(), list_.cend(), entry,
                         [](const Entry& a, const Entry& b) { return a.key < b.key; });
    list_.insert(place, std::move(entry));
}

void ScoreTable::addAll(QList<Entry> entries) {
    // A stable sort of the new entries, merged after the old ones that compare equal, gives
    // the table that adding them one by one gives, without one insertion for each line.
    // The sort moves small slots that hold the start of each key, so that most comparisons
    // never reach the keys themselves.
    struct Slot {
        quint64 prefix;
        qsizetype index;
    };
    Entry* added = entries.data();
    std::vector<Slot> order;
    order.reserve(entries.size());
    for (qsizetype i = 0; i < entries.size(); ++i) {
        order.push_back({keyPrefix(added[i].key), i});
    }
    std::stable_sort(order.begin(), order.end(), [added](const Slot& a, const Slot& b) {
        return a.prefix != b.prefix ? a.prefix < b.prefix : added[a.index].key < added[b.index].key;
    });

    QList<Entry> merged;
    merged.reserve(list_.size() + entries.size());
    auto old = list_.begin();
    for (const Slot& slot : order) {
        for (; old != list_.end() && !(added[slot.index].key < old->key); ++old) {
            merged.append(std::move(*old));
        }
        merged.append(std::move(added[slot.index]));
    }
    for (; old != list_.end(); ++old) {
        merged.append(std::move(*old));
    }
    list_ = std::move(merged);
}

void ScoreTable::addDefaults() {
    for (const QString& record : defaultRecords()) {
        insert(record);
    }
}

QStringList ScoreTable::textsOf(const QList<Entry>& entries) {
    QStringList texts;
    texts.reserve(entries.size());
    for (const Entry& entry : entries) {
        texts.append(entry.text);
    }
    return texts;
}

QStringList ScoreTable::defaultRecords() {
    return {QStringLiteral("400120Zarna (easy)"), QStringLiteral("100180Tobix (easy)"),
            QStringLiteral("300140Mirel (easy)"), QStringLiteral("500100Pelko (easy)"),
            QStringLiteral("200160Fenro (easy)")};
}

OutsideFile::State ScoreTable::readBest(const QString& file, QList<Entry>& best,
                                        bool wholeLinesOnly) {
    best.clear();
    OutsideFile in(file, kMaxFileBytes);
    ScoresText text;
    // Of the file's lines only the best kRows can outlast the next EnterName, so only they are
    // kept, in the order that adding them gives: a file of millions of lines takes no more
    // memory than a file of five.
    QByteArray key;
    bool failed = !in.isOpen();
    const auto offer = [&best, &key, &failed](const QByteArray& line) {
        if (line.size() > kMaxLineBytes) {
            failed = true;
            return;
        }
        if (best.size() == kRows && ranksBelow(line, best.first().key, key)) {
            return;
        }
        Entry entry(decodeLine(line));
        // A later line that compares equal ranks above the earlier ones.
        const auto place =
            std::upper_bound(best.cbegin(), best.cend(), entry,
                             [](const Entry& a, const Entry& b) { return a.key < b.key; });
        best.insert(place, std::move(entry));
        if (best.size() > kRows) {
            best.removeFirst();
        }
    };

    // A line ends at CR LF, at LF or at CR; the last line needs no end.
    QByteArray pending;
    QByteArray piece;
    bool afterCr = false;
    while (!failed && text.next(in, piece) && !piece.isEmpty()) {
        qsizetype start = 0;
        for (qsizetype i = 0; i < piece.size() && !failed; ++i) {
            const char c = piece.at(i);
            if (c == '\n' && afterCr) {
                afterCr = false;
                start = i + 1;
                continue;
            }
            afterCr = false;
            if (c != '\r' && c != '\n') {
                continue;
            }
            if (pending.isEmpty()) {
                offer(QByteArray::fromRawData(piece.constData() + start, i - start));
            } else {
                pending.append(piece.constData() + start, i - start);
                offer(pending);
                pending.clear();
            }
            afterCr = c == '\r';
            start = i + 1;
        }
        pending.append(piece.constData() + start, piece.size() - start);
        failed = failed || pending.size() > kMaxLineBytes;
    }
    failed = failed || !in.isOpen();
    // After a failed read the last piece may be cut short, so only whole lines count then.
    if (!failed && !pending.isEmpty() && !wholeLinesOnly) {
        offer(pending);
    }
    if (!failed) {
        return OutsideFile::State::Open;
    }
    return in.state() == OutsideFile::State::Missing ? OutsideFile::State::Missing
                                                     : OutsideFile::State::Unreadable;
}

void ScoreTable::LoadList(const QString& file) {
    QList<Entry> best;
    const OutsideFile::State state = readBest(file, best);
    if (file == scoresFile_) {
        known_ = state == OutsideFile::State::Open ? textsOf(best) : QStringList();
    }
    addAll(std::move(best));

    if (state != OutsideFile::State::Open) {
        // A file that is there but cannot be read may hold the player's records: it is never
        // replaced in this run.
        if (state != OutsideFile::State::Missing) {
            unreadFile_ = file;
        }
        addDefaults();
        EnterName();
    }
}

bool ScoreTable::write(const QString& file) {
    if (file.isEmpty() || file == unreadFile_) {
        return false;
    }
    QByteArray text;
    // Whatever the file was read as, it is written as UTF-8.
    for (const Entry& entry : list_) {
        text += entry.text.toUtf8();
        text += "\r\n";
    }

    // Unbuffered, so that a write cut short (a full disk) shows in the count that write()
    // returns; the buffered flush inside commit() would miss it and put a cut file in place.
    // An uncommitted QSaveFile leaves the old file as it was.
    QSaveFile out(file);
    const bool saved = out.open(QIODevice::WriteOnly | QIODevice::Unbuffered) &&
                       out.write(text) == text.size() && out.commit();
    if (saved && file == scoresFile_) {
        known_ = textsOf(list_.mid(std::max<qsizetype>(0, list_.size() - kRows)));
        added_.clear();
    }
    return saved;
}

void ScoreTable::showSaveError() {
    messages_.ask(
        {QCoreApplication::translate("ScoreTable", "There has been a error saving the scores!"),
         QCoreApplication::translate("ScoreTable", "Error"), MessageButtons::Ok,
         MessageIcon::None});
}

void ScoreTable::SaveList(const QString& file) {
    if (!write(file)) {
        showSaveError();
    }
}

bool ScoreTable::catchUp() {
    QList<Entry> best;
    const OutsideFile::State state = readBest(scoresFile_, best);
    if (state == OutsideFile::State::Missing) {
        // Nothing there to lose: the table is written as it stands.
        return true;
    }
    if (state != OutsideFile::State::Open) {
        return false;
    }
    if (textsOf(best) == known_) {
        return true;
    }
    // Another copy wrote the file since this one last read or wrote it: the table becomes
    // what the file holds now and what this copy added since, as adding them in turn gives.
    list_.clear();
    addAll(std::move(best));
    for (const QString& record : std::as_const(added_)) {
        insert(record);
    }
    if (list_.size() < kRows) {
        addDefaults();
    }
    return true;
}

QList<LeftOverSave> ScoreTable::takeUpLeftOvers() {
    QList<LeftOverSave> takenUp;
    for (const LeftOverSave& leftOver : leftOverSaves(scoresFile_)) {
        // A save killed while it wrote may have cut its last line short.
        QList<Entry> best;
        if (readBest(leftOver.path, best, true) != OutsideFile::State::Open) {
            continue;
        }
        // It held the table as that save saw it: what the table lacks of it joins the table,
        // as if that copy had added it, and a record the table holds already counts once.
        QStringList present = records();
        for (const Entry& entry : std::as_const(best)) {
            if (!present.removeOne(entry.text)) {
                insert(entry.text);
                added_.append(entry.text);
            }
        }
        takenUp.append(leftOver);
    }
    return takenUp;
}

void ScoreTable::trimAndShow() {
    if (list_.size() > kRows) {
        list_.remove(0, list_.size() - kRows);
    }
    for (int k = 1; k <= kRows; ++k) {
        const qsizetype position = list_.size() - k;
        rows_[k - 1] = position >= 0 ? cutRecord(list_.at(position).text) : RecordFields{};
    }
}

void ScoreTable::EnterName() {
    bool saved = false;
    if (!scoresFile_.isEmpty() && scoresFile_ != unreadFile_) {
        // Other copies of the game may save to the same file: the file is read again and
        // written under the lock, which is let go before any message waits for the player.
        const SaveLock lock(lockPathFor(scoresFile_));
        if (lock.isHeld() && catchUp()) {
            const QList<LeftOverSave> takenUp = takeUpLeftOvers();
            trimAndShow();
            saved = write(scoresFile_);
            // Their records are in the file now; until then, they stay where they are.
            for (const LeftOverSave& leftOver : saved ? takenUp : QList<LeftOverSave>()) {
                removeLeftOver(leftOver);
            }
        }
    }
    if (!saved) {
        trimAndShow();
        showSaveError();
    }
}

void ScoreTable::loadAtStartup() {
    const bool first =
        !startingFile_.isEmpty() &&
        OutsideFile(scoresFile_, kMaxFileBytes).state() == OutsideFile::State::Missing;
    LoadList(first ? startingFile_ : scoresFile_);
    if (list_.size() < kRows) {
        addDefaults();
    }
    EnterName();
}
