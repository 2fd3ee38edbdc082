// The result windows' controls, at their places.
#include "windows/scores/EndOfGameDialogs.h"

#include "scores/GameEnd.h"
#include "widgets/Fonts.h"

#include <QLabel>
#include <QPushButton>

namespace {

void setButtonFont(QPushButton* button, qreal points, bool bold = false) {
    button->setFont(dialogFont(points, bold));
}

}  // namespace

frmWin::frmWin(QWidget* parent) : ResultDialogBase(QStringLiteral("frmWin"), 5580, 4305, parent) {
    const WinCounts counts = addWinHeader(QPoint(600, 300), QPoint(1140, 900), true);
    lblMoves = counts.moves;
    lblScore = counts.score;
    addLabel(QStringLiteral("Label4"), QRect(180, 2040, 5235, 795),
             tr("Well done!! You completed the puzzle!!  Think you can beat this score?"), 13.5,
             true);
    Command1 = addButton(QStringLiteral("Command1"), QRect(480, 3000, 4815, 555),
                         tr("With my eyes shut.. let me at it!!"));
    Command2 = addButton(QStringLiteral("Command2"), QRect(480, 3600, 4815, 555),
                         tr("Are you kidding? Lemme outta here!"));
    setButtonFont(Command1, 13.5);
    setButtonFont(Command2, 13.5);
}

frmWinX::frmWinX(QWidget* parent)
    : ResultDialogBase(QStringLiteral("frmWinX"), 5460, 4305, parent) {
    lblMoves = addWinHeader(QPoint(480, 240), QPoint(1080, 900), false).moves;
    addLabel(QStringLiteral("Label2"), QRect(240, 1500, 5055, 1215),
             tr("Well done, you completed the puzzle, unfortunately you didn't get any points, "
                "why not try again?"),
             13.5, true);
    Command1 = addButton(QStringLiteral("Command1"), QRect(1320, 2940, 2775, 555), tr("New Game"));
    Command2 = addButton(QStringLiteral("Command2"), QRect(1320, 3540, 2775, 555), tr("Quit"));
    setButtonFont(Command1, 13.5);
    setButtonFont(Command2, 13.5);
}

frmLost::frmLost(QWidget* parent)
    : ResultDialogBase(QStringLiteral("frmLost"), 4680, 3195, parent) {
    setAccessibleName(tr("GAME OVER!"));
    Label2 =
        addLabel(QStringLiteral("Label2"), QRect(360, 120, 4095, 795), lostMessage(), 13.5, true);
    // Wider to the right than the English words need, for the longer words of a translation.
    addLabel(QStringLiteral("Label1"), QRect(720, 1020, 3795, 675), tr("GAME OVER!"), 24, false);
    addLabel(QStringLiteral("Label3"), QRect(960, 1800, 2715, 375), tr("Your Score:  0 points"),
             13.5, false);
    // These buttons keep the platform's own dialog font.
    Command1 = addButton(QStringLiteral("Command1"), QRect(180, 2400, 1395, 555), tr("New Game"));
    Command2 = addButton(QStringLiteral("Command2"), QRect(1620, 2400, 1395, 555), tr("Continue"));
    Command3 = addButton(QStringLiteral("Command3"), QRect(3060, 2400, 1395, 555), tr("Quit"));
    for (QPushButton* button : {Command1, Command2, Command3}) {
        button->setFont(platformFont());
    }
}

frmContinue::frmContinue(QWidget* parent)
    : ResultDialogBase(QStringLiteral("frmContinue"), 5070, 1875, parent) {
    setAccessibleName(tr("Continue"));
    addLabel(QStringLiteral("Label1"), QRect(60, 60, 4935, 795),
             tr("You will not gain any points by continuing, sure you want to carry on?"), 13.5,
             true);
    Command1 = addButton(QStringLiteral("Command1"), QRect(420, 840, 4215, 435),
                         tr("Yes, damn the points, let me continue!"));
    Command2 = addButton(QStringLiteral("Command2"), QRect(420, 1320, 4215, 435),
                         tr("Nah.. I'll start again thanks"));
    setButtonFont(Command1, 9.75, true);
    setButtonFont(Command2, 9.75, true);
}
