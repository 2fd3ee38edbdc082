// The one conversion from the game's layout units to logical pixels.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Layouts are given in twips; 15 twips make one logical pixel and Qt's scaling does the rest.
constexpr int twips(int t) {
    return t / 15;
}

constexpr QRect twipsRect(int left, int top, int width, int height) {
    return QRect(twips(left), twips(top), twips(width), twips(height));
}
