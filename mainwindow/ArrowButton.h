// An arrow beside a row or column: shows its pressed look while held and makes its move.
#pragma once

#include "board/Board.h"
#include "widgets/PictureBox.h"

class ArrowButton : public PictureBox {
    Q_OBJECT

public:
    ArrowButton(const Move& move, QWidget* parent = nullptr);

    const Move& move() const { return move_; }
    bool isPressedLook() const { return pressed_; }

    // Makes the move that a click makes, without the pressed look: how assistive tools
    // press the arrow.
    void click() { emit moveClicked(move_); }

signals:
    // A left-button press and release on the arrow: the player's move.
    void moveClicked(const Move& move);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void showPressed(bool pressed);

    Move move_;
    QImage released_;
    QImage pressedPicture_;
    bool pressed_ = false;
};
