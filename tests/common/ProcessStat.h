// What /proc tells of a process: its state and its parent.
#pragma once

#include <QFile>
#include <QList>

#include <optional>

struct ProcessStat {
    char state = 0;  // 'R', 'S', 'Z'...
    qint64 parent = 0;
};

// Nothing once the process is reaped, or where /proc does not tell.
inline std::optional<ProcessStat> processStat(qint64 id) {
    QFile file(QStringLiteral("/proc/%1/stat").arg(id));
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    // "pid (name) state ppid ...": the name may hold spaces and parentheses.
    const QByteArray line = file.read(4096);
    const qsizetype end = line.lastIndexOf(')');
    if (end < 0) {
        return std::nullopt;
    }
    const QList<QByteArray> fields = line.mid(end + 2).split(' ');
    if (fields.size() < 2 || fields.at(0).size() != 1) {
        return std::nullopt;
    }
    return ProcessStat{fields.at(0).at(0), fields.at(1).toLongLong()};
}
