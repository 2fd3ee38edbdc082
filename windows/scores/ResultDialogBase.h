// The frame shared by the game's result windows: no title bar, a fixed border, centred.
#pragma once

#include <QDialog>
#include <QList>

class QLabel;
class QPushButton;

class ResultDialogBase : public QDialog {
    Q_OBJECT

public:
    // A window whose client area measures the given twips inside its border.
    ResultDialogBase(const QString& name, int widthTwips, int heightTwips,
                     QWidget* parent = nullptr);

    // Shows the window, centred on the screen unless it is up already; the first button has the
    // focus the first time.
    void showCentred();
    // The buttons in the order they take the focus.
    const QList<QPushButton*>& buttons() const { return buttons_; }
    // The ended game's counts, in the windows that show them.
    void showCounts(const QString& moves, const QString& score);

protected:
    QWidget* client() const { return client_; }

    QLabel* addLabel(const QString& name, const QRect& twips, const QString& text, qreal points,
                     bool centred);
    // A count beside the picture of its word, read out by screen readers as both.
    QLabel* addCount(const QString& name, const QRect& twips, const QString& word,
                     const QString& placeholder);
    // A picture of words, read out by screen readers as those words; without words where a
    // count beside it says them.
    QLabel* addPicture(const QString& name, const QRect& twips, const QString& pictureName,
                       const QString& words);
    // Buttons take the focus in the order they are added.
    QPushButton* addButton(const QString& name, const QRect& twips, const QString& text);
    // The top of a won game's window: the banner, which names the window, then the moves'
    // word at countsAt with its count beside it and, below them, the score's.
    struct WinCounts {
        QLabel* moves;
        QLabel* score;  // null without the score
    };
    WinCounts addWinHeader(QPoint bannerAt, QPoint countsAt, bool withScore);

    // There is no close control; Escape must not close the window behind the game's back.
    void reject() override {}

private:
    // The first button tells a screen reader what the window says, top to bottom, before
    // the player presses it.
    void describeFirstButton();
    QLabel* placeLabel(QLabel* label, const QString& name, const QRect& twips, qreal points,
                       bool centred);

    QWidget* client_;
    QList<QPushButton*> buttons_;
    WinCounts counts_{};
    bool shownBefore_ = false;
};
