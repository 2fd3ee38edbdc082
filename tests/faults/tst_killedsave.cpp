// A save killed at any moment leaves its file whole: the old contents or the new ones; and what
// a save killed before its new file was put in place leaves beside it is taken up.
#include "SaveLoop.h"
#include "SettingsLoop.h"

#include "scores/ScoreTable.h"
#include "settings/Registry.h"

#include "common/Files.h"
#include "common/GameInstallation.h"
#include "common/TestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <array>
#include <chrono>
#include <csignal>
#include <thread>

#include <unistd.h>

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

QByteArray crlfLines(const QStringList& lines) {
    QByteArray bytes;
    for (const QString& line : lines) {
        bytes += line.toUtf8() + "\r\n";
    }
    return bytes;
}

// The records of a copy of the game's scores that enters the given records; with killAt, it
// is killed at that rename of its saves (its start-up save is the first). False when it did not
// end as told.
bool runCopy(const QString& scoresFile, const QStringList& records, int killAt = 0) {
    QProcess copy;
    copy.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VAMBY_KILL_AT_RENAME"), QString::number(killAt));
    copy.setProcessEnvironment(env);
    copy.start(
        killAt > 0 ? QStringLiteral(VAMBY_SCORES_COPY_KILLED) : QStringLiteral(VAMBY_SCORES_COPY),
        {scoresFile});
    for (const QString& record : records) {
        copy.write(record.toUtf8() + '\n');
    }
    copy.closeWriteChannel();
    if (!copy.waitForFinished(20000)) {
        copy.kill();
        copy.waitForFinished(5000);
        return false;
    }
    const bool killed = copy.exitStatus() == QProcess::CrashExit;
    return killed == (killAt > 0) && !copy.readAllStandardOutput().contains("message");
}

// The files beside the scores file that are not the file itself.
QStringList besideTheFile(const QString& folder) {
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                               QDir::NoDotAndDotDot);
    names.removeOne(QStringLiteral("scores.dat"));
    return names;
}

QString win(int score, const QString& name) {
    return buildRecord(QString::number(score), (1000 - score) / 2, name, QStringLiteral("(easy)"));
}

}  // namespace

class TestKilledSave : public QObject {
    Q_OBJECT

private slots:
    void scoresFileIsAlwaysTheOldOrTheNewTable();
    void settingsFileIsAlwaysAsOneOfItsWritesLeftIt();
    void killBeforeTheRenameLosesNoRecordAtTheNextStart_data();
    void killBeforeTheRenameLosesNoRecordAtTheNextStart();
    void filesBesideThatTheGameDidNotMakeStay_data();
    void filesBesideThatTheGameDidNotMakeStay();
    void settingsWriteKilledBeforeTheRenameIsTakenUpAtTheNextStart_data();
    void settingsWriteKilledBeforeTheRenameIsTakenUpAtTheNextStart();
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

void TestKilledSave::killBeforeTheRenameLosesNoRecordAtTheNextStart_data() {
    QTest::addColumn<int>("killAt");
    QTest::addColumn<QStringList>("writtenSince");
    QTest::addColumn<QByteArray>("after");
    const QString ulrike = win(990, QStringLiteral("\u00DClrike"));
    const QStringList defaults{"200160Fenro (easy)", "300140Mirel (easy)", "400120Zarna (easy)",
                               "500100Pelko (easy)"};
    // The killed copy starts (its first save), then enters Ülrike's win (its second).
    QTest::newRow("killed at the start-up save: nothing newer")
        << 1 << QStringList() << crlfLines(QStringList{"100180Tobix (easy)"} + defaults);
    QTest::newRow("killed at the save of a win: the win is newer")
        << 2 << QStringList() << crlfLines(defaults + QStringList{ulrike});
    // The player wrote a record into the file since, by hand.
    QTest::newRow("the file changed since: both wins stay")
        << 2 << QStringList{win(980, QStringLiteral("Wana"))}
        << crlfLines(defaults.mid(1) + QStringList{win(980, QStringLiteral("Wana")), ulrike});
}

void TestKilledSave::killBeforeTheRenameLosesNoRecordAtTheNextStart() {
    QFETCH(int, killAt);
    QFETCH(QStringList, writtenSince);
    QFETCH(QByteArray, after);
    GameInstallation game;
    QVERIFY(game.isValid());
    QVERIFY(game.writeScores(kDefaultScores));

    QVERIFY(runCopy(game.scoresFile(), {win(990, QStringLiteral("\u00DClrike"))}, killAt));
    // The kill left the old file and the new one beside it, under a name of its own.
    QCOMPARE(game.readScores(), kDefaultScores);
    const QStringList left = besideTheFile(game.folder());
    QCOMPARE(
        left.filter(QRegularExpression(QStringLiteral("^scores\\.dat\\.[A-Za-z0-9]{6}$"))).size(),
        1);
    if (!writtenSince.isEmpty()) {
        QVERIFY(game.writeScores(kDefaultScores + crlfLines(writtenSince)));
    }

    // The real program's next start takes it up and leaves nothing beside the file.
    auto running = game.start();
    QVERIFY(running->waitForStarted());
    QVERIFY2(game.waitForScores(after), game.readScores().constData());
    // The left-over goes right after the save that took it up.
    const QStringList programFiles{"Media", "vamby-zirud", "vamby-zirud-sound"};
    QTRY_COMPARE_WITH_TIMEOUT(besideTheFile(game.folder()), programFiles, 10000);
    QCOMPARE(running->state(), QProcess::Running);
    killAndWait(*running);
    QCOMPARE(game.readScores(), after);
}

void TestKilledSave::filesBesideThatTheGameDidNotMakeStay_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::newRow("a name one letter longer") << "scores.dat.ABCDEFG"
                                              << "file";
    QTest::newRow("a name of another pattern") << "scores.dat.bak"
                                               << "file";
    QTest::newRow("a name with a sign in it") << "scores.dat.AB-DEF"
                                              << "file";
    QTest::newRow("a folder") << "scores.dat.ABCDEF"
                              << "folder";
    QTest::newRow("a link to records") << "scores.dat.ABCDEF"
                                       << "link";
    QTest::newRow("a file with a second name") << "scores.dat.ABCDEF"
                                               << "hard link";
    QTest::newRow("another user's file") << "scores.dat.ABCDEF"
                                         << "other user";
}

