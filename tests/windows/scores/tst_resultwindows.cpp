// The result windows, the name entry and the high-score view: every control at its place.
#include "widgets/Fonts.h"
#include "windows/scores/EndOfGameDialogs.h"
#include "windows/scores/frmEnter.h"
#include "windows/scores/frmView.h"

#include "common/FontCheck.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <cstdlib>
#include <memory>

namespace {

// Any name not tested here falls through to frmView, so a misspelt window name in a data row
// builds the wrong window instead of failing at once. The caller owns the result and destroys the
// window when the test row ends.
std::unique_ptr<QWidget> makeWindow(const QString& name) {
    if (name == QLatin1String("frmWin")) {
        return std::make_unique<frmWin>();
    }
    if (name == QLatin1String("frmWinX")) {
        return std::make_unique<frmWinX>();
    }
    if (name == QLatin1String("frmLost")) {
        return std::make_unique<frmLost>();
    }
    if (name == QLatin1String("frmContinue")) {
        return std::make_unique<frmContinue>();
    }
    if (name == QLatin1String("frmEnter")) {
        return std::make_unique<frmEnter>();
    }
    return std::make_unique<frmView>();
}

// The text a control shows, whatever kind it is.
QString shownText(const QWidget* control) {
    // Labels and buttons are the two kinds handled. Anything else, such as a line edit, yields a
    // null string, so a row for such a control has to leave its expected text out.
    if (const auto* label = qobject_cast<const QLabel*>(control)) {
        return label->text();
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
        return button->text();
    }
    return {};
}

// Shows a result window or the view the way the game does.
void showCentred(QWidget* window) {
    // The window has to be a ResultDialogBase or a frmView. For any other type the second cast
    // gives null, so a new kind of window needs its own branch here.
    if (auto* result = qobject_cast<ResultDialogBase*>(window)) {
        result->showCentred();
    } else {
        qobject_cast<frmView*>(window)->showCentred();
    }
}

// Shared by the _data slots that run over the result windows. frmView is left out because it has a
// caption and a close control; the centring test appends it itself.
void addResultWindowRows() {
    // A column has to exist before the first row is added, and its name has to equal the variable
    // name that QFETCH uses in the test.
    QTest::addColumn<QString>("window");
    for (const char* name : {"frmWin", "frmWinX", "frmLost", "frmContinue", "frmEnter"}) {
        QTest::newRow(name) << QString::fromLatin1(name);
    }
}

}  // namespace

// Qt Test runs the private slots in the order declared here, calling initTestCase first. A slot
// named like a test plus _data fills that test's table, and the test then runs once per row.
class TestResultWindows : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void everyControlStandsAtItsPlace_data();
    void everyControlStandsAtItsPlace();
    void everyTextHasItsFont_data();
    void everyTextHasItsFont();
    void lostButtonsKeepThePlatformsButtonFont_data();
    void lostButtonsKeepThePlatformsButtonFont();
    void resultWindowsHaveNoTitleBarAndStayOutOfTheTaskBar_data();
    void resultWindowsHaveNoTitleBarAndStayOutOfTheTaskBar();
    void viewHasItsCaptionAndCloseControl();
    void everyShowCentresTheWindow_data();
    void everyShowCentresTheWindow();
    void escapeLeavesAResultWindowOpen_data();
    void escapeLeavesAResultWindowOpen();
    void nameEntryFocusRunsFromOkToTheBox();
};

// Runs once before the test functions, so the fonts are loaded before the first window is built.
void TestResultWindows::initTestCase() {
    loadGameFonts();
}

