// Copies of the game that run at once on one folder keep each other's records, and the lock
// between them never hangs a save.
#include "scores/ScoreTable.h"

#include "common/HostileFiles.h"
#include "common/TestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <memory>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

namespace {

const MessageRequest kSaveError{QStringLiteral("There has been a error saving the scores!"),
                                QStringLiteral("Error"), MessageButtons::Ok, MessageIcon::None};

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray crlfLines(const QStringList& lines) {
    QByteArray bytes;
    for (const QString& line : lines) {
        bytes += line.toUtf8() + "\r\n";
    }
    return bytes;
}

// A copy of the game's scores in a process of its own, over the scores file of a folder.
class Copy {
public:
    explicit Copy(const QString& scoresFile) {
        // Its errors, sanitizer reports among them, go to the test's output.
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start(QStringLiteral(VAMBY_SCORES_COPY), {scoresFile});
        process_.waitForStarted(10000);
    }
    ~Copy() {
        process_.closeWriteChannel();
        if (!process_.waitForFinished(10000)) {
            process_.kill();
            process_.waitForFinished(5000);
        }
    }
    Copy(const Copy&) = delete;
    Copy& operator=(const Copy&) = delete;

    // Waits for the copy's next line; empty when none comes.
    QByteArray nextLine() {
        QElapsedTimer timer;
        timer.start();
        while (!process_.canReadLine() && timer.elapsed() < 30000 &&
               process_.state() == QProcess::Running) {
            process_.waitForReadyRead(100);
        }
        return process_.canReadLine() ? process_.readLine().trimmed() : QByteArray();
    }
    void enter(const QStringList& records) { process_.write(crlfLines(records).replace('\r', "")); }

private:
    QProcess process_;
};

// A record of the given score with the move count that gives it, as a win writes it.
QString win(int score, const QString& name) {
    return buildRecord(QString::number(score), (1000 - score) / 2, name, QStringLiteral("(easy)"));
}

// The process id of a process that has ended.
qint64 endedProcess() {
    QProcess shell;
    shell.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("echo $$")});
    shell.waitForFinished(10000);
    return shell.readAllStandardOutput().trimmed().toLongLong();
}

void makeOld(const QString& path) {
    const time_t then = ::time(nullptr) - 60;
    const utimbuf times{then, then};
    ::utime(QFile::encodeName(path).constData(), &times);
}

// A table loaded at the start from a folder of its own, as the game's is.
struct StartedTable {
    StartedTable() { table.loadAtStartup(); }

    QTemporaryDir folder;
    const QString path = scoresFilePath(folder.path());
    ScriptedMessageBox messages;
    ScoreTable table{path, messages};
};

// Enters a record and saves it. A hang is the fault: the alarm ends the test long before the
// test runner would.
void enterWithinAMinute(ScoreTable& table, const QString& name) {
    ::alarm(60);
    table.add(win(900, name));
    table.EnterName();
    ::alarm(0);
}

}  // namespace

class TestTwoCopies : public QObject {
    Q_OBJECT

private slots:
    void secondCopysSaveKeepsTheFirstCopysBetterRecord();
    void copiesSavingAtOnceLoseNoRecord_data();
    void copiesSavingAtOnceLoseNoRecord();
    void hardLinkedFileIsSplitWholeAtTheFirstSave();
    void fileThatCannotBeReadAtASaveIsNeverWrittenOver_data();
    void fileThatCannotBeReadAtASaveIsNeverWrittenOver();
    void whatStandsInTheLocksPlaceFailsTheSaveAtOnce_data();
    void whatStandsInTheLocksPlaceFailsTheSaveAtOnce();
    void lockOfACopyThatDiedIsTakenOver_data();
    void lockOfACopyThatDiedIsTakenOver();
    void lockInAFolderAnyoneMayWriteIsNeverTaken();
    void lockHeldByALiveCopyIsWaitedForWithinABound_data();
    void lockHeldByALiveCopyIsWaitedForWithinABound();
};

