// The plain guard of outside files: its stamp and its whole-file reader.
#include "platform/outsidefile/FileGuard.h"

#include "common/HostileFiles.h"
#include "common/Unprivileged.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>

// Puts a file, or something that only stands in a file's place, on disk and checks what
// regularFileStamp, readRegularFile and lockPlace say of it. The stamp is taken before and after a
// rewrite that hides itself; the reader is tried on a live file of the kernel's. For a lock, the
// folder is made first, then the name is chosen, then something is put there, and lockPlace is
// asked last. Rows that need another owner are skipped unless root runs them, so a user's run does
// not cover them.
class TestFileGuard : public QObject {
    Q_OBJECT

private slots:
    void stampTellsAFileRewrittenInPlaceWithItsTimeSetBack();
    void readsAFileThatTellsNoSizeWithinTheBound_data();
    void readsAFileThatTellsNoSizeWithinTheBound();
    void lockPlaceTakesNothingOrASmallFileOfTheUsers_data();
    void lockPlaceTakesNothingOrASmallFileOfTheUsers();
};

// Copying tools and archives set a file's time back; the time of its last change of status
// cannot be set.
void TestFileGuard::stampTellsAFileRewrittenInPlaceWithItsTimeSetBack() {
    QTemporaryDir dir;
    const QString path = dir.filePath("settings");
    const QByteArray native = QFile::encodeName(path);
    QVERIFY(hostile::make("file", path, 0, "one"));
    // Keeps the times that each round sets back, and the change time that the loop waits to see
    // pass.
    struct stat before {};
    QVERIFY(::stat(native.constData(), &before) == 0);
    const std::optional<FileStamp> first = regularFileStamp(native.constData());
    QVERIFY(first);

    // The clock's step may be coarse: the file is rewritten until its change has another time.
    struct stat after {};
    // "two" is as long as "one", and ReadWrite does not truncate or replace the file, so neither
    // size nor inode gives the rewrite away. A hundred rounds with 10 ms between them allow about
    // a second for the clock to step.
    for (int round = 0; round < 100; ++round) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QCOMPARE(file.write("two"), qint64(3));
        // Closed before the times are set: bytes still in QFile's buffer would be written later
        // and move the modification time again.
        file.close();
        const struct timespec times[2] = {before.st_atim, before.st_mtim};
        QVERIFY(::utimensat(AT_FDCWD, native.constData(), times, 0) == 0);
        QVERIFY(::stat(native.constData(), &after) == 0);
        if (after.st_ctim.tv_sec != before.st_ctim.tv_sec ||
            after.st_ctim.tv_nsec != before.st_ctim.tv_nsec) {
            break;
        }
        QTest::qWait(10);
    }
    // The loop may also end by running out of rounds; without a new change time the stamps could
    // not be expected to differ.
    QVERIFY(after.st_ctim.tv_nsec != before.st_ctim.tv_nsec ||
            after.st_ctim.tv_sec != before.st_ctim.tv_sec);

    const std::optional<FileStamp> second = regularFileStamp(native.constData());
    QVERIFY(second);
    // Inode and modification time are shown to be equal first, so the difference below cannot come
    // from them.
    QCOMPARE(second->inode, first->inode);
    QCOMPARE(second->modifiedNs, first->modifiedNs);
    QVERIFY(*second != *first);
}

void TestFileGuard::readsAFileThatTellsNoSizeWithinTheBound_data() {
    QTest::addColumn<std::size_t>("maxBytes");
    QTest::addColumn<bool>("read");
    QTest::newRow("within the bound") << std::size_t(1024 * 1024) << true;
    QTest::newRow("past the bound") << std::size_t(4) << false;
}

// Files under /proc say they are empty and hold bytes all the same.
void TestFileGuard::readsAFileThatTellsNoSizeWithinTheBound() {
    QFETCH(std::size_t, maxBytes);
    QFETCH(bool, read);
    // The command line of this very process, which stays the same between the plain read and the
    // guarded one.
    QFile proc(QStringLiteral("/proc/self/cmdline"));
    if (!proc.open(QIODevice::ReadOnly)) {
        QSKIP("no /proc here");
    }
    const QByteArray expected = proc.readAll();
    // The row with a bound of 4 proves something only if the file holds more than that.
    QVERIFY(expected.size() > 4);
    const std::optional<FileStamp> stamp = regularFileStamp("/proc/self/cmdline");
    QVERIFY(stamp);
    QCOMPARE(stamp->size, off_t(0));

    const std::optional<FileBytes> file = readRegularFile("/proc/self/cmdline", maxBytes);
    // Past the bound there is no value at all, not the first four bytes.
    QCOMPARE(file.has_value(), read);
    if (file) {
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(file->bytes.data()),
                            qsizetype(file->bytes.size())),
                 expected);
    }
}