void TestResultWindows::everyControlStandsAtItsPlace_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    // Positions are in twips, 1440 to the inch, which makes 15 to a pixel at 96 dpi. The test does
    // the conversion, so the table keeps whole twip values.
    QTest::addColumn<QRect>("twips");
    QTest::addColumn<QString>("text");  // null: not checked
    // The row is named after window and control, for example "frmWin lblMoves", which is what a
    // failure report shows. Leaving out the text gives a null string, and that switches the text
    // check off.
    auto row = [](const char* window, const char* control, QRect twips,
                  const QString& text = QString()) {
        QTest::addRow("%s %s", window, control)
            << QString::fromLatin1(window) << QString::fromLatin1(control) << twips << text;
    };
    // For a "client" row the origin is ignored and the size alone is compared: 5580 by 4305 twips
    // is 372 by 287 pixels.
    row("frmWin", "client", {0, 0, 5580, 4305});
    row("frmWin", "Image1", {600, 300, 4320, 360});
    row("frmWin", "Image2", {1140, 900, 1545, 360});
    row("frmWin", "lblMoves", {2700, 840, 1575, 435}, "MOVES");
    row("frmWin", "Image3", {1140, 1380, 1515, 315});
    row("frmWin", "lblScore", {2700, 1320, 1575, 435}, "SCORE");
    row("frmWin", "Label4", {180, 2040, 5235, 795},
        "Well done!! You completed the puzzle!!  Think you can beat this score?");
    row("frmWin", "Command1", {480, 3000, 4815, 555}, "With my eyes shut.. let me at it!!");
    row("frmWin", "Command2", {480, 3600, 4815, 555}, "Are you kidding? Lemme outta here!");

    row("frmWinX", "client", {0, 0, 5460, 4305});
    row("frmWinX", "Image1", {480, 240, 4320, 360});
    row("frmWinX", "Image2", {1080, 900, 1545, 360});
    row("frmWinX", "lblMoves", {2640, 840, 1575, 435}, "MOVES");
    row("frmWinX", "Label2", {240, 1500, 5055, 1215},
        "Well done, you completed the puzzle, unfortunately you didn't get any points, why not "
        "try again?");
    row("frmWinX", "Command1", {1320, 2940, 2775, 555}, "New Game");
    row("frmWinX", "Command2", {1320, 3540, 2775, 555}, "Quit");

    row("frmLost", "client", {0, 0, 4680, 3195});
    row("frmLost", "Label2", {360, 120, 4095, 795},
        "You failed to complete the game in less than 500 moves");
    // Wider to the right than the English words need.
    row("frmLost", "Label1", {720, 1020, 3795, 675}, "GAME OVER!");
    row("frmLost", "Label3", {960, 1800, 2715, 375}, "Your Score:  0 points");
    row("frmLost", "Command1", {180, 2400, 1395, 555}, "New Game");
    row("frmLost", "Command2", {1620, 2400, 1395, 555}, "Continue");
    row("frmLost", "Command3", {3060, 2400, 1395, 555}, "Quit");

    row("frmContinue", "client", {0, 0, 5070, 1875});
    row("frmContinue", "Label1", {60, 60, 4935, 795},
        "You will not gain any points by continuing, sure you want to carry on?");
    row("frmContinue", "Command1", {420, 840, 4215, 435}, "Yes, damn the points, let me continue!");
    row("frmContinue", "Command2", {420, 1320, 4215, 435}, "Nah.. I'll start again thanks");

    row("frmEnter", "client", {0, 0, 5490, 4755});
    row("frmEnter", "Image1", {480, 300, 4320, 360});
    row("frmEnter", "Image2", {1140, 960, 1545, 360});
    row("frmEnter", "lblMoves", {2700, 900, 1575, 435});
    row("frmEnter", "Image3", {1140, 1440, 1515, 315});
    row("frmEnter", "lblScore", {2700, 1380, 1575, 435});
    row("frmEnter", "Image4", {780, 2160, 3810, 420});
    row("frmEnter", "Label5", {1320, 2760, 2775, 435}, "Enter Your Name");
    row("frmEnter", "Text1", {1200, 3300, 2955, 495});
    row("frmEnter", "Command1", {2100, 4080, 1095, 435}, "Ok");

    // There is no "client" row for this window; its overall size is checked in
    // viewHasItsCaptionAndCloseControl.
    row("frmView", "Image1", {600, 240, 4155, 405});
    row("frmView", "Label3", {240, 960, 2715, 315}, "Name");
    row("frmView", "Label2", {3180, 960, 855, 315}, "Moves");
    row("frmView", "Label4", {4260, 960, 855, 315}, "Score");
    for (int k = 1; k <= 5; ++k) {
        // Rows are 480 twips apart, which is 32 pixels: k = 1 gives 1440 (96 pixels) and k = 5
        // gives 3360 (224 pixels).
        const int y = 1440 + 480 * (k - 1);
        QTest::addRow("frmView row %d", k) << "frmView" << QStringLiteral("lblName%1").arg(k)
                                           << QRect(240, y, 2715, 315) << QString();
        QTest::addRow("frmView moves %d", k) << "frmView" << QStringLiteral("lblMoves%1").arg(k)
                                             << QRect(3180, y, 855, 315) << QString();
        QTest::addRow("frmView score %d", k) << "frmView" << QStringLiteral("lblScore%1").arg(k)
                                             << QRect(4260, y, 855, 315) << QString();
    }
    row("frmView", "Command1", {2160, 3960, 1035, 435}, "Ok");
    row("frmView", "Image2", {60, 4080, 555, 555});
}

