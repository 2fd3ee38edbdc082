// Work that waits for a window's first drawing.
#pragma once

#include <functional>

class QWidget;

// Runs the work once the shown top-level window has drawn itself for the first time: what the
// first drawing does not need stays off the start's path. The window's first expose draws it,
// and the work is queued behind that.
void afterFirstDrawing(QWidget& window, std::function<void()> work);
