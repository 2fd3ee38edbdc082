// The program's folder, the game's data paths and the file test.
#include "platform/ProgramFolder.h"

#include "platform/OutsideFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <limits>

#include <pwd.h>
#include <unistd.h>

QString programFolder() {
    return QCoreApplication::applicationDirPath();
}

QString programPath(const QString& folder, const QString& literal) {
    QString joined = folder + literal;
    joined.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QDir::toNativeSeparators(joined);
}

GameFolders gameFolders(const QString& programFolder, const QString& installedDataFolder,
                        const QString& playerDataFolder) {
    GameFolders folders{programFolder, programFolder, QString()};
    const auto hasMedia = [](const QString& folder) {
        return !folder.isEmpty() && QFileInfo(folder + QStringLiteral("/Media")).isDir();
    };
    // An installed program shares its folder with other programs: its scores belong to the
    // player, even where that folder could be written.
    const bool installed = !hasMedia(programFolder) && hasMedia(installedDataFolder);
    if (installed) {
        folders.media = QDir::cleanPath(installedDataFolder);
    }
    if ((installed || !QFileInfo(programFolder).isWritable()) && !playerDataFolder.isEmpty() &&
        QDir().mkpath(playerDataFolder)) {
        folders.scores = playerDataFolder;
        // The player's records may lie beside the program, as a copy that could once be
        // written left them.
        if (!installed) {
            folders.startingScores = programFolder;
        }
    }
    return folders;
}

bool FileExists(const QString& fname) {
    // Only a regular file is opened, and without blocking: opening a FIFO for reading waits
    // for a writer that may never come.
    return OutsideFile(fname, std::numeric_limits<qint64>::max()).isOpen();
}

void settleHomeFolder() {
    if (!qEnvironmentVariableIsEmpty("HOME")) {
        return;
    }
    if (const passwd* player = ::getpwuid(::getuid());
        player && player->pw_dir && player->pw_dir[0] != '\0') {
        qputenv("HOME", player->pw_dir);
    }
}

void settleTemporaryFolder() {
    if (!qEnvironmentVariableIsEmpty("TMPDIR") && QDir::tempPath().isEmpty()) {
        qunsetenv("TMPDIR");
    }
}
