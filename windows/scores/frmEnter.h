// The name entry after a win that enters the high-score table.
#pragma once

#include "windows/scores/ResultDialogBase.h"

class QLabel;
class QLineEdit;
class QPushButton;

class frmEnter : public ResultDialogBase {
    Q_OBJECT

public:
    static constexpr int kMaxNameLength = 10;

    explicit frmEnter(QWidget* parent = nullptr);

    QLabel* lblMoves;
    QLabel* lblScore;
    // Never cleared: the next entry of the run starts with the name typed last.
    QLineEdit* Text1;
    QPushButton* Command1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QLabel* prompt_;
};
