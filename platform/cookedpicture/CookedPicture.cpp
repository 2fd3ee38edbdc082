// Cooking a picture into its pixels and reading them back.
#include "platform/cookedpicture/CookedPicture.h"

#include <QtEndian>

#include <cstddef>
#include <cstring>

namespace {

constexpr char kMagic[4] = {'V', 'Z', 'C', 'P'};
constexpr qsizetype kHeaderBytes = 16;
// Far above any of the game's pictures; it keeps the size arithmetic well inside 64 bits.
constexpr quint32 kMaxSide = 16384;

quint32 headerField(QByteArrayView cooked, int field) {
    return qFromLittleEndian<quint32>(cooked.data() + std::ptrdiff_t{4} * field);
}

}  // namespace

QByteArray cookedPicture(const QImage& picture) {
    if (picture.isNull()) {
        return {};
    }
    QImage pixels = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    bool opaque = true;
    for (int y = 0; y < pixels.height() && opaque; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        for (int x = 0; x < pixels.width(); ++x) {
            if (qAlpha(line[x]) != 255) {
                opaque = false;
                break;
            }
        }
    }
    if (opaque) {
        pixels.convertTo(QImage::Format_RGB32);
    }

    const qsizetype lineBytes = qsizetype(pixels.width()) * 4;
    QByteArray cooked(kHeaderBytes + lineBytes * pixels.height(), Qt::Uninitialized);
    char* out = cooked.data();
    std::memcpy(out, kMagic, sizeof kMagic);
    qToLittleEndian<quint32>(quint32(pixels.width()), out + 4);
    qToLittleEndian<quint32>(quint32(pixels.height()), out + 8);
    qToLittleEndian<quint32>(quint32(pixels.format()), out + 12);
    out += kHeaderBytes;
    for (int y = 0; y < pixels.height(); ++y) {
        qToLittleEndian<quint32>(pixels.constScanLine(y), pixels.width(), out);
        out += lineBytes;
    }
    return cooked;
}

QImage uncookedPicture(QByteArrayView cooked) {
    if (cooked.size() < kHeaderBytes || std::memcmp(cooked.data(), kMagic, sizeof kMagic) != 0) {
        return {};
    }
    const quint32 width = headerField(cooked, 1);
    const quint32 height = headerField(cooked, 2);
    const quint32 format = headerField(cooked, 3);
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide ||
        (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied) ||
        cooked.size() != kHeaderBytes + qsizetype(width) * height * 4) {
        return {};
    }
    QImage picture(static_cast<int>(width), static_cast<int>(height), QImage::Format(format));
    if (picture.isNull()) {
        return {};
    }
    // Rows of 32-bit pixels have no padding, so the pixels are one block; the one copy also
    // takes them from wherever the resource data happens to lie.
    qFromLittleEndian<quint32>(cooked.data() + kHeaderBytes, qsizetype(width) * height,
                               picture.bits());
    return picture;
}
