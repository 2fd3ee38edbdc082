// The program's folder and the data files addressed from it.
#pragma once

#include <QString>

// The folder that holds the program file, without a trailing separator. A folder whose name
// is no text that a path of Qt's can hold (a Latin-1 byte under a UTF-8 locale) is reached
// through a descriptor of it that the program keeps open, as "/proc/self/fd/<n>".
QString programFolder();

// The bytes of a path as the system knows it: the program's folder by its own name where the
// path goes through it, for a process that does not share its descriptors.
QByteArray nativePath(const QString& path);

// Appends a path such as "\Media\move.wav" or "/scores.dat" to a folder, a backslash in it
// taken as a slash; the folder stays as it is.
QString programPath(const QString& folder, const QString& literal);

// Where the game finds its sounds and keeps its scores.
struct GameFolders {
    // The folder to which the sound literals ("\Media\move.wav"...) are appended.
    QString media;
    // The folder that holds scores.dat.
    QString scores;
    // Where the scores moved to the player's folder because the program's own folder cannot
    // be written: the program's folder, whose scores.dat the first start there begins from.
    QString startingScores;
};

// The program's own folder serves where it holds the sounds and can be written, as in a build
// folder or an unpacked copy. An installed game finds its sounds in the installed data folder
// and keeps each player's scores in the player's own data folder, as does a game whose folder
// is read-only; such a game's first start begins from the scores beside the program.
GameFolders gameFolders(const QString& programFolder, const QString& installedDataFolder,
                        const QString& playerDataFolder);

// True when the name is a regular file, after links, that can be opened for reading: false for
// a folder, a FIFO, a device, an empty name, a missing or an unreadable file. Reads nothing,
// never blocks and never fails.
bool FileExists(const QString& fname);

// Without HOME, Qt takes "/" for the player's home and would keep the settings and scores
// there: HOME is then set to the home that the password database gives the player.
void settleHomeFolder();
// With a TMPDIR that names no folder, Qt takes the root of the file system for the temporary
// folder and, without XDG_RUNTIME_DIR, makes its runtime folder there: TMPDIR is then removed,
// and the system's temporary folder serves.
void settleTemporaryFolder();
