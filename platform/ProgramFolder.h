// The program's folder and the data files addressed from it.
#pragma once

#include <QString>

// The folder that holds the program file, without a trailing separator.
QString programFolder();

// Appends a literal such as "\Media\move.wav" or "/scores.dat" to a folder; the game's
// literals use backslashes, which become the platform's separator here.
QString programPath(const QString& folder, const QString& literal);

// True when the file can be opened for reading: false for a folder, an empty name, a missing
// or an unreadable file. Reads nothing and never fails.
bool FileExists(const QString& fname);
