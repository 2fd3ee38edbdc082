// The program icon at each size: a four-way arrow emblem over a 4 x 4 board of pale tiles.
#include <QPainter>
#include <QPainterPath>
#include <QTransform>

#include <array>
#include <cmath>
#include <vector>

#include "pictures.h"

using namespace pix;

namespace {

const QRgb kEmblem = qRgb(12, 30, 146);
const QRgb kEmblemTop = qRgb(34, 70, 200);
const QRgb kRing = qRgb(150, 180, 255);
const std::array<QRgb, 4> kTints = {qRgb(180, 230, 172), qRgb(174, 202, 248), qRgb(248, 182, 182),
                                    qRgb(250, 236, 156)};
// Which tint each tile takes: no two neighbours share one.
const int kPattern[4][4] = {{0, 1, 2, 3}, {2, 3, 0, 1}, {1, 0, 3, 2}, {3, 2, 1, 0}};

// How the emblem sits on a picture of one size. Lengths are in pixels from the picture's
// top-left corner; the emblem is centred on the picture's middle.
struct Design {
    int size;
    double shaftHalf;  // half the width of each arm's shaft
    double headHalf;   // half the width of each arrowhead's base
    double headLength;
    double tip;     // distance from the picture's edge to each arrow's point
    double hub;     // radius of the disc where the arms meet
    double halo;    // width of the white ring that lifts the emblem off the tiles
    int bevel;      // width of each tile's light and dark edges
    double corner;  // rounding of the board's corners
};

// Small sizes are pixel art: the emblem is sampled at pixel centres and nothing is blended.
bool inEmblem(const Design& d, double x, double y) {
    const double c = d.size / 2.0;
    const double dx = x - c, dy = y - c;
    if (dx * dx + dy * dy <= d.hub * d.hub) {
        return true;
    }
    // Fold the four arms onto the upper one.
    double across = std::abs(dx), along = -dy;
    if (std::abs(dx) > std::abs(dy)) {
        across = std::abs(dy);
        along = std::abs(dx);
    } else if (dy > 0) {
        along = dy;
    }
    const double fromTip = (c - along) - d.tip;
    if (fromTip < 0) {
        return false;
    }
    if (fromTip < d.headLength) {
        return across <= fromTip * d.headHalf / d.headLength + 0.5;
    }
    return across < d.shaftHalf;
}

QImage pixelIcon(const Design& d) {
    const int s = d.size, p = s / 4;
    QImage img = transparent(s, s);
    for (int ty = 0; ty < 4; ++ty) {
        for (int tx = 0; tx < 4; ++tx) {
            const QRgb tint = kTints[kPattern[ty][tx]];
            const int x0 = tx * p, y0 = ty * p, x1 = x0 + p - 1, y1 = y0 + p - 1;
            fill(img, x0, y0, x1, y1, lighter(tint, 0.55));
            fill(img, x0 + d.bevel, y0 + d.bevel, x1, y1, darker(tint, 0.22));
            fill(img, x0 + d.bevel, y0 + d.bevel, x1 - d.bevel, y1 - d.bevel, tint);
        }
    }
    // Round the board's corners by clearing a few pixels.
    const int cut = int(d.corner);
    for (int y = 0; y < cut; ++y) {
        for (int x = 0; x < cut - y; ++x) {
            dot(img, x, y, 0);
            dot(img, s - 1 - x, y, 0);
            dot(img, x, s - 1 - y, 0);
            dot(img, s - 1 - x, s - 1 - y, 0);
        }
    }
    std::vector<std::vector<bool>> mask(s, std::vector<bool>(s));
    for (int y = 0; y < s; ++y) {
        for (int x = 0; x < s; ++x) {
            mask[y][x] = inEmblem(d, x + 0.5, y + 0.5);
        }
    }
    auto at = [&](int x, int y) { return x >= 0 && y >= 0 && x < s && y < s && mask[y][x]; };
    for (int y = 0; y < s; ++y) {
        for (int x = 0; x < s; ++x) {
            if (at(x, y)) {
                // Larger pixel icons get the hub ring of the smooth ones, one pixel thick.
                const double r = std::hypot(x + 0.5 - s / 2.0, y + 0.5 - s / 2.0);
                const bool ring = d.hub > 4 && r > 2 && r < 3;
                dot(img, x, y, ring ? kRing : kEmblem);
                continue;
            }
            for (int ny = y - 1; d.halo > 0 && ny <= y + 1; ++ny) {
                for (int nx = x - 1; nx <= x + 1; ++nx) {
                    if (at(nx, ny)) {
                        dot(img, x, y, qRgb(255, 255, 255));
                    }
                }
            }
        }
    }
    return img;
}

// The four arms as one outline, going round clockwise from the left of the upper arrowhead.
QPolygonF emblemOutline(const Design& d) {
    const double c = d.size / 2.0, base = d.tip + d.headLength;
    QPolygonF arm;
    arm << QPointF(c - d.shaftHalf, base) << QPointF(c - d.headHalf, base) << QPointF(c, d.tip)
        << QPointF(c + d.headHalf, base) << QPointF(c + d.shaftHalf, base)
        << QPointF(c + d.shaftHalf, c - d.shaftHalf);
    QPolygonF outline;
    for (int turn = 0; turn < 4; ++turn) {
        outline << QTransform().translate(c, c).rotate(90 * turn).translate(-c, -c).map(arm);
    }
    return outline;
}

// Larger sizes are drawn smoothly, with a soft shadow and shading on the emblem.
QImage smoothIcon(const Design& d) {
    const int s = d.size, tileSize = s / 4;
    QImage img = transparent(s, s);
    QPainter painter(&img);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath board;
    board.addRoundedRect(QRectF(0.5, 0.5, s - 1, s - 1), d.corner, d.corner);
    painter.setClipPath(board);
    for (int ty = 0; ty < 4; ++ty) {
        for (int tx = 0; tx < 4; ++tx) {
            const QRgb tint = kTints[kPattern[ty][tx]];
            const QRect tile(tx * tileSize, ty * tileSize, tileSize, tileSize);
            const int b = d.bevel;
            painter.fillRect(tile, QColor(lighter(tint, 0.6)));
            painter.fillRect(tile.adjusted(b, b, 0, 0), QColor(darker(tint, 0.2)));
            painter.fillRect(tile.adjusted(b, b, -b, -b), QColor(tint));
        }
    }
    painter.setClipping(false);
    painter.setPen(QPen(QColor(60, 72, 110, 170), s / 96.0 + 0.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(board);

    // Outline and hub are painted one after the other rather than merged into one path.
    const QPolygonF arms = emblemOutline(d);
    const double c = s / 2.0;
    auto silhouette = [&](QPainter& p, const QBrush& brush, double grow) {
        p.setPen(grow > 0 ? QPen(brush, 2 * grow, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin)
                          : QPen(Qt::NoPen));
        p.setBrush(brush);
        p.drawPolygon(arms);
        p.drawEllipse(QPointF(c, c), d.hub, d.hub);
    };
    // The shadow is drawn whole on its own and laid down once, so overlaps do not darken it.
    QImage shadow = transparent(s, s);
    {
        QPainter p(&shadow);
        p.setRenderHint(QPainter::Antialiasing);
        p.translate(s / 40.0, s / 40.0);
        silhouette(p, QColor(0, 0, 40), d.halo);
    }
    painter.setOpacity(0.3);
    painter.drawImage(0, 0, shadow);
    painter.setOpacity(1);
    silhouette(painter, Qt::white, d.halo);
    QLinearGradient shade(0, d.tip, 0, s - d.tip);
    shade.setColorAt(0, QColor(kEmblemTop));
    shade.setColorAt(0.5, QColor(kEmblem));
    shade.setColorAt(1, QColor(darker(kEmblem, 0.35)));
    silhouette(painter, shade, 0);
    // A pale ring on the hub makes the emblem read as a badge rather than a cursor.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(kRing), d.hub * 0.2));
    painter.drawEllipse(QPointF(c, c), d.hub * 0.55, d.hub * 0.55);
    painter.end();
    return img;
}

}  // namespace

void makeIcons(const Out& out) {
    // size, shaft half, head half, head length, tip, hub, halo, bevel, corner
    const Design designs[] = {
        {16, 1, 3, 3, 1, 0, 0, 1, 1},  // no hub or halo: every pixel goes to the arrows
        {24, 2, 4, 4, 1, 0, 0, 1, 2},
        {32, 2, 6, 6, 1, 5, 1, 1, 2},  // the main window's icon
        {48, 3.5, 8, 8.5, 2, 7, 1.5, 2, 5},
        {64, 4.5, 10.5, 11, 3, 9, 2, 2, 7},
        {128, 8.5, 21, 22, 6, 18, 3.5, 4, 14},
        {256, 17, 42, 44, 12, 36, 7, 7, 28},
    };
    for (const Design& d : designs) {
        const QImage img = d.size <= 32 ? pixelIcon(d) : smoothIcon(d);
        save(out, img, QStringLiteral("icon/vamby-zirud-%1.png").arg(d.size), QSize(d.size, d.size),
             Kind::PngAlpha);
    }
}
