// The plain guard of outside files: its stamp and its whole-file reader.
#include "platform/outsidefile/FileGuard.h"

#include "common/HostileFiles.h"

#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>

class TestFileGuard : public QObject {
    Q_OBJECT

private slots:
    void stampTellsAFileRewrittenInPlaceWithItsTimeSetBack();
    void readsAFileThatTellsNoSizeWithinTheBound_data();
    void readsAFileThatTellsNoSizeWithinTheBound();
};

// Copying tools and archives set a file's time back; the time of its last change of status
// cannot be set.
void TestFileGuard::stampTellsAFileRewrittenInPlaceWithItsTimeSetBack() {
    QTemporaryDir dir;
    const QString path = dir.filePath("settings");
    const QByteArray native = QFile::encodeName(path);
    QVERIFY(hostile::make("file", path, 0, "one"));
    struct stat before {};
    QVERIFY(::stat(native.constData(), &before) == 0);
    const std::optional<FileStamp> first = regularFileStamp(native.constData());
    QVERIFY(first);

    // The clock's step may be coarse: the file is rewritten until its change has another time.
    struct stat after {};
    for (int round = 0; round < 100; ++round) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QCOMPARE(file.write("two"), qint64(3));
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
    QVERIFY(after.st_ctim.tv_nsec != before.st_ctim.tv_nsec ||
            after.st_ctim.tv_sec != before.st_ctim.tv_sec);

    const std::optional<FileStamp> second = regularFileStamp(native.constData());
    QVERIFY(second);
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
    QFile proc(QStringLiteral("/proc/self/cmdline"));
    if (!proc.open(QIODevice::ReadOnly)) {
        QSKIP("no /proc here");
    }
    const QByteArray expected = proc.readAll();
    QVERIFY(expected.size() > 4);
    const std::optional<FileStamp> stamp = regularFileStamp("/proc/self/cmdline");
    QVERIFY(stamp);
    QCOMPARE(stamp->size, off_t(0));

    const std::optional<FileBytes> file = readRegularFile("/proc/self/cmdline", maxBytes);
    QCOMPARE(file.has_value(), read);
    if (file) {
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(file->bytes.data()),
                            qsizetype(file->bytes.size())),
                 expected);
    }
}

QTEST_GUILESS_MAIN(TestFileGuard)
#include "tst_fileguard.moc"
