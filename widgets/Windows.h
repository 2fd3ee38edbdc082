// Showing the game's windows.
#pragma once

class QWidget;

// Moves the window to the middle of the screen, or as near as it fits there.
void centreOnScreen(QWidget& window);

// Shows the window in front, ready for the player's input.
void showInFront(QWidget& window);

// Gives the shown window the keyboard. Where the window system has given it already but Qt
// passed over its coming (as Qt does while a popup closes), no widget has the focus and a
// screen reader hears nothing: Qt is told. Elsewhere the window system is asked.
void takeKeyboard(QWidget& window);
