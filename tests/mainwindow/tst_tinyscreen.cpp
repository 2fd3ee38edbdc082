// On a screen smaller than the game's windows, every window keeps its top left corner on it.
#include "windows/scores/EndOfGameDialogs.h"
#include "windows/scores/frmEnter.h"
#include "windows/scores/frmView.h"

#include "common/GameFixture.h"

#include <QMenuBar>
#include <QPushButton>
#include <QScreen>

class TestTinyScreen : public QObject {
    Q_OBJECT

private slots:
    void screenIsTheTinyOne();
    void mainWindowAndItsMenuBarStayOnTheScreen();
    void centredWindowsStayOnTheScreen();
};

namespace {

QRect available() {
    return QGuiApplication::primaryScreen()->availableGeometry();
}

void verifyTopLeftOnTheScreen(QWidget& window) {
    const QPoint corner = window.frameGeometry().topLeft();
    QVERIFY2(available().contains(corner), qPrintable(QStringLiteral("%1 stands at (%2, %3)")
                                                          .arg(window.objectName())
                                                          .arg(corner.x())
                                                          .arg(corner.y())));
}

}  // namespace

void TestTinyScreen::screenIsTheTinyOne() {
    QCOMPARE(available().size(), QSize(320, 240));
}

void TestTinyScreen::mainWindowAndItsMenuBarStayOnTheScreen() {
    GameFixture f;
    verifyTopLeftOnTheScreen(f.window);
    QMenuBar* menus = f.window.menuBar();
    const QRect bar(menus->mapToGlobal(QPoint(0, 0)), menus->size());
    QVERIFY(available().contains(bar.topLeft()));
    // The first menu's title can be clicked.
    QVERIFY(available().contains(bar.topLeft() + QPoint(10, bar.height() / 2)));
}

void TestTinyScreen::centredWindowsStayOnTheScreen() {
    GameFixture f;
    f.playWinningMove();
    frmEnter& enter = f.window.enterDialog();
    QVERIFY(enter.isVisible());
    verifyTopLeftOnTheScreen(enter);
    QTest::mouseClick(enter.Command1, Qt::LeftButton);
    QVERIFY(f.window.viewDialog().isVisible());
    verifyTopLeftOnTheScreen(f.window.viewDialog());
    QTest::mouseClick(f.window.viewDialog().Command1, Qt::LeftButton);
    f.playUnsolvedMoves(500);
    QVERIFY(f.window.lostDialog().isVisible());
    verifyTopLeftOnTheScreen(f.window.lostDialog());
}

// The offscreen platform takes its screens from a file; this one has a single screen of
// 320 x 240 pixels, and windows get frames as on a desktop.
int main(int argc, char* argv[]) {
    QTemporaryDir folder;
    const QString config = folder.filePath(QStringLiteral("screens.json"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(R"({"windowFrameMargins": true, "screens": [{"name": "tiny", "x": 0, "y": 0,
            "width": 320, "height": 240, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})") <
            0) {
        return 1;
    }
    file.close();
    qputenv("QT_QPA_PLATFORM", QFile::encodeName(QStringLiteral("offscreen:configfile=") + config));
    QApplication app(argc, argv);
    TestTinyScreen test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_tinyscreen.moc"
