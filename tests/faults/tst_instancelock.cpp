// Locks that a killed game leaves behind never keep the next start from coming up.
#include "common/GameInstallation.h"

#include <QCoreApplication>
#include <QRandomGenerator>

#include <csignal>

namespace {

enum class LeftLock { Empty, WithAnEmptyRemovalLock, PidOfAnotherProgram };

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

}  // namespace

Q_DECLARE_METATYPE(LeftLock)

class TestInstanceLock : public QObject {
    Q_OBJECT

private slots:
    void startComesUpOverTheLockOfAKilledGame_data();
    void startComesUpOverTheLockOfAKilledGame();
    void startComesUpAfterAGameKilledAtAnyMomentOfItsStartUp();
};

void TestInstanceLock::startComesUpOverTheLockOfAKilledGame_data() {
    QTest::addColumn<LeftLock>("left");
    // A game killed after creating its lock file and before writing it.
    QTest::newRow("empty lock") << LeftLock::Empty;
    // A game killed while it took over the lock of a game killed before it.
    QTest::newRow("empty removal lock beside") << LeftLock::WithAnEmptyRemovalLock;
    // The killed game's process id now names a live process of another program.
    QTest::newRow("process id taken by another program") << LeftLock::PidOfAnotherProgram;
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

QTEST_GUILESS_MAIN(TestInstanceLock)
#include "tst_instancelock.moc"
