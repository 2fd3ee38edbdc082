// Showing the game's windows.
#pragma once

class QWidget;

// Moves the window to the middle of the screen, or as near as it fits there.
void centreOnScreen(QWidget& window);

// Shows the window in front, ready for the player's input.
void showInFront(QWidget& window);