void TestKilledSave::filesBesideThatTheGameDidNotMakeStay() {
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = scoresFilePath(dir.path());
    QVERIFY(writeFile(path, kDefaultScores));
    const QByteArray intruder = crlfLines({QStringLiteral("999000Intruder (easy)")});
    const QString other = dir.filePath(name);
    const QString records = dir.filePath(QStringLiteral("records"));
    QVERIFY(writeFile(records, intruder));
    if (kind == "file" || kind == "other user") {
        QVERIFY(writeFile(other, intruder));
    } else if (kind == "folder") {
        QVERIFY(QDir().mkpath(other));
    } else if (kind == "link") {
        QVERIFY(QFile::link(records, other));
    } else if (kind == "hard link") {
        QCOMPARE(
            ::link(QFile::encodeName(records).constData(), QFile::encodeName(other).constData()),
            0);
    }
    if (kind == "other user") {
        if (::geteuid() != 0) {
            QSKIP("only root can give a file to another user");
        }
        QCOMPARE(::chown(QFile::encodeName(other).constData(), 65534, 65534), 0);
    }
    const QStringList before = besideTheFile(dir.path());

    ScriptedMessageBox messages;
    ScoreTable table(path, messages);
    table.loadAtStartup();

    QVERIFY(messages.asked.isEmpty());
    QCOMPARE(readFile(path), kDefaultScores);
    QCOMPARE(besideTheFile(dir.path()), before);
    if (kind != "folder") {
        QCOMPARE(readFile(other), intruder);
    }
}

void TestKilledSave::settingsWriteKilledBeforeTheRenameIsTakenUpAtTheNextStart_data() {
    QTest::addColumn<bool>("writtenSince");
    QTest::newRow("nothing written since: the killed write is the newest") << false;
    QTest::newRow("another copy wrote since: its file stays") << true;
}

void TestKilledSave::settingsWriteKilledBeforeTheRenameIsTakenUpAtTheNextStart() {
    QFETCH(bool, writtenSince);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("HKEY_LOCAL_MACHINE.ini"));
    {
        ScriptedMessageBox messages;
        Registry registry(dir.path(), messages);
        registry.MakeKey(kSettingsKey);
        for (const SettingsWrite& write : settingsLoopWrites(0)) {
            registry.WriteValue(kSettingsKey, write.name, write.value);
        }
    }
    const QByteArray old = readFile(file);

    // The saver's first write of the new settings, its first picture, is killed at its rename.
    QProcess saver;
    saver.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VAMBY_KILL_AT_RENAME"), QStringLiteral("1"));
    saver.setProcessEnvironment(env);
    saver.start(QStringLiteral(VAMBY_SETTINGS_SAVER_KILLED), {dir.path()});
    QVERIFY(saver.waitForFinished(20000));
    QCOMPARE(saver.exitStatus(), QProcess::CrashExit);
    QCOMPARE(readFile(file), old);
    QCOMPARE(QDir(dir.path()).entryList({"HKEY_LOCAL_MACHINE.ini.??????"}, QDir::Files).size(), 1);

    if (writtenSince) {
        // A moment later, as a clock that counts in coarse steps still tells.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        QVERIFY(writeFile(file, QByteArray(old).replace("old-2.bmp", "other-2.bmp")));
    }

    // The next start reads the newest choice written, and nothing is left beside the file.
    ScriptedMessageBox messages;
    Registry registry(dir.path(), messages);
    QCOMPARE(registry.ReadValue(kSettingsKey, QStringLiteral("img1")),
             settingsLoopWrites(writtenSince ? 0 : 1).first().value);
    if (writtenSince) {
        QCOMPARE(registry.ReadValue(kSettingsKey, QStringLiteral("img2")),
                 QStringLiteral("/home/mira/tiles/other-2.bmp"));
    }
    if (!writtenSince) {
        QCOMPARE(registry.ReadValue(kSettingsKey, QStringLiteral("img2")),
                 settingsLoopWrites(0).at(1).value);
    }
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{"HKEY_LOCAL_MACHINE.ini"});
    QVERIFY(messages.asked.isEmpty());
}

QTEST_GUILESS_MAIN(TestKilledSave)
#include "tst_killedsave.moc"
