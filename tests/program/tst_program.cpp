// The real program, started as a player starts it, from a folder of its own.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <csignal>

namespace {

const QByteArray kDefaultScores =
    "100180Tobix (easy)\r\n200160Fenro (easy)\r\n300140Mirel (easy)\r\n"
    "400120Zarna (easy)\r\n500100Pelko (easy)\r\n";

// A copy of the program with its sounds in a temporary folder, and the player's folders
// pointed at temporary ones.
class Installation {
public:
    Installation() {
        QDir(root_.path()).mkpath(QStringLiteral("game/Media"));
        QDir(root_.path()).mkpath(QStringLiteral("runtime"));
        QFile::setPermissions(path("runtime"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile::copy(QStringLiteral(VAMBY_PROGRAM), program());
        const QDir media(QStringLiteral(VAMBY_MEDIA));
        for (const QString& name : media.entryList({QStringLiteral("*.wav")}, QDir::Files)) {
            QFile::copy(media.filePath(name), path("game/Media/") + name);
        }
    }

    QString path(const QString& relative) const { return root_.filePath(relative); }
    QString program() const { return path("game/vamby-zirud"); }
    QString scoresFile() const { return path("game/scores.dat"); }

    // A scores file whose lines are out of order: a start writes it back sorted, once.
    void seedScores() const {
        QFile file(scoresFile());
        file.open(QIODevice::WriteOnly);
        QList<QByteArray> lines = kDefaultScores.split('\n');
        std::reverse(lines.begin(), lines.end());
        file.write(lines.join('\n').trimmed() + "\r\n");
    }

    // Starts the program; it takes no arguments.
    std::unique_ptr<QProcess> start() const {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("HOME"), path("home"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), path("runtime"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), path("config"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), path("data"));
        env.remove(QStringLiteral("PULSE_SERVER"));
        process->setProcessEnvironment(env);
        process->setWorkingDirectory(path("."));
        process->setProgram(program());
        process->start();
        return process;
    }

    // Waits until the started program has written the scores file, i.e. finished starting.
    bool waitForStartUp(int timeoutMs = 20000) const {
        QDeadlineTimer deadline(timeoutMs);
        while (!deadline.hasExpired()) {
            QFile file(scoresFile());
            if (file.open(QIODevice::ReadOnly) && file.readAll() == kDefaultScores) {
                return true;
            }
            QTest::qWait(50);
        }
        return false;
    }

private:
    QTemporaryDir root_;
};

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
    Installation game;
    auto first = game.start();
    QVERIFY(first->waitForStarted());
    QVERIFY2(game.waitForStartUp(), "the scores file was not written");
    QCOMPARE(first->state(), QProcess::Running);
    stop(*first);
}

void TestProgram::secondStartEndsAtOnceWhileTheFirstRuns() {
    Installation game;
    game.seedScores();
    auto first = game.start();
    QVERIFY(game.waitForStartUp());

    game.seedScores();
    auto second = game.start();
    QVERIFY(second->waitForFinished(10000));
    QCOMPARE(second->exitStatus(), QProcess::NormalExit);
    QCOMPARE(second->exitCode(), 0);
    // It ended before its start-up: the scores file was not written again.
    QFile scores(game.scoresFile());
    QVERIFY(scores.open(QIODevice::ReadOnly));
    QVERIFY(scores.readAll() != kDefaultScores);
    QCOMPARE(first->state(), QProcess::Running);
    stop(*first);
}

void TestProgram::lockOfAKilledGameDoesNotStopTheNextStart() {
    Installation game;
    game.seedScores();
    auto first = game.start();
    QVERIFY(game.waitForStartUp());
    ::kill(static_cast<pid_t>(first->processId()), SIGKILL);
    QVERIFY(first->waitForFinished(5000));
    QVERIFY(!QDir(game.path("runtime")).entryList({QStringLiteral("*.lock")}).isEmpty());

    game.seedScores();
    auto next = game.start();
    QVERIFY2(game.waitForStartUp(), "the next start did not come up");
    QCOMPARE(next->state(), QProcess::Running);
    stop(*next);
}

QTEST_GUILESS_MAIN(TestProgram)
#include "tst_program.moc"
