// The game's own pictures, built into the program already decoded: the build cooks each one
// into its pixels as the painters draw them, so that no picture is decoded at start-up.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>
#include <QString>

// The built-in picture of that name: its path under pictures/ in the source tree without the
// suffix, e.g. "arrows/up1" or "words/de/moves". A null picture when there is none.
QImage builtInPicture(const QString& name);

// The cooked form: a header of 16 bytes ("VZCP", then width, height and the QImage format as
// little-endian 32-bit numbers) and the pixels, row after row, as little-endian 32-bit
// values. Opaque pictures are QImage::Format_RGB32, the others
// QImage::Format_ARGB32_Premultiplied: the formats that QPixmap and the raster painter take
// without a conversion.
QByteArray cookedPicture(const QImage& picture);
// The picture in a cooked form; a null picture when the bytes are not one.
QImage uncookedPicture(QByteArrayView cooked);
