// Where each text and word picture of a window is drawn, found as Qt lays it out: the
// extent of the text in its control's font, word-wrapped where the control wraps, and the box
// inside the control that the text must stay within.
#pragma once

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTextBlock>
#include <QWidget>

#include <algorithm>

struct ShownText {
    enum Kind {
        Text,     // letters in the control's font
        Picture,  // a picture of words, large letters
        Mark,     // a check mark's or an option's indicator, which has no letters
    };
    QWidget* control = nullptr;
    QString what;  // the text, or the control's name for a picture
    Kind kind = Text;
    QRect extent;  // where it is drawn, in the window's coordinates
    QRect box;     // where it must stay, in the window's coordinates
};

namespace windowtexts {

// Qt fills a control's style option in a protected function; a pointer to it may be taken
// in a class derived from the control.
template <typename Control>
struct Options : Control {
    template <typename Option, typename... Index>
    static void of(const Control& control, Option& option, Index... index) {
        auto fill = &Options::initStyleOption;
        (control.*fill)(&option, index...);
    }
};

inline QRect toWindow(const QWidget& control, const QRect& rect) {
    return QRect(control.mapTo(control.window(), rect.topLeft()), rect.size());
}

inline void add(QList<ShownText>& texts, QWidget* control, const QString& what,
                ShownText::Kind kind, const QRect& extent, const QRect& box) {
    texts.append({control, what, kind, toWindow(*control, extent), toWindow(*control, box)});
}

// A check box's or option's text and indicator, from the style's own rectangles.
inline void addButtonWithMark(QList<ShownText>& texts, QAbstractButton* button,
                              const QStyleOptionButton& option, QStyle::SubElement contents,
                              QStyle::SubElement indicator) {
    const QStyle& style = *button->style();
    add(texts, button, button->objectName(), ShownText::Mark,
        style.subElementRect(indicator, &option, button), button->rect());
    if (!button->text().isEmpty()) {
        const QRect room = style.subElementRect(contents, &option, button);
        const QRect extent = button->fontMetrics().boundingRect(
            room, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, button->text());
        add(texts, button, button->text(), ShownText::Text, extent, room);
    }
}

}  // namespace windowtexts

// Every text of the visible controls of the window.
inline QList<ShownText> shownTexts(QWidget& window) {
    using namespace windowtexts;
    QList<ShownText> texts;
    for (QWidget* control : window.findChildren<QWidget*>()) {
        if (!control->isVisibleTo(&window) || control->window() != &window) {
            continue;
        }
        const QFontMetrics metrics = control->fontMetrics();
        if (auto* label = qobject_cast<QLabel*>(control)) {
            const QRect room = label->contentsRect();
            const QPixmap pixmap = label->pixmap();
            if (!pixmap.isNull()) {
                const QRect extent =
                    QStyle::alignedRect(label->layoutDirection(), label->alignment(),
                                        pixmap.deviceIndependentSize().toSize(), room);
                add(texts, label, label->objectName(), ShownText::Picture, extent, room);
            } else if (!label->text().isEmpty()) {
                int flags = int(label->alignment());
                if (label->wordWrap()) {
                    flags |= Qt::TextWordWrap;
                }
                add(texts, label, label->text(), ShownText::Text,
                    metrics.boundingRect(room, flags, label->text()), room);
            }
        } else if (auto* button = qobject_cast<QPushButton*>(control)) {
            QStyleOptionButton option;
            Options<QPushButton>::of(*button, option);
            const QRect room =
                button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
            add(texts, button, button->text(), ShownText::Text,
                metrics.boundingRect(room, Qt::AlignCenter | Qt::TextShowMnemonic, button->text()),
                room);
        } else if (auto* box = qobject_cast<QCheckBox*>(control)) {
            QStyleOptionButton option;
            Options<QCheckBox>::of(*box, option);
            addButtonWithMark(texts, box, option, QStyle::SE_CheckBoxContents,
                              QStyle::SE_CheckBoxIndicator);
        } else if (auto* radio = qobject_cast<QRadioButton*>(control)) {
            QStyleOptionButton style;
            Options<QRadioButton>::of(*radio, style);
            addButtonWithMark(texts, radio, style, QStyle::SE_RadioButtonContents,
                              QStyle::SE_RadioButtonIndicator);
        } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
            if (edit->text().isEmpty()) {
                continue;
            }
            QStyleOptionFrame option;
            Options<QLineEdit>::of(*edit, option);
            const QRect room = edit->style()
                                   ->subElementRect(QStyle::SE_LineEditContents, &option, edit)
                                   .marginsRemoved(edit->textMargins());
            // One line, centred upright; a long text scrolls sideways.
            const int width = std::min(metrics.horizontalAdvance(edit->text()), room.width());
            const QRect line(0, 0, width, metrics.height());
            add(texts, edit, edit->text(), ShownText::Text,
                QStyle::alignedRect(edit->layoutDirection(), edit->alignment(), line.size(), room),
                room);
        } else if (auto* note = qobject_cast<QPlainTextEdit*>(control)) {
            const QString text = note->toPlainText().trimmed();
            if (text.isEmpty()) {
                continue;
            }
            // From the top of the first letter to the bottom of the last, as the box broke them.
            QTextCursor first(note->document());
            QTextCursor last(note->document());
            last.setPosition(static_cast<int>(note->toPlainText().indexOf(text) + text.size()));
            const QRect viewport = note->viewport()->geometry();
            const int margin = static_cast<int>(note->document()->documentMargin());
            const QRect room = viewport.adjusted(margin, 0, -margin, 0);
            int widest = 0;
            for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                widest = std::max(widest, metrics.horizontalAdvance(word));
            }
            const QRect extent(room.left(), viewport.top() + note->cursorRect(first).top(),
                               std::max(widest, room.width()),
                               note->cursorRect(last).bottom() - note->cursorRect(first).top() + 1);
            add(texts, note, text, ShownText::Text, extent, viewport);
        } else if (auto* bar = qobject_cast<QTabBar*>(control)) {
            for (int i = 0; i < bar->count(); ++i) {
                QStyleOptionTab option;
                Options<QTabBar>::of(*bar, option, i);
                const QRect room =
                    bar->style()->subElementRect(QStyle::SE_TabBarTabText, &option, bar);
                add(texts, bar, bar->tabText(i), ShownText::Text,
                    metrics.boundingRect(room, Qt::AlignCenter | Qt::TextShowMnemonic,
                                         bar->tabText(i)),
                    bar->tabRect(i).intersected(bar->rect()));
            }
        } else if (auto* menus = qobject_cast<QMenuBar*>(control)) {
            for (QAction* menu : menus->actions()) {
                const QRect room = menus->actionGeometry(menu);
                add(texts, menus, menu->text(), ShownText::Text,
                    metrics.boundingRect(room, Qt::AlignCenter | Qt::TextShowMnemonic,
                                         menu->text()),
                    room.intersected(menus->rect()));
            }
        }
    }
    return texts;
}
