// The names of the built-in tile pictures.
#include "settings/TileNames.h"

#include <QCoreApplication>

#include <array>

namespace {

const QString kNameKey = QStringLiteral("Description");

constexpr std::array<std::array<const char*, 6>, 4> kNames{{
    {QT_TRANSLATE_NOOP("Tiles", "pink"), QT_TRANSLATE_NOOP("Tiles", "yellow"),
     QT_TRANSLATE_NOOP("Tiles", "blue"), QT_TRANSLATE_NOOP("Tiles", "green"),
     QT_TRANSLATE_NOOP("Tiles", "turquoise"), QT_TRANSLATE_NOOP("Tiles", "orange")},
    {QT_TRANSLATE_NOOP("Tiles", "yellow diamond"), QT_TRANSLATE_NOOP("Tiles", "green rectangle"),
     QT_TRANSLATE_NOOP("Tiles", "blue triangle"), QT_TRANSLATE_NOOP("Tiles", "red circle"),
     QT_TRANSLATE_NOOP("Tiles", "dark blue plus"), QT_TRANSLATE_NOOP("Tiles", "green dumbbell")},
    {QT_TRANSLATE_NOOP("Tiles", "floppy disks"), QT_TRANSLATE_NOOP("Tiles", "keyboard"),
     QT_TRANSLATE_NOOP("Tiles", "program window"), QT_TRANSLATE_NOOP("Tiles", "flag"),
     QT_TRANSLATE_NOOP("Tiles", "desktop computer"),
     QT_TRANSLATE_NOOP("Tiles", "networked computers")},
    {QT_TRANSLATE_NOOP("Tiles", "brown pyramid"), QT_TRANSLATE_NOOP("Tiles", "magenta pyramid"),
     QT_TRANSLATE_NOOP("Tiles", "violet pyramid"), QT_TRANSLATE_NOOP("Tiles", "yellow pyramid"),
     QT_TRANSLATE_NOOP("Tiles", "green pyramid"), QT_TRANSLATE_NOOP("Tiles", "red pyramid")},
}};

}  // namespace

QString tileName(const QImage& picture) {
    return picture.text(kNameKey);
}

QImage withTileName(QImage picture, const QString& name) {
    if (!picture.isNull()) {
        picture.setText(kNameKey, name);
    }
    return picture;
}

QString builtInTileName(int set, int i) {
    return QCoreApplication::translate("Tiles", kNames[set - 1][i - 1]);
}
