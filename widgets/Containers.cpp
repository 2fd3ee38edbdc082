// Plain holders of other widgets as groupings, and pictures as pictures, for the
// accessibility interfaces.
#include "widgets/Containers.h"

#include <QAccessibleWidget>
#include <QFrame>
#include <QList>
#include <QWidget>

namespace {

QAccessibleInterface* containerFactory(const QString& className, QObject* object) {
    // A picture box is a picture; a class made from it for more says so itself.
    if (className == QLatin1String("PictureBox") && object->isWidgetType()) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Graphic);
    }
    // Only the holders themselves: a class of its own that reaches these names on its way up
    // keeps what Qt gives it.
    const char* own = object->metaObject()->className();
    const bool plain = qstrcmp(own, "QWidget") == 0 || qstrcmp(own, "QFrame") == 0;
    if (!plain || className != QLatin1String(own) || !object->isWidgetType()) {
        return nullptr;
    }
    auto* widget = static_cast<QWidget*>(object);
    if (widget->isWindow()) {
        return nullptr;
    }
    return new QAccessibleWidget(widget, QAccessible::Grouping);
}

}  // namespace

void installContainerAccessibility() {
    QAccessible::installFactory(containerFactory);
}

void renewAccessibleFaces(QWidget* root) {
    if (!QAccessible::isActive() || root == nullptr) {
        return;
    }
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    // A window keeps its own: the reader follows windows by their activation.
    if (!root->isWindow()) {
        widgets.prepend(root);
    }
    for (QWidget* widget : std::as_const(widgets)) {
        // The next question about the widget makes its new face.
        if (QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget)) {
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(face));
        }
    }
}
