// The name entry's controls, at their places.
#include "windows/scores/frmEnter.h"

#include "scores/ScoreRecord.h"
#include "widgets/Fonts.h"
#include "widgets/Twips.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QValidator>

#include <algorithm>

namespace {

// Holds the name box to its length as whole characters: of what a key or a paste brings past
// the limit, only whole characters that fit are kept, so that no cut leaves half of a pair or
// a letter without its accents.
class NameLength : public QValidator {
public:
    NameLength(qsizetype maxUnits, QObject* parent) : QValidator(parent), maxUnits_(maxUnits) {}

    State validate(QString& input, int& pos) const override {
        if (input.size() > maxUnits_) {
            // What came in is what the new text does not share with the last one at its ends.
            const qsizetype shared = std::min(input.size(), accepted_.size());
            qsizetype before = 0;
            while (before < shared && input.at(before) == accepted_.at(before)) {
                ++before;
            }
            qsizetype after = 0;
            while (after < shared - before && input.at(input.size() - 1 - after) ==
                                                  accepted_.at(accepted_.size() - 1 - after)) {
                ++after;
            }
            if (before > 0 && input.at(before - 1).isHighSurrogate()) {
                --before;
            }
            if (after > 0 && input.at(input.size() - after).isLowSurrogate()) {
                --after;
            }
            const QString kept = wholeCharactersWithin(
                input.mid(before, input.size() - before - after), maxUnits_ - before - after);
            input = input.left(before) + kept + input.right(after);
            pos = static_cast<int>(before + kept.size());
        }
        accepted_ = input;
        return Acceptable;
    }

private:
    qsizetype maxUnits_;
    // The text as it stood after the last change.
    mutable QString accepted_;
};

}  // namespace

frmEnter::frmEnter(QWidget* parent)
    : ResultDialogBase(QStringLiteral("frmEnter"), 5490, 4755, parent) {
    const WinCounts counts = addWinHeader(QPoint(480, 300), QPoint(1140, 960), true);
    lblMoves = counts.moves;
    lblScore = counts.score;
    addPicture(QStringLiteral("Image4"), QRect(780, 2160, 3810, 420),
               QStringLiteral("words/youhaveahighscore"), tr("You have a high score!"));
    prompt_ = addLabel(QStringLiteral("Label5"), QRect(1320, 2760, 2775, 435),
                       tr("Enter Your Name"), 14.25, false);
    prompt_->setFont(gameFont(QStringLiteral("Arial Black"), 14.25));

    // Made before Ok, so that a screen reader reads the prompt, the box and then Ok; the
    // keys take another order, set below.
    Text1 = new QLineEdit(client());
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setGeometry(twipsRect(1200, 3300, 2955, 495));
    Text1->setAlignment(Qt::AlignCenter);
    // Not the box's own limit, which cuts a paste anywhere, even inside a character.
    Text1->setValidator(new NameLength(kMaxNameLength, Text1));
    // A box without a bound of its own makes Orca lose the window's keys; this one lies past
    // the validator's.
    Text1->setMaxLength(4 * kMaxNameLength);
    Text1->setFont(dialogFont(18));
    // A pasted name may bring line breaks and tabs; they go as they come, typed or pasted.
    connect(Text1, &QLineEdit::textChanged, this, [this](const QString& text) {
        const QString kept = nameWithoutControls(text);
        if (kept != text) {
            const int cursor =
                static_cast<int>(nameWithoutControls(text.left(Text1->cursorPosition())).size());
            Text1->setText(kept);
            Text1->setCursorPosition(cursor);
        }
    });
    // The box is read out as the prompt above it.
    prompt_->setBuddy(Text1);

    Command1 = addButton(QStringLiteral("Command1"), QRect(2100, 4080, 1095, 435), tr("Ok"));
    Command1->setFont(dialogFont(13.5));

    // The keys go to Ok first, then to the name box.
    setTabOrder(Command1, Text1);
    Command1->installEventFilter(this);
}

void frmEnter::showEvent(QShowEvent* event) {
    ResultDialogBase::showEvent(event);
    // Shown again with the focus left in the box, the window is read from the box, which a
    // reader names by the prompt: the prompt tells what Ok tells at the first showing.
    if (focusWidget() == Text1 && QAccessible::isActive()) {
        const auto said = [](QLabel* label) {
            QAccessibleInterface* face = QAccessible::queryAccessibleInterface(label);
            return face != nullptr ? face->text(QAccessible::Name) : label->text();
        };
        prompt_->setAccessibleName(tr("%1. %2. %3 %4")
                                       .arg(said(lblMoves), said(lblScore),
                                            tr("You have a high score!"), prompt_->text()));
    }
}

void frmEnter::hideEvent(QHideEvent* event) {
    prompt_->setAccessibleName(QString());
    ResultDialogBase::hideEvent(event);
}

bool frmEnter::eventFilter(QObject* watched, QEvent* event) {
    // A player who types the name at once, with Ok still focused, types it into the box:
    // the first character goes there with the focus, the rest follow by themselves. Space
    // and Return stay Ok's.
    if (watched == Command1 && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const QString typed = key->text();
        const bool printable =
            !typed.isEmpty() && !typed.trimmed().isEmpty() &&
            std::all_of(typed.cbegin(), typed.cend(), [](QChar c) { return c.isPrint(); }) &&
            !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        if (printable) {
            // What is typed takes the place of the last name, as it does when Tab comes to it.
            Text1->setFocus(Qt::TabFocusReason);
            Text1->selectAll();
            QCoreApplication::sendEvent(Text1, key);
            return true;
        }
    }
    return ResultDialogBase::eventFilter(watched, event);
}
