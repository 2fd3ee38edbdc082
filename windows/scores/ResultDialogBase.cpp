// The frame shared by the game's result windows.
#include "windows/scores/ResultDialogBase.h"

#include "widgets/Containers.h"
#include "widgets/CountLabel.h"
#include "widgets/Fonts.h"
#include "widgets/GamePalette.h"
#include "widgets/PictureBox.h"
#include "widgets/Twips.h"
#include "widgets/Windows.h"

#include <QAccessible>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <utility>

namespace {

constexpr int kBorder = 2;

QRect fromTwips(const QRect& twips) {
    return twipsRect(twips.x(), twips.y(), twips.width(), twips.height());
}

}  // namespace

ResultDialogBase::ResultDialogBase(const QString& name, int widthTwips, int heightTwips,
                                   QWidget* parent)
    : QDialog(parent) {
    setObjectName(name);
    // No title bar and no task bar entry; the border below is the window's frame.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setModal(false);
    useGamePalette(*this);
    const QSize clientSize(twips(widthTwips), twips(heightTwips));
    setFixedSize(clientSize + QSize(2 * kBorder, 2 * kBorder));

    auto* border = new QFrame(this);
    border->setFrameStyle(QFrame::WinPanel | QFrame::Raised);
    border->setLineWidth(kBorder);
    border->setGeometry(rect());

    client_ = new QWidget(this);
    client_->setObjectName(QStringLiteral("client"));
    client_->setGeometry(QRect(QPoint(kBorder, kBorder), clientSize));
}

void ResultDialogBase::showCentred() {
    // A window already up stays where the player left it.
    if (!isVisible()) {
        centreOnScreen(*this);
        // A screen reader learnt the controls hidden, and would keep them so.
        renewAccessibleFaces(this);
    }
    describeFirstButton();
    showInFront(*this);
    if (!shownBefore_) {
        shownBefore_ = true;
        if (!buttons_.isEmpty()) {
            buttons_.first()->setFocus(Qt::OtherFocusReason);
        }
    }
}

void ResultDialogBase::describeFirstButton() {
    if (buttons_.isEmpty()) {
        return;
    }
    QList<QLabel*> labels = client_->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
    std::stable_sort(labels.begin(), labels.end(), [](const QLabel* a, const QLabel* b) {
        return std::pair(a->y(), a->x()) < std::pair(b->y(), b->x());
    });
    QStringList words;
    for (QLabel* label : std::as_const(labels)) {
        if (label->isHidden()) {
            continue;
        }
        QString said = label->accessibleName();
        if (said.isEmpty()) {
            if (QAccessibleInterface* face = QAccessible::queryAccessibleInterface(label)) {
                said = face->text(QAccessible::Name);
            }
        }
        said = said.simplified();
        // The banner is the window's name, heard already; the name's spaces are made plain
        // as the banner's are, the French non-breaking one before "!" too.
        if (said.isEmpty() || said == accessibleName().simplified()) {
            continue;
        }
        // A reader reads a text of three words or more that labels nothing with the window
        // itself as it comes: told once is enough. Pictures it leaves out. It counts words as
        // a French count has them, "Coups : 1" three, and an English "Moves: 1" two.
        const bool readWithWindow = label->buddy() == nullptr && label->pixmap().isNull() &&
                                    said.count(QLatin1Char(' ')) >= 2;
        if (readWithWindow) {
            continue;
        }
        if (label->buddy()) {
            said = tr("%1: the box after %2").arg(said, buttons_.first()->text());
        }
        // Each text a sentence of its own, as the reader pauses after it.
        if (said.back().isLetterOrNumber()) {
            said += QLatin1Char('.');
        }
        words.append(said);
    }
    buttons_.first()->setAccessibleDescription(words.join(QLatin1Char(' ')));
}

QLabel* ResultDialogBase::addLabel(const QString& name, const QRect& twips, const QString& text,
                                   qreal points, bool centred) {
    return placeLabel(new QLabel(text, client_), name, twips, points, centred);
}

QLabel* ResultDialogBase::addCount(const QString& name, const QRect& twips, const QString& word,
                                   const QString& placeholder) {
    auto* count = new CountLabel(word, client_);
    count->setText(placeholder);
    return placeLabel(count, name, twips, 18, true);
}

QLabel* ResultDialogBase::placeLabel(QLabel* label, const QString& name, const QRect& twips,
                                     qreal points, bool centred) {
    label->setObjectName(name);
    label->setGeometry(fromTwips(twips));
    label->setFont(dialogFont(points));
    label->setWordWrap(true);
    label->setAlignment(centred ? Qt::AlignHCenter | Qt::AlignTop : Qt::AlignLeft | Qt::AlignTop);
    return label;
}

QLabel* ResultDialogBase::addPicture(const QString& name, const QRect& twips,
                                     const QString& pictureName, const QString& words) {
    return pictureLabel(client_, name, fromTwips(twips), crispPixmap(pictureName), words);
}

ResultDialogBase::WinCounts ResultDialogBase::addWinHeader(QPoint bannerAt, QPoint countsAt,
                                                           bool withScore) {
    // The window has no title bar; screen readers name it by its banner.
    setAccessibleName(tr("Congratulations!"));
    addPicture(QStringLiteral("Image1"), QRect(bannerAt, QSize(4320, 360)),
               QStringLiteral("words/congratulations"), tr("Congratulations!"));
    // Each count stands beside its word, a little higher, and the score's row below.
    const QPoint toCount(1560, -60);
    const QPoint toScore(0, 480);
    addPicture(QStringLiteral("Image2"), QRect(countsAt, QSize(1545, 360)),
               QStringLiteral("words/moves"), QString());
    counts_.moves =
        addCount(QStringLiteral("lblMoves"), QRect(countsAt + toCount, QSize(1575, 435)),
                 tr("Moves:"), QStringLiteral("MOVES"));
    if (withScore) {
        addPicture(QStringLiteral("Image3"), QRect(countsAt + toScore, QSize(1515, 315)),
                   QStringLiteral("words/score"), QString());
        counts_.score = addCount(QStringLiteral("lblScore"),
                                 QRect(countsAt + toScore + toCount, QSize(1575, 435)),
                                 tr("Score:"), QStringLiteral("SCORE"));
    }
    return counts_;
}

void ResultDialogBase::showCounts(const QString& moves, const QString& score) {
    if (counts_.moves) {
        counts_.moves->setText(moves);
    }
    if (counts_.score) {
        counts_.score->setText(score);
    }
}

QPushButton* ResultDialogBase::addButton(const QString& name, const QRect& twips,
                                         const QString& text) {
    auto* button = new QPushButton(text, client_);
    button->setObjectName(name);
    button->setGeometry(fromTwips(twips));
    if (!buttons_.isEmpty()) {
        setTabOrder(buttons_.last(), button);
    }
    buttons_.append(button);
    return button;
}
