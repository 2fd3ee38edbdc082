// The game's lock: made only in a folder of the user's, and never kept by what a killed game
// leaves behind from stopping the next start.
#include "common/GameInstallation.h"
#include "common/HostileFiles.h"

#include <QCoreApplication>
#include <QRandomGenerator>

#include <csignal>

#include <pwd.h>

namespace {

enum class LeftLock { Empty, WithAnEmptyRemovalLock, WithAFifoAsRemovalLock, PidOfAnotherProgram };

// Starts the game, waits for its start-up and kills it, which leaves its lock behind.
bool leaveTheLockOfAKilledGame(const GameInstallation& game) {
    game.writeScores(GameInstallation::unsortedDefaultScores());
    auto first = game.start();
    if (!game.waitForScores(kDefaultScores)) {
        return false;
    }
    ::kill(static_cast<pid_t>(first->processId()), SIGKILL);
    return first->waitForFinished(5000) && QFile::exists(game.lockFile());
}

// Starts the game and tells whether it gets through its start-up and runs on.
bool startComesUp(const GameInstallation& game) {
    game.writeScores(GameInstallation::unsortedDefaultScores());
    auto next = game.start();
    const bool up = game.waitForScores(kDefaultScores) && next->state() == QProcess::Running;
    killAndWait(*next);
    return up;
}

// The game's lock files that the process holds open: it holds the lock it took.
QStringList heldLocks(qint64 process) {
    QStringList held;
    const QDir fds(QStringLiteral("/proc/%1/fd").arg(process));
    for (const QFileInfo& fd :
         fds.entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        const QString target = fd.symLinkTarget();
        const QString name = QFileInfo(target).fileName();
        if (name.startsWith(QStringLiteral("vamby-zirud")) &&
            name.endsWith(QStringLiteral(".lock"))) {
            held.append(target);
        }
    }
    return held;
}

// Makes a folder for the test's row: the user's own, a shared one with the sticky bit, one of
// another user, or a link to nothing.
bool makeFolder(const QString& kind, const QString& path) {
    if (kind == QLatin1String("dangling")) {
        return hostile::make(kind, path);
    }
    if (!QDir().mkpath(path)) {
        return false;
    }
    const QByteArray native = QFile::encodeName(path);
    if (kind == QLatin1String("own")) {
        return ::chmod(native.constData(), 0700) == 0;
    }
    if (kind == QLatin1String("shared sticky")) {
        return unprivileged::handOver(path) && ::chmod(native.constData(), 01777) == 0;
    }
    // Another user's, open to all: as root the game could write it.
    return unprivileged::handOver(path) && ::chmod(native.constData(), 0777) == 0;
}

}  // namespace

Q_DECLARE_METATYPE(LeftLock)

class TestInstanceLock : public QObject {
    Q_OBJECT

private slots:
    void startComesUpOverTheLockOfAKilledGame_data();
    void startComesUpOverTheLockOfAKilledGame();
    void startComesUpAfterAGameKilledAtAnyMomentOfItsStartUp();
    void lockLivesInAFolderOfTheUsersOrIsNotMade_data();
    void lockLivesInAFolderOfTheUsersOrIsNotMade();
};

void TestInstanceLock::startComesUpOverTheLockOfAKilledGame_data() {
    QTest::addColumn<LeftLock>("left");
    // A game killed after creating its lock file and before writing it.
    QTest::newRow("empty lock") << LeftLock::Empty;
    // A game killed while it took over the lock of a game killed before it.
    QTest::newRow("empty removal lock beside") << LeftLock::WithAnEmptyRemovalLock;
    // The killed game's process id now names a live process of another program.
    QTest::newRow("process id taken by another program") << LeftLock::PidOfAnotherProgram;
    // Taking over the stale lock, QLockFile would read the FIFO and wait for ever.
    QTest::newRow("FIFO as the removal lock beside") << LeftLock::WithAFifoAsRemovalLock;
}

void TestInstanceLock::startComesUpOverTheLockOfAKilledGame() {
    QFETCH(LeftLock, left);
    GameInstallation game;
    QVERIFY(game.isValid());
    QVERIFY(leaveTheLockOfAKilledGame(game));
    QFile lock(game.lockFile());
    if (left == LeftLock::Empty) {
        QVERIFY(lock.open(QIODevice::WriteOnly | QIODevice::Truncate));
    } else if (left == LeftLock::WithAnEmptyRemovalLock) {
        QFile removal(game.lockFile() + QStringLiteral(".rmlock"));
        QVERIFY(removal.open(QIODevice::WriteOnly));
    } else if (left == LeftLock::WithAFifoAsRemovalLock) {
        QVERIFY(hostile::make("fifo", game.lockFile() + QStringLiteral(".rmlock")));
    } else {
        QVERIFY(lock.open(QIODevice::ReadWrite));
        QList<QByteArray> lines = lock.readAll().split('\n');
        lines[0] = QByteArray::number(QCoreApplication::applicationPid());
        QVERIFY(lock.resize(0));
        lock.write(lines.join('\n'));
    }
    lock.close();

    QVERIFY2(startComesUp(game), "the next start did not come up");
}

