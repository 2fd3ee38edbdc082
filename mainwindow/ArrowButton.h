// An arrow beside a row or column: shows its pressed look while held and makes its move.
#pragma once

#include "board/Board.h"
#include "widgets/PictureBox.h"

#include <QElapsedTimer>
#include <QPointer>

#include <chrono>
#include <functional>

class ArrowButton : public PictureBox {
    Q_OBJECT

public:
    ArrowButton(const Move& move, QWidget* parent = nullptr);

    const Move& move() const { return move_; }
    bool isPressedLook() const { return pressed_; }

    // Makes the move that a click makes, without the pressed look: how assistive tools
    // press the arrow.
    void click() { makeMove(MadeBy::Key); }
    // The press of a screen reader's action: the move, and Orca's two clicks of the arrow that
    // may come after it, as the window system delivers them late, are the same.
    void pressForReader();

    // What a screen reader hears after the arrow's name: its line and the counters.
    void setDescriber(std::function<QString()> describer) { describer_ = std::move(describer); }
    QString description() const;
    // Tells a screen reader the result of a move on the focused arrow: its description alone,
    // the line as it is now and then the counters.
    void announce();
    // A text heard before the line when the focus comes to the arrow next, as it does after
    // a change of level; it goes with the focus or the next move.
    void setFocusNote(const QString& note) { focusNote_ = note; }

    // How long after a click a screen reader may press the arrow again for the same click,
    // as Orca does when it cannot tell that its click came through: it asks the pointer's
    // place back first, which has been seen to take seconds.
    static constexpr std::chrono::milliseconds kClickRetry{5000};
    // Whether the last move of all was a mouse click of this arrow, within that time: what
    // Orca may try again.
    bool justClicked() const;
    // Whether the last move of all was this arrow's, within that time, by a click or a screen
    // reader's press: a move made from where the keyboard focus is not.
    bool justMovedFromAfar() const;
    // The longest time between the press and the release of a click that a program makes: at
    // one moment, but a busy window system may stamp the release some milliseconds later. A
    // hand holds the button longer.
    static constexpr std::chrono::milliseconds kMadeClick{30};
    // A key pressed anywhere on the game's windows, as the window system has it (before a
    // screen reader takes it): whatever a reader does for one key, its clicks and its press,
    // comes before its next key, so the same-click rules end here and what follows is new.
    static void keyPressedAnywhere();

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
    void focusOutEvent(QFocusEvent* event) override;

private:
    void showPressed(bool pressed);
    enum class MadeBy { Key, Click, ReaderPress };
    void makeMove(MadeBy by);

    struct LastMove {
        QPointer<const ArrowButton> arrow;
        MadeBy by = MadeBy::Key;
        QElapsedTimer at;
        // Where a click made by a program made it; elsewhere for any other move.
        QPoint madeAt{-1, -1};
        // Clicks made by a program still to come for a press of a screen reader.
        int lateClicks = 0;
        // A key has been pressed since: nothing that comes is part of this move.
        bool settled = false;
    };
    static LastMove& lastMove();

    Move move_;
    QImage released_;
    QImage pressedPicture_;
    bool pressed_ = false;
    quint64 pressedAt_ = 0;
    std::function<QString()> describer_;
    QString focusNote_;
};
