// A window shown in front takes the keyboard, but never from another of the game's windows.
#include "widgets/Windows.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

class TestWindows : public QObject {
    Q_OBJECT

private slots:
    void shownInFrontTakesTheKeyboard_data();
    void shownInFrontTakesTheKeyboard();
    void firstShownLeavesTheKeyboardToAWindowThatTookIt();
    void firstShownTakesTheKeyboardFromItsOwner();
};

void TestWindows::shownInFrontTakesTheKeyboard_data() {
    QTest::addColumn<bool>("shownBefore");
    QTest::newRow("shown for the first time") << false;
    QTest::newRow("shown again") << true;
}

void TestWindows::shownInFrontTakesTheKeyboard() {
    QFETCH(bool, shownBefore);
    QWidget other;
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    QWidget window;
    if (shownBefore) {
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.hide();
    }
    other.activateWindow();
    QTRY_VERIFY(other.isActiveWindow());

    showInFront(window);
    QTRY_VERIFY_WITH_TIMEOUT(window.isActiveWindow(), 10000);
    QVERIFY(!other.isActiveWindow());
}

void TestWindows::firstShownLeavesTheKeyboardToAWindowThatTookIt() {
    QWidget window;
    QWidget other;
    showInFront(window);
    // Before the first window has drawn itself, another takes the keyboard.
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY(other.isActiveWindow());
    // The first window's events have all been handled by now, and it has not taken it back.
    QTest::qWait(200);
    QVERIFY(other.isActiveWindow());
    QVERIFY(!window.isActiveWindow());
}

void TestWindows::firstShownTakesTheKeyboardFromItsOwner() {
    QWidget owner;
    owner.show();
    owner.activateWindow();
    QTRY_VERIFY(owner.isActiveWindow());
    QWidget dialog(&owner, Qt::Dialog);
    // As a window manager that leaves the keyboard where it is when a window comes.
    dialog.setAttribute(Qt::WA_ShowWithoutActivating);
    showInFront(dialog);
    QTRY_VERIFY_WITH_TIMEOUT(dialog.isActiveWindow(), 10000);
}

QTEST_MAIN(TestWindows)
#include "tst_windows.moc"
