// What the main window puts on the screen: each cell its tile's picture and each arrow its
// own, at their places in the client area, after a deal and after moves.
#include "board/Board.h"
#include "mainwindow/frmMain.h"
#include "platform/BuiltInPicture.h"
#include "settings/TileOptions.h"
#include "windows/settings/frmOptions.h"

#include "common/GameFixture.h"

#include <QApplication>
#include <QRadioButton>
#include <QScreen>
#include <QTest>

namespace {

// Positions in twips, 15 to a pixel, from the top left of the client area.
QPoint atTwips(int x, int y) {
    return {x / 15, y / 15};
}

// The board's frame stands at 120, 120; inside it the cells start at 1020 (Easy) or 540
// (Hard), 480 twips apart.
QPoint cellCorner(Level level, int k) {
    const int side = level == Level::Easy ? 4 : 6;
    const int origin = level == Level::Easy ? 1020 : 540;
    return atTwips(120 + origin + 480 * ((k - 1) % side), 120 + origin + 480 * ((k - 1) / side));
}

// The fill colours of the colour set's kinds 1 to 6.
const QColor kFill[] = {{255, 107, 206}, {255, 255, 24}, {0, 107, 231},
                        {66, 198, 90},   {0, 239, 214},  {255, 165, 49}};

struct Arrow {
    QString name;
    QString picture;
    QPoint corner;  // of its 495 x 495 twips, in the client area
};

// Every arrow of a board: along each edge, one at each row or column.
QList<Arrow> arrowsOf(Level level) {
    const bool easy = level == Level::Easy;
    const int side = easy ? 4 : 6;
    const int origin = easy ? 1020 : 540;
    const int near = easy ? 480 : 0;
    const int far = easy ? 3000 : 3480;
    const QString suffix = easy ? QString() : QStringLiteral("1");
    QList<Arrow> arrows;
    for (int line = 0; line < side; ++line) {
        const int along = 120 + origin + 480 * line;
        const int column = line + 1;
        const int rowStart = line * side + 1;
        arrows.append({QStringLiteral("btnUp%1_%2").arg(suffix).arg(column), "up",
                       atTwips(along, 120 + near)});
        arrows.append({QStringLiteral("btnDown%1_%2").arg(suffix).arg(column), "down",
                       atTwips(along, 120 + far)});
        arrows.append({QStringLiteral("btnLeft%1_%2").arg(suffix).arg(rowStart), "left",
                       atTwips(120 + near, along)});
        arrows.append({QStringLiteral("btnRight%1_%2").arg(suffix).arg(rowStart), "right",
                       atTwips(120 + far, along)});
    }
    return arrows;
}

// True when the picture's opaque pixels stand unscaled with its top left at `corner`.
bool drawnAt(const QImage& screen, const QImage& picture, QPoint corner) {
    const QImage want = picture.convertToFormat(QImage::Format_ARGB32);
    if (!screen.rect().contains(QRect(corner, want.size()))) {
        return false;
    }
    for (int y = 0; y < want.height(); ++y) {
        for (int x = 0; x < want.width(); ++x) {
            const QRgb wanted = want.pixel(x, y);
            if (qAlpha(wanted) == 255 &&
                (screen.pixel(corner + QPoint(x, y)) & 0xffffff) != (wanted & 0xffffff)) {
                return false;
            }
        }
    }
    return true;
}

// The client area as the window last put it on the screen, partial repaints and all.
QImage shownClient(frmMain& window) {
    for (int i = 0; i < 3; ++i) {
        QApplication::processEvents();
    }
    const QImage shot = window.screen()->grabWindow(window.winId()).toImage();
    const QPoint client = window.centralWidget()->mapTo(&window, QPoint(0, 0));
    return shot.copy(QRect(client, window.centralWidget()->size()))
        .convertToFormat(QImage::Format_RGB32);
}

}  // namespace

class TestPaintedBoard : public QObject {
    Q_OBJECT

private slots:
    void everyCellShowsItsTilesPictureAtItsPlace_data();
    void everyCellShowsItsTilesPictureAtItsPlace();
};

void TestPaintedBoard::everyCellShowsItsTilesPictureAtItsPlace_data() {
    QTest::addColumn<bool>("hard");
    QTest::addColumn<int>("set");
    QTest::newRow("Easy, colours") << false << 1;
    QTest::newRow("Hard, colours") << true << 1;
    QTest::newRow("Easy, shapes") << false << 2;
    QTest::newRow("Hard, 3D") << true << 4;
}

void TestPaintedBoard::everyCellShowsItsTilesPictureAtItsPlace() {
    QFETCH(bool, hard);
    QFETCH(int, set);
    GameFixture f;
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    const Level level = hard ? Level::Hard : Level::Easy;
    if (set != 1) {
        // The new pictures show from the next deal.
        f.action("options_menu")->trigger();
        frmOptions& options = f.window.optionsDialog();
        QTest::mouseClick(options.findChild<QRadioButton*>(QStringLiteral("Option%1").arg(set)),
                          Qt::LeftButton);
        QTest::keyClick(&options, Qt::Key_Escape);
        f.action("new_menu")->trigger();
    }
    if (hard) {
        f.action("hard_menu")->trigger();
    }
    const QString suffix = hard ? QStringLiteral("1") : QString();
    // The dealt board is on the screen; then two moves, clicked as the player clicks, so that
    // what they repaint is seen too.
    shownClient(f.window);
    for (const QString& arrow : {QStringLiteral("btnLeft%1_1"), QStringLiteral("btnUp%1_2")}) {
        QTest::mouseClick(f.find<QWidget>(arrow.arg(suffix)), Qt::LeftButton);
    }
    QCOMPARE(f.window.session().movesText(), QStringLiteral("2"));
    QVERIFY(f.window.isVisible());

    const QImage screen = shownClient(f.window);
    const Board& board = f.window.game().board(level);
    for (int k = 1; k <= board.cellCount(); ++k) {
        const int kind = board.kind(k);
        const QImage tile = builtInPicture(TileSets::pictureName(set, kind));
        QVERIFY(!tile.isNull());
        QVERIFY2(drawnAt(screen, tile, cellCorner(level, k)),
                 qPrintable(QStringLiteral("cell %1, kind %2").arg(k).arg(kind)));
        if (set == 1) {
            const QPoint middle = cellCorner(level, k) + QPoint(16, 16);
            QCOMPARE(QColor(screen.pixel(middle)), kFill[kind - 1]);
        }
    }
    for (const Arrow& arrow : arrowsOf(level)) {
        const QImage picture = builtInPicture(QStringLiteral("arrows/") + arrow.picture + '1');
        QCOMPARE(picture.size(), QSize(31, 31));
        // The 31 pixels of the picture lie within the 33 of the arrow's place.
        bool found = false;
        for (int dy = 0; dy <= 2 && !found; ++dy) {
            for (int dx = 0; dx <= 2 && !found; ++dx) {
                found = drawnAt(screen, picture, arrow.corner + QPoint(dx, dy));
            }
        }
        QVERIFY2(found, qPrintable(arrow.name));
        // The light grey ground shows around the picture, at the place's corners.
        for (const QPoint& corner : {QPoint(0, 0), QPoint(32, 32)}) {
            QCOMPARE(QColor(screen.pixel(arrow.corner + corner)), QColor(192, 192, 192));
        }
    }
}

QTEST_MAIN(TestPaintedBoard)
#include "tst_paintedboard.moc"
