// The game's fonts: the nearest that the system has to the ones the windows are drawn for.
#pragma once

#include <QFont>
#include <QString>

// Registers the bundled font files and the substitutes; call once after the application starts.
void loadGameFonts();

// A font of the given family and size in points, with the game's fallbacks.
QFont gameFont(const QString& family, qreal points, bool bold = false, bool underline = false);
