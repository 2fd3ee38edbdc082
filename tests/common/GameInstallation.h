// A copy of the built program in a temporary folder, started the way a player starts it.
#pragma once

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

// The table that every start writes when the file holds the default records.
inline const QByteArray kDefaultScores =
    "100180Tobix (easy)\r\n200160Fenro (easy)\r\n300140Mirel (easy)\r\n"
    "400120Zarna (easy)\r\n500100Pelko (easy)\r\n";

class GameInstallation {
public:
    GameInstallation() {
        QDir root(root_.path());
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

    bool isValid() const { return root_.isValid() && QFile::exists(program()); }

    QString path(const QString& relative) const { return root_.filePath(relative); }
    QString folder() const { return path("game"); }
    QString program() const { return path("game/vamby-zirud"); }
    QString soundHelper() const { return path("game/vamby-zirud-sound"); }
    QString scoresFile() const { return path("game/scores.dat"); }
    // Where the game keeps the scores when its own folder cannot be written.
    QString playerScoresFile() const { return path("data/vamby-zirud/scores.dat"); }
    QString lockFile() const { return path("runtime/vamby-zirud.lock"); }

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
        // Its errors, sanitizer reports among them, go to the test's output.
        process->setStandardOutputFile(QProcess::nullDevice());
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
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

private:
    QTemporaryDir root_;
};

inline void killAndWait(QProcess& process) {
    process.kill();
    process.waitForFinished(5000);
}
