// The eight 31 x 31 arrow buttons: a notched chevron on light blue, released and pressed.
#include <array>
#include <cstdlib>

#include "pictures.h"

using namespace pix;

namespace {

constexpr int kSize = 31;
// The blue face is the picture less its grey right and bottom lines; chevrons turn about its
// centre so that each turn maps whole pixels onto whole pixels.
constexpr int kFace = kSize - 1;
constexpr int kAcross = 19, kAlong = 20;
// The notch's point lies on this row, and at the base it is this many pixels either side of the
// middle column.
constexpr int kNotchRow = 13, kNotchHalf = 5;

enum Cell { kNone, kEdge, kFill };
using Layer = std::array<std::array<Cell, kFace>, kFace>;  // [y][x]

bool inChevron(int row, int col) {
    if (row < 0 || col < 0 || row >= kAlong || col >= kAcross) {
        return false;
    }
    const int d = std::abs(col - kAcross / 2);
    // The outer sides widen by one pixel every two rows, so they step evenly.
    const bool head = d <= row / 2;
    const bool notch =
        row >= kNotchRow && d * (kAlong - 1 - kNotchRow) <= (row - kNotchRow) * kNotchHalf;
    return head && !notch;
}

Layer upChevron() {
    Layer layer{};
    const int x0 = (kFace - kAcross) / 2, y0 = (kFace - kAlong) / 2;
    for (int r = 0; r < kAlong; ++r) {
        for (int c = 0; c < kAcross; ++c) {
            if (!inChevron(r, c)) {
                continue;
            }
            const bool edge = !inChevron(r - 1, c) || !inChevron(r + 1, c) ||
                              !inChevron(r, c - 1) || !inChevron(r, c + 1);
            layer[y0 + r][x0 + c] = edge ? kEdge : kFill;
        }
    }
    return layer;
}

Layer turnedClockwise(const Layer& in) {
    Layer out{};
    for (int y = 0; y < kFace; ++y) {
        for (int x = 0; x < kFace; ++x) {
            out[y][x] = in[kFace - 1 - x][y];
        }
    }
    return out;
}

QImage button(const Layer& chevron, QRgb fillColour) {
    QImage img = opaque(kSize, kSize, qRgb(164, 224, 244));
    const QRgb grey = qRgb(115, 115, 115);
    vline(img, kSize - 1, 0, kSize - 1, grey);
    hline(img, 0, kSize - 1, kSize - 1, grey);
    for (int y = 0; y < kFace; ++y) {
        for (int x = 0; x < kFace; ++x) {
            if (chevron[y][x] == kEdge) {
                dot(img, x, y, qRgb(24, 16, 16));
            } else if (chevron[y][x] == kFill) {
                dot(img, x, y, fillColour);
            }
        }
    }
    return img;
}

}  // namespace

void makeArrows(const Out& out) {
    const Layer up = upChevron();
    const Layer right = turnedClockwise(up);
    const Layer down = turnedClockwise(right);
    const Layer left = turnedClockwise(down);
    const std::array<std::pair<const char*, const Layer*>, 4> directions = {
        {{"up", &up}, {"down", &down}, {"left", &left}, {"right", &right}}};
    for (const auto& [name, layer] : directions) {
        const QString stem = QStringLiteral("arrows/") + QLatin1String(name);
        save(out, button(*layer, qRgb(252, 0, 0)), stem + QStringLiteral("1.png"),
             QSize(kSize, kSize), Kind::Png24);
        save(out, button(*layer, qRgb(252, 252, 12)), stem + QStringLiteral("2.png"),
             QSize(kSize, kSize), Kind::Png24);
    }
}