void TestInstanceLock::startComesUpAfterAGameKilledAtAnyMomentOfItsStartUp() {
    GameInstallation game;
    QVERIFY(game.isValid());
    const QByteArray unsorted = GameInstallation::unsortedDefaultScores();

    // The kills fall anywhere from the program's start to a little after its start-up.
    QElapsedTimer timer;
    timer.start();
    QVERIFY(startComesUp(game));
    const qint64 startUpMs = timer.elapsed();

    QRandomGenerator random(20240611);
    for (int round = 0; round < 40; ++round) {
        game.writeScores(unsorted);
        auto killed = game.start();
        QVERIFY(killed->waitForStarted());
        QTest::qSleep(random.bounded(static_cast<int>(startUpMs * 5 / 4) + 1));
        ::kill(static_cast<pid_t>(killed->processId()), SIGKILL);
        QVERIFY(killed->waitForFinished(5000));
        const QByteArray scores = game.readScores();
        QVERIFY2(scores == unsorted || scores == kDefaultScores,
                 qPrintable(QStringLiteral("round %1 left a broken scores file").arg(round)));

        QVERIFY2(startComesUp(game),
                 qPrintable(QStringLiteral("round %1: the next start did not come up").arg(round)));
    }
}

void TestInstanceLock::lockLivesInAFolderOfTheUsersOrIsNotMade_data() {
    QTest::addColumn<QString>("runtime");
    QTest::addColumn<QString>("temp");
    // Where the lock is made, in the game's temporary root; empty where it is not made.
    QTest::addColumn<QString>("lock");
    const QString inTemp = QStringLiteral("tmp/vamby-zirud-%1.lock").arg(::geteuid());
    QTest::newRow("runtime folder") << "own"
                                    << "missing"
                                    << "runtime/vamby-zirud.lock";
    QTest::newRow("no runtime folder, the user's temporary folder") << "unset"
                                                                    << "own" << inTemp;
    QTest::newRow("no runtime folder, a shared temporary folder") << "unset"
                                                                  << "shared sticky" << inTemp;
    QTest::newRow("runtime folder of another user") << "another's"
                                                    << "own" << inTemp;
    // TMPDIR names a folder that is not there: the lock would be made at the root.
    QTest::newRow("no runtime folder, no temporary folder") << "unset"
                                                            << "missing"
                                                            << "";
    QTest::newRow("runtime folder a link to nothing, no temporary folder") << "dangling"
                                                                           << "missing"
                                                                           << "";
    QTest::newRow("temporary folder of another user") << "unset"
                                                      << "another's"
                                                      << "";
}

// The game starts whatever the folders are. Where it makes its lock, a second start ends at
// once; where it cannot, it says so.
void TestInstanceLock::lockLivesInAFolderOfTheUsersOrIsNotMade() {
    QFETCH(QString, runtime);
    QFETCH(QString, temp);
    QFETCH(QString, lock);
    if ((runtime == "another's" || temp.endsWith("sticky") || temp == "another's") &&
        ::geteuid() != 0) {
        QSKIP("only root makes a folder of another user");
    }
    GameInstallation game;
    QVERIFY(game.isValid());
    QVERIFY(QDir(game.path("runtime")).removeRecursively());
    if (runtime == "unset") {
        game.setEnvironment(QStringLiteral("XDG_RUNTIME_DIR"));
    } else {
        QVERIFY(makeFolder(runtime, game.path("runtime")));
    }
    if (temp != "missing") {
        QVERIFY(makeFolder(temp, game.path("tmp")));
    }
    game.setEnvironment(QStringLiteral("TMPDIR"), game.path("tmp"));
    // What the game would make at the root of the file system: its lock, and the runtime
    // folder that Qt makes in the temporary folder when it has none.
    const passwd* user = ::getpwuid(::geteuid());
    QVERIFY(user && user->pw_name);
    const QStringList atRoot{QStringLiteral("/vamby-zirud-%1.lock").arg(::geteuid()),
                             QStringLiteral("/runtime-") + QFile::decodeName(user->pw_name)};
    const auto describeRoot = [&atRoot] {
        QByteArrayList standing;
        for (const QString& path : atRoot) {
            standing.append(hostile::describe(path));
        }
        return standing;
    };
    const QByteArrayList rootBefore = describeRoot();

    game.writeScores(GameInstallation::unsortedDefaultScores());
    auto first = game.start(true);
    QVERIFY2(game.waitForScores(kDefaultScores), "the game did not start");
    QCOMPARE(first->state(), QProcess::Running);
    const QStringList held = heldLocks(first->processId());
    QCOMPARE(describeRoot(), rootBefore);
    if (lock.isEmpty()) {
        QCOMPARE(held, QStringList());
        killAndWait(*first);
        const QByteArray errors = first->readAllStandardError();
        QVERIFY2(errors.contains("cannot be made") &&
                     errors.contains("a second copy of the game will not be stopped\n"),
                 errors.constData());
        return;
    }
    QCOMPARE(held, QStringList{QFileInfo(game.path(lock)).absoluteFilePath()});

    game.writeScores(GameInstallation::unsortedDefaultScores());
    auto second = game.start();
    QVERIFY(second->waitForFinished(10000));
    QCOMPARE(second->exitStatus(), QProcess::NormalExit);
    QCOMPARE(second->exitCode(), 0);
    QCOMPARE(game.readScores(), GameInstallation::unsortedDefaultScores());
    QCOMPARE(first->state(), QProcess::Running);
    killAndWait(*first);
}

QTEST_GUILESS_MAIN(TestInstanceLock)
#include "tst_instancelock.moc"
