// How screen readers, switch access and voice control see a board: arrows they can press and
// a table of cells they can read.
#pragma once

#include "board/Board.h"

#include <QAccessible>
#include <QList>
#include <QPointer>

class ArrowButton;
class BoardView;
class QLabel;
class QWidget;

// Makes the arrows push buttons with a press action and the board views tables of their
// cells. Each arrow and board view runs it as it is made; Qt keeps the factory once.
void installBoardAccessibility();

// Tells a listening screen reader a short text, as news of the window that `at` stands in:
// the reader reads it at once, without the focus moving.
void tellScreenReader(QWidget* at, const QString& text);

// What a reader hears of a line after its arrow: the cells' names in the line's order, then
// the counters that show.
QString lineAndCounters(const BoardView& view, const QList<int>& cells,
                        const QList<QLabel*>& counters);

// What a reader hears where the focus stays as the level changes: the level and its new game.
QString levelNews(Level level);

// After an arrow's move a reader hears the line and the counters: at the focused arrow after
// its keys, and at the clicked or pressed one after flat review's click. After the last move the
// board has gone, and the result window speaks instead.
void tellMoveMade(ArrowButton& arrow);

// The arrows take the keyboard focus only while a screen reader listens, after `before` and in
// the order a reader reads the board: the top arrows, each row between its two arrows, the
// bottom arrows. For a reader each key press is one move, which its synthesized clicks cannot
// promise. Everyone else clicks them.
class ArrowFocus final : public QAccessible::ActivationObserver {
public:
    ArrowFocus(QWidget* before, QList<ArrowButton*> arrows);
    ~ArrowFocus() override;
    ArrowFocus(const ArrowFocus&) = delete;
    ArrowFocus& operator=(const ArrowFocus&) = delete;

    void accessibilityActiveChanged(bool active) override;

    // The focus on an arrow of a board about to hide goes to its like on the other board:
    // the same direction and line, or the last line there. That arrow tells the note.
    void handOver(const ArrowButton& focused, Level board, const QString& note);

private:
    QPointer<QWidget> before_;
    QList<QPointer<ArrowButton>> order_;
};
