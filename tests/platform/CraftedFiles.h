// Picture files made byte by byte, for the loader's hostile and damaged cases.
#pragma once

#include "common/Files.h"

#include <QByteArray>
#include <QFile>
#include <QString>

namespace crafted {

inline void put16(QByteArray& bytes, quint32 value) {
    bytes.append(static_cast<char>(value & 0xff));
    bytes.append(static_cast<char>((value >> 8) & 0xff));
}

inline void put32(QByteArray& bytes, quint32 value) {
    put16(bytes, value & 0xffff);
    put16(bytes, value >> 16);
}

// An uncompressed BMP header that declares width x height at the given depth.
inline QByteArray bmpHeader(int width, int height, int bitsPerPixel) {
    const quint32 rowBytes = (quint32(width) * bitsPerPixel + 31) / 32 * 4;
    QByteArray bytes("BM");
    put32(bytes, 54 + rowBytes * quint32(height));
    put32(bytes, 0);
    put32(bytes, 54);
    put32(bytes, 40);
    put32(bytes, width);
    put32(bytes, height);
    put16(bytes, 1);
    put16(bytes, bitsPerPixel);
    put32(bytes, 0);
    put32(bytes, rowBytes * quint32(height));
    put32(bytes, 2835);
    put32(bytes, 2835);
    put32(bytes, 0);
    put32(bytes, 0);
    return bytes;
}

// A GIF of one frame whose screen and frame sizes are declared separately; its two-colour
// picture data is a single pixel.
inline QByteArray gif(int screenWidth, int screenHeight, int frameWidth, int frameHeight) {
    QByteArray bytes("GIF89a");
    put16(bytes, screenWidth);
    put16(bytes, screenHeight);
    bytes.append(QByteArray("\x80\x00\x00", 3));  // a global table of two colours
    bytes.append(QByteArray("\x00\x00\x00\xff\xff\xff", 6));
    bytes.append(',');
    put16(bytes, 0);
    put16(bytes, 0);
    put16(bytes, frameWidth);
    put16(bytes, frameHeight);
    bytes.append(QByteArray("\x00\x02\x02\x4c\x01\x00", 6));  // flags, LZW data, end of data
    bytes.append(';');
    return bytes;
}

}  // namespace crafted
