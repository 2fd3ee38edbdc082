// What may stand where the game reads a file: FIFOs, devices, folders, files that fail to read.
#pragma once

#include "common/Unprivileged.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace hostile {

// The kinds, as the rows of a test table name them:
//   "fifo"        a FIFO without a writer: an open for reading waits for ever
//   "device"      a link to /dev/zero, which never ends
//   "dangling"    a link to nothing
//   "folder"      a folder
//   "eio"         a link to /proc/self/mem: a regular file whose first read fails with EIO
//   "too large"   a sparse regular file of the given size
//   "unreadable"  a regular file of the given contents with mode 0200, owned by the user who
//                 runs the work of unprivileged::run
inline bool make(const QString& kind, const QString& path, qint64 size = 0,
                 const QByteArray& contents = "100100Keep (easy)\r\n") {
    const QByteArray native = QFile::encodeName(path);
    if (kind == QLatin1String("fifo")) {
        return ::mkfifo(native.constData(), 0644) == 0;
    }
    if (kind == QLatin1String("device")) {
        return QFile::link(QStringLiteral("/dev/zero"), path);
    }
    if (kind == QLatin1String("dangling")) {
        return QFile::link(path + QStringLiteral(".gone"), path);
    }
    if (kind == QLatin1String("folder")) {
        return QDir().mkpath(path);
    }
    if (kind == QLatin1String("eio")) {
        return QFile::link(QStringLiteral("/proc/self/mem"), path);
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    if (kind == QLatin1String("too large")) {
        return file.resize(size);
    }
    if (file.write(contents) != contents.size()) {
        return false;
    }
    file.close();
    if (kind == QLatin1String("unreadable")) {
        return unprivileged::handOver(path) && ::chmod(native.constData(), 0200) == 0 &&
               unprivileged::handOver(QFileInfo(path).path()) &&
               ::chmod(QFile::encodeName(QFileInfo(path).path()).constData(), 0755) == 0;
    }
    return true;
}

// What stands at the path, for a test that nothing has changed it: its kind, where a link
// points, its inode, size and time, and the bytes of a small regular file.
inline QByteArray describe(const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    struct stat info {};
    if (::lstat(native.constData(), &info) != 0) {
        return "nothing";
    }
    QByteArray text = QByteArray::number(info.st_mode, 8) + ' ' +
                      QByteArray::number(quint64(info.st_ino)) + ' ' +
                      QByteArray::number(qint64(info.st_size)) + ' ' +
                      QByteArray::number(qint64(info.st_mtim.tv_sec)) + '.' +
                      QByteArray::number(qint64(info.st_mtim.tv_nsec));
    if (S_ISLNK(info.st_mode)) {
        text += " -> " + QFile::encodeName(QFile::symLinkTarget(path));
    } else if (S_ISREG(info.st_mode) && info.st_size < off_t{1024} * 1024) {
        const int fd = ::open(native.constData(), O_RDONLY);
        char buffer[4096];
        ssize_t count = 0;
        text += ' ';
        while (fd >= 0 && (count = ::read(fd, buffer, sizeof buffer)) > 0) {
            text.append(buffer, count);
        }
        if (fd >= 0) {
            ::close(fd);
        }
    }
    return text;
}

}  // namespace hostile
