// The game's own tile sets, and the names that tile pictures carry.
#include "settings/TileNames.h"

#include <QCoreApplication>

#include <array>
#include <iterator>

namespace {

const QString kNameKey = QStringLiteral("Description");

// A built-in set: its pictures are tiles/<stem>1 to tiles/<stem>6, its name is what a reader
// hears of its option, then the names of its six pictures.
struct BuiltInSet {
    const char* stem;
    const char* name;
    std::array<const char*, 6> tiles;
};

constexpr BuiltInSet kSets[] = {
    {"col",
     QT_TRANSLATE_NOOP("Tiles", "colours"),
     {QT_TRANSLATE_NOOP("Tiles", "pink"), QT_TRANSLATE_NOOP("Tiles", "yellow"),
      QT_TRANSLATE_NOOP("Tiles", "blue"), QT_TRANSLATE_NOOP("Tiles", "green"),
      QT_TRANSLATE_NOOP("Tiles", "turquoise"), QT_TRANSLATE_NOOP("Tiles", "orange")}},
    {"shape",
     QT_TRANSLATE_NOOP("Tiles", "shapes"),
     {QT_TRANSLATE_NOOP("Tiles", "yellow diamond"), QT_TRANSLATE_NOOP("Tiles", "green rectangle"),
      QT_TRANSLATE_NOOP("Tiles", "blue triangle"), QT_TRANSLATE_NOOP("Tiles", "red circle"),
      QT_TRANSLATE_NOOP("Tiles", "dark blue plus"), QT_TRANSLATE_NOOP("Tiles", "green dumbbell")}},
    {"comp",
     QT_TRANSLATE_NOOP("Tiles", "computers"),
     {QT_TRANSLATE_NOOP("Tiles", "floppy disks"), QT_TRANSLATE_NOOP("Tiles", "keyboard"),
      QT_TRANSLATE_NOOP("Tiles", "program window"), QT_TRANSLATE_NOOP("Tiles", "flag"),
      QT_TRANSLATE_NOOP("Tiles", "desktop computer"),
      QT_TRANSLATE_NOOP("Tiles", "networked computers")}},
    {"3d",
     QT_TRANSLATE_NOOP("Tiles", "pyramids"),
     {QT_TRANSLATE_NOOP("Tiles", "brown pyramid"), QT_TRANSLATE_NOOP("Tiles", "magenta pyramid"),
      QT_TRANSLATE_NOOP("Tiles", "violet pyramid"), QT_TRANSLATE_NOOP("Tiles", "yellow pyramid"),
      QT_TRANSLATE_NOOP("Tiles", "green pyramid"), QT_TRANSLATE_NOOP("Tiles", "red pyramid")}},
};
static_assert(std::size(kSets) == kBuiltInSetCount, "kBuiltInSetCount counts the sets");

const BuiltInSet& builtInSet(int set) {
    return kSets[set - 1];
}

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

QString builtInSetStem(int set) {
    return QLatin1String(builtInSet(set).stem);
}

QString builtInSetName(int set) {
    return QCoreApplication::translate("Tiles", builtInSet(set).name);
}

QString builtInTileName(int set, int i) {
    return QCoreApplication::translate("Tiles", builtInSet(set).tiles[i - 1]);
}
