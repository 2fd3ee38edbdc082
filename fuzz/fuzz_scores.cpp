// Any bytes as the scores file: the start-up loading reads them, keeps what adding every line in
// turn would keep, also where the file is read in more than one piece, and its save reads back
// alike. A file that starts with a UTF-16 mark is its text; any other is its bytes.
#include "FuzzSupport.h"
#include "common/CountingMessageBox.h"
#include "platform/OutsideFile.h"
#include "scores/ScoreTable.h"

#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// The lines of a file as the table reads them: ended by CR LF, LF or CR, the last one by the end
// of the file.
QList<QByteArray> linesOf(const QByteArray& bytes) {
    QList<QByteArray> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' || bytes[i] == '\n') {
            lines.append(bytes.mid(start, i - start));
            if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
                ++i;
            }
            start = i + 1;
        }
    }
    if (start < bytes.size()) {
        lines.append(bytes.mid(start));
    }
    return lines;
}

// A line as the table takes it: UTF-8, or Latin-1 where that fails.
QString decoded(const QByteArray& line) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(line);
    return utf8.hasError() ? QString::fromLatin1(line) : text;
}

// The bytes whose lines the table reads: the text after a UTF-16 mark as UTF-8, the bytes
// after a UTF-8 mark, or the file as it stands.
QByteArray textOf(const QByteArray& file) {
    if (file.startsWith("\xEF\xBB\xBF")) {
        return file.mid(3);
    }
    if (file.startsWith("\xFF\xFE") || file.startsWith("\xFE\xFF")) {
        QStringDecoder utf16(
            file.startsWith("\xFF") ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE,
            QStringDecoder::Flag::ConvertInitialBom);
        return QString(utf16(file.mid(2))).toUtf8();
    }
    return file;
}

QStringList decodedLines(const QList<QByteArray>& lines) {
    QStringList texts;
    for (const QByteArray& line : lines) {
        texts.append(decoded(line));
    }
    return texts;
}

void write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    check(
        file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size(),
        "writing the file");
}

// The file of those bytes loads as the table that adding its lines in turn, then trimming to
// five, leaves.
void loadsAsAddedInTurn(const QString& path, const QByteArray& bytes, QStringList lines) {
    write(path, bytes);
    CountingMessageBox messages;
    ScoreTable table(path, messages);
    table.LoadList(path);
    std::stable_sort(lines.begin(), lines.end(),
                     [](const QString& a, const QString& b) { return orderKey(a) < orderKey(b); });
    lines = lines.mid(std::max<qsizetype>(0, lines.size() - ScoreTable::kRows));
    check(table.records() == lines, "loading keeps what adding in turn keeps");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static QTemporaryDir folder;
    static const QString path = scoresFilePath(folder.path());

    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QList<QByteArray> lines = linesOf(textOf(input));
    qsizetype longest = 0;
    for (const QByteArray& line : lines) {
        longest = std::max(longest, line.size());
    }
    if (longest > ScoreTable::kMaxLineBytes) {
        // Not a scores file: it is never written over, and every save says it failed.
        write(path, input);
        CountingMessageBox counted;
        ScoreTable table(path, counted);
        table.loadAtStartup();
        check(counted.shown == 2, "both start-up saves say they failed");
        QFile kept(path);
        check(kept.open(QIODevice::ReadOnly) && kept.readAll() == input, "the file is kept");
        return 0;
    }

    const QStringList texts = decodedLines(lines);

    // The file is read in pieces of tens of kilobytes: a long first line puts the boundary
    // between two of them inside the input.
    loadsAsAddedInTurn(path, input, texts);
    if (!input.isEmpty() && (input[0] & 1) != 0) {
        const QByteArray padding(
            std::max<qsizetype>(0, OutsideFile::kPieceBytes - input.size() / 2 - 1), 'x');
        // Past the first line, a mark is no mark but bytes of the line.
        const QByteArray padded = padding + '\n' + input;
        loadsAsAddedInTurn(path, padded, decodedLines(linesOf(textOf(padded))));
        write(path, input);
    }

    FailingMessageBox messages;
    ScoreTable table(path, messages);
    table.loadAtStartup();
    check(table.count() == ScoreTable::kRows, "the table keeps five records");

    // The saved table, read again, is the same table, and saved again, the same bytes.
    QFile saved(path);
    check(saved.open(QIODevice::ReadOnly), "reading the save");
    const QByteArray bytes = saved.readAll();
    saved.close();
    ScoreTable again(path, messages);
    again.LoadList(path);
    check(again.records() == table.records(), "the save reads back as the same table");
    again.SaveList(path);
    check(saved.open(QIODevice::ReadOnly) && saved.readAll() == bytes,
          "a second save writes the same bytes");
    return 0;
}
