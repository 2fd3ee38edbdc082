// The real program, started as a player starts it, from a folder of its own.
#include "common/GameInstallation.h"

#include <csignal>

namespace {

void stop(QProcess& process) {
    process.kill();
    process.waitForFinished(5000);
}

}  // namespace

class TestProgram : public QObject {
    Q_OBJECT

private slots:
    void firstStartWritesTheDefaultScores();
    void secondStartEndsAtOnceWhileTheFirstRuns();
    void lockOfAKilledGameDoesNotStopTheNextStart();
};

void TestProgram::firstStartWritesTheDefaultScores() {
    GameInstallation game;
    auto first = game.start();
    QVERIFY(first->waitForStarted());
    QVERIFY2(game.waitForScores(kDefaultScores), "the scores file was not written");
    QCOMPARE(first->state(), QProcess::Running);
    stop(*first);
}

void TestProgram::secondStartEndsAtOnceWhileTheFirstRuns() {
    GameInstallation game;
    game.writeScores(GameInstallation::unsortedDefaultScores());
    auto first = game.start();
    QVERIFY(game.waitForScores(kDefaultScores));

    game.writeScores(GameInstallation::unsortedDefaultScores());
    auto second = game.start();
    QVERIFY(second->waitForFinished(10000));
    QCOMPARE(second->exitStatus(), QProcess::NormalExit);
    QCOMPARE(second->exitCode(), 0);
    // It ended before its start-up: the scores file was not written again.
    QCOMPARE(game.readScores(), GameInstallation::unsortedDefaultScores());
    QCOMPARE(first->state(), QProcess::Running);
    stop(*first);
}

void TestProgram::lockOfAKilledGameDoesNotStopTheNextStart() {
    GameInstallation game;
    game.writeScores(GameInstallation::unsortedDefaultScores());
    auto first = game.start();
    QVERIFY(game.waitForScores(kDefaultScores));
    ::kill(static_cast<pid_t>(first->processId()), SIGKILL);
    QVERIFY(first->waitForFinished(5000));
    QVERIFY(!QDir(game.path("runtime")).entryList({QStringLiteral("*.lock")}).isEmpty());

    game.writeScores(GameInstallation::unsortedDefaultScores());
    auto next = game.start();
    QVERIFY2(game.waitForScores(kDefaultScores), "the next start did not come up");
    QCOMPARE(next->state(), QProcess::Running);
    stop(*next);
}

QTEST_GUILESS_MAIN(TestProgram)
#include "tst_program.moc"
