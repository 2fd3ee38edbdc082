// The high-score table: sorted insertion, trimming, the view rows and the scores file.
#include "scores/ScoreTable.h"

#include "platform/MessageBox.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

#include <algorithm>
#include <utility>

namespace {

// A line is read as UTF-8, which the game writes; a line that is not UTF-8 comes from an
// 8-bit file edited by hand and is read as Latin-1, one character for each byte.
QString decodeLine(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    return utf8.hasError() ? QString::fromLatin1(bytes) : text;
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
    const auto place = std::upper_bound(
        list_.begin(), list_.end(), record,
        [](const QString& text, const Entry& entry) { return recordLess(text, entry.text); });
    list_.insert(place, Entry{record, record.toUtf8()});
}

void ScoreTable::addAll(QList<Entry> entries) {
    // Sorting the new entries stably and merging them after the equal old ones gives the
    // table that adding them one by one gives, without one insertion for each line.
    const auto less = [](const Entry& a, const Entry& b) { return recordLess(a.text, b.text); };
    std::stable_sort(entries.begin(), entries.end(), less);
    const qsizetype old = list_.size();
    list_.append(std::move(entries));
    std::inplace_merge(list_.begin(), list_.begin() + old, list_.end(), less);
}

void ScoreTable::addDefaults() {
    for (const QString& record : defaultRecords()) {
        add(record);
    }
}

QStringList ScoreTable::defaultRecords() {
    return {QStringLiteral("400120Zarna (easy)"), QStringLiteral("100180Tobix (easy)"),
            QStringLiteral("300140Mirel (easy)"), QStringLiteral("500100Pelko (easy)"),
            QStringLiteral("200160Fenro (easy)")};
}

void ScoreTable::LoadList(const QString& file) {
    QFile in(file);
    bool failed = !in.open(QIODevice::ReadOnly);
    QByteArray data;
    if (!failed) {
        data = in.readAll();
        failed = in.error() != QFileDevice::NoError;
        in.close();
    }

    // A line ends at CR LF, at LF or at CR; the last line needs no end.
    QList<Entry> read;
    qsizetype start = 0;
    for (qsizetype i = 0; i < data.size(); ++i) {
        const char c = data.at(i);
        if (c != '\r' && c != '\n') {
            continue;
        }
        const QByteArray line = data.sliced(start, i - start);
        read.append(Entry{decodeLine(line), line});
        if (c == '\r' && i + 1 < data.size() && data.at(i + 1) == '\n') {
            ++i;
        }
        start = i + 1;
    }
    // After a failed read the last piece may be cut short, so only whole lines count then.
    if (start < data.size() && !failed) {
        const QByteArray line = data.sliced(start);
        read.append(Entry{decodeLine(line), line});
    }
    addAll(std::move(read));

    if (failed) {
        addDefaults();
        EnterName();
    }
}

void ScoreTable::SaveList(const QString& file) {
    QByteArray text;
    for (const Entry& entry : list_) {
        text += entry.bytes;
        text += "\r\n";
    }

    // Unbuffered, so that a short write (a full disk) shows here and not after the commit;
    // an uncommitted QSaveFile leaves the old file as it was.
    QSaveFile out(file);
    const bool saved = out.open(QIODevice::WriteOnly | QIODevice::Unbuffered) &&
                       out.write(text) == text.size() && out.commit();
    if (!saved) {
        messages_.ask({QStringLiteral("There has been a error saving the scores!"),
                       QStringLiteral("Error"), MessageButtons::Ok, MessageIcon::None});
    }
}

void ScoreTable::EnterName() {
    if (list_.size() > kRows) {
        list_.remove(0, list_.size() - kRows);
    }
    for (int k = 1; k <= kRows; ++k) {
        const qsizetype position = list_.size() - k;
        rows_[k - 1] = position >= 0 ? cutRecord(list_.at(position).text) : RecordFields{};
    }
    SaveList(scoresFile_);
}

void ScoreTable::loadAtStartup() {
    LoadList(scoresFile_);
    if (list_.size() < kRows) {
        addDefaults();
    }
    EnterName();
}
