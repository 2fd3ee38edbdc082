// The form in which the build stores the game's own pictures: their pixels as the painters draw
// them, so that the program decodes no picture of its own.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>

// The cooked form: a header of 16 bytes ("VZCP", then width, height and the QImage format as
// little-endian 32-bit numbers) and the pixels, row after row, as little-endian 32-bit
// values. Opaque pictures are QImage::Format_RGB32, the others
// QImage::Format_ARGB32_Premultiplied: the formats that QPixmap and the raster painter take
// without a conversion.
QByteArray cookedPicture(const QImage& picture);
// The picture in a cooked form; a null picture when the bytes are not one.
QImage uncookedPicture(QByteArrayView cooked);
