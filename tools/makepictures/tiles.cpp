// The four 32 x 32 tile sets (colours, shapes, computer pictures, bevels) and the empty cell.
#include <QString>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <functional>

#include "pictures.h"

using namespace pix;

namespace {

constexpr int kSize = 32;
const QSize kTileSize(kSize, kSize);
const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kGround = qRgb(204, 204, 204);

QString numbered(const char* stem, int n) {
    return QStringLiteral("tiles/%1%2").arg(QLatin1String(stem)).arg(n);
}

// Light grey ground in a black frame, shared by the shape and computer sets.
QImage groundTile() {
    QImage img = opaque(kSize, kSize, kGround);
    frame(img, 0, 0, kSize - 1, kSize - 1, kBlack);
    return img;
}

void colourTiles(const Out& out) {
    const std::array<QRgb, 6> fills = {qRgb(255, 107, 206), qRgb(255, 255, 24), qRgb(0, 107, 231),
                                       qRgb(66, 198, 90),   qRgb(0, 239, 214),  qRgb(255, 165, 49)};
    for (int i = 0; i < 6; ++i) {
        QImage img = opaque(kSize, kSize, fills[i]);
        frame(img, 0, 0, kSize - 1, kSize - 1, kBlack);
        hline(img, 1, kSize - 2, 1, lighter(fills[i], 0.55));
        vline(img, 1, 1, kSize - 2, lighter(fills[i], 0.55));
        hline(img, 1, kSize - 2, kSize - 2, darker(fills[i], 0.4));
        vline(img, kSize - 2, 1, kSize - 2, darker(fills[i], 0.4));
        save(out, img, numbered("col", i + 1), kTileSize, Kind::Gif);
    }
}

// A figure given by which pixel centres lie inside it: dark outline along its edge pixels, a
// lighter rim just inside the top and left of the outline and a darker one at bottom and right.
QImage figureTile(const std::function<bool(double, double)>& inside, QRgb colour) {
    std::array<std::array<bool, kSize>, kSize> in{};
    for (int y = 1; y < kSize - 1; ++y) {
        for (int x = 1; x < kSize - 1; ++x) {
            in[y][x] = inside(x + 0.5, y + 0.5);
        }
    }
    auto at = [&](int x, int y) { return x >= 0 && y >= 0 && x < kSize && y < kSize && in[y][x]; };
    auto edge = [&](int x, int y) {
        return at(x, y) && !(at(x - 1, y) && at(x + 1, y) && at(x, y - 1) && at(x, y + 1));
    };
    QImage img = groundTile();
    for (int y = 1; y < kSize - 1; ++y) {
        for (int x = 1; x < kSize - 1; ++x) {
            if (!at(x, y)) {
                continue;
            }
            QRgb c = colour;
            if (edge(x, y)) {
                c = qRgb(24, 24, 24);
            } else if (edge(x - 1, y) || edge(x, y - 1)) {
                c = lighter(colour, 0.45);
            } else if (edge(x + 1, y) || edge(x, y + 1)) {
                c = darker(colour, 0.25);
            }
            dot(img, x, y, c);
        }
    }
    return img;
}

void shapeTiles(const Out& out) {
    const double c = 16.0;
    auto disc = [](double x, double y, double cx, double cy, double r) {
        return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
    };
    const std::array<std::function<bool(double, double)>, 6> figures = {
        [=](double x, double y) { return std::abs(x - c) + std::abs(y - c) <= 13; },
        [](double x, double y) { return x > 3 && x < 29 && y > 8 && y < 24; },
        // The sides climb one pixel for every two rows so they step evenly.
        [=](double x, double y) { return y > 4 && y < 28 && std::abs(x - c) <= (y - 4) / 2; },
        [=](double x, double y) { return disc(x, y, c, c, 12.5); },
        [=](double x, double y) {
            const double dx = std::abs(x - c), dy = std::abs(y - c);
            return (dx < 4.5 && dy < 12.5) || (dy < 4.5 && dx < 12.5);
        },
        [=](double x, double y) {
            return disc(x, y, c, 8.5, 6.2) || disc(x, y, c, 23.5, 6.2) ||
                   (std::abs(x - c) < 2.5 && y > 8.5 && y < 23.5);
        },
    };
    const std::array<QRgb, 6> colours = {qRgb(255, 226, 0), qRgb(40, 178, 56), qRgb(32, 104, 236),
                                         qRgb(230, 28, 28), qRgb(24, 34, 156), qRgb(0, 108, 36)};
    for (int i = 0; i < 6; ++i) {
        save(out, figureTile(figures[i], colours[i]), numbered("shape", i + 1), kTileSize,
             Kind::Gif);
    }
}

// --- computer pictures -------------------------------------------------------------------------

// A 3.5-inch disk with its top-left corner at (x, y), 19 pixels square.
void floppy(QImage& img, int x, int y, QRgb body, QRgb ink) {
    const int s = 18;
    fill(img, x + 1, y + 1, x + s - 1, y + s - 1, body);
    // Shine along the top and left keeps the dark plastic from reading as a hole.
    hline(img, x + 1, x + s - 3, y + 1, lighter(body, 0.35));
    vline(img, x + 1, y + 1, y + s - 1, lighter(body, 0.35));
    // Outline with the clipped corner at top right.
    hline(img, x, x + s - 2, y, kBlack);
    dot(img, x + s - 1, y + 1, kBlack);
    vline(img, x + s, y + 2, y + s, kBlack);
    hline(img, x, x + s, y + s, kBlack);
    vline(img, x, y, y + s, kBlack);
    // Metal shutter with its window.
    fill(img, x + 5, y + 1, x + 13, y + 6, qRgb(214, 218, 226));
    hline(img, x + 5, x + 13, y + 7, qRgb(110, 112, 124));
    vline(img, x + 14, y + 1, y + 7, qRgb(110, 112, 124));
    fill(img, x + 10, y + 2, x + 11, y + 5, qRgb(40, 40, 56));
    // Paper label with two written lines.
    fill(img, x + 3, y + 10, x + 15, y + s - 1, kWhite);
    hline(img, x + 5, x + 13, y + 12, ink);
    hline(img, x + 5, x + 11, y + 14, ink);
}

QImage disks() {
    QImage img = groundTile();
    floppy(img, 10, 3, qRgb(200, 36, 36), qRgb(200, 36, 36));
    floppy(img, 7, 6, qRgb(52, 52, 60), qRgb(52, 52, 60));
    floppy(img, 4, 9, qRgb(28, 84, 208), qRgb(28, 84, 208));
    return img;
}

QImage keyboard() {
    QImage img = groundTile();
    const QRgb body = qRgb(82, 84, 98), key = qRgb(238, 238, 230), keySide = qRgb(156, 156, 150);
    // Cable curling up from the back edge.
    line(img, 16, 9, 16, 7, kBlack);
    line(img, 16, 7, 18, 5, kBlack);
    line(img, 18, 5, 18, 3, kBlack);
    line(img, 18, 3, 20, 1, kBlack);
    // Top face, then the darker front edge that gives it depth.
    fill(img, 3, 11, 28, 25, body);
    frame(img, 2, 10, 29, 26, kBlack);
    hline(img, 3, 28, 25, darker(body, 0.45));
    // Three indicator lights.
    for (int x : {23, 25, 27}) {
        dot(img, x, 12, qRgb(80, 240, 80));
    }
    auto cap = [&](int x0, int y0, int x1) {
        fill(img, x0, y0, x1, y0, key);
        hline(img, x0, x1, y0 + 1, keySide);
    };
    // Four staggered rows of keys, two pixels square on a three-pixel pitch.
    for (int x = 4; x <= 25; x += 3) {
        cap(x, 14, x + 1);
    }
    for (int x = 5; x <= 23; x += 3) {
        cap(x, 17, x + 1);
    }
    cap(26, 17, 27);
    for (int x = 4; x <= 22; x += 3) {
        cap(x, 20, x + 1);
    }
    cap(25, 20, 27);
    cap(4, 23, 5);
    cap(7, 23, 8);
    cap(10, 23, 21);
    cap(23, 23, 24);
    cap(26, 23, 27);
    return img;
}

QImage programWindow() {
    QImage img = groundTile();
    const QRgb title = qRgb(0, 0, 140), face = qRgb(192, 192, 192);
    frame(img, 2, 3, 29, 28, kBlack);
    fill(img, 3, 4, 28, 8, title);
    // System menu box at the left, size buttons at the right, the title in between.
    fill(img, 3, 4, 7, 8, face);
    hline(img, 4, 6, 6, kWhite);
    dot(img, 4, 7, qRgb(96, 96, 96));
    dot(img, 5, 7, qRgb(96, 96, 96));
    dot(img, 6, 7, qRgb(96, 96, 96));
    vline(img, 8, 4, 8, kBlack);
    fill(img, 19, 4, 23, 8, face);
    fill(img, 24, 4, 28, 8, face);
    vline(img, 18, 4, 8, kBlack);
    vline(img, 23, 4, 8, kBlack);
    art(img, 20, 5, {"...", "###", ".#."}, {{'#', kBlack}});
    art(img, 25, 5, {".#.", "###"}, {{'#', kBlack}});
    hline(img, 10, 16, 6, kWhite);
    hline(img, 3, 28, 9, kBlack);
    fill(img, 3, 10, 28, 27, kWhite);
    // Six small program symbols, each above its caption.
    const std::map<char, QRgb> palette = {
        {'k', kBlack},
        {'y', qRgb(255, 214, 0)},
        {'o', qRgb(200, 140, 0)},
        {'r', qRgb(232, 24, 24)},
        {'g', qRgb(20, 170, 40)},
        {'b', qRgb(24, 88, 232)},
        {'c', qRgb(0, 200, 220)},
        {'w', kWhite},
        {'s', qRgb(150, 150, 150)},
        {'m', qRgb(200, 40, 200)},
    };
    const std::vector<std::vector<std::string>> symbols = {
        {"kkk...", "kyykkk", "kyyyyk", "kyyyyk", "kkkkkk"},  // folder
        {"kkkkk.", "kwwwkk", "kwsswk", "kwwwwk", "kkkkkk"},  // page
        {"kkkkkk", "kcccck", "kcccck", "kkkkkk", ".kkkk."},  // screen
        {".rrrr.", "rrwrrr", "rrrrrr", "rrrrrr", ".rrrr."},  // ball
        {"kkkkkk", "kbbbbk", "kbkkbk", "kbbbbk", "kkkkkk"},  // card
        {"..g...", ".ggg..", "ggggg.", "..o...", "..o..."},  // tree
    };
    for (int i = 0; i < 6; ++i) {
        const int x = 5 + (i % 3) * 8, y = 12 + (i / 3) * 8;
        art(img, x, y, symbols[i], palette);
        hline(img, x, x + 5, y + 6, qRgb(120, 120, 120));
    }
    return img;
}

QImage flag() {
    QImage img = groundTile();
    const std::array<QRgb, 4> panes = {qRgb(236, 32, 24), qRgb(32, 184, 48), qRgb(32, 96, 236),
                                       qRgb(252, 204, 0)};
    // The flag is 17 x 17 in its own grid; each of its columns sits lower or higher on the wave.
    const int left = 11, top = 6, w = 17, h = 17;
    auto wave = [](int u) { return int(std::lround(2 * std::sin(u * 0.37))); };
    for (int u = 0; u < w; ++u) {
        for (int v = 0; v < h; ++v) {
            const bool border =
                u == 0 || u == w - 1 || v == 0 || v == h - 1 || u == w / 2 || v == h / 2;
            const int pane = (v > h / 2 ? 2 : 0) + (u > w / 2 ? 1 : 0);
            QRgb c = border ? kBlack : panes[pane];
            // A light rim on the upper-left of each pane gives the cloth a sheen.
            if (!border && (u == 1 || u == w / 2 + 1 || v == 1 || v == h / 2 + 1)) {
                c = lighter(c, 0.4);
            }
            dot(img, left + u, top + v - wave(u), c);
        }
    }
    // Dots trailing behind, shrinking with distance.
    const int rows[2] = {top + 3 - wave(0), top + 11 - wave(0)};
    for (int r = 0; r < 2; ++r) {
        const QRgb a = panes[r * 2], b = panes[r * 2 + 1];
        fill(img, 7, rows[r], 8, rows[r] + 1, a);
        fill(img, 7, rows[r] + 3, 8, rows[r] + 4, b);
        dot(img, 4, rows[r] + 1, b);
        dot(img, 4, rows[r] + 4, a);
        dot(img, 2, rows[r] + 2, a);
    }
    return img;
}

QImage desktop() {
    QImage img = groundTile();
    const QRgb beige = qRgb(226, 220, 200), shade = qRgb(166, 160, 140);
    const QRgb screen = qRgb(0, 48, 168), text = qRgb(120, 230, 255);
    // Monitor.
    frame(img, 7, 2, 24, 15, kBlack);
    fill(img, 8, 3, 23, 14, beige);
    frame(img, 9, 4, 22, 12, shade);
    fill(img, 10, 5, 21, 11, screen);
    hline(img, 11, 17, 6, text);
    hline(img, 11, 14, 8, text);
    hline(img, 16, 19, 8, text);
    hline(img, 11, 15, 10, text);
    dot(img, 21, 13, qRgb(40, 220, 40));
    fill(img, 13, 16, 18, 16, shade);
    vline(img, 12, 16, 16, kBlack);
    vline(img, 19, 16, 16, kBlack);
    // System unit with a disk slot and a power light.
    frame(img, 3, 17, 28, 22, kBlack);
    fill(img, 4, 18, 27, 21, beige);
    hline(img, 4, 27, 21, shade);
    hline(img, 17, 25, 19, kBlack);
    dot(img, 6, 19, qRgb(40, 220, 40));
    fill(img, 9, 19, 10, 19, shade);
    // Keyboard in front.
    frame(img, 4, 24, 27, 28, kBlack);
    fill(img, 5, 25, 26, 27, beige);
    for (int x = 6; x <= 25; x += 2) {
        dot(img, x, 25, shade);
        dot(img, x + (x < 25 ? 1 : 0), 26, shade);
    }
    hline(img, 10, 21, 27, shade);
    return img;
}

// A small monitor on a stand, 12 x 12, top-left at (x, y).
void smallMonitor(QImage& img, int x, int y, QRgb screen, QRgb text) {
    frame(img, x, y, x + 11, y + 9, kBlack);
    fill(img, x + 1, y + 1, x + 10, y + 8, qRgb(226, 220, 200));
    fill(img, x + 2, y + 2, x + 9, y + 6, screen);
    hline(img, x + 3, x + 7, y + 3, text);
    hline(img, x + 3, x + 5, y + 5, text);
    dot(img, x + 9, y + 7, qRgb(40, 220, 40));
    fill(img, x + 4, y + 10, x + 7, y + 10, qRgb(120, 116, 100));
    frame(img, x + 2, y + 11, x + 9, y + 12, kBlack);
    hline(img, x + 3, x + 8, y + 11, qRgb(196, 190, 170));
}

QImage network() {
    QImage img = groundTile();
    // The cable first, so the machines sit on top of its ends.
    const QRgb cable = qRgb(230, 120, 0);
    vline(img, 8, 16, 27, kBlack);
    hline(img, 8, 23, 27, kBlack);
    vline(img, 23, 26, 27, kBlack);
    vline(img, 9, 16, 26, cable);
    hline(img, 9, 22, 26, cable);
    vline(img, 22, 26, 26, cable);
    fill(img, 13, 25, 16, 28, kBlack);
    fill(img, 14, 26, 15, 27, qRgb(80, 230, 80));
    smallMonitor(img, 3, 2, qRgb(0, 48, 168), qRgb(120, 230, 255));
    smallMonitor(img, 17, 12, qRgb(0, 110, 60), qRgb(160, 255, 160));
    return img;
}

void computerTiles(const Out& out) {
    const std::array<QImage, 6> tiles = {disks(), keyboard(), programWindow(),
                                         flag(),  desktop(),  network()};
    for (int i = 0; i < 6; ++i) {
        save(out, tiles[i], numbered("comp", i + 1), kTileSize, Kind::Gif);
    }
}

// --- bevels --------------------------------------------------------------------------------------

// A low pyramid: four faces rise from the inner edges to a flat top, lit from the top left.
QImage bevelTile(QRgb base) {
    const int inner = kSize - 2, slope = 10;
    QImage img = opaque(kSize, kSize, qRgb(24, 24, 24));
    const std::array<QRgb, 4> faces = {lighter(base, 0.5), lighter(base, 0.22), darker(base, 0.28),
                                       darker(base, 0.5)};  // top, left, right, bottom
    for (int j = 0; j < inner; ++j) {
        for (int i = 0; i < inner; ++i) {
            const std::array<int, 4> d = {j, i, inner - 1 - i, inner - 1 - j};
            const int nearest = *std::min_element(d.begin(), d.end());
            QRgb c = base;
            if (nearest < slope) {
                // Pixels on a ridge between two faces take the average of both.
                int r = 0, g = 0, b = 0, n = 0;
                for (int k = 0; k < 4; ++k) {
                    if (d[k] == nearest) {
                        r += qRed(faces[k]);
                        g += qGreen(faces[k]);
                        b += qBlue(faces[k]);
                        ++n;
                    }
                }
                c = qRgb(r / n, g / n, b / n);
            }
            dot(img, i + 1, j + 1, c);
        }
    }
    return img;
}

void bevelTiles(const Out& out) {
    const std::array<QRgb, 6> colours = {qRgb(156, 60, 36),  qRgb(218, 40, 200), qRgb(98, 72, 232),
                                         qRgb(240, 212, 24), qRgb(40, 176, 56),  qRgb(230, 24, 24)};
    for (int i = 0; i < 6; ++i) {
        save(out, bevelTile(colours[i]), numbered("3d", i + 1) + QStringLiteral(".bmp"), kTileSize,
             Kind::Bmp24);
    }
}

}  // namespace

void makeTiles(const Out& out) {
    colourTiles(out);
    shapeTiles(out);
    computerTiles(out);
    bevelTiles(out);
    QImage empty = opaque(kSize, kSize, kWhite);
    frame(empty, 0, 0, kSize - 1, kSize - 1, kBlack);
    save(out, empty, QStringLiteral("tiles/placeholder.bmp"), kTileSize, Kind::Bmp24);
}
