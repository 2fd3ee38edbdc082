// A save killed at any moment leaves the scores file whole: the old table or the new one.
#include "SaveLoop.h"

#include "scores/ScoreTable.h"

#include "common/TestSupport.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <array>
#include <chrono>
#include <csignal>
#include <thread>

namespace {

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// The file that a save of the loop table writes.
QByteArray savedTable(int which, const QString& path) {
    ScriptedMessageBox messages;
    ScoreTable table(path, messages);
    for (const QString& record : saveLoopTable(which)) {
        table.add(record);
    }
    table.SaveList(path);
    return messages.asked.isEmpty() ? readFile(path) : QByteArray();
}

}  // namespace

class TestKilledSave : public QObject {
    Q_OBJECT

private slots:
    void scoresFileIsAlwaysTheOldOrTheNewTable();
};

void TestKilledSave::scoresFileIsAlwaysTheOldOrTheNewTable() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = scoresFilePath(dir.path());

    // The kills fall within the first few saves; a save is timed here, where it costs the same.
    QElapsedTimer timer;
    timer.start();
    const QByteArray newTable = savedTable(1, path);
    // The old table is saved last, so that the file starts as the old table.
    const QByteArray oldTable = savedTable(0, path);
    const qint64 saveUs = timer.nsecsElapsed() / 2000;
    const std::array<QByteArray, 2> tables = {oldTable, newTable};
    QVERIFY(!tables[0].isEmpty() && !tables[1].isEmpty());
    QVERIFY(tables[0] != tables[1]);

    QRandomGenerator random(7031);
    std::array<int, 2> seen = {0, 0};
    for (int round = 0; round < 300; ++round) {
        QProcess saver;
        // Its errors, sanitizer reports among them, go to the test's output.
        saver.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        saver.start(QStringLiteral(VAMBY_SCORES_SAVER), {path});
        QVERIFY(saver.waitForReadyRead(10000));
        std::this_thread::sleep_for(std::chrono::microseconds(random.bounded(saveUs * 2 + 1)));
        ::kill(static_cast<pid_t>(saver.processId()), SIGKILL);
        QVERIFY(saver.waitForFinished(5000));
        QVERIFY2(saver.exitStatus() == QProcess::CrashExit, "the saver ended by itself");

        const QByteArray left = readFile(path);
        const auto found = std::find(tables.cbegin(), tables.cend(), left);
        QVERIFY2(found != tables.cend(),
                 qPrintable(QStringLiteral("round %1 left %2 bytes that are neither table")
                                .arg(round)
                                .arg(left.size())));
        ++seen[found - tables.cbegin()];
    }
    // Both tables were left at some kill, so the kills did fall among the saves.
    QVERIFY2(seen[0] > 0 && seen[1] > 0,
             qPrintable(QStringLiteral("old %1, new %2").arg(seen[0]).arg(seen[1])));
}

QTEST_GUILESS_MAIN(TestKilledSave)
#include "tst_killedsave.moc"
