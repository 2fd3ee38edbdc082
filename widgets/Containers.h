// How screen readers see the plain widgets that only hold others.
#pragma once

// Makes every plain QWidget and QFrame a grouping, not a window of its own: a reader takes
// the nearest frame for the window, and would then review only the part around the focus.
// Picture boxes read as pictures for the same reason.
// Qt keeps the factory once, however often it is installed.
void installContainerAccessibility();

class QWidget;

// Gives root (unless it is a window) and every widget within it new accessible faces, which a
// screen reader knows by new names, while one listens. Qt tells a reader only that a widget shown
// or hidden itself shows or not, never that it is visible, and a reader keeps what it learnt of
// each face until told: the widgets within a board or window shown again would stay hidden from its
// review. Run it before root is shown.
void renewAccessibleFaces(QWidget* root);
