// The file test, the data paths and the folders the game uses.
#include "platform/ProgramFolder.h"

#include "common/HostileFiles.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <pwd.h>
#include <unistd.h>

class TestProgramFolder : public QObject {
    Q_OBJECT

private slots:
    void fileExistsOnlyForReadableFiles_data();
    void fileExistsOnlyForReadableFiles();
    void fileExistsIsFalseForAFileThatCannotBeRead();
    void literalsBecomePlatformPaths_data();
    void literalsBecomePlatformPaths();
    void portableCopiesKeepTheirFilesBesideThemInstalledGamesUseTheirFolders_data();
    void portableCopiesKeepTheirFilesBesideThemInstalledGamesUseTheirFolders();
    void scoresMoveToThePlayersFolderWhenTheProgramsIsReadOnly();
    void withoutHomeThePlayersFoldersAreInTheHomeOfThePasswordDatabase_data();
    void withoutHomeThePlayersFoldersAreInTheHomeOfThePasswordDatabase();
};

void TestProgramFolder::fileExistsOnlyForReadableFiles_data() {
    QTest::addColumn<QString>("relative");
    QTest::addColumn<bool>("exists");
    QTest::newRow("a file") << "file.wav" << true;
    QTest::newRow("an empty file") << "empty.wav" << true;
    QTest::newRow("a folder") << "folder" << false;
    QTest::newRow("missing") << "missing.wav" << false;
    QTest::newRow("empty name") << "" << false;
    QTest::newRow("inside a file") << "file.wav/x" << false;
    QTest::newRow("link to a file") << "link.wav" << true;
    QTest::newRow("link to nothing") << "dangling.wav" << false;
    // Opening a FIFO for reading waits for a writer: the test must not.
    QTest::newRow("FIFO") << "fifo" << false;
    QTest::newRow("link to a device") << "device" << false;
}

