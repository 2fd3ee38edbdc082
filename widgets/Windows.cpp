// Showing the game's windows.
#include "widgets/Windows.h"

#include "widgets/FirstDrawing.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

void centreOnScreen(QWidget& window) {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect available = screen->availableGeometry();
        QRect area(QPoint(), window.frameGeometry().size().expandedTo(window.size()));
        area.moveCenter(available.center());
        // On a screen too small for the window its top left corner stays on the screen, with
        // the title bar and the menu bar that the player needs to move it or to leave.
        area.moveRight(std::min(area.right(), available.right()));
        area.moveBottom(std::min(area.bottom(), available.bottom()));
        area.moveLeft(std::max(area.left(), available.left()));
        area.moveTop(std::max(area.top(), available.top()));
        window.move(area.topLeft());
    }
}

void showInFront(QWidget& window) {
    // Asking for the keyboard waits for the window system's answer. A window shown for the
    // first time asks once it has drawn itself: nobody types into a window not yet seen.
    const bool firstShow = !window.testAttribute(Qt::WA_WState_Created);
    window.show();
    window.raise();
    if (!firstShow) {
        window.activateWindow();
        return;
    }
    afterFirstDrawing(window, [&window] {
        if (!window.isVisible() || QApplication::activeWindow() == &window) {
            return;
        }
        // A window manager need not hand the keyboard to a new window, not even to a dialog
        // over the window that has it; a window of the game's that has taken it since keeps
        // it.
        const QWindow* focus = QGuiApplication::focusWindow();
        const QWidget* owner = window.parentWidget() ? window.parentWidget()->window() : nullptr;
        if (focus == nullptr || focus == window.windowHandle() ||
            (owner != nullptr && focus == owner->windowHandle())) {
            takeKeyboard(window);
        }
    });
}

void takeKeyboard(QWidget& window) {
    if (QGuiApplication::focusWindow() == window.windowHandle()) {
        QApplication::setActiveWindow(&window);
    } else {
        window.activateWindow();
    }
}
