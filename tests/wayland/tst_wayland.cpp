// The main flows with the game as a native Wayland client: every window maps, and the game
// asks the compositor for nothing it refuses, so that Qt prints no warning.
#include "common/GameFixture.h"

#include "settings/TileSettings.h"
#include "widgets/Fonts.h"
#include "widgets/QtMessageBox.h"
#include "windows/scores/EndOfGameDialogs.h"
#include "windows/scores/frmEnter.h"
#include "windows/scores/frmView.h"
#include "windows/settings/frmOptions.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

namespace {

QStringList& warnings() {
    static QStringList list;
    return list;
}

QtMessageHandler previousHandler = nullptr;

void collectWarnings(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type != QtDebugMsg && type != QtInfoMsg) {
        warnings().append(text);
    }
    previousHandler(type, context, text);
}

// The game's real message box, answered by the player from inside its own loop.
class AnsweredMessageBox : public MessageBox {
public:
    MessageAnswer ask(const MessageRequest& request) override {
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [this, &poll] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box != nullptr && box->windowHandle() != nullptr &&
                box->windowHandle()->isExposed()) {
                poll.stop();
                shown.append(box->text());
                box->button(answer)->click();
            }
        });
        poll.start(20);
        return real.ask(request);
    }

    QtMessageBox real;
    QMessageBox::StandardButton answer = QMessageBox::No;
    QStringList shown;
};

}  // namespace

class WaylandTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init() { warnings().clear(); }
    void cleanup();

    void mainWindowMapsAtItsSize();
    void aMoveChangesTheBoard();
    void quitQuestionAppearsAndItsNoKeepsTheGame();
    void aWinShowsTheNameEntryThenTheTableThenTheResultWindow();
    void optionsOpenAndTheirOkKeepsTheChoice();
};

void WaylandTest::initTestCase() {
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("wayland"));
    loadGameFonts();
    previousHandler = qInstallMessageHandler(collectWarnings);
}

void WaylandTest::cleanup() {
    QVERIFY2(warnings().isEmpty(), qPrintable(warnings().join(QLatin1Char('\n'))));
}

void WaylandTest::mainWindowMapsAtItsSize() {
    GameFixture f;
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    QCOMPARE(f.window.centralWidget()->size(), QSize(384, 319));
    QCOMPARE(f.window.windowHandle()->size(), f.window.size());
}

void WaylandTest::aMoveChangesTheBoard() {
    GameFixture f;
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    const Board before = f.window.game().board(Level::Easy);
    QTest::mouseClick(f.find<ArrowButton>(QStringLiteral("btnRight_1")), Qt::LeftButton);
    QVERIFY(f.window.game().board(Level::Easy) != before);
    QCOMPARE(f.text(QStringLiteral("lblMoves")), QStringLiteral("1"));
    QTest::mouseClick(f.find<ArrowButton>(QStringLiteral("btnDown_2")), Qt::LeftButton);
    QCOMPARE(f.text(QStringLiteral("lblMoves")), QStringLiteral("2"));
}

void WaylandTest::quitQuestionAppearsAndItsNoKeepsTheGame() {
    AnsweredMessageBox messages;
    GameFixture f;
    ScriptedRandom random;
    frmMain window(
        SessionServices{random, messages, f.pictures, f.registry, f.sound, f.folder.path(),
                        f.folder.filePath("scores.dat"), [&f] { ++f.ended; }},
        f.files);
    window.Load();
    window.showGame();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.findChild<QPushButton*>(QStringLiteral("cmdQuit"))->click();
    QCOMPARE(messages.shown, QStringList{QStringLiteral("Are you sure you want to quit?")});
    QCOMPARE(f.ended, 0);
    QVERIFY(QTest::qWaitForWindowExposed(&window));
}

void WaylandTest::aWinShowsTheNameEntryThenTheTableThenTheResultWindow() {
    GameFixture f;
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    f.playWinningMove();
    frmEnter& enter = f.window.enterDialog();
    QVERIFY(QTest::qWaitForWindowExposed(&enter));
    // Keys sent to a compositor without a keyboard crash Qt's Wayland client.
    enter.Text1->setText(QStringLiteral("Mira"));
    enter.Command1->click();
    frmView& view = f.window.viewDialog();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.Command1->click();
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));

    // Enough moves for a score below the table's fifth.
    f.playUnsolvedMoves(460);
    f.playWinningMove();
    QVERIFY(QTest::qWaitForWindowExposed(&f.window.winDialog()));
    f.window.winDialog().Command1->click();
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
}

void WaylandTest::optionsOpenAndTheirOkKeepsTheChoice() {
    GameFixture f;
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    f.window.findChild<QPushButton*>(QStringLiteral("cmdOptions"))->click();
    frmOptions& options = f.window.optionsDialog();
    QVERIFY(QTest::qWaitForWindowExposed(&options));
    options.findChild<QRadioButton*>(QStringLiteral("Option3"))->click();
    options.findChild<QPushButton*>(QStringLiteral("Command3"))->click();
    QVERIFY(!options.isVisible());
    QCOMPARE(f.registry.ReadValue(kSettingsKey, QStringLiteral("pic3")), QStringLiteral("True"));

    f.window.findChild<QPushButton*>(QStringLiteral("cmdOptions"))->click();
    QVERIFY(QTest::qWaitForWindowExposed(&options));
    QVERIFY(options.findChild<QRadioButton*>(QStringLiteral("Option3"))->isChecked());
    options.findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
}

QTEST_MAIN(WaylandTest)
#include "tst_wayland.moc"
