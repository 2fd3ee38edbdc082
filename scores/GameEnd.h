// Which window a finished game leads to, and the texts it shows.
#pragma once

#include <QString>

enum class WinOutcome {
    NameEntry,         // the score counts and beats the fifth row: the name entry
    Win,               // the score counts but does not
    WinWithoutPoints,  // the player went on after a lost game
};

// True when the score beats the fifth row's score; both are compared as texts, so an equal
// score does not qualify.
bool beatsFifthRow(const QString& scoreText, const QString& fifthRowScore);

WinOutcome routeWin(bool scoreCounts, const QString& scoreText, const QString& fifthRowScore);

// The lost message: the limit is 500 moves at either level.
QString lostMessage();
