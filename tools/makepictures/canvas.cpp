// Pixel-drawing helpers and checked saving shared by every group of pictures.
#include "canvas.h"

#include <QFileInfo>
#include <QSet>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace pix {

void fail(const QString& message) {
    std::fprintf(stderr, "makepictures: %s\n", qPrintable(message));
    std::exit(1);
}

QImage opaque(int w, int h, QRgb ground) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(ground);
    return img;
}

QImage transparent(int w, int h) {
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(0);
    return img;
}

void dot(QImage& img, int x, int y, QRgb c) {
    if (x >= 0 && y >= 0 && x < img.width() && y < img.height()) {
        img.setPixel(x, y, c);
    }
}

void fill(QImage& img, int x0, int y0, int x1, int y1, QRgb c) {
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            dot(img, x, y, c);
        }
    }
}

void frame(QImage& img, int x0, int y0, int x1, int y1, QRgb c) {
    hline(img, x0, x1, y0, c);
    hline(img, x0, x1, y1, c);
    vline(img, x0, y0, y1, c);
    vline(img, x1, y0, y1, c);
}

void hline(QImage& img, int x0, int x1, int y, QRgb c) {
    fill(img, x0, y, x1, y, c);
}

void vline(QImage& img, int x, int y0, int y1, QRgb c) {
    fill(img, x, y0, x, y1, c);
}

void line(QImage& img, int x0, int y0, int x1, int y1, QRgb c) {
    const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        dot(img, x0, y0, c);
        if (x0 == x1 && y0 == y1) {
            return;
        }
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

void art(QImage& img, int x, int y, const std::vector<std::string>& rows,
         const std::map<char, QRgb>& palette) {
    for (int r = 0; r < int(rows.size()); ++r) {
        for (int col = 0; col < int(rows[r].size()); ++col) {
            const auto it = palette.find(rows[r][col]);
            if (it != palette.end()) {
                dot(img, x + col, y + r, it->second);
            }
        }
    }
}

QRgb mix(QRgb a, QRgb b, double t) {
    auto channel = [t](int p, int q) { return int(std::lround(p + (q - p) * t)); };
    return qRgb(channel(qRed(a), qRed(b)), channel(qGreen(a), qGreen(b)),
                channel(qBlue(a), qBlue(b)));
}

void save(const Out& out, const QImage& img, const QString& name, QSize expected, Kind kind) {
    if (img.size() != expected) {
        fail(QStringLiteral("%1 is %2x%3, not %4x%5")
                 .arg(name)
                 .arg(img.width())
                 .arg(img.height())
                 .arg(expected.width())
                 .arg(expected.height()));
    }
    QString path;
    QImage written;
    const char* format = "PNG";
    switch (kind) {
        case Kind::Png24:
            path = out.pictures.filePath(name);
            written = img.convertToFormat(QImage::Format_RGB32);
            break;
        case Kind::PngAlpha:
            path = out.pictures.filePath(name);
            written = img.convertToFormat(QImage::Format_ARGB32);
            break;
        case Kind::Bmp24:
            // Qt writes 32-bit images as 24-bit BMP files.
            path = out.pictures.filePath(name);
            written = img.convertToFormat(QImage::Format_RGB32);
            format = "BMP";
            break;
        case Kind::Gif: {
            // A GIF palette holds 256 colours; more would make the conversion dither.
            path = out.gifStage.filePath(name + QStringLiteral(".png"));
            written = img.convertToFormat(QImage::Format_RGB32);
            QSet<QRgb> colours;
            for (int y = 0; y < written.height(); ++y) {
                for (int x = 0; x < written.width(); ++x) {
                    colours.insert(written.pixel(x, y));
                }
            }
            if (colours.size() > 256) {
                fail(QStringLiteral("%1 has %2 colours, too many for GIF")
                         .arg(name)
                         .arg(colours.size()));
            }
            break;
        }
    }
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!written.save(path, format)) {
        fail(QStringLiteral("cannot write %1").arg(path));
    }
}

}  // namespace pix