void TestProgramFolder::fileExistsOnlyForReadableFiles() {
    QFETCH(QString, relative);
    QFETCH(bool, exists);
    QTemporaryDir dir;
    QFile file(dir.filePath("file.wav"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("RIFF");
    file.close();
    QFile empty(dir.filePath("empty.wav"));
    QVERIFY(empty.open(QIODevice::WriteOnly));
    empty.close();
    QVERIFY(QDir(dir.path()).mkdir("folder"));
    QVERIFY(QFile::link(dir.filePath("file.wav"), dir.filePath("link.wav")));
    QVERIFY(QFile::link(dir.filePath("missing.wav"), dir.filePath("dangling.wav")));
    QVERIFY(hostile::make("fifo", dir.filePath("fifo")));
    QVERIFY(hostile::make("device", dir.filePath("device")));

    const QString name = relative.isEmpty() ? QString() : dir.filePath(relative);
    QCOMPARE(FileExists(name), exists);
}

void TestProgramFolder::fileExistsIsFalseForAFileThatCannotBeRead() {
    QTemporaryDir dir;
    const QString path = dir.filePath("locked.wav");
    QVERIFY(hostile::make("unreadable", path));
    const std::optional<QByteArray> exists =
        unprivileged::run([&path] { return QByteArray(FileExists(path) ? "yes" : "no"); });
    QVERIFY2(exists, "could not run as an unprivileged user");
    QCOMPARE(*exists, QByteArray("no"));
}

void TestProgramFolder::literalsBecomePlatformPaths_data() {
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("literal");
    QTest::addColumn<QString>("path");
    QTest::newRow("move cue") << "/games/vz"
                              << "\\Media\\move.wav"
                              << "/games/vz/Media/move.wav";
    QTest::newRow("scores") << "/games/vz"
                            << "/scores.dat"
                            << "/games/vz/scores.dat";
    // Only the literal's backslashes are separators; the folder's are part of its name.
    QTest::newRow("folder with a backslash") << "/games/back\\slash"
                                             << "\\Media\\win.wav"
                                             << "/games/back\\slash/Media/win.wav";
}

void TestProgramFolder::literalsBecomePlatformPaths() {
    QFETCH(QString, folder);
    QFETCH(QString, literal);
    QFETCH(QString, path);
    QCOMPARE(programPath(folder, literal), path);
}

void TestProgramFolder::portableCopiesKeepTheirFilesBesideThemInstalledGamesUseTheirFolders_data() {
    QTest::addColumn<bool>("besideProgram");
    QTest::addColumn<bool>("installed");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("scores");
    QTest::newRow("build folder") << true << true << "bin"
                                  << "bin";
    QTest::newRow("installed") << false << true << "share/vamby-zirud"
                               << "player";
    QTest::newRow("no sounds anywhere") << false << false << "bin"
                                        << "bin";
}

void TestProgramFolder::portableCopiesKeepTheirFilesBesideThemInstalledGamesUseTheirFolders() {
    QFETCH(bool, besideProgram);
    QFETCH(bool, installed);
    QFETCH(QString, expected);
    QFETCH(QString, scores);
    QTemporaryDir root;
    QDir(root.path()).mkpath("bin");
    QDir(root.path()).mkpath("share/vamby-zirud");
    if (besideProgram) {
        QDir(root.path()).mkpath("bin/Media");
    }
    if (installed) {
        QDir(root.path()).mkpath("share/vamby-zirud/Media");
    }
    const GameFolders folders = gameFolders(
        root.filePath("bin"), root.filePath("bin/../share/vamby-zirud"), root.filePath("player"));
    QCOMPARE(folders.media, root.filePath(expected));
    QCOMPARE(folders.scores, root.filePath(scores));
    // Only a folder that cannot be written hands its records on.
    QVERIFY(folders.startingScores.isEmpty());
}

void TestProgramFolder::scoresMoveToThePlayersFolderWhenTheProgramsIsReadOnly() {
    if (geteuid() == 0) {
        QSKIP("every folder can be written by root; the install test covers this as a player");
    }
    QTemporaryDir root;
    QDir(root.path()).mkpath("bin");
    QVERIFY(QFile::setPermissions(root.filePath("bin"), QFile::ReadOwner | QFile::ExeOwner));
    const GameFolders folders =
        gameFolders(root.filePath("bin"), QString(), root.filePath("player/vamby-zirud"));
    QCOMPARE(folders.scores, root.filePath("player/vamby-zirud"));
    QVERIFY(QFileInfo(folders.scores).isDir());
    // The first start there begins from the records beside the program.
    QCOMPARE(folders.startingScores, root.filePath("bin"));
    QFile::setPermissions(root.filePath("bin"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void TestProgramFolder::withoutHomeThePlayersFoldersAreInTheHomeOfThePasswordDatabase_data() {
    QTest::addColumn<bool>("unset");
    QTest::newRow("HOME unset") << true;
    QTest::newRow("HOME empty") << false;
}

void TestProgramFolder::withoutHomeThePlayersFoldersAreInTheHomeOfThePasswordDatabase() {
    QFETCH(bool, unset);
    const passwd* player = ::getpwuid(::getuid());
    QVERIFY(player && player->pw_dir);
    const QString home = QFile::decodeName(player->pw_dir);
    const QByteArray oldHome = qgetenv("HOME");
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    const QByteArray oldData = qgetenv("XDG_DATA_HOME");
    qunsetenv("XDG_CONFIG_HOME");
    qunsetenv("XDG_DATA_HOME");
    if (unset) {
        qunsetenv("HOME");
    } else {
        qputenv("HOME", "");
    }

    settleHomeFolder();
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);

    const auto restore = [](const char* name, const QByteArray& value) {
        if (value.isNull()) {
            qunsetenv(name);
        } else {
            qputenv(name, value);
        }
    };
    restore("HOME", oldHome);
    restore("XDG_CONFIG_HOME", oldConfig);
    restore("XDG_DATA_HOME", oldData);
    QCOMPARE(config, QDir(home).filePath(".config"));
    QCOMPARE(data, QDir(home).filePath(".local/share"));
}

QTEST_GUILESS_MAIN(TestProgramFolder)
#include "tst_programfolder.moc"
