// The windows that end a game: won, won without points, lost, and the question to go on.
#pragma once

#include "windows/scores/ResultDialogBase.h"

class QLabel;
class QPushButton;

// A win whose score counts but does not enter the table.
class frmWin : public ResultDialogBase {
    Q_OBJECT

public:
    explicit frmWin(QWidget* parent = nullptr);

    QLabel* lblMoves;
    QLabel* lblScore;
    QPushButton* Command1;
    QPushButton* Command2;
};

// A win after the player went on without points.
class frmWinX : public ResultDialogBase {
    Q_OBJECT

public:
    explicit frmWinX(QWidget* parent = nullptr);

    QLabel* lblMoves;
    QPushButton* Command1;
    QPushButton* Command2;
};

class frmLost : public ResultDialogBase {
    Q_OBJECT

public:
    explicit frmLost(QWidget* parent = nullptr);

    QLabel* Label2;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;
};

// Asks whether to go on with the lost board for no points.
class frmContinue : public ResultDialogBase {
    Q_OBJECT

public:
    explicit frmContinue(QWidget* parent = nullptr);

    QPushButton* Command1;
    QPushButton* Command2;
};
