// The routing of a finished game.
#include "scores/GameEnd.h"

#include "scores/ScoreRecord.h"

#include <QCoreApplication>

bool beatsFifthRow(const QString& scoreText, const QString& fifthRowScore) {
    // Character codes from the left, the longer text greater when one begins the other.
    return QString::compare(scoreField(scoreText), fifthRowScore, Qt::CaseSensitive) > 0;
}

WinOutcome routeWin(bool scoreCounts, const QString& scoreText, const QString& fifthRowScore) {
    if (!scoreCounts) {
        return WinOutcome::WinWithoutPoints;
    }
    return beatsFifthRow(scoreText, fifthRowScore) ? WinOutcome::NameEntry : WinOutcome::Win;
}

QString lostMessage() {
    return QCoreApplication::translate("frmLost",
                                       "You failed to complete the game in less than 500 moves");
}
