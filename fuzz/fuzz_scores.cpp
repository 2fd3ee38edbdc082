// Any bytes as the scores file: the start-up loading reads them, keeps what adding every line in
// turn would keep, also where the file is read in more than one piece, and its save reads back
// alike.
#include "FuzzSupport.h"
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

// The lines of a file as the table takes them: ended by CR LF, LF or CR, the last one by the
// end of the file; UTF-8, or Latin-1 where that fails.
QStringList linesOf(const QByteArray& bytes) {
    QStringList lines;
    const auto decode = [](const QByteArray& line) {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString text = utf8(line);
        return utf8.hasError() ? QString::fromLatin1(line) : text;
    };
    qsizetype start = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' || bytes[i] == '\n') {
            lines.append(decode(bytes.mid(start, i - start)));
            if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
                ++i;
            }
            start = i + 1;
        }
    }
    if (start < bytes.size()) {
        lines.append(decode(bytes.mid(start)));
    }
    return lines;
}

// The table that adding every line in turn, then trimming to five, leaves.
QStringList addedInTurn(const QByteArray& bytes) {
    QStringList lines = linesOf(bytes);
    std::stable_sort(lines.begin(), lines.end(), recordLess);
    return lines.mid(std::max<qsizetype>(0, lines.size() - ScoreTable::kRows));
}

void loadsAsAddedInTurn(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    check(
        file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size(),
        "writing the file");
    file.close();
    CountingMessageBox messages;
    ScoreTable table(path, messages);
    table.LoadList(path);
    check(table.records() == addedInTurn(bytes), "loading keeps what adding in turn keeps");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static QTemporaryDir folder;
    static const QString path = scoresFilePath(folder.path());
    {
        QFile file(path);
        check(file.open(QIODevice::WriteOnly | QIODevice::Truncate), "writing the input");
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }

    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    qsizetype longest = 0;
    for (qsizetype start = 0; start <= input.size();) {
        qsizetype end = start;
        while (end < input.size() && input[end] != '\r' && input[end] != '\n') {
            ++end;
        }
        longest = std::max(longest, end - start);
        start = end + 1;
    }
    if (longest > ScoreTable::kMaxLineBytes) {
        // Not a scores file: it is never written over, and every save says it failed.
        CountingMessageBox counted;
        ScoreTable table(path, counted);
        table.loadAtStartup();
        check(counted.shown == 2, "both start-up saves say they failed");
        QFile kept(path);
        check(kept.open(QIODevice::ReadOnly) && kept.readAll() == input, "the file is kept");
        return 0;
    }

    // The file is read in pieces of tens of kilobytes: a long first line puts the boundary
    // between two of them inside the input.
    loadsAsAddedInTurn(path, input);
    if (!input.isEmpty() && (input[0] & 1) != 0) {
        const QByteArray padding(
            std::max<qsizetype>(0, OutsideFile::kPieceBytes - input.size() / 2 - 1), 'x');
        loadsAsAddedInTurn(path, padding + '\n' + input);
    }
    {
        QFile file(path);
        check(file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                  file.write(input) == input.size(),
              "writing the input");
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
