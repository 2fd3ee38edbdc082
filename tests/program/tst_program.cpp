// The real program, started as a player starts it, from a folder of its own.
#include "common/GameInstallation.h"
#include "common/HostileFiles.h"
#include "common/ProcessStat.h"

#include <QDirIterator>
#include <QLockFile>
#include <QScopeGuard>
#include <QSet>

#include <array>
#include <csignal>

#include <sys/inotify.h>
#include <unistd.h>

namespace {

// The processes whose parent is the given one.
QList<qint64> childrenOf(qint64 parent) {
    QList<qint64> children;
    QDirIterator entries(QStringLiteral("/proc"), QDir::Dirs | QDir::NoDotAndDotDot);
    while (entries.hasNext()) {
        const QString id = QFileInfo(entries.next()).fileName();
        bool isProcess = false;
        const qint64 process = id.toLongLong(&isProcess);
        const std::optional<ProcessStat> stat = isProcess ? processStat(process) : std::nullopt;
        if (stat && stat->parent == parent) {
            children.append(process);
        }
    }
    return children;
}

// The files mapped into a process: its libraries among them.
QByteArray mapsOf(qint64 process) {
    QFile maps(QStringLiteral("/proc/%1/maps").arg(process));
    return maps.open(QIODevice::ReadOnly) ? maps.readAll() : QByteArray();
}

// Sound libraries that only the helper may load.
const QList<QByteArray> kSoundLibraries{"libpulse",  "libQt6Multimedia", "libgst",
                                        "libasound", "libSDL2",          "libpipewire"};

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
    void secondStartSaysWhichCopyRuns();
    void informationOptionsAnswerWithoutADisplay_data();
    void informationOptionsAnswerWithoutADisplay();
    void unknownArgumentsAreRefusedInOneLine_data();
    void unknownArgumentsAreRefusedInOneLine();
    void qtOptionsStillStartTheGame_data();
    void qtOptionsStillStartTheGame();
    void lockOfAKilledGameDoesNotStopTheNextStart();
    void scoresThroughALinkAreSavedUnderTheLockBesideTheFile_data();
    void scoresThroughALinkAreSavedUnderTheLockBesideTheFile();
    void hostileFilesDoNotHangTheStartUp_data();
    void hostileFilesDoNotHangTheStartUp();
    void unreadScoresFileIsKeptByteForByte();
    void lockThatCannotBeMadeStartsTheGameAndSaysSo_data();
    void lockThatCannotBeMadeStartsTheGameAndSaysSo();
    void soundLibrariesLoadInTheHelperAloneNeverInTheGame();
    void helperEndsWithAKilledGame();
    void withoutItsHelperTheGameStartsSilent();
    void programInAFolderOfAnyNameFindsItsScoresAndItsHelperReadsItsCues_data();
    void programInAFolderOfAnyNameFindsItsScoresAndItsHelperReadsItsCues();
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

void TestProgram::secondStartSaysWhichCopyRuns() {
    GameInstallation game;
    auto first = game.start();
    QVERIFY(game.waitForScores(kDefaultScores));

    auto second = game.start(true);
    QVERIFY(second->waitForFinished(10000));
    QCOMPARE(second->exitCode(), 0);
    const QByteArray errors = second->readAllStandardError();
    QCOMPARE(errors, QStringLiteral("vamby-zirud: a copy of the game is running already "
                                    "(process %1); this one ends\n")
                         .arg(first->processId())
                         .toUtf8());
    stop(*first);
}

void TestProgram::informationOptionsAnswerWithoutADisplay_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QByteArray>("begins");
    QTest::addColumn<QByteArray>("holds");
    QTest::newRow("--version") << QStringList{"--version"} << QString()
                               << QByteArray("vamby-zirud " VAMBY_VERSION "\n")
                               << QByteArray("GPL");
    QTest::newRow("--help") << QStringList{"--help"} << QString()
                            << QByteArray("Usage: vamby-zirud") << QByteArray("scores.dat");
    QTest::newRow("-h") << QStringList{"-h"} << QString() << QByteArray("Usage: vamby-zirud")
                        << QByteArray("LANGUAGE");
    QTest::newRow("--help beside a Qt option")
        << QStringList{"-platform", "xcb", "--help"} << QString()
        << QByteArray("Usage: vamby-zirud") << QByteArray("XDG_CONFIG_HOME");
    QTest::newRow("--help in German")
        << QStringList{"--help"} << QStringLiteral("de") << QByteArray("Aufruf: vamby-zirud")
        << QByteArray("Umgebungsvariablen:");
}

