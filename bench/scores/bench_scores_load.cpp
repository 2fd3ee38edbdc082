// Times the start-up loading of long scores files, as a player's editing may leave, and the
// peak memory it takes.
#include "common/CountingMessageBox.h"
#include "scores/ScoreTable.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kRuns = 5;

// Records with random scores, moves and names; latin1 adds a byte that is not UTF-8.
QByteArray makeFile(int lines, bool latin1) {
    QRandomGenerator random(42);
    QByteArray bytes;
    for (int i = 0; i < lines; ++i) {
        QByteArray name;
        for (int c = 0, n = random.bounded(11); c < n; ++c) {
            name += static_cast<char>((random.bounded(2) ? 'a' : 'A') + random.bounded(26));
        }
        if (latin1) {
            name += '\xE9';
        }
        bytes += QByteArray::number(random.bounded(100, 999)) +
                 QByteArray::number(random.bounded(1, 500)).rightJustified(3, '0') + name +
                 (random.bounded(2) ? " (easy)\r\n" : " (hard)\r\n");
    }
    return bytes;
}

// Returns the median time of the start-up loading in milliseconds; messages counts what the
// last load showed.
double timeStartup(const QByteArray& contents, int& messagesShown) {
    std::vector<double> times;
    for (int run = 0; run < kRuns; ++run) {
        QTemporaryDir dir;
        const QString path = scoresFilePath(dir.path());
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size()) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return -1;
        }
        file.close();
        CountingMessageBox messages;
        ScoreTable table(path, messages);

        QElapsedTimer timer;
        timer.start();
        table.loadAtStartup();
        times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);

        messagesShown = messages.shown;
        if (table.count() != ScoreTable::kRows) {
            std::fprintf(stderr, "unexpected table: %d records\n", table.count());
            return -1;
        }
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// The peak resident memory of this process so far, in megabytes.
double peakMegabytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:")) {
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
        }
    }
    return -1;
}

}  // namespace

int main() {
    const struct {
        const char* what;
        int lines;
        bool latin1;
    } cases[] = {
        {"100,000 UTF-8 lines", 100000, false},
        {"100,000 lines not UTF-8", 100000, true},
        {"1,000,000 lines", 1000000, false},
        {"4,000,000 lines", 4000000, false},
    };
    bool ok = true;
    for (const auto& c : cases) {
        int messages = 0;
        const QByteArray contents = makeFile(c.lines, c.latin1);
        const double before = peakMegabytes();
        const double ms = timeStartup(contents, messages);
        ok = ok && ms >= 0;
        std::printf(
            "%-24s %6.1f MB %8.1f ms (median of %d start-up loads), peak %+7.1f MB, "
            "%d messages\n",
            c.what, contents.size() / 1e6, ms, kRuns, peakMegabytes() - before, messages);
    }
    return ok ? 0 : 1;
}