void TestTwoCopies::secondCopysSaveKeepsTheFirstCopysBetterRecord() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = scoresFilePath(folder.path());
    Copy first(path);
    QCOMPARE(first.nextLine(), QByteArray("started"));
    Copy second(path);
    QCOMPARE(second.nextLine(), QByteArray("started"));

    first.enter({win(988, QStringLiteral("CopyOne"))});
    QCOMPARE(first.nextLine(), QByteArray("entered"));
    second.enter({win(402, QStringLiteral("CopyTwo"))});
    QCOMPARE(second.nextLine(), QByteArray("entered"));
    // And the first copy's next save keeps the second's record.
    first.enter({win(302, QStringLiteral("Late"))});
    QCOMPARE(first.nextLine(), QByteArray("entered"));

    QCOMPARE(readFile(path),
             crlfLines({"302349Late (easy)", "400120Zarna (easy)", "402299CopyTwo (easy)",
                        "500100Pelko (easy)", "988006CopyOne (easy)"}));
}

void TestTwoCopies::copiesSavingAtOnceLoseNoRecord_data() {
    QTest::addColumn<QString>("firstPath");
    QTest::addColumn<QString>("secondPath");
    QTest::addColumn<QString>("firstLink");
    QTest::addColumn<QString>("secondLink");
    // Paths in a folder that holds the file "shared/scores.dat"; a link named in a row leads
    // to that file.
    QTest::newRow("one path") << "shared/scores.dat"
                              << "shared/scores.dat"
                              << ""
                              << "";
    QTest::newRow("two paths to one folder") << "shared/scores.dat"
                                             << "shared/../shared/./scores.dat"
                                             << ""
                                             << "";
    QTest::newRow("the file and a link to it in another folder") << "shared/scores.dat"
                                                                 << "two/scores.dat"
                                                                 << ""
                                                                 << "../shared/scores.dat";
    QTest::newRow("links in two folders, one relative, one absolute") << "one/scores.dat"
                                                                      << "two/scores.dat"
                                                                      << "../shared/scores.dat"
                                                                      << "(absolute)";
    QTest::newRow("a link to a link") << "one/scores.dat"
                                      << "two/scores.dat"
                                      << "../shared/scores.dat"
                                      << "../one/scores.dat";
    QTest::newRow("a link through a linked folder") << "one/scores.dat"
                                                    << "linked/scores.dat"
                                                    << "../shared/scores.dat"
                                                    << "";
}

void TestTwoCopies::copiesSavingAtOnceLoseNoRecord() {
    QFETCH(QString, firstPath);
    QFETCH(QString, secondPath);
    QFETCH(QString, firstLink);
    QFETCH(QString, secondLink);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QDir root(folder.path());
    for (const char* name : {"shared", "one", "two"}) {
        QVERIFY(root.mkpath(QLatin1String(name)));
    }
    QVERIFY(QFile::link(QStringLiteral("one"), root.filePath(QStringLiteral("linked"))));
    const QString file = root.filePath(QStringLiteral("shared/scores.dat"));
    QVERIFY(writeFile(file, crlfLines(ScoreTable::defaultRecords())));
    const auto makeLink = [&](const QString& path, const QString& target) {
        return target.isEmpty() ||
               QFile::link(target == "(absolute)" ? file : target, root.filePath(path));
    };
    QVERIFY(makeLink(firstPath, firstLink));
    QVERIFY(makeLink(secondPath, secondLink));

    Copy first(root.filePath(firstPath));
    Copy second(root.filePath(secondPath));
    QCOMPARE(first.nextLine(), QByteArray("started"));
    QCOMPARE(second.nextLine(), QByteArray("started"));

    // Every record beats the defaults; the best five come from both copies.
    const int count = 40;
    QStringList odd;
    QStringList even;
    for (int i = 0; i < count; ++i) {
        odd.append(win(501 + 2 * i, QStringLiteral("Odd%1").arg(i)));
        even.append(win(502 + 2 * i, QStringLiteral("Even%1").arg(i)));
    }
    first.enter(odd);
    second.enter(even);
    for (int i = 0; i < count; ++i) {
        QCOMPARE(first.nextLine(), QByteArray("entered"));
        QCOMPARE(second.nextLine(), QByteArray("entered"));
    }

    QCOMPARE(readFile(file), crlfLines({even.at(count - 3), odd.at(count - 2), even.at(count - 2),
                                        odd.at(count - 1), even.at(count - 1)}));
    // The links stay links to the file, and nothing else is left beside them.
    for (const QString& path : {firstPath, secondPath}) {
        QCOMPARE(QFileInfo(root.filePath(path)).canonicalFilePath(),
                 QFileInfo(file).canonicalFilePath());
    }
    QCOMPARE(QFileInfo(root.filePath(QStringLiteral("one/scores.dat"))).isSymLink(),
             !firstLink.isEmpty());
    QCOMPARE(QFileInfo(root.filePath(QStringLiteral("two/scores.dat"))).isSymLink(),
             !secondLink.isEmpty());
    QCOMPARE(QDir(root.filePath(QStringLiteral("one"))).entryList(QDir::Files | QDir::Hidden),
             firstLink.isEmpty() ? QStringList() : QStringList{"scores.dat"});
}

