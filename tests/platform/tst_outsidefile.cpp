// The reader of outside files: only regular files are read, never blocking, within a bound.
#include "platform/OutsideFile.h"

#include "common/HostileFiles.h"

#include <QTemporaryDir>
#include <QTest>

using State = OutsideFile::State;

class TestOutsideFile : public QObject {
    Q_OBJECT

private slots:
    void readsOnlyRegularFilesWithinTheBound_data();
    void readsOnlyRegularFilesWithinTheBound();
    void fileThatRefusesReadingCannotBeRead();
    void readsAWholeFileInPieces();
    void fileThatGrowsPastTheBoundWhileReadIsTooLarge();
    void stampTellsAReplacedFile();
};

void TestOutsideFile::readsOnlyRegularFilesWithinTheBound_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<State>("state");
    QTest::addColumn<QByteArray>("contents");

    QTest::newRow("file") << "file" << qint64(0) << State::Open << QByteArray("some\r\nbytes");
    QTest::newRow("empty file") << "empty" << qint64(0) << State::Open << QByteArray();
    QTest::newRow("file of the bound")
        << "too large" << qint64(100) << State::Open << QByteArray(100, '\0');
    QTest::newRow("link to a file")
        << "link" << qint64(0) << State::Open << QByteArray("some\r\nbytes");
    QTest::newRow("missing") << "missing" << qint64(0) << State::Missing << QByteArray();
    QTest::newRow("below a file") << "below a file" << qint64(0) << State::Missing << QByteArray();
    QTest::newRow("link to nothing") << "dangling" << qint64(0) << State::Missing << QByteArray();
    QTest::newRow("FIFO") << "fifo" << qint64(0) << State::Unreadable << QByteArray();
    QTest::newRow("link to a device") << "device" << qint64(0) << State::Unreadable << QByteArray();
    QTest::newRow("folder") << "folder" << qint64(0) << State::Unreadable << QByteArray();
    QTest::newRow("read fails") << "eio" << qint64(0) << State::Unreadable << QByteArray();
    QTest::newRow("one byte past the bound")
        << "too large" << qint64(101) << State::TooLarge << QByteArray();
    QTest::newRow("8 GB sparse file")
        << "too large" << (qint64(8) << 30) << State::TooLarge << QByteArray();
}

void TestOutsideFile::readsOnlyRegularFilesWithinTheBound() {
    QFETCH(QString, kind);
    QFETCH(qint64, size);
    QFETCH(State, state);
    QFETCH(QByteArray, contents);
    QTemporaryDir dir;
    const QString path = dir.filePath("input");
    QVERIFY(hostile::make("file", dir.filePath("file"), 0, "some\r\nbytes"));
    if (kind == "file" || kind == "missing") {
        QVERIFY(kind == "missing" || hostile::make("file", path, 0, contents));
    } else if (kind == "empty") {
        QVERIFY(hostile::make("file", path, 0, QByteArray()));
    } else if (kind == "link") {
        QVERIFY(QFile::link(dir.filePath("file"), path));
    } else if (kind == "dangling") {
        QVERIFY(QFile::link(dir.filePath("nothing"), path));
    } else if (kind == "below a file") {
        // The file "file" stands where a folder should.
    } else if (kind == "eio" && !QFile::exists("/proc/self/mem")) {
        QSKIP("no /proc/self/mem here to fail a read");
    } else {
        QVERIFY(hostile::make(kind, path, size));
    }
    const QString opened = kind == "below a file" ? dir.filePath("file/input") : path;

    OutsideFile file(opened, 100);
    const std::optional<QByteArray> read = file.readAll();

    QCOMPARE(file.state(), state);
    QCOMPARE(read.has_value(), state == State::Open);
    if (read) {
        QCOMPARE(*read, contents);
    }
}

void TestOutsideFile::fileThatRefusesReadingCannotBeRead() {
    QTemporaryDir dir;
    const QString path = dir.filePath("locked");
    QVERIFY(hostile::make("unreadable", path));
    const std::optional<QByteArray> state = unprivileged::run([&path] {
        OutsideFile file(path, 100);
        return QByteArray::number(static_cast<int>(file.state()));
    });
    QVERIFY2(state, "could not run as an unprivileged user");
    QCOMPARE(*state, QByteArray::number(static_cast<int>(State::Unreadable)));
}

void TestOutsideFile::readsAWholeFileInPieces() {
    QTemporaryDir dir;
    const QString path = dir.filePath("large");
    QByteArray contents;
    for (int i = 0; contents.size() < 300000; ++i) {
        contents += QByteArray::number(i) + "\r\n";
    }
    QVERIFY(hostile::make("file", path, 0, contents));
    OutsideFile file(path, contents.size());
    QByteArray whole;
    QByteArray piece;
    int pieces = 0;
    while (file.readSome(piece) && !piece.isEmpty()) {
        whole += piece;
        ++pieces;
    }
    QCOMPARE(file.state(), State::Open);
    QCOMPARE(whole, contents);
    QVERIFY(pieces > 1);
}

void TestOutsideFile::fileThatGrowsPastTheBoundWhileReadIsTooLarge() {
    QTemporaryDir dir;
    const QString path = dir.filePath("growing");
    QVERIFY(hostile::make("file", path, 0, QByteArray(50, 'a')));
    OutsideFile file(path, 100);
    QCOMPARE(file.state(), State::Open);
    QFile more(path);
    QVERIFY(more.open(QIODevice::Append));
    more.write(QByteArray(100, 'b'));
    more.close();

    QVERIFY(!file.readAll());
    QCOMPARE(file.state(), State::TooLarge);
}

void TestOutsideFile::stampTellsAReplacedFile() {
    QTemporaryDir dir;
    const QString path = dir.filePath("settings");
    QVERIFY(hostile::make("file", path, 0, "one"));
    const std::optional<OutsideFile::Stamp> first = regularFileStamp(path);
    QVERIFY(first);
    QCOMPARE(OutsideFile(path, 100).stamp(), *first);
    QCOMPARE(regularFileStamp(path), first);

    QVERIFY(hostile::make("file", dir.filePath("other"), 0, "one"));
    QVERIFY(QFile::remove(path));
    QVERIFY(QFile::rename(dir.filePath("other"), path));
    QVERIFY(regularFileStamp(path) != first);
    QVERIFY(!regularFileStamp(dir.path()));
    QVERIFY(QFile::remove(path));
    QVERIFY(hostile::make("fifo", path));
    QVERIFY(!regularFileStamp(path));
}

QTEST_GUILESS_MAIN(TestOutsideFile)
#include "tst_outsidefile.moc"