// The window is built but not shown, so each control must already have its final geometry when the
// constructor returns.
void TestResultWindows::everyControlStandsAtItsPlace() {
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(QRect, twips);
    QFETCH(QString, text);
    const std::unique_ptr<QWidget> top = makeWindow(window);
    // The search goes by object name through all descendants, so each control must carry the name
    // used in the table. The geometry read below is relative to the control's direct parent, not
    // to the screen.
    const QWidget* found = top->findChild<QWidget*>(control);
    // A failed check returns from the test here, which keeps the lines below from using a null
    // pointer.
    QVERIFY2(found, qPrintable(control));
    // Integer division drops any remainder, so table values should be multiples of 15. For
    // example, lblMoves of frmWin at {2700, 840, 1575, 435} becomes {180, 56, 105, 29}.
    const QRect expected(twips.x() / 15, twips.y() / 15, twips.width() / 15, twips.height() / 15);
    // The client area stands inside the window's border; only its size is given.
    if (control == QLatin1String("client")) {
        QCOMPARE(found->size(), expected.size());
    } else {
        QCOMPARE(found->geometry(), expected);
    }
    // Tests for null and not for empty, so a row giving "" would still demand an empty text.
    if (!text.isNull()) {
        QCOMPARE(shownText(found), text);
    }
}

