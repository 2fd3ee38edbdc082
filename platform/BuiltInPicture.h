// The game's own pictures, built into the program already decoded: the build cooks each one
// into its pixels as the painters draw them, so that no picture is decoded at start-up.
#pragma once

#include <QImage>
#include <QString>

// The built-in picture of that name: its path under pictures/ in the source tree without the
// suffix, e.g. "arrows/up1" or "words/de/moves". A null picture when there is none.
QImage builtInPicture(const QString& name);