void TestTwoCopies::hardLinkedFileIsSplitWholeAtTheFirstSave() {
    // A save puts a new file in place: the name it goes through gets it, the other name keeps
    // the old table as it was, and neither is ever a table cut in two.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QDir root(folder.path());
    QVERIFY(root.mkpath(QStringLiteral("one")) && root.mkpath(QStringLiteral("two")));
    const QString one = root.filePath(QStringLiteral("one/scores.dat"));
    const QString two = root.filePath(QStringLiteral("two/scores.dat"));
    const QByteArray old = crlfLines(ScoreTable::defaultRecords());
    QVERIFY(writeFile(one, old));
    QCOMPARE(::link(QFile::encodeName(one).constData(), QFile::encodeName(two).constData()), 0);

    Copy copy(one);
    QCOMPARE(copy.nextLine(), QByteArray("started"));
    copy.enter({win(988, QStringLiteral("CopyOne"))});
    QCOMPARE(copy.nextLine(), QByteArray("entered"));

    QCOMPARE(readFile(one),
             crlfLines({"200160Fenro (easy)", "300140Mirel (easy)", "400120Zarna (easy)",
                        "500100Pelko (easy)", "988006CopyOne (easy)"}));
    QCOMPARE(readFile(two), old);
}

void TestTwoCopies::fileThatCannotBeReadAtASaveIsNeverWrittenOver_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("a line past the bound") << "long line";
    QTest::newRow("FIFO") << "fifo";
    QTest::newRow("sparse file past the bound") << "too large";
}

void TestTwoCopies::fileThatCannotBeReadAtASaveIsNeverWrittenOver() {
    QFETCH(QString, kind);
    StartedTable started;
    const QString& path = started.path;
    // Since the start, the file became one that cannot be read.
    QVERIFY(QFile::remove(path));
    if (kind == "long line") {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(ScoreTable::kMaxLineBytes + 1, 'x') + "\r\n");
    } else {
        QVERIFY(hostile::make(kind, path, ScoreTable::kMaxFileBytes + 1));
    }
    const QByteArray before = hostile::describe(path);

    enterWithinAMinute(started.table, QStringLiteral("Kept"));

    QCOMPARE(started.messages.asked, QList<MessageRequest>{kSaveError});
    QCOMPARE(hostile::describe(path), before);
    QCOMPARE(started.table.row(1).name, QStringLiteral("Kept (easy)"));
}

void TestTwoCopies::whatStandsInTheLocksPlaceFailsTheSaveAtOnce_data() {
    QTest::addColumn<QString>("kind");
    // QLockFile would wait for ever to read a FIFO in its place.
    QTest::newRow("FIFO") << "fifo";
    QTest::newRow("folder") << "folder";
    QTest::newRow("link to a device") << "device";
    QTest::newRow("file larger than any lock") << "too large";
}

void TestTwoCopies::whatStandsInTheLocksPlaceFailsTheSaveAtOnce() {
    QFETCH(QString, kind);
    StartedTable started;
    const QString& path = started.path;
    ScoreTable& table = started.table;
    const QByteArray before = readFile(path);
    const QString lock = path + QStringLiteral(".lock");
    QVERIFY(hostile::make(kind, lock, qint64{64} * 1024 * 1024));
    const QByteArray lockBefore = hostile::describe(lock);

    enterWithinAMinute(table, QStringLiteral("Kept"));

    const QList<MessageRequest>& asked = started.messages.asked;
    QCOMPARE(asked, QList<MessageRequest>{kSaveError});
    QCOMPARE(readFile(path), before);
    QCOMPARE(hostile::describe(lock), lockBefore);
    // The table keeps the record, and the next save, with the lock free, writes it.
    QCOMPARE(table.row(1).name, QStringLiteral("Kept (easy)"));
    QVERIFY(QFile::remove(lock) || QDir(lock).removeRecursively());
    table.EnterName();
    QCOMPARE(asked.size(), 1);
    QVERIFY(readFile(path).endsWith("900050Kept (easy)\r\n"));
}