void TestResultWindows::everyTextHasItsFont_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    // Supplies the columns for face, points, bold, underline and drawn face. The rows below stream
    // their values in that order after window and control.
    addFontColumns();
    // Debian's stand-ins: Liberation Sans for the dialog face at sizes its bitmap face
    // (fonts-wine) lacks, Lato Black for Arial Black, Comic Neue for Comic Sans MS.
    auto row = [](const char* window, const char* control, const char* face, double points,
                  bool bold, bool underline, const char* drawnFace) {
        QTest::addRow("%s %s", window, control)
            << QString::fromLatin1(window) << QString::fromLatin1(control)
            << QString::fromLatin1(face) << points << bold << underline
            << QString::fromLatin1(drawnFace);
    };
    auto sans = [&row](const char* window, const char* control, double points, bool bold = false) {
        row(window, control, "MS Sans Serif", points, bold, false, "Liberation Sans");
    };
    sans("frmWin", "lblMoves", 18);
    sans("frmWin", "lblScore", 18);
    sans("frmWin", "Label4", 13.5);
    sans("frmWin", "Command1", 13.5);
    sans("frmWin", "Command2", 13.5);

    sans("frmWinX", "lblMoves", 18);
    sans("frmWinX", "Label2", 13.5);
    sans("frmWinX", "Command1", 13.5);
    sans("frmWinX", "Command2", 13.5);

    // The three buttons of frmLost are missing from this table because they have no fixed face;
    // lostButtonsKeepThePlatformsButtonFont covers them.
    sans("frmLost", "Label2", 13.5);
    sans("frmLost", "Label1", 24);
    sans("frmLost", "Label3", 13.5);

    sans("frmContinue", "Label1", 13.5);
    sans("frmContinue", "Command1", 9.75, true);
    sans("frmContinue", "Command2", 9.75, true);

    sans("frmEnter", "lblMoves", 18);
    sans("frmEnter", "lblScore", 18);
    row("frmEnter", "Label5", "Arial Black", 14.25, false, false, "Lato Black");
    sans("frmEnter", "Text1", 18);
    sans("frmEnter", "Command1", 13.5);

    // The column headings are underlined, while the fifteen cells below them use the same face and
    // size without underline.
    for (const char* heading : {"Label3", "Label2", "Label4"}) {
        row("frmView", heading, "Comic Sans MS", 12, false, true, "Comic Neue");
    }
    for (int k = 1; k <= 5; ++k) {
        for (const char* column : {"lblName", "lblMoves", "lblScore"}) {
            const QString name = QStringLiteral("%1%2").arg(QLatin1String(column)).arg(k);
            // The size is written 12.0 because a streamed value must have exactly the column's
            // type, and a plain 12 would be an int. The row lambda converts its argument, so whole
            // numbers are fine there.
            QTest::addRow("frmView %s", qPrintable(name))
                << "frmView" << name << "Comic Sans MS" << 12.0 << false << false << "Comic Neue";
        }
    }
    sans("frmView", "Command1", 13.5);
}

void TestResultWindows::everyTextHasItsFont() {
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(QString, face);
    QFETCH(double, points);
    QFETCH(bool, bold);
    QFETCH(bool, underline);
    QFETCH(QString, drawnFace);
    const std::unique_ptr<QWidget> top = makeWindow(window);
    const QWidget* found = top->findChild<QWidget*>(control);
    QVERIFY2(found, qPrintable(control));
    // The helper returns a description of the first thing to report, or an empty string when the
    // font agrees, so the text doubles as the failure message.
    const QString mismatch = fontMismatch(*found, face, points, bold, underline, drawnFace);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
}

void TestResultWindows::lostButtonsKeepThePlatformsButtonFont_data() {
    QTest::addColumn<QString>("control");
    QTest::newRow("Command1") << "Command1";
    QTest::newRow("Command2") << "Command2";
    QTest::newRow("Command3") << "Command3";
}

void TestResultWindows::lostButtonsKeepThePlatformsButtonFont() {
    QFETCH(QString, control);
    const std::unique_ptr<QWidget> top = makeWindow(QStringLiteral("frmLost"));
    const QWidget* found = top->findChild<QWidget*>(control);
    QVERIFY2(found, qPrintable(control));
    // The expected font is asked of the application for the QPushButton class, so the check
    // follows whatever platform it runs on instead of naming a face.
    const QString mismatch = fontMismatch(found->font(), QApplication::font("QPushButton"));
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
}

void TestResultWindows::resultWindowsHaveNoTitleBarAndStayOutOfTheTaskBar_data() {
    addResultWindowRows();
}

void TestResultWindows::resultWindowsHaveNoTitleBarAndStayOutOfTheTaskBar() {
    QFETCH(QString, window);
    const std::unique_ptr<QWidget> top = makeWindow(window);
    QVERIFY(top->windowFlags() & Qt::FramelessWindowHint);
    // Tool windows get no task bar entry. The type is compared for equality because Qt::Tool
    // shares bits with Qt::Dialog and Qt::Popup, so a mere bit test would accept those as well.
    QCOMPARE(top->windowType(), Qt::Tool);
    // Equal minimum and maximum sizes mean the user cannot resize the window.
    QCOMPARE(top->minimumSize(), top->maximumSize());
    QVERIFY(!top->isModal());
}

