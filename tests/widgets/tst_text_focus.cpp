// A text box reached by the keyboard is heard as the focus before its caret's news.
#include "widgets/TextFocus.h"

#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

namespace {

// What a screen reader learns, in the order it learns it: the focus and the caret's news.
QStringList& learnt() {
    static QStringList events;
    return events;
}

void record(QAccessibleEvent* event) {
    QObject* object = event->object();
    const QString name = object ? object->objectName() : QString();
    switch (event->type()) {
        case QAccessible::Focus:
            learnt().append(QStringLiteral("focus ") + name);
            break;
        case QAccessible::TextCaretMoved:
        case QAccessible::TextSelectionChanged:
            learnt().append(QStringLiteral("caret ") + name);
            break;
        default:
            break;
    }
}

QPlatformAccessibility* platform() {
    return QGuiApplicationPrivate::platformIntegration()->accessibility();
}

}  // namespace

class TestTextFocus : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QAccessible::installUpdateHandler(&record);
        platform()->setActive(true);
        QVERIFY(QAccessible::isActive());
    }

    void focusComesBeforeTheCaret_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("key");
        // Tab selects what the box holds, and an empty box moves its caret too.
        QTest::newRow("empty box, Tab") << QString() << int(Qt::Key_Tab);
        QTest::newRow("a path, Tab") << QStringLiteral("/home/vira/sunset.bmp") << int(Qt::Key_Tab);
        QTest::newRow("a path, Shift+Tab")
            << QStringLiteral("/home/vira/sunset.bmp") << int(Qt::Key_Backtab);
    }

    void focusComesBeforeTheCaret() {
        QFETCH(QString, text);
        QFETCH(int, key);
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* before = new QPushButton(QStringLiteral("Before"), &window);
        before->setObjectName(QStringLiteral("before"));
        auto* box = new QLineEdit(text, &window);
        box->setObjectName(QStringLiteral("box"));
        auto* after = new QPushButton(QStringLiteral("After"), &window);
        after->setObjectName(QStringLiteral("after"));
        layout->addWidget(before);
        layout->addWidget(box);
        layout->addWidget(after);
        tellFocusFirst(box);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QWidget* from = key == Qt::Key_Tab ? before : after;
        from->setFocus(Qt::OtherFocusReason);
        QVERIFY(from->hasFocus());
        learnt().clear();

        QTest::keyClick(from, Qt::Key(key));
        QVERIFY(box->hasFocus());
        // The box selects what it holds, as Qt's own does, so that what is typed replaces it.
        QTRY_VERIFY(learnt().contains(QStringLiteral("caret box")));
        QCOMPARE(box->selectedText(), text);
        const QStringList events = learnt();
        QVERIFY2(events.first() == QStringLiteral("focus box"),
                 qPrintable(events.join(QStringLiteral(", "))));
        // Told once: Orca takes a second telling for a duplicate and passes over the first.
        QCOMPARE(events.count(QStringLiteral("focus box")), 1);
    }

    // Without a reader the box is Qt's own: its text selected as the focus comes.
    void withoutAReaderTheBoxSelectsAtOnce() {
        platform()->setActive(false);
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* before = new QPushButton(QStringLiteral("Before"), &window);
        auto* box = new QLineEdit(QStringLiteral("/home/vira/sunset.bmp"), &window);
        layout->addWidget(before);
        layout->addWidget(box);
        tellFocusFirst(box);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        before->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(before, Qt::Key_Tab);
        QVERIFY(box->hasFocus());
        QCOMPARE(box->selectedText(), QStringLiteral("/home/vira/sunset.bmp"));
        platform()->setActive(true);
    }
};

QTEST_MAIN(TestTextFocus)
#include "tst_text_focus.moc"
