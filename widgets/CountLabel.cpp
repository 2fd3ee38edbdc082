// A count that reads as its word and its number, such as "Moves: 7".
#include "widgets/CountLabel.h"

#include <QAccessibleWidget>

#include <utility>

namespace {

class CountAccessible : public QAccessibleWidget {
public:
    explicit CountAccessible(CountLabel* label)
        : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override {
        const auto* label = static_cast<const CountLabel*>(widget());
        if (t == QAccessible::Name && label->accessibleName().isEmpty()) {
            return CountLabel::tr("%1 %2").arg(label->word(), label->text());
        }
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* countFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("CountLabel")) {
        return new CountAccessible(static_cast<CountLabel*>(object));
    }
    return nullptr;
}

}  // namespace

// Built without a text, so that nothing asks for its accessible face before it is whole. A
// label announces each new text as a change of its name.
CountLabel::CountLabel(QString word, QWidget* parent) : QLabel(parent), word_(std::move(word)) {
    // Qt keeps a factory once, however often it is installed.
    QAccessible::installFactory(countFactory);
}
