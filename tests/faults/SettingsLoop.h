// The settings writes that the killed-settings test and its saving program make, in order.
#pragma once

#include "settings/TileSettings.h"

#include <QList>
#include <QString>

struct SettingsWrite {
    QString name;
    QString value;
};

// The eleven values of the settings key: set 0 holds the old ones, set 1 the new ones.
inline QList<SettingsWrite> settingsLoopWrites(int set) {
    QList<SettingsWrite> writes;
    for (int n = 1; n <= 6; ++n) {
        writes.append({QStringLiteral("img%1").arg(n),
                       QStringLiteral("/home/mira/tiles/%1-%2.bmp")
                           .arg(set == 0 ? QStringLiteral("old") : QStringLiteral("newer"))
                           .arg(n)});
    }
    for (int n = 1; n <= 5; ++n) {
        const bool selected = n == (set == 0 ? 1 : 5);
        writes.append({QStringLiteral("pic%1").arg(n),
                       selected ? QStringLiteral("True") : QStringLiteral("False")});
    }
    return writes;
}
