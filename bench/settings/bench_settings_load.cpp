// Times the start-up reads of the settings (the eleven values, and whether the six paths are
// stored) from files that hold the game's key beside many others: one just within the store's
// bound, which is parsed, and one far beyond it, which is set aside.
#include "common/CountingMessageBox.h"
#include "settings/Registry.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kRuns = 5;
const QString kKey = QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Zolm\\Vamby-Zirud");

QByteArray makeFile(int keys) {
    QByteArray bytes = "[Software_5CZolm_5CVamby-Zirud]\n_key=\n";
    for (int n = 1; n <= 6; ++n) {
        bytes += "img" + QByteArray::number(n) + "=\n";
    }
    bytes += "pic1=True\npic2=False\npic3=False\npic4=False\npic5=False\n";
    for (int n = 0; n < keys; ++n) {
        if (n % 1000 == 0) {
            bytes += "[Other_5CKey" + QByteArray::number(n) + "]\n_key=\n";
        }
        bytes += "value" + QByteArray::number(n) + "=some text of a value\n";
    }
    return bytes;
}

// The median time of the 17 reads of a load, in milliseconds; -1 when they read wrong.
double timeLoad(const QByteArray& contents, bool parsed) {
    std::vector<double> times;
    for (int run = 0; run < kRuns; ++run) {
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("HKEY_LOCAL_MACHINE.ini")));
        if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size()) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
            return -1;
        }
        file.close();
        CountingMessageBox messages;
        Registry registry(dir.path(), messages);

        QElapsedTimer timer;
        timer.start();
        int stored = 0;
        for (int n = 1; n <= 6; ++n) {
            const QString name = QStringLiteral("img%1").arg(n);
            stored += registry.ValueExists(kKey, name);
            registry.ReadValue(kKey, name);
        }
        for (int n = 1; n <= 5; ++n) {
            stored += registry.ReadValue(kKey, QStringLiteral("pic%1").arg(n)) != Registry::kError;
        }
        times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        if (stored != (parsed ? 11 : 0) || messages.shown != 0) {
            std::fprintf(stderr, "unexpected reads: %d values stored, %d messages\n", stored,
                         messages.shown);
            return -1;
        }
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

}  // namespace

int main() {
    bool ok = true;
    for (const int keys : {25000, 300000}) {
        const QByteArray contents = makeFile(keys);
        const bool parsed = contents.size() <= IniStore::kMaxFileBytes;
        const double ms = timeLoad(contents, parsed);
        ok = ok && ms >= 0;
        std::printf(
            "%6d keys, %5.1f MB, %-10s %8.1f ms for the 17 reads of a load (median of %d)\n", keys,
            contents.size() / 1e6, parsed ? "parsed:" : "set aside:", ms, kRuns);
    }
    return ok ? 0 : 1;
}
