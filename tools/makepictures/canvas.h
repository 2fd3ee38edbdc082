// Pixel-drawing helpers and checked saving shared by every group of pictures.
#pragma once

#include <QDir>
#include <QImage>
#include <QString>

#include <map>
#include <string>
#include <vector>

namespace pix {

// Where pictures go: finished files under `pictures`, GIF-bound ones as PNG under `gifStage`
// (Qt cannot write GIF, so make-pictures.sh converts those).
struct Out {
    QDir pictures;
    QDir gifStage;
};

enum class Kind { Png24, PngAlpha, Bmp24, Gif };

[[noreturn]] void fail(const QString& message);

QImage opaque(int w, int h, QRgb ground);
QImage transparent(int w, int h);

// All coordinates are inclusive pixel positions; drawing outside the picture is clipped.
void dot(QImage& img, int x, int y, QRgb c);
void fill(QImage& img, int x0, int y0, int x1, int y1, QRgb c);
void frame(QImage& img, int x0, int y0, int x1, int y1, QRgb c);
void hline(QImage& img, int x0, int x1, int y, QRgb c);
void vline(QImage& img, int x, int y0, int y1, QRgb c);
void line(QImage& img, int x0, int y0, int x1, int y1, QRgb c);

// Places a character picture with its top-left corner at (x, y); characters missing from the
// palette (and '.') leave the picture as it is.
void art(QImage& img, int x, int y, const std::vector<std::string>& rows,
         const std::map<char, QRgb>& palette);

QRgb mix(QRgb a, QRgb b, double t);
inline QRgb lighter(QRgb c, double t) {
    return mix(c, qRgb(255, 255, 255), t);
}
inline QRgb darker(QRgb c, double t) {
    return mix(c, qRgb(0, 0, 0), t);
}

// Saves `img` as `name` (relative to the pictures folder, without extension for Kind::Gif) after
// checking its size and that it suits the format.
void save(const Out& out, const QImage& img, const QString& name, QSize expected, Kind kind);

}  // namespace pix
