// The arrow buttons' pressed look and their moves.
#include "mainwindow/ArrowButton.h"

#include "mainwindow/BoardAccessible.h"
#include "platform/BuiltInPicture.h"

#include <QAbstractNativeEventFilter>
#include <QAccessible>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include <array>

namespace {

QString directionName(Direction direction) {
    switch (direction) {
        case Direction::Up:
            return QStringLiteral("up");
        case Direction::Down:
            return QStringLiteral("down");
        case Direction::Left:
            return QStringLiteral("left");
        case Direction::Right:
            return QStringLiteral("right");
    }
    return {};
}

// The eight pictures are made once and shared by all forty arrows.
QImage arrowPicture(Direction direction, bool pressed) {
    static const std::array<QImage, 8> pictures = [] {
        std::array<QImage, 8> made;
        for (Direction each : {Direction::Up, Direction::Down, Direction::Left, Direction::Right}) {
            for (int look : {1, 2}) {
                made[2 * int(each) + look - 1] = builtInPicture(
                    QStringLiteral("arrows/%1%2").arg(directionName(each)).arg(look));
            }
        }
        return made;
    }();
    return pictures[2 * int(direction) + (pressed ? 1 : 0)];
}

QString accessibleMoveName(const Move& move) {
    switch (move.direction) {
        case Direction::Up:
            return ArrowButton::tr("Move column %1 up").arg(move.line);
        case Direction::Down:
            return ArrowButton::tr("Move column %1 down").arg(move.line);
        case Direction::Left:
            return ArrowButton::tr("Move row %1 left").arg(move.line);
        case Direction::Right:
            return ArrowButton::tr("Move row %1 right").arg(move.line);
    }
    return {};
}

// Sees every key press that reaches the game from the X server, those that a screen reader
// then takes for itself too: Qt never shows the widgets Orca's own keys.
class KeyPressWatch final : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        // The first byte of every xcb event is its type; the high bit marks a sent one.
        constexpr quint8 xcbKeyPress = 2;
        if (eventType == "xcb_generic_event_t" &&
            (*static_cast<const quint8*>(message) & 0x7f) == xcbKeyPress) {
            ArrowButton::keyPressedAnywhere();
        }
        return false;
    }
};

void watchKeyPresses() {
    static KeyPressWatch watch;
    static const bool installed = [] {
        QCoreApplication::instance()->installNativeEventFilter(&watch);
        return true;
    }();
    Q_UNUSED(installed);
}

}  // namespace

ArrowButton::ArrowButton(const Move& move, QWidget* parent)
    : PictureBox(parent),
      move_(move),
      released_(arrowPicture(move.direction, false)),
      pressedPicture_(arrowPicture(move.direction, true)) {
    installBoardAccessibility();
    setGround(QColor(192, 192, 192));
    setPictureOffset(QPoint(1, 1));
    setPicture(released_);
    setAccessibleName(accessibleMoveName(move));
    watchKeyPresses();
}

void ArrowButton::announce() {
    // The line first, without the arrow's name, which the reader said when the focus came.
    tellScreenReader(this, description());
}

QString ArrowButton::description() const {
    const QString line = describer_ ? describer_() : QString();
    return focusNote_.isEmpty() ? line : tr("%1. %2").arg(focusNote_, line);
}

void ArrowButton::focusOutEvent(QFocusEvent* event) {
    focusNote_.clear();
    PictureBox::focusOutEvent(event);
}

ArrowButton::LastMove& ArrowButton::lastMove() {
    static LastMove last;
    return last;
}

void ArrowButton::makeMove(MadeBy by) {
    focusNote_.clear();
    LastMove& last = lastMove();
    last.arrow = this;
    last.by = by;
    last.at.start();
    last.madeAt = QPoint(-1, -1);
    last.lateClicks = 0;
    last.settled = false;
    emit moveClicked(move_);
}

void ArrowButton::keyPressedAnywhere() {
    lastMove().settled = true;
}

void ArrowButton::pressForReader() {
    makeMove(MadeBy::ReaderPress);
    // Orca presses an arrow only after two clicks of it that it believes failed.
    lastMove().lateClicks = 2;
}

bool ArrowButton::justClicked() const {
    const LastMove& last = lastMove();
    return last.arrow == this && last.by == MadeBy::Click && !last.settled &&
           last.at.elapsed() < kClickRetry.count();
}

bool ArrowButton::justMovedFromAfar() const {
    const LastMove& last = lastMove();
    return last.arrow == this && last.by != MadeBy::Key && last.at.elapsed() < kClickRetry.count();
}

void ArrowButton::keyPressEvent(QKeyEvent* event) {
    // The keypad is the screen reader's (flat review, Where Am I). Qt waits only a moment for
    // the reader to take a key and then passes it on, so a reader that answers late lets its
    // keys through: here they make no move and move no focus.
    if (event->modifiers() & Qt::KeypadModifier) {
        event->accept();
        return;
    }
    switch (event->key()) {
        case Qt::Key_Space:
        case Qt::Key_Return:
            // A held key is still one move.
            if (!event->isAutoRepeat()) {
                makeMove(MadeBy::Key);
            }
            event->accept();
            return;
        case Qt::Key_Up:
        case Qt::Key_Left:
            focusPreviousChild();
            event->accept();
            return;
        case Qt::Key_Down:
        case Qt::Key_Right:
            focusNextChild();
            event->accept();
            return;
        default:
            PictureBox::keyPressEvent(event);
    }
}

void ArrowButton::showPressed(bool pressed) {
    pressed_ = pressed;
    setPicture(pressed ? pressedPicture_ : released_);
}

void ArrowButton::mousePressEvent(QMouseEvent* event) {
    // Any mouse button shows the pressed look.
    showPressed(true);
    pressedAt_ = event->timestamp();
    event->accept();
}

void ArrowButton::mouseReleaseEvent(QMouseEvent* event) {
    // Qt sends the release to the pressed arrow even when the pointer has left it, so the
    // arrow never stays yellow.
    showPressed(false);
    event->accept();
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        // A click made by a program, its press and release in one moment, is Orca's second
        // try of the click that has just moved this arrow when it comes at another point: Orca
        // tries the middle of the arrow, and its next click comes where the first one came.
        const bool made = event->timestamp() - pressedAt_ <= kMadeClick.count();
        const QPoint at = event->globalPosition().toPoint();
        LastMove& last = lastMove();
        if (made && QAccessible::isActive() && last.arrow == this && !last.settled &&
            last.at.elapsed() < kClickRetry.count()) {
            if (last.by == MadeBy::Click && last.madeAt != QPoint(-1, -1) && last.madeAt != at) {
                return;
            }
            // Orca's press may come before its two clicks, which the window system queued.
            if (last.by == MadeBy::ReaderPress && last.lateClicks > 0) {
                --last.lateClicks;
                return;
            }
        }
        makeMove(MadeBy::Click);
        if (made) {
            lastMove().madeAt = at;
        }
    }
}

void ArrowButton::mouseDoubleClickEvent(QMouseEvent* event) {
    // A quick second click is one more press and move, not a double-click action.
    mousePressEvent(event);
}
