// A save killed at any moment leaves its file whole: the old contents or the new ones.
#include "SaveLoop.h"
#include "SettingsLoop.h"

#include "scores/ScoreTable.h"
#include "settings/Registry.h"

#include "common/Files.h"
#include "common/TestSupport.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <array>
#include <chrono>
#include <csignal>
#include <thread>

namespace {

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

// Starts the saving program, lets it save for the given time and kills it; false when it
// ended by itself or never began.
bool killWhileSaving(const QString& program, const QString& file, qint64 delayUs) {
    QProcess saver;
    // Its errors, sanitizer reports among them, go to the test's output.
    saver.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    saver.start(program, {file});
    if (!saver.waitForReadyRead(10000)) {
        return false;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(delayUs));
    ::kill(static_cast<pid_t>(saver.processId()), SIGKILL);
    return saver.waitForFinished(5000) && saver.exitStatus() == QProcess::CrashExit;
}

}  // namespace

class TestKilledSave : public QObject {
    Q_OBJECT

private slots:
    void scoresFileIsAlwaysTheOldOrTheNewTable();
    void settingsFileIsAlwaysAsOneOfItsWritesLeftIt();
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
        QVERIFY2(killWhileSaving(QStringLiteral(VAMBY_SCORES_SAVER), path,
                                 random.bounded(saveUs * 2 + 1)),
                 "the saver ended by itself");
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

void TestKilledSave::settingsFileIsAlwaysAsOneOfItsWritesLeftIt() {
    // The file after each write of the saving program's loop, made here by the same store.
    QTemporaryDir model;
    QVERIFY(model.isValid());
    const QString modelFile = model.filePath(QStringLiteral("HKEY_LOCAL_MACHINE.ini"));
    ScriptedMessageBox messages;
    Registry registry(model.path(), messages);
    registry.MakeKey(kSettingsKey);
    for (const SettingsWrite& write : settingsLoopWrites(0)) {
        registry.WriteValue(kSettingsKey, write.name, write.value);
    }
    QList<QByteArray> states{readFile(modelFile)};
    QElapsedTimer timer;
    timer.start();
    for (const int set : {1, 0}) {
        for (const SettingsWrite& write : settingsLoopWrites(set)) {
            registry.WriteValue(kSettingsKey, write.name, write.value);
            states.append(readFile(modelFile));
        }
    }
    const qint64 writeUs = timer.nsecsElapsed() / 1000 / (states.size() - 1);
    QVERIFY(messages.asked.isEmpty());
    QCOMPARE(states.last(), states.first());

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("HKEY_LOCAL_MACHINE.ini"));
    QRandomGenerator random(5113);
    QList<int> seen(states.size(), 0);
    for (int round = 0; round < 200; ++round) {
        // Every round starts from the old settings. A lock that a killed round left stays,
        // unless the kill fell before its first byte: the store waits its while for such a
        // lock before it takes it over, and the round would spend that wait saving nothing.
        if (QFileInfo(file + QStringLiteral(".lock")).size() == 0) {
            QFile::remove(file + QStringLiteral(".lock"));
        }
        QFile seed(file);
        QVERIFY(seed.open(QIODevice::WriteOnly | QIODevice::Truncate));
        seed.write(states.first());
        seed.close();

        QVERIFY2(killWhileSaving(QStringLiteral(VAMBY_SETTINGS_SAVER), dir.path(),
                                 random.bounded(writeUs * 24 + 1)),
                 "the saver ended by itself");
        const QByteArray left = readFile(file);
        const qsizetype found = states.indexOf(left);
        QVERIFY2(found >= 0, qPrintable(QStringLiteral("round %1 left a file of %2 bytes that "
                                                       "no write made:\n")
                                            .arg(round)
                                            .arg(left.size()) +
                                        QString::fromUtf8(left)));
        ++seen[found];
    }
    // The kills fell among the writes, not all before the first.
    QVERIFY2(std::count(seen.cbegin(), seen.cend(), 0) < seen.size() - 2,
             qPrintable(QStringLiteral("the rounds ended in only %1 of the states")
                            .arg(seen.size() - std::count(seen.cbegin(), seen.cend(), 0))));
}

QTEST_GUILESS_MAIN(TestKilledSave)
#include "tst_killedsave.moc"