// The one rule of the scores' lock, the settings' lock and the lock of the running game.
void TestFileGuard::lockPlaceTakesNothingOrASmallFileOfTheUsers_data() {
    QTest::addColumn<QString>("standing");
    QTest::addColumn<QString>("where");
    QTest::addColumn<LockPlace>("place");
    QTest::newRow("nothing") << "nothing"
                             << "lock" << LockPlace::Fit;
    QTest::newRow("a lock file") << "file"
                                 << "lock" << LockPlace::Fit;
    // "rmlock" puts the thing at the lock's name plus ".rmlock", while lockPlace is still asked
    // about the lock itself.
    QTest::newRow("a take-over lock beside") << "file"
                                             << "rmlock" << LockPlace::Fit;
    QTest::newRow("FIFO") << "fifo"
                          << "lock" << LockPlace::Other;
    QTest::newRow("FIFO beside") << "fifo"
                                 << "rmlock" << LockPlace::Other;
    QTest::newRow("link to a device") << "device"
                                      << "lock" << LockPlace::Other;
    QTest::newRow("link to nothing") << "dangling"
                                     << "lock" << LockPlace::Other;
    QTest::newRow("link to nothing beside") << "dangling"
                                            << "rmlock" << LockPlace::Other;
    // The link itself is turned down: its target is an empty, ordinary file that would do.
    QTest::newRow("link to a file") << "link"
                                    << "lock" << LockPlace::Other;
    QTest::newRow("folder") << "folder"
                            << "lock" << LockPlace::Other;
    QTest::newRow("file of gigabytes") << "too large"
                                       << "lock" << LockPlace::TooLarge;
    QTest::newRow("file of gigabytes beside") << "too large"
                                              << "rmlock" << LockPlace::TooLarge;
    QTest::newRow("a stranger's file in the user's folder") << "other's"
                                                            << "lock" << LockPlace::Other;
    // Another's file is judged by its folder: fit in this one, with mode 02775, but not in the
    // user's own or in one with mode 01777.
    QTest::newRow("another's file in a folder shared with a group")
        << "other's"
        << "group folder" << LockPlace::Fit;
    QTest::newRow("another's file in a folder open to all") << "other's"
                                                            << "open folder" << LockPlace::Other;
    QTest::newRow("folder above is a file") << "nothing"
                                            << "under a file" << LockPlace::Fit;
}

void TestFileGuard::lockPlaceTakesNothingOrASmallFileOfTheUsers() {
    QFETCH(QString, standing);
    QFETCH(QString, where);
    QFETCH(LockPlace, place);
    QTemporaryDir dir;
    QString folder = dir.path();
    // The leading space matches "group folder" and "open folder"; the other places use the
    // temporary folder, which belongs to the user running the test.
    if (where.endsWith(" folder")) {
        if (::geteuid() != 0) {
            QSKIP("only root makes a folder of another user");
        }
        folder = dir.filePath("shared");
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(unprivileged::handOver(folder));
        const mode_t mode = where == "group folder" ? 02775 : 01777;
        // chmod sets these bits exactly, whereas mkpath leaves them to the umask.
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), mode) == 0);
    }
    QString lock = QDir(folder).filePath("scores.lock");
    if (where == "under a file") {
        // Nothing can stand under a file: the lock cannot be made, which QLockFile tells.
        QVERIFY(hostile::make("file", QDir(folder).filePath("scores"), 0, QByteArray()));
        // "scores" is a file, so looking up anything below it fails; the row still expects Fit.
        lock = QDir(folder).filePath("scores/scores.lock");
    }
    // For "rmlock" this is scores.lock.rmlock, and nothing stands at scores.lock.
    const QString path = where == "rmlock" ? lock + ".rmlock" : lock;
    if (standing == "file") {
        QVERIFY(hostile::make("file", path, 0, "1234\nvamby-zirud\nhost\n"));
    } else if (standing == "link") {
        QVERIFY(hostile::make("file", dir.filePath("elsewhere"), 0, QByteArray()));
        QVERIFY(QFile::link(dir.filePath("elsewhere"), path));
    } else if (standing == "other's") {
        if (::geteuid() != 0) {
            QSKIP("only root makes a file of another user");
        }
        QVERIFY(hostile::make("file", path, 0, QByteArray()));
        QVERIFY(unprivileged::handOver(path));
    } else if (standing == "too large") {
        // 8 << 30 is 8589934592 bytes, past what an int holds, hence the qint64.
        QVERIFY(hostile::make(standing, path, qint64(8) << 30));
    } else if (standing != "nothing") {
        // The names left, "fifo", "device", "dangling" and "folder", go to the maker as they are;
        // "nothing" makes nothing.
        QVERIFY(hostile::make(standing, path));
    }
    QCOMPARE(lockPlace(QFile::encodeName(lock).constData()), place);
}

QTEST_GUILESS_MAIN(TestFileGuard)
#include "tst_fileguard.moc"
