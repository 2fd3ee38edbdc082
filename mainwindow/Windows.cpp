// Showing the game's windows.
#include "mainwindow/Windows.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

void centreOnScreen(QWidget& window) {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect area(QPoint(), window.frameGeometry().size().expandedTo(window.size()));
        area.moveCenter(screen->availableGeometry().center());
        window.move(area.topLeft());
    }
}

void showInFront(QWidget& window) {
    window.show();
    window.raise();
    window.activateWindow();
}
