// A copy of the built program in a temporary folder, started the way a player starts it.
#pragma once

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

#include <sys/stat.h>
#include <unistd.h>

// The table that every start writes when the file holds the default records.
inline const QByteArray kDefaultScores =
    "100180Tobix (easy)\r\n200160Fenro (easy)\r\n300140Mirel (easy)\r\n"
    "400120Zarna (easy)\r\n500100Pelko (easy)\r\n";

class GameInstallation {
public:
    // The folder of the program may have a name of any bytes: the test reaches it as "game",
    // a link to it, while the program stands in the folder itself.
    explicit GameInstallation(const QByteArray& folderName = "game") {
        QDir root(root_.path());
        if (folderName != "game") {
            const QByteArray real = QFile::encodeName(root_.path()) + '/' + folderName;
            const QByteArray link = QFile::encodeName(path(QStringLiteral("game")));
            folderMade_ = ::mkdir(real.constData(), 0755) == 0 &&
                          ::symlink(folderName.constData(), link.constData()) == 0;
        }
        root.mkpath(QStringLiteral("game/Media"));
        root.mkpath(QStringLiteral("runtime"));
        QFile::setPermissions(path("runtime"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile::copy(QStringLiteral(VAMBY_PROGRAM), program());
        QFile::copy(QStringLiteral(VAMBY_SOUND_HELPER), soundHelper());
        const QDir media(QStringLiteral(VAMBY_MEDIA));
        for (const QString& name : media.entryList({QStringLiteral("*.wav")}, QDir::Files)) {
            QFile::copy(media.filePath(name), path("game/Media/") + name);
        }
    }

    bool isValid() const { return root_.isValid() && folderMade_ && QFile::exists(program()); }

    QString path(const QString& relative) const { return root_.filePath(relative); }
    QString folder() const { return path("game"); }
    QString program() const { return path("game/vamby-zirud"); }
    QString soundHelper() const { return path("game/vamby-zirud-sound"); }
    QString scoresFile() const { return path("game/scores.dat"); }
    // Where the game keeps the scores when its own folder cannot be written.
    QString playerScoresFile() const { return path("data/vamby-zirud/scores.dat"); }
    QString lockFile() const { return path("runtime/vamby-zirud.lock"); }
    QString settingsFile() const { return path("config/vamby-zirud/HKEY_LOCAL_MACHINE.ini"); }

    // The default records out of order, so that a start that gets as far as its scores
    // writes the file anew, sorted.
    static QByteArray unsortedDefaultScores() {
        QList<QByteArray> lines = kDefaultScores.trimmed().split('\n');
        std::reverse(lines.begin(), lines.end());
        return lines.join('\n') + "\r\n";
    }

    bool writeScores(const QByteArray& bytes) const {
        QFile file(scoresFile());
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }

    QByteArray readScores() const { return readScores(scoresFile()); }
    static QByteArray readScores(const QString& scoresFile) {
        QFile file(scoresFile);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Sets a variable of the environment that the program starts with; a null value removes it.
    void setEnvironment(const QString& name, const QString& value = {}) {
        environment_.insert(name, value);
    }

    // With keepErrors, what the program writes to standard error is kept for the test to read;
    // otherwise it goes to the test's output. With keepOutput, its standard output too.
    std::unique_ptr<QProcess> start(bool keepErrors = false, const QStringList& arguments = {},
                                    bool keepOutput = false) const {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("HOME"), path("home"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), path("runtime"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), path("config"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), path("data"));
        env.remove(QStringLiteral("PULSE_SERVER"));
        for (auto it = environment_.cbegin(); it != environment_.cend(); ++it) {
            if (it.value().isNull()) {
                env.remove(it.key());
            } else {
                env.insert(it.key(), it.value());
            }
        }
        process->setProcessEnvironment(env);
        process->setWorkingDirectory(path("."));
        process->setProgram(program());
        process->setArguments(arguments);
        // Its errors, sanitizer reports among them, go to the test's output.
        if (!keepOutput) {
            process->setStandardOutputFile(QProcess::nullDevice());
        }
        process->setProcessChannelMode(keepErrors ? QProcess::SeparateChannels
                                                  : QProcess::ForwardedErrorChannel);
        process->start();
        return process;
    }

    // Waits until the scores file holds the given bytes: the mark of a finished start-up.
    bool waitForScores(const QByteArray& bytes) const { return waitForScores(bytes, scoresFile()); }
    static bool waitForScores(const QByteArray& bytes, const QString& scoresFile) {
        QDeadlineTimer deadline(20000);
        while (!deadline.hasExpired()) {
            if (readScores(scoresFile) == bytes) {
                return true;
            }
            QTest::qWait(20);
        }
        return false;
    }

    // Whether the system tells in which kernel function a process of ours waits; where it
    // does not, a test cannot see waitUntilWaitingForEvents through.
    static bool toldWhatAProcessWaitsIn() {
        QFile file(QStringLiteral("/proc/self/wchan"));
        return file.open(QIODevice::ReadOnly) && !file.read(256).isEmpty();
    }

    // Waits until the program's main thread waits for events, as it does once its start-up is
    // done or while a message box waits for the player, and not in an open or a read.
    static bool waitUntilWaitingForEvents(QProcess& process) {
        if (!process.waitForStarted()) {
            return false;
        }
        // The kernel's waits behind poll, select and epoll_wait, as the event loop makes them.
        static const QList<QByteArray> kEventWaits{
            "poll_schedule_timeout", "do_sys_poll", "do_select",
            "core_sys_select",       "ep_poll",     "do_epoll_wait"};
        const QString wchanFile = QStringLiteral("/proc/%1/wchan").arg(process.processId());
        // A hang is the fault this bound catches.
        QDeadlineTimer deadline(30000);
        int waiting = 0;
        while (!deadline.hasExpired() && process.state() == QProcess::Running) {
            QFile file(wchanFile);
            const QByteArray where = file.open(QIODevice::ReadOnly) ? file.read(256) : QByteArray();
            const bool inEventWait =
                std::any_of(kEventWaits.begin(), kEventWaits.end(),
                            [&where](const QByteArray& wait) { return where.startsWith(wait); });
            // Several looks in a row, so that a short wait between two steps of the start-up
            // does not count.
            waiting = inEventWait ? waiting + 1 : 0;
            if (waiting == 10) {
                return true;
            }
            QTest::qWait(50);
        }
        return false;
    }

private:
    QTemporaryDir root_;
    bool folderMade_ = true;
    QMap<QString, QString> environment_;
};

inline void killAndWait(QProcess& process) {
    process.kill();
    process.waitForFinished(5000);
}
