// The player's language: the game's own texts and Qt's, chosen by the locale.
#pragma once

#include <QLocale>
#include <QString>

// Installs the game's translation for the first of the locale's languages that the game
// speaks, together with Qt's own for that language, so that the buttons of the message boxes
// follow, and makes that language the default locale, so that the word pictures follow too.
// English, the language the texts are written in, ends the search: an English or an unknown
// locale installs nothing, makes English the default, and every text and picture stays as
// it is. A later call replaces what an earlier one installed. Returns the language installed,
// or an empty string.
QString loadTranslations(const QLocale& locale = QLocale());
