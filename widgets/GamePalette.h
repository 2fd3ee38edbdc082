// The light colours the game's windows are drawn for, whatever the desktop's scheme.
#pragma once

#include <QPalette>

class QWidget;

// The colours every window, its texts and its word pictures are drawn for: Qt's own light
// scheme. The word pictures are dark ink on no ground of their own, and several grounds are
// fixed light colours, so a window that took a dark or high-contrast scheme would show texts
// that cannot be read.
QPalette gamePalette();

// Gives the window (and the menus it opens) the game's colours, so that a change of the
// desktop's scheme leaves its texts and their grounds together.
void useGamePalette(QWidget& window);
