// The program's folder, the game's data paths and the file test.
#include "platform/ProgramFolder.h"

#include "platform/outsidefile/FileGuard.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <array>

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

namespace {

struct ProgramFolder {
    // The folder's own name, and the path that reaches it from this process.
    QByteArray bytes;
    QString path;
};

const ProgramFolder& theProgramFolder() {
    static const ProgramFolder folder = [] {
        ProgramFolder found;
        std::array<char, 4096> exe{};
        const ssize_t length = ::readlink("/proc/self/exe", exe.data(), exe.size());
        if (length > 0 && static_cast<std::size_t>(length) < exe.size()) {
            found.bytes = QByteArray(exe.data(), length);
            found.bytes.truncate(std::max<qsizetype>(1, found.bytes.lastIndexOf('/')));
        }
        if (found.bytes.isEmpty()) {
            found.path = QCoreApplication::applicationDirPath();
            found.bytes = QFile::encodeName(found.path);
            return found;
        }
        found.path = QFile::decodeName(found.bytes);
        if (QFile::encodeName(found.path) == found.bytes) {
            return found;
        }
        // Kept open for the run: the kernel takes the descriptor's link for the folder itself.
        const int fd = ::open(found.bytes.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (fd >= 0) {
            found.path = QStringLiteral("/proc/self/fd/%1").arg(fd);
        }
        return found;
    }();
    return folder;
}

}  // namespace

QString programFolder() {
    return theProgramFolder().path;
}

QByteArray nativePath(const QString& path) {
    const ProgramFolder& folder = theProgramFolder();
    if (path.startsWith(folder.path) && folder.path.startsWith(QLatin1String("/proc/self/fd/")) &&
        (path.size() == folder.path.size() || path[folder.path.size()] == QLatin1Char('/'))) {
        return folder.bytes + QFile::encodeName(path.mid(folder.path.size()));
    }
    return QFile::encodeName(path);
}

QString programPath(const QString& folder, const QString& literal) {
    QString tail = literal;
    tail.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return folder + QDir::toNativeSeparators(tail);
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
        // The link of a kept descriptor is no name to tidy: its ".." is the folder's parent.
        folders.media = installedDataFolder.startsWith(QLatin1String("/proc/self/fd/"))
                            ? installedDataFolder
                            : QDir::cleanPath(installedDataFolder);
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
    // Looked at, never opened: an open costs the start-up, and opening a FIFO for reading
    // waits for a writer that may never come.
    const QByteArray native = QFile::encodeName(fname);
    return !native.isEmpty() && regularFileStamp(native.constData()) &&
           ::faccessat(AT_FDCWD, native.constData(), R_OK, AT_EACCESS) == 0;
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
