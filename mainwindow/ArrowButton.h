// An arrow beside a row or column: shows its pressed look while held and makes its move.
#pragma once

#include "board/Board.h"
#include "widgets/PictureBox.h"

#include <functional>

class ArrowButton : public PictureBox {
    Q_OBJECT

public:
    ArrowButton(const Move& move, QWidget* parent = nullptr);

    const Move& move() const { return move_; }
    bool isPressedLook() const { return pressed_; }

    // Makes the move that a click makes, without the pressed look: how assistive tools
    // press the arrow.
    void click() { emit moveClicked(move_); }

    // What a screen reader hears after the arrow's name: its line and the counters.
    void setDescriber(std::function<QString()> describer) { describer_ = std::move(describer); }
    QString description() const { return describer_ ? describer_() : QString(); }
    // Tells a screen reader the result of a move: the arrow that has the focus is read again,
    // its name and then its description.
    void announce();

signals:
    // A left-button press and release on the arrow: the player's move.
    void moveClicked(const Move& move);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    // With the focus, which it takes only while a screen reader listens: Space or Return
    // makes the move, the arrow keys go to the arrow before or after.
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void showPressed(bool pressed);

    Move move_;
    QImage released_;
    QImage pressedPicture_;
    bool pressed_ = false;
    std::function<QString()> describer_;
    bool echoNext_ = true;
};
