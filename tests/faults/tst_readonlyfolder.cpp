// A read-only program folder: every save shows its message, the game goes on, the file stays.
#include "ReadOnlyFolder.h"
#include "common/Boards.h"
#include "common/Files.h"
#include "common/GameInstallation.h"

#include "mainwindow/ArrowButton.h"
#include "mainwindow/frmMain.h"
#include "platform/ImagePictureLoader.h"
#include "settings/Registry.h"
#include "windows/scores/frmEnter.h"
#include "windows/scores/frmView.h"

#include "common/TestSupport.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <optional>

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace {

const MessageRequest kSaveError{QStringLiteral("There has been a error saving the scores!"),
                                QStringLiteral("Error"), MessageButtons::Ok, MessageIcon::None};

// Six records out of order: any save at all would sort them and drop the weakest.
const QByteArray kOldScores =
    "650100Ulme (hard)\r\n210100Birke (easy)\r\n430100Esche (hard)\r\n"
    "320100Eibe (easy)\r\n540100Linde (easy)\r\n110100Ahorn (easy)\r\n";

// The five best of them, as a save writes them.
const QByteArray kOldBestFive =
    "210100Birke (easy)\r\n320100Eibe (easy)\r\n430100Esche (hard)\r\n"
    "540100Linde (easy)\r\n650100Ulme (hard)\r\n";

QStringList entries(const QString& folder) {
    return QDir(folder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden);
}

// Notes when a program has read a file to its end and closed it.
class ReadWatch {
public:
    explicit ReadWatch(const QString& path) : fd_(::inotify_init1(IN_CLOEXEC)) {
        watching_ = fd_ >= 0 && ::inotify_add_watch(fd_, QFile::encodeName(path).constData(),
                                                    IN_CLOSE_NOWRITE) >= 0;
    }
    ~ReadWatch() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    ReadWatch(const ReadWatch&) = delete;
    ReadWatch& operator=(const ReadWatch&) = delete;

    bool waitForRead(int timeoutMs) {
        pollfd events{fd_, POLLIN, 0};
        return watching_ && ::poll(&events, 1, timeoutMs) == 1;
    }

private:
    int fd_;
    bool watching_ = false;
};

}  // namespace

class TestReadOnlyFolder : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        qInfo("folders are made read-only by %s", qPrintable(ReadOnlyFolder::method()));
    }
    void startUpAndNameEntryShowTheSaveMessageAndTheGameGoesOn();
    void programInAReadOnlyFolderRunsOnAndKeepsItsScores_data();
    void programInAReadOnlyFolderRunsOnAndKeepsItsScores();
};

void TestReadOnlyFolder::startUpAndNameEntryShowTheSaveMessageAndTheGameGoesOn() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString scoresFile = scoresFilePath(folder.path());
    {
        QFile file(scoresFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(kOldScores);
    }
    ReadOnlyFolder readOnly(folder.path());
    if (!readOnly.isReadOnly()) {
        QSKIP(qPrintable(QStringLiteral("no read-only folder, tried ") + ReadOnlyFolder::method()));
    }

    QTemporaryDir settings;
    ScriptedRandom random({}, 9);
    // The first deal lays out a board that one move solves.
    random.queue(drawsDealing(oneRightMoveFromSolvedKinds(4)));
    ScriptedMessageBox messages;
    ScriptedFileDialog files;
    ImagePictureLoader pictures;
    Registry registry(settings.path(), messages);
    RecordingSound sound;
    int ended = 0;
    frmMain window(SessionServices{random, messages, pictures, registry, sound, folder.path(),
                                   scoresFile, [&ended] { ++ended; }},
                   files);
    window.Load();
    window.showGame();
    // The rest of the start-up follows the window's first show.
    QTRY_COMPARE(messages.asked, QList<MessageRequest>{kSaveError});
    // The table is the file's best five, as if the save had worked.
    frmView& view = window.viewDialog();
    QCOMPARE(view.findChild<QLabel*>("lblName1")->text(), QStringLiteral("Ulme (hard)"));
    QCOMPARE(view.findChild<QLabel*>("lblName5")->text(), QStringLiteral("Birke (easy)"));

    // A first move that solves the board beats the fifth row and asks for the name.
    QTest::mouseClick(window.findChild<ArrowButton*>("btnRight_1"), Qt::LeftButton);
    frmEnter& enter = window.enterDialog();
    QVERIFY(enter.isVisible());
    QTest::keyClicks(enter.Text1, QStringLiteral("Mira"));
    QTest::mouseClick(enter.Command1, Qt::LeftButton);

    QCOMPARE(messages.asked, QList<MessageRequest>({kSaveError, kSaveError}));
    QVERIFY(view.isVisible());
    QCOMPARE(view.findChild<QLabel*>("lblScore1")->text(), QStringLiteral("998"));
    QCOMPARE(view.findChild<QLabel*>("lblName1")->text(), QStringLiteral("Mira (easy)"));
    QCOMPARE(view.findChild<QLabel*>("lblName5")->text(), QStringLiteral("Eibe (easy)"));
    QTest::mouseClick(view.Command1, Qt::LeftButton);
    QVERIFY(window.isVisible());
    QCOMPARE(window.findChild<QLabel*>("lblMoves")->text(), QStringLiteral("0"));
    QCOMPARE(ended, 0);

    QCOMPARE(readFile(scoresFile), kOldScores);
    QCOMPARE(entries(folder.path()), QStringList{"scores.dat"});
}

