// The names of the tile pictures, carried by the pictures themselves for screen readers.
#pragma once

#include <QImage>
#include <QString>

// The name that a picture carries, empty when it has none.
QString tileName(const QImage& picture);

QImage withTileName(QImage picture, const QString& name);

// The name of picture i (1 to 6) of built-in set 1 to 4: colours, shapes, computers, pyramids.
QString builtInTileName(int set, int i);