void TestTwoCopies::lockOfACopyThatDiedIsTakenOver_data() {
    QTest::addColumn<bool>("named");
    // A copy killed during its save leaves its lock, which names its process.
    QTest::newRow("lock of a process that has ended") << true;
    // One killed while it made its lock leaves an empty file that names none.
    QTest::newRow("empty lock") << false;
}

void TestTwoCopies::lockOfACopyThatDiedIsTakenOver() {
    QFETCH(bool, named);
    QTemporaryDir folder;
    const QString path = scoresFilePath(folder.path());
    const QString lock = path + QStringLiteral(".lock");
    {
        QFile file(lock);
        QVERIFY(file.open(QIODevice::WriteOnly));
        if (named) {
            file.write(QByteArray::number(endedProcess()) + "\nvamby_scores_copy\n" +
                       QSysInfo::machineHostName().toUtf8() + "\n");
        }
    }
    makeOld(lock);
    ScriptedMessageBox messages;
    ScoreTable table(path, messages);

    table.loadAtStartup();

    QVERIFY(messages.asked.isEmpty());
    QCOMPARE(table.row(1).name, QStringLiteral("Pelko (easy)"));
    QVERIFY(QFile::exists(path));
    QVERIFY(!QFile::exists(lock));
}

void TestTwoCopies::lockInAFolderAnyoneMayWriteIsNeverTaken() {
    if (::geteuid() != 0) {
        QSKIP("only root can give a folder that anyone may write to another user");
    }
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("shared"));
    QVERIFY(QDir().mkpath(folder));
    // Another user's folder that anyone may write, as /tmp is.
    QCOMPARE(::chown(QFile::encodeName(folder).constData(), 65534, 65534), 0);
    QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 0777), 0);
    const QString path = scoresFilePath(folder);
    ScriptedMessageBox messages;
    ScoreTable table(path, messages);

    table.loadAtStartup();

    QCOMPARE(messages.asked, QList<MessageRequest>({kSaveError, kSaveError}));
    QVERIFY(QDir(folder).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

void TestTwoCopies::lockHeldByALiveCopyIsWaitedForWithinABound_data() {
    QTest::addColumn<int>("holdMs");
    QTest::addColumn<bool>("saved");
    QTest::newRow("let go during the wait") << 300 << true;
    QTest::newRow("held past the wait") << 60000 << false;
}

void TestTwoCopies::lockHeldByALiveCopyIsWaitedForWithinABound() {
    QFETCH(int, holdMs);
    QFETCH(bool, saved);
    StartedTable started;
    const QString& path = started.path;
    ScoreTable& table = started.table;
    const ScriptedMessageBox& messages = started.messages;
    const QByteArray before = readFile(path);

    // Another copy's save holds the lock: a lock in a thread of its own holds it as another
    // process would, by the file lock on it.
    auto holder = std::make_unique<QLockFile>(path + QStringLiteral(".lock"));
    QVERIFY(holder->tryLock(0));
    bool letGo = false;
    std::thread other([&holder, &letGo, holdMs] {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(holdMs);
        while (!letGo && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        holder->unlock();
    });
    QElapsedTimer timer;
    timer.start();
    table.add(win(900, QStringLiteral("Waited")));
    table.EnterName();
    const qint64 waited = timer.elapsed();
    letGo = true;
    other.join();

    QCOMPARE(messages.asked.isEmpty(), saved);
    QCOMPARE(readFile(path).endsWith("900050Waited (easy)\r\n"), saved);
    if (!saved) {
        QCOMPARE(readFile(path), before);
    }
    // A hang is the fault; the bound is generous.
    QVERIFY2(waited < 30000, qPrintable(QString::number(waited)));
}

QTEST_GUILESS_MAIN(TestTwoCopies)
#include "tst_twocopies.moc"
