// The focus of a text box told before its caret moves.
#include "widgets/TextFocus.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>

namespace {

class FocusFirst final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::FocusIn || !QAccessible::isActive()) {
            return false;
        }
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        auto* box = static_cast<QLineEdit*>(watched);
        // The reasons for which the box selects its text; a box with a mask moves its caret
        // instead, which is left as Qt has it.
        const bool selects = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                             reason == Qt::ShortcutFocusReason;
        if (!selects || !box->inputMask().isEmpty()) {
            return false;
        }
        // The box takes the focus as for any other reason, which selects nothing, and Qt tells
        // of the focus when this returns; the selection follows.
        QFocusEvent plain(QEvent::FocusIn, Qt::OtherFocusReason);
        QCoreApplication::sendEvent(box, &plain);
        QMetaObject::invokeMethod(
            box,
            [guarded = QPointer<QLineEdit>(box)] {
                if (guarded && guarded->hasFocus() && !guarded->hasSelectedText()) {
                    guarded->selectAll();
                }
            },
            Qt::QueuedConnection);
        return true;
    }
};

}  // namespace

void tellFocusFirst(QLineEdit* box) {
    // One filter for each box, which it owns, so that it goes with the box.
    box->installEventFilter(new FocusFirst(box));
}