void TestReadOnlyFolder::programInAReadOnlyFolderRunsOnAndKeepsItsScores_data() {
    QTest::addColumn<bool>("playerFolderWritable");
    // The installed game's way: the scores go to the player's own data folder.
    QTest::newRow("scores in the player's folder") << true;
    // With nowhere else to go, the program folder stays the scores folder and its save fails.
    QTest::newRow("no player's folder either") << false;
}

void TestReadOnlyFolder::programInAReadOnlyFolderRunsOnAndKeepsItsScores() {
    QFETCH(bool, playerFolderWritable);
    GameInstallation game;
    if (!game.isValid()) {
        QSKIP("the program cannot be copied, as the user that the test runs as here");
    }
    QVERIFY(game.writeScores(kOldScores));
    QVERIFY(QDir().mkpath(game.path("data")));
    const QStringList before = entries(game.folder());
    ReadOnlyFolder readOnly(game.folder());
    std::optional<ReadOnlyFolder> readOnlyData;
    if (!playerFolderWritable) {
        readOnlyData.emplace(game.path("data"));
    }
    if (!readOnly.isReadOnly() || (readOnlyData && !readOnlyData->isReadOnly())) {
        QSKIP(qPrintable(QStringLiteral("no read-only folder, tried ") + ReadOnlyFolder::method()));
    }

    if (!playerFolderWritable && !GameInstallation::toldWhatAProcessWaitsIn()) {
        QSKIP("the system does not tell what a process waits in");
    }
    ReadWatch watch(game.scoresFile());
    auto program = game.start();
    QVERIFY(program->waitForStarted());
    if (playerFolderWritable) {
        // The first start in the player's folder begins from the records beside the program.
        QVERIFY2(game.waitForScores(kOldBestFive, game.playerScoresFile()),
                 "the player's scores were not written to the player's folder");
    } else {
        // Its save, which fails, follows right after reading the scores file, and its message
        // then waits for the player: by then the save has been tried.
        QVERIFY2(watch.waitForRead(20000), "the program never read its scores");
        QVERIFY2(GameInstallation::waitUntilWaitingForEvents(*program),
                 "the start-up did not come through");
        QVERIFY(!QFile::exists(game.playerScoresFile()));
    }
    QCOMPARE(program->state(), QProcess::Running);
    QCOMPARE(game.readScores(), kOldScores);
    QCOMPARE(entries(game.folder()), before);
    killAndWait(*program);

    if (playerFolderWritable) {
        // A restart goes on from the player's own file, not from the records beside the program.
        {
            QFile players(game.playerScoresFile());
            QVERIFY(players.open(QIODevice::WriteOnly | QIODevice::Truncate));
            players.write(GameInstallation::unsortedDefaultScores());
        }
        auto again = game.start();
        QVERIFY2(game.waitForScores(kDefaultScores, game.playerScoresFile()),
                 "the restart did not go on from the player's scores");
        QCOMPARE(game.readScores(), kOldScores);
        killAndWait(*again);
    }
}

int main(int argc, char* argv[]) {
    ReadOnlyFolder::prepareProcess();
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestReadOnlyFolder test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_readonlyfolder.moc"
