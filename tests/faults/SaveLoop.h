// The two tables that the killed-save test and its saving program take turns to save.
#pragma once

#include "scores/ScoreRecord.h"

#include <QStringList>

// Table 0 is the old one, table 1 the new one. They differ in every record and in length, so
// that a file cut short or pieced together from both is neither.
inline QStringList saveLoopTable(int which) {
    const QString name = which == 0 ? QStringLiteral("Old") : QStringLiteral("Newer");
    const int count = which == 0 ? 300 : 400;
    QStringList records;
    for (int i = 0; i < count; ++i) {
        records.append(buildRecord(QString::number(i % 1000), i % 500, name + QString::number(i),
                                   QStringLiteral("(easy)")));
    }
    return records;
}
