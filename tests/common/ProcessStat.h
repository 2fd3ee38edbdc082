// What /proc tells of a process: its state, its parent and the processor time it took.
#pragma once

#include <QFile>
#include <QList>

#include <optional>

struct ProcessStat {
    char state = 0;  // 'R', 'S', 'Z'...
    qint64 parent = 0;
    // In the system's clock ticks (sysconf(_SC_CLK_TCK) a second), in user and kernel mode.
    qint64 cpuTicks = 0;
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
    // Fields 3 (state) on: utime and stime are fields 14 and 15.
    if (fields.size() < 13 || fields.at(0).size() != 1) {
        return std::nullopt;
    }
    return ProcessStat{fields.at(0).at(0), fields.at(1).toLongLong(),
                       fields.at(11).toLongLong() + fields.at(12).toLongLong()};
}
