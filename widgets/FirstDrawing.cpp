// A one-off watch on a window's first expose.
#include "widgets/FirstDrawing.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <utility>

namespace {

class FirstExposeWatch final : public QObject {
public:
    FirstExposeWatch(QWidget& window, std::function<void()> work)
        : QObject(window.windowHandle()), window_(&window), work_(std::move(work)) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* handle = qobject_cast<QWindow*>(watched);
        // The expose draws the window when it is handled, after this filter: the work is
        // queued behind it.
        if (event->type() == QEvent::Expose && handle && handle->isExposed() && window_) {
            QMetaObject::invokeMethod(window_, std::move(work_), Qt::QueuedConnection);
            deleteLater();
            handle->removeEventFilter(this);
        }
        return false;
    }

private:
    QPointer<QWidget> window_;
    std::function<void()> work_;
};

}  // namespace

void afterFirstDrawing(QWidget& window, std::function<void()> work) {
    QWindow* handle = window.windowHandle();
    if (!handle || handle->isExposed()) {
        // Drawn already, or never to be drawn by itself.
        QMetaObject::invokeMethod(&window, std::move(work), Qt::QueuedConnection);
        return;
    }
    handle->installEventFilter(new FirstExposeWatch(window, std::move(work)));
}
