// How screen readers see the plain widgets that only hold others.
#pragma once

// Makes every plain QWidget and QFrame a grouping, not a window of its own: a reader takes
// the nearest frame for the window, and would then review only the part around the focus.
// Picture boxes read as pictures for the same reason.
// Qt keeps the factory once, however often it is installed.
void installContainerAccessibility();
