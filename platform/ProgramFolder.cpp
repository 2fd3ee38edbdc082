// The program's folder, the game's data paths and the file test.
#include "platform/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

QString programFolder() {
    return QCoreApplication::applicationDirPath();
}

QString programPath(const QString& folder, const QString& literal) {
    QString joined = folder + literal;
    joined.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QDir::toNativeSeparators(joined);
}

bool FileExists(const QString& fname) {
    if (fname.isEmpty() || QFileInfo(fname).isDir()) {
        return false;
    }
    QFile file(fname);
    const bool opened = file.open(QIODevice::ReadOnly);
    file.close();
    return opened;
}
