// The game's fonts: the nearest that the system has to the ones the windows are drawn for.
#pragma once

#include <QFont>
#include <QString>

// Registers the bundled font files and the substitutes; call once after the application starts.
void loadGameFonts();

// A font of the given family and size in points, with the game's fallbacks. The sizes are
// those of a screen of 96 dpi, where the windows' boxes are laid out: a desktop whose fonts
// are drawn at other dots per inch than its windows are scaled by gets the same pixels.
QFont gameFont(const QString& family, qreal points, bool bold = false, bool underline = false);

// The face of the windows' own texts, the bundled bitmap face where it fits.
inline const QString kDialogFamily = QStringLiteral("MS Sans Serif");

// gameFont of the dialog face.
QFont dialogFont(qreal points, bool bold = false);

// The platform's own font, held to its size at 96 dpi in the same way.
QFont platformFont();
