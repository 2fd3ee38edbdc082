// Twips, the unit of every position and size in the game's windows, as logical pixels.
#pragma once

#include <QRect>

// 15 twips make one logical pixel at 96 dots per inch; Qt's high-DPI scaling does the rest.
constexpr int twips(int t) {
    return t / 15;
}

constexpr QRect twipsRect(int x, int y, int width, int height) {
    return {twips(x), twips(y), twips(width), twips(height)};
}
