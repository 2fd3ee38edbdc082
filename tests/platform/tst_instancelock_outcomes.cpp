// The running-instance test tells a running game from a lock that cannot be made at all.
#include "platform/InstanceLock.h"

#include "common/HostileFiles.h"

#include <QCoreApplication>
#include <QLockFile>
#include <QTemporaryDir>
#include <QTest>

using Outcome = InstanceLock::Outcome;

class TestInstanceLockOutcomes : public QObject {
    Q_OBJECT

private slots:
    void lockTellsARunningGameFromALockThatCannotBeMade_data();
    void lockTellsARunningGameFromALockThatCannotBeMade();
    void lockInAFolderThatCannotBeWrittenIsUnavailable();
    void lockAndAQLockFileOfAnEarlierBuildKeepEachOtherOut();
    void lockEndedIsFreeAndGone();
};

void TestInstanceLockOutcomes::lockTellsARunningGameFromALockThatCannotBeMade_data() {
    QTest::addColumn<QString>("standing");
    QTest::addColumn<Outcome>("outcome");
    QTest::newRow("nothing") << "nothing" << Outcome::Acquired;
    QTest::newRow("lock of a running game") << "running game" << Outcome::HeldByAnotherGame;
    QTest::newRow("folder in the lock's place") << "folder" << Outcome::Unavailable;
    // QLockFile would read a FIFO to judge it, and wait for ever.
    QTest::newRow("FIFO in the lock's place") << "fifo" << Outcome::Unavailable;
    QTest::newRow("link to a device in the lock's place") << "device" << Outcome::Unavailable;
    // QLockFile would take it for the lock of a running game.
    QTest::newRow("link to nothing in the lock's place") << "dangling" << Outcome::Unavailable;
    QTest::newRow("link to a file in the lock's place") << "link" << Outcome::Unavailable;
    QTest::newRow("another user's file in the lock's place") << "other's" << Outcome::Unavailable;
    // QLockFile would read it whole.
    QTest::newRow("file of gigabytes in the lock's place") << "too large" << Outcome::Unavailable;
    QTest::newRow("FIFO in the place of the take-over lock")
        << "fifo beside" << Outcome::Unavailable;
    QTest::newRow("empty take-over lock beside") << "file beside" << Outcome::Acquired;
    QTest::newRow("its folder is a file") << "parent is a file" << Outcome::Unavailable;
    QTest::newRow("its folder is missing") << "parent missing" << Outcome::Unavailable;
}

void TestInstanceLockOutcomes::lockTellsARunningGameFromALockThatCannotBeMade() {
    QFETCH(QString, standing);
    QFETCH(Outcome, outcome);
    QTemporaryDir dir;
    QString path = dir.filePath("vamby-zirud.lock");
    InstanceLock running;
    if (standing == "running game") {
        QCOMPARE(running.acquire(path), Outcome::Acquired);
    } else if (standing == "parent is a file") {
        QVERIFY(hostile::make("file", dir.filePath("runtime")));
        path = dir.filePath("runtime/vamby-zirud.lock");
    } else if (standing == "parent missing") {
        path = dir.filePath("runtime/vamby-zirud.lock");
    } else if (standing == "link") {
        QVERIFY(hostile::make("file", dir.filePath("file"), 0, QByteArray()));
        QVERIFY(QFile::link(dir.filePath("file"), path));
    } else if (standing == "other's") {
        if (::geteuid() != 0) {
            QSKIP("only root makes a file of another user");
        }
        QVERIFY(hostile::make("file", path, 0, QByteArray()));
        QVERIFY(unprivileged::handOver(path));
    } else if (standing == "too large") {
        QVERIFY(hostile::make(standing, path, qint64(8) << 30));
    } else if (standing.endsWith(" beside")) {
        QVERIFY(hostile::make(standing.section(' ', 0, 0), path + ".rmlock", 0, QByteArray()));
    } else if (standing != "nothing") {
        QVERIFY(hostile::make(standing, path));
    }

    InstanceLock lock;
    QCOMPARE(lock.acquire(path), outcome);
    QCOMPARE(lock.problem().isEmpty(), outcome != Outcome::Unavailable);
}

void TestInstanceLockOutcomes::lockInAFolderThatCannotBeWrittenIsUnavailable() {
    QTemporaryDir dir;
    const QString folder = dir.filePath("runtime");
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(unprivileged::handOver(dir.path()));
    QVERIFY(QFile::setPermissions(
        dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ExeOther));
    QVERIFY(QFile::setPermissions(
        folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther));
    const std::optional<QByteArray> outcome = unprivileged::run([&folder] {
        InstanceLock lock;
        return QByteArray::number(static_cast<int>(lock.acquire(folder + "/vamby-zirud.lock")));
    });
    QVERIFY2(outcome, "could not run as an unprivileged user");
    QCOMPARE(*outcome, QByteArray::number(static_cast<int>(Outcome::Unavailable)));
}

// An earlier build of the game locks with QLockFile: whichever runs first keeps the other out.
void TestInstanceLockOutcomes::lockAndAQLockFileOfAnEarlierBuildKeepEachOtherOut() {
    QTemporaryDir dir;
    const QString path = dir.filePath("vamby-zirud.lock");
    {
        QLockFile earlier(path);
        earlier.setStaleLockTime(0);
        QVERIFY(earlier.tryLock(0));
        InstanceLock lock;
        QCOMPARE(lock.acquire(path), Outcome::HeldByAnotherGame);
        QCOMPARE(lock.holder(), QCoreApplication::applicationPid());
    }
    InstanceLock lock;
    QCOMPARE(lock.acquire(path), Outcome::Acquired);
    QLockFile earlier(path);
    earlier.setStaleLockTime(0);
    QVERIFY(!earlier.tryLock(0));
    QCOMPARE(earlier.error(), QLockFile::LockFailedError);
    // It takes over only a lock whose holder is gone.
    QVERIFY(!earlier.removeStaleLockFile());
    qint64 process = 0;
    QString host;
    QString application;
    QVERIFY(earlier.getLockInfo(&process, &host, &application));
    QCOMPARE(process, QCoreApplication::applicationPid());
    QCOMPARE(application, QStringLiteral("vamby-zirud"));
}

// A game that ends leaves no lock behind, and the next start takes it.
void TestInstanceLockOutcomes::lockEndedIsFreeAndGone() {
    QTemporaryDir dir;
    const QString path = dir.filePath("vamby-zirud.lock");
    {
        InstanceLock first;
        QCOMPARE(first.acquire(path), Outcome::Acquired);
        QVERIFY(QFileInfo::exists(path));
    }
    QVERIFY(!QFileInfo::exists(path));
    InstanceLock next;
    QCOMPARE(next.acquire(path), Outcome::Acquired);
    InstanceLock third;
    QCOMPARE(third.acquire(path), Outcome::HeldByAnotherGame);
}

QTEST_GUILESS_MAIN(TestInstanceLockOutcomes)
#include "tst_instancelock_outcomes.moc"