void TestProgram::informationOptionsAnswerWithoutADisplay() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, language);
    QFETCH(QByteArray, begins);
    QFETCH(QByteArray, holds);
    GameInstallation game;
    // No display and the X11 platform: a game that started Qt would fail.
    game.setEnvironment(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    game.setEnvironment(QStringLiteral("DISPLAY"));
    game.setEnvironment(QStringLiteral("WAYLAND_DISPLAY"));
    game.setEnvironment(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    game.setEnvironment(QStringLiteral("LANGUAGE"), language.isEmpty() ? QString() : language);
    // A running copy does not stop the answer.
    QVERIFY(QFile(game.lockFile()).open(QIODevice::WriteOnly));
    auto process = game.start(true, arguments, true);
    QVERIFY(process->waitForFinished(10000));
    QCOMPARE(process->exitStatus(), QProcess::NormalExit);
    QCOMPARE(process->exitCode(), 0);
    const QByteArray output = process->readAllStandardOutput();
    QVERIFY2(output.startsWith(begins) && output.contains(holds), output.constData());
    QCOMPARE(process->readAllStandardError(), QByteArray());
    QVERIFY(!QFile::exists(game.scoresFile()));
}

void TestProgram::unknownArgumentsAreRefusedInOneLine_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("names");
    QTest::newRow("an unknown long option")
        << QStringList{"--fullscreen"} << QByteArray("'--fullscreen'");
    QTest::newRow("an unknown short option") << QStringList{"-x"} << QByteArray("'-x'");
    QTest::newRow("a file") << QStringList{"scores.dat"} << QByteArray("'scores.dat'");
    QTest::newRow("a Qt option without its value")
        << QStringList{"-style"} << QByteArray("'-style'");
    QTest::newRow("an unknown option after --help")
        << QStringList{"--help", "--bogus"} << QByteArray("'--bogus'");
}

void TestProgram::unknownArgumentsAreRefusedInOneLine() {
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, names);
    GameInstallation game;
    auto process = game.start(true, arguments, true);
    QVERIFY(process->waitForFinished(10000));
    QCOMPARE(process->exitStatus(), QProcess::NormalExit);
    QCOMPARE(process->exitCode(), 2);
    const QByteArray errors = process->readAllStandardError();
    QCOMPARE(errors.count('\n'), 1);
    QVERIFY2(errors.startsWith("vamby-zirud: ") && errors.endsWith("\n") && errors.contains(names),
             errors.constData());
    QCOMPARE(process->readAllStandardOutput(), QByteArray());
    QVERIFY(!QFile::exists(game.scoresFile()));
}

void TestProgram::qtOptionsStillStartTheGame_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("-platform offscreen") << QStringList{"-platform", "offscreen"};
    QTest::newRow("--platform offscreen") << QStringList{"--platform", "offscreen"};
    QTest::newRow("-style Fusion") << QStringList{"-style", "Fusion"};
    QTest::newRow("-style=Fusion") << QStringList{"-style=Fusion"};
    QTest::newRow("-reverse") << QStringList{"-reverse"};
}

