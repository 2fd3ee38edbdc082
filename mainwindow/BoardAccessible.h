// How screen readers, switch access and voice control see a board: arrows they can press and
// a table of cells they can read.
#pragma once

#include <QAccessible>
#include <QList>
#include <QPointer>

class ArrowButton;
class QWidget;

// Makes the arrows push buttons with a press action and the board views tables of their
// cells. Each arrow and board view runs it as it is made; Qt keeps the factory once.
void installBoardAccessibility();

// Tells a listening screen reader a short text, as news of the window that `at` stands in:
// the reader reads it at once, without the focus moving.
void tellScreenReader(QWidget* at, const QString& text);

// The arrows take the keyboard focus only while a screen reader listens, after `before` and in
// the given order: for a reader each key press is one move, which its synthesized clicks
// cannot promise. Everyone else clicks them.
class ArrowFocus final : public QAccessible::ActivationObserver {
public:
    ArrowFocus(QWidget* before, const QList<ArrowButton*>& order);
    ~ArrowFocus() override;
    ArrowFocus(const ArrowFocus&) = delete;
    ArrowFocus& operator=(const ArrowFocus&) = delete;

    void accessibilityActiveChanged(bool active) override;

private:
    QPointer<QWidget> before_;
    QList<QPointer<ArrowButton>> order_;
};
