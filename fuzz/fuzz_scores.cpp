// Any bytes as the scores file: the start-up loading reads them, and its save reads back alike.
#include "FuzzSupport.h"
#include "scores/ScoreTable.h"

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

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
