// The game's own tile sets, and the names of the tile pictures, carried by the pictures
// themselves for screen readers.
#pragma once

#include <QImage>
#include <QString>

// The name that a picture carries, empty when it has none.
QString tileName(const QImage& picture);

QImage withTileName(QImage picture, const QString& name);

// The built-in sets, numbered from 1: colours, shapes, computers, pyramids. Each is a row of
// the table in TileNames.cpp, with its pictures under pictures/tiles, its words in the
// translations and its place on the options page; the build asks for each.
inline constexpr int kBuiltInSetCount = 4;

// The stem of a built-in set's picture names: "col" for tiles/col1 to tiles/col6.
QString builtInSetStem(int set);
// A built-in set's name, as a reader hears its option.
QString builtInSetName(int set);
// The name of picture i (1 to 6) of a built-in set.
QString builtInTileName(int set, int i);
