// The real file-open dialog: what it offers, and a choice told apart from a cancel.
#include "widgets/QtFileDialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Answers the dialog once it is open, as the player would.
void whenDialogOpens(const std::function<void(QFileDialog&)>& answer) {
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, answer] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            answer(*dialog);
        }
    });
    timer->start();
}

}  // namespace

class TestFileDialog : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void offersTitleFilterAndFolderAndGivesTheChosenPath();
    void cancelGivesNothing();
    void theWindowThatAskedIsActiveAgain_data();
    void theWindowThatAskedIsActiveAgain();

private:
    FileDialogRequest request() const {
        return {QStringLiteral("Choose Tile 2"), QStringLiteral("bmp/gif files (*.bmp *.gif)"),
                folder_.path()};
    }

    QTemporaryDir folder_;
};

void TestFileDialog::initTestCase() {
    QVERIFY(folder_.isValid());
    for (const char* name : {"a.bmp", "B.GIF", "notes.txt"}) {
        QFile file(folder_.filePath(QLatin1String(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
}

void TestFileDialog::offersTitleFilterAndFolderAndGivesTheChosenPath() {
    QString title;
    QStringList filters;
    QString folder;
    bool readOnly = true;
    whenDialogOpens([&](QFileDialog& dialog) {
        title = dialog.windowTitle();
        filters = dialog.nameFilters();
        folder = dialog.directory().absolutePath();
        readOnly = dialog.testOption(QFileDialog::ReadOnly);
        dialog.selectFile(folder_.filePath(QStringLiteral("B.GIF")));
        auto* buttons = dialog.findChild<QDialogButtonBox*>();
        QVERIFY(buttons && buttons->button(QDialogButtonBox::Open));
        buttons->button(QDialogButtonBox::Open)->click();
    });
    QtFileDialog fileDialog;
    const std::optional<QString> chosen = fileDialog.chooseFile(request());

    QCOMPARE(title, QStringLiteral("Choose Tile 2"));
    QCOMPARE(filters, QStringList{QStringLiteral("bmp/gif files (*.bmp *.gif)")});
    QCOMPARE(folder, folder_.path());
    QVERIFY(!readOnly);
    QVERIFY(chosen);
    QCOMPARE(*chosen, folder_.filePath(QStringLiteral("B.GIF")));
}

void TestFileDialog::cancelGivesNothing() {
    whenDialogOpens([](QFileDialog& dialog) {
        auto* buttons = dialog.findChild<QDialogButtonBox*>();
        QVERIFY(buttons && buttons->button(QDialogButtonBox::Cancel));
        buttons->button(QDialogButtonBox::Cancel)->click();
    });
    QtFileDialog fileDialog;
    QVERIFY(!fileDialog.chooseFile(request()));
}

void TestFileDialog::theWindowThatAskedIsActiveAgain_data() {
    QTest::addColumn<bool>("choose");
    QTest::addColumn<bool>("popupOpen");
    QTest::newRow("a file chosen") << true << false;
    QTest::newRow("cancelled") << false << false;
    // The name box's completions may still be open as Return closes the dialog.
    QTest::newRow("a file chosen, its completions open") << true << true;
}

void TestFileDialog::theWindowThatAskedIsActiveAgain() {
    QFETCH(bool, choose);
    QFETCH(bool, popupOpen);
    QWidget owner;
    owner.resize(200, 100);
    owner.show();
    owner.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&owner));
    // Another window takes the keyboard as the dialog closes, as a window manager that gives
    // it to none or to the wrong one leaves it.
    QWidget other;
    other.resize(200, 100);
    whenDialogOpens([&](QFileDialog& dialog) {
        QObject::connect(&dialog, &QDialog::finished, &other, [&other] {
            other.show();
            other.activateWindow();
        });
        if (popupOpen) {
            auto* completions = new QMenu(&dialog);
            completions->addAction(QStringLiteral("a.bmp"));
            completions->popup(dialog.mapToGlobal(QPoint(10, 10)));
        }
        if (choose) {
            // As the player does: the file's path typed into the name box, then Return.
            auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            if (name == nullptr) {
                dialog.reject();
                QFAIL("the dialog has no name box");
            }
            name->setText(folder_.filePath(QStringLiteral("a.bmp")));
            QTest::keyClick(name, Qt::Key_Return);
        } else {
            dialog.reject();
        }
    });
    QtFileDialog fileDialog;
    QCOMPARE(bool(fileDialog.chooseFile(request())), choose);
    QTRY_COMPARE(QApplication::activeWindow(), &owner);
    QCOMPARE(QApplication::activePopupWidget(), nullptr);
}

QTEST_MAIN(TestFileDialog)
#include "tst_file_dialog.moc"
