// Times the start-up loading of scores files of 100,000 lines, as a player's editing may leave.
#include "platform/MessageBox.h"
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

class CountingMessageBox : public MessageBox {
public:
    MessageAnswer ask(const MessageRequest&) override {
        ++shown;
        return MessageAnswer::Ok;
    }
    int shown = 0;
};

constexpr int kLines = 100000;
constexpr int kRuns = 7;

// Records with random scores, moves and names; latin1 adds a byte that is not UTF-8.
QByteArray makeFile(bool latin1) {
    QRandomGenerator random(42);
    QByteArray bytes;
    for (int i = 0; i < kLines; ++i) {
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

// Returns the median time of the start-up loading in milliseconds.
double timeStartup(const QByteArray& contents) {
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

        if (table.count() != ScoreTable::kRows || messages.shown != 0) {
            std::fprintf(stderr, "unexpected table: %d records, %d messages\n", table.count(),
                         messages.shown);
            return -1;
        }
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

}  // namespace

int main() {
    const struct {
        const char* what;
        QByteArray contents;
    } cases[] = {
        {"100000 UTF-8 lines", makeFile(false)},
        {"100000 lines not UTF-8", makeFile(true)},
    };
    bool ok = true;
    for (const auto& c : cases) {
        const double ms = timeStartup(c.contents);
        ok = ok && ms >= 0;
        std::printf("%-24s %8.1f ms (median of %d start-up loads)\n", c.what, ms, kRuns);
    }
    return ok ? 0 : 1;
}