void TestProgram::qtOptionsStillStartTheGame() {
    QFETCH(QStringList, arguments);
    GameInstallation game;
    // The platform comes from the command line alone where it names one.
    game.setEnvironment(QStringLiteral("QT_QPA_PLATFORM"),
                        arguments.contains(QStringLiteral("offscreen")) ||
                                arguments.contains(QStringLiteral("--platform"))
                            ? QString()
                            : QStringLiteral("offscreen"));
    game.setEnvironment(QStringLiteral("DISPLAY"));
    auto process = game.start(true, arguments);
    QVERIFY2(game.waitForScores(kDefaultScores), "the game did not start");
    QCOMPARE(process->state(), QProcess::Running);
    killAndWait(*process);
    const QByteArray errors = process->readAllStandardError();
    QVERIFY2(!errors.contains("vamby-zirud:"), errors.constData());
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

void TestProgram::scoresThroughALinkAreSavedUnderTheLockBesideTheFile_data() {
    QTest::addColumn<bool>("held");
    QTest::newRow("lock free: the file is saved, the link stays") << false;
    QTest::newRow("another copy holds the lock: nothing is written") << true;
}

void TestProgram::scoresThroughALinkAreSavedUnderTheLockBesideTheFile() {
    QFETCH(bool, held);
    GameInstallation game;
    // The scores beside the program are a link to a table in a folder that two copies share.
    const QString shared = game.path("shared/scores.dat");
    QVERIFY(QDir().mkpath(game.path("shared")));
    QFile table(shared);
    QVERIFY(table.open(QIODevice::WriteOnly));
    table.write(GameInstallation::unsortedDefaultScores());
    table.close();
    QVERIFY(QFile::link(QStringLiteral("../shared/scores.dat"), game.scoresFile()));
    // Another copy's save holds the lock beside the table, as a file lock.
    QLockFile otherCopy(shared + QStringLiteral(".lock"));
    if (held) {
        QVERIFY(otherCopy.tryLock(0));
    }

    auto process = game.start();
    if (held) {
        // The start-up save waits for the lock within its bound, then says it could not save.
        QVERIFY(GameInstallation::waitUntilWaitingForEvents(*process));
        QCOMPARE(GameInstallation::readScores(shared), GameInstallation::unsortedDefaultScores());
    } else {
        QVERIFY(GameInstallation::waitForScores(kDefaultScores, shared));
    }
    QVERIFY(QFileInfo(game.scoresFile()).isSymLink());
    QVERIFY(!QFileInfo::exists(game.scoresFile() + QStringLiteral(".lock")));
    QCOMPARE(process->state(), QProcess::Running);
    stop(*process);
}

void TestProgram::hostileFilesDoNotHangTheStartUp_data() {
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("kind");
    QTest::newRow("scores file is a FIFO") << "scores"
                                           << "fifo";
    QTest::newRow("scores file links to a device") << "scores"
                                                   << "device";
    QTest::newRow("settings file is a FIFO") << "settings"
                                             << "fifo";
    QTest::newRow("settings file links to a device") << "settings"
                                                     << "device";
    QTest::newRow("move cue is a FIFO") << "cue"
                                        << "fifo";
    // The lock beside the scores file: every save of the start-up fails and says so.
    QTest::newRow("scores lock is a FIFO") << "scores lock"
                                           << "fifo";
}

void TestProgram::hostileFilesDoNotHangTheStartUp() {
    QFETCH(QString, where);
    QFETCH(QString, kind);
    GameInstallation game;
    QVERIFY(game.isValid());
    QDir().mkpath(QFileInfo(game.settingsFile()).path());
    const QString path = where == "scores"        ? game.scoresFile()
                         : where == "scores lock" ? game.scoresFile() + QStringLiteral(".lock")
                         : where == "settings"    ? game.settingsFile()
                                                  : game.path("game/Media/move.wav");
    QFile::remove(path);
    QVERIFY(hostile::make(kind, path));
    const QByteArray before = hostile::describe(path);

    const bool scoresSaveFails = where.startsWith("scores");
    if (scoresSaveFails && !GameInstallation::toldWhatAProcessWaitsIn()) {
        QSKIP("the system does not tell what a process waits in");
    }
    auto process = game.start();
    if (scoresSaveFails) {
        // Every save of the start-up asks the player to acknowledge that it failed.
        QVERIFY2(GameInstallation::waitUntilWaitingForEvents(*process),
                 "the start-up did not come through");
    } else {
        QVERIFY2(game.waitForScores(kDefaultScores), "the start-up did not come through");
    }
    QCOMPARE(process->state(), QProcess::Running);
    killAndWait(*process);
    QCOMPARE(hostile::describe(path), before);
}

void TestProgram::unreadScoresFileIsKeptByteForByte() {
    GameInstallation game;
    // A line no record could be makes a file that the game does not take for a scores file.
    const QByteArray kept = kDefaultScores + QByteArray(qsizetype{2} * 1024 * 1024, 'x') + "\r\n";
    QVERIFY(game.writeScores(kept));
    if (!GameInstallation::toldWhatAProcessWaitsIn()) {
        QSKIP("the system does not tell what a process waits in");
    }
    auto process = game.start();
    QVERIFY(GameInstallation::waitUntilWaitingForEvents(*process));
    killAndWait(*process);
    QCOMPARE(game.readScores(), kept);
}

void TestProgram::lockThatCannotBeMadeStartsTheGameAndSaysSo_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("folder in the lock's place") << "folder";
    QTest::newRow("FIFO in the lock's place") << "fifo";
    QTest::newRow("link to nothing in the lock's place") << "dangling";
}

void TestProgram::lockThatCannotBeMadeStartsTheGameAndSaysSo() {
    QFETCH(QString, kind);
    GameInstallation game;
    QVERIFY(hostile::make(kind, game.lockFile()));
    game.writeScores(GameInstallation::unsortedDefaultScores());
    auto process = game.start(true);
    QVERIFY2(game.waitForScores(kDefaultScores), "the game did not start");
    QCOMPARE(process->state(), QProcess::Running);
    killAndWait(*process);
    const QByteArray errors = process->readAllStandardError();
    QCOMPARE(errors.count("vamby-zirud.lock"), 1);
    QVERIFY2(errors.contains("cannot be made") &&
                 errors.contains("a second copy of the game will not be stopped\n"),
             errors.constData());
}