void TestResultWindows::viewHasItsCaptionAndCloseControl() {
    frmView view;
    QCOMPARE(view.windowTitle(), QStringLiteral("High Scores"));
    QVERIFY(view.windowFlags() & Qt::WindowCloseButtonHint);
    QVERIFY(!(view.windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(!(view.windowFlags() & Qt::WindowMinimizeButtonHint));
    // size() leaves out the title bar and frame, so this is the inner area: 353 by 311 pixels.
    QCOMPARE(view.size(), QSize(5295 / 15, 4665 / 15));
    auto* heading = view.findChild<QLabel*>("Label3");
    QVERIFY(heading->font().underline());
    QCOMPARE(heading->palette().color(QPalette::WindowText), QColor(0, 0, 192));
}

void TestResultWindows::everyShowCentresTheWindow_data() {
    addResultWindowRows();
    QTest::newRow("frmView") << QStringLiteral("frmView");
}

void TestResultWindows::everyShowCentresTheWindow() {
    QFETCH(QString, window);
    const std::unique_ptr<QWidget> top = makeWindow(window);
    // The available geometry leaves out task bars and panels, so the centre can differ from that
    // of the whole screen.
    const QPoint centre = QGuiApplication::primaryScreen()->availableGeometry().center();
    // The second pass is the point of the test: a window that centred itself on its first show
    // alone would pass once and then fail.
    for (int show = 1; show <= 2; ++show) {
        showCentred(top.get());
        // The frame's margins are known once the window system has put the window up, so the
        // position is measured after this wait.
        QVERIFY(QTest::qWaitForWindowExposed(top.get()));
        // Within the rounding of an odd size and a title bar's margins; a window left where
        // it was would stand hundreds of pixels off.
        const QPoint off = top->frameGeometry().center() - centre;
        QVERIFY2(
            std::abs(off.x()) <= 4 && std::abs(off.y()) <= 4,
            qPrintable(QStringLiteral("show %1 off by %2,%3").arg(show).arg(off.x()).arg(off.y())));
        // The player moves it away and it is hidden; the next show centres it again.
        top->move(0, 0);
        // Without hiding it, the next pass would act on a window that is already visible and would
        // not test a fresh show.
        top->hide();
    }
}

void TestResultWindows::escapeLeavesAResultWindowOpen_data() {
    addResultWindowRows();
}

// A plain QDialog hides itself on Escape, so a result window has to suppress that to stay open
// until a button is chosen.
void TestResultWindows::escapeLeavesAResultWindowOpen() {
    QFETCH(QString, window);
    const std::unique_ptr<QWidget> top = makeWindow(window);
    showCentred(top.get());
    // Waits for activation and not just exposure, because the application has no focus widget
    // until one of its windows is active.
    QVERIFY(QTest::qWaitForWindowActive(top.get()));
    // The key goes to the focused control, as real typing would, and reaches the window if the
    // control ignores it. Without a focused control it is sent to the window directly.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : top.get(),
                    Qt::Key_Escape);
    QVERIFY(top->isVisible());
}

// Focus starts on the Ok button, Tab moves it to the text box and a second Tab wraps round to the
// button. The wrap shows that no other control in the window takes a Tab stop.
void TestResultWindows::nameEntryFocusRunsFromOkToTheBox() {
    frmEnter enter;
    enter.showCentred();
    QVERIFY(QTest::qWaitForWindowActive(&enter));
    QCOMPARE(QApplication::focusWidget(), enter.Command1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), enter.Text1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), enter.Command1);
}

QTEST_MAIN(TestResultWindows)
#include "tst_resultwindows.moc"