void TestProgram::soundLibrariesLoadInTheHelperAloneNeverInTheGame() {
    GameInstallation game;
    auto process = game.start();
    QVERIFY(game.waitForScores(kDefaultScores));
    const qint64 id = process->processId();
    // The helper starts once the window is up.
    QTRY_COMPARE_WITH_TIMEOUT(childrenOf(id).size(), 1, 10000);
    const qint64 helper = childrenOf(id).constFirst();
    QCOMPARE(QFileInfo(QStringLiteral("/proc/%1/exe").arg(helper)).canonicalFilePath(),
             QFileInfo(game.soundHelper()).canonicalFilePath());
    QVERIFY(mapsOf(helper).contains("libpulse"));

    const QByteArray maps = mapsOf(id);
    QVERIFY(maps.contains("libQt6Widgets"));
    for (const QByteArray& library : kSoundLibraries) {
        QVERIFY2(!maps.contains(library), library.constData());
    }
    QCOMPARE(process->state(), QProcess::Running);
    stop(*process);
}

void TestProgram::helperEndsWithAKilledGame() {
    GameInstallation game;
    auto process = game.start();
    QVERIFY(game.waitForScores(kDefaultScores));
    QTRY_COMPARE_WITH_TIMEOUT(childrenOf(process->processId()).size(), 1, 10000);
    const qint64 helper = childrenOf(process->processId()).constFirst();
    stop(*process);
    // Reaped by the system once its parent is gone.
    QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(QStringLiteral("/proc/%1").arg(helper)), 10000);
}

void TestProgram::withoutItsHelperTheGameStartsSilent() {
    GameInstallation game;
    QVERIFY(QFile::remove(game.soundHelper()));
    auto process = game.start();
    QVERIFY2(game.waitForScores(kDefaultScores), "the game did not come up");
    QTest::qWait(500);
    QCOMPARE(process->state(), QProcess::Running);
    QVERIFY(childrenOf(process->processId()).isEmpty());
    stop(*process);
}

void TestProgram::programInAFolderOfAnyNameFindsItsScoresAndItsHelperReadsItsCues_data() {
    QTest::addColumn<QByteArray>("folder");
    QTest::newRow("Latin-1 letter") << QByteArray("caf\xe9");
    QTest::newRow("UTF-8 letter") << QByteArray("caf\xc3\xa9");
    QTest::newRow("backslash") << QByteArray("back\\slash");
    QTest::newRow("spaces") << QByteArray("my  games ");
    QTest::newRow("quotes") << QByteArray("\"quoted\" 'folder'");
    QTest::newRow("line break") << QByteArray("two\nlines");
    QTest::newRow("all of them") << QByteArray("a \\ \"b\"\n caf\xe9");
}

void TestProgram::programInAFolderOfAnyNameFindsItsScoresAndItsHelperReadsItsCues() {
    QFETCH(QByteArray, folder);
    GameInstallation game(folder);
    QVERIFY(game.isValid());
    QVERIFY(game.writeScores(GameInstallation::unsortedDefaultScores()));
    // The helper reads each cue file when the window is up; the game itself only opens them.
    const int watch = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    QVERIFY(watch >= 0);
    const auto closeWatch = qScopeGuard([watch] { ::close(watch); });
    QVERIFY(::inotify_add_watch(watch, QFile::encodeName(game.path("game/Media")).constData(),
                                IN_ACCESS) >= 0);

    auto process = game.start();
    QVERIFY2(game.waitForScores(kDefaultScores), "the scores beside the program were not read");
    QVERIFY(!QFile::exists(game.playerScoresFile()));
    QTRY_COMPARE_WITH_TIMEOUT(childrenOf(process->processId()).size(), 1, 10000);
    const qint64 helper = childrenOf(process->processId()).constFirst();
    std::array<char, 4096> exe{};
    const ssize_t length =
        ::readlink(QByteArray("/proc/" + QByteArray::number(helper) + "/exe").constData(),
                   exe.data(), exe.size());
    QCOMPARE(QByteArray(exe.data(), int(std::max<ssize_t>(length, 0))),
             QFile::encodeName(game.path(QString())) + '/' + folder + "/vamby-zirud-sound");

    QSet<QByteArray> read;
    const QSet<QByteArray> cues{"move.wav", "win.wav", "lost.wav"};
    QDeadlineTimer deadline(10000);
    while (read != cues && !deadline.hasExpired()) {
        alignas(inotify_event) char buffer[4096];
        const ssize_t got = ::read(watch, buffer, sizeof buffer);
        for (ssize_t at = 0; at < got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            if (event->len > 0) {
                read.insert(QByteArray(event->name));
            }
            at += ssize_t(sizeof(inotify_event) + event->len);
        }
        QTest::qWait(20);
    }
    QCOMPARE(read, cues);
    QCOMPARE(process->state(), QProcess::Running);
    stop(*process);
}

QTEST_GUILESS_MAIN(TestProgram)
#include "tst_program.moc"
