// The main window as the player sees it: layout, level switch, commands and arrows.
#include "mainwindow/ArrowButton.h"
#include "mainwindow/BoardView.h"
#include "mainwindow/frmMain.h"
#include "platform/BuiltInPicture.h"
#include "windows/scores/frmEnter.h"
#include "windows/scores/frmView.h"

#include "common/FontCheck.h"
#include "common/GameFixture.h"
#include "settings/TileOptions.h"
#include "settings/TileSettings.h"
#include "widgets/Fonts.h"
#include "windows/settings/frmOptions.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSet>
#include <QTest>

namespace {

using Fixture = GameFixture;

// Where a control stands in its parent; the cells, painted by their board's view, by their
// names of old ("picPicture7", "picPictureH7").
QRect placeOf(Fixture& f, const QString& name) {
    for (Level level : {Level::Hard, Level::Easy}) {
        const QString prefix =
            level == Level::Easy ? QStringLiteral("picPicture") : QStringLiteral("picPictureH");
        bool number = false;
        const int k = name.mid(prefix.size()).toInt(&number);
        if (name.startsWith(prefix) && number) {
            const BoardView* view = f.window.boardView(level);
            return view->cellRect(k).translated(view->pos());
        }
    }
    const QWidget* control = f.find<QWidget>(name);
    return control ? control->geometry() : QRect();
}

QMap<int, int> kindCounts(const Board& board) {
    QMap<int, int> counts;
    for (int k = 1; k <= board.cellCount(); ++k) {
        ++counts[board.kind(k)];
    }
    return counts;
}

}  // namespace

class TestFrmMain : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void windowHasItsCaptionAndFixedClientArea();
    void everyControlStandsAtItsPlace_data();
    void everyControlStandsAtItsPlace();
    void labelsHaveTheirFonts_data();
    void labelsHaveTheirFonts();
    void menusOfferTheCommandsWithoutAccessKeys();
    void panelAndMenusShowTheirCaptions_data();
    void panelAndMenusShowTheirCaptions();
    void levelSwitchKeepsEveryMarkInStep_data();
    void levelSwitchKeepsEveryMarkInStep();
    void moveOnTheVisibleBoardIsCheckedOnIt();
    void shortcutsActAsTheirMenuItems_data();
    void shortcutsActAsTheirMenuItems();
    void f10OpensTheMenus();
    void mainWindowOpensCentredOnTheScreen();
    void optionsOpenCentredOnTheMainWindow();
    void escapeOnTheOptionsDoesWhatCancelDoes();
    void escapeOnTheViewDoesWhatItsCloseBoxDoes_data();
    void escapeOnTheViewDoesWhatItsCloseBoxDoes();
    void newGameDealsAtTheSameLevel();
    void quitAsksWithTheWindowHidden_data();
    void quitAsksWithTheWindowHidden();
    void closingTheWindowEndsTheProgram();
    void optionsOpenBesideTheGame_data();
    void optionsOpenBesideTheGame();
    void storedTileSetIsOnTheFirstBoard();
    void aNewTileChoiceShowsFromTheNextDeal();
    void shapeSetDealsAllSixShapesAtHard();
    void arrowClickMovesItsOwnLine_data();
    void arrowClickMovesItsOwnLine();
    void anyMouseButtonShowsThePressedLook_data();
    void anyMouseButtonShowsThePressedLook();
    void releaseOutsideTheArrowRestoresIt();
    void everyArrowShowsItsOwnDirectionsPictures_data();
    void everyArrowShowsItsOwnDirectionsPictures();
    void screenReadersHearWhatEachControlIsAndDoes();
};

void TestFrmMain::initTestCase() {
    loadGameFonts();
}

void TestFrmMain::labelsHaveTheirFonts_data() {
    QTest::addColumn<QString>("name");
    addFontColumns();
    QTest::newRow("lblLevel") << "lblLevel"
                              << "Comic Sans MS" << 12.0 << false << false << "Comic Neue";
    QTest::newRow("lblMoves") << "lblMoves"
                              << "MS Sans Serif" << 18.0 << false << false << "Liberation Sans";
    QTest::newRow("Label1") << "Label1"
                            << "MS Sans Serif" << 18.0 << false << false << "Liberation Sans";
}

void TestFrmMain::labelsHaveTheirFonts() {
    QFETCH(QString, name);
    QFETCH(QString, face);
    QFETCH(double, points);
    QFETCH(bool, bold);
    QFETCH(bool, underline);
    QFETCH(QString, drawnFace);
    Fixture f;
    const QWidget* found = f.window.findChild<QWidget*>(name);
    QVERIFY2(found, qPrintable(name));
    const QString mismatch = fontMismatch(*found, face, points, bold, underline, drawnFace);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
}

void TestFrmMain::windowHasItsCaptionAndFixedClientArea() {
    Fixture f;
    QCOMPARE(f.window.windowTitle(), QStringLiteral(" Vamby-Zirud"));
    QCOMPARE(f.window.centralWidget()->size(), QSize(384, 319));
    QCOMPARE(f.window.minimumSize(), f.window.maximumSize());
    QVERIFY(!(f.window.windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(f.window.windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(f.window.menuBar()->geometry().bottom() < f.window.centralWidget()->geometry().top());
}

void TestFrmMain::everyControlStandsAtItsPlace_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("twips");
    auto row = [](const QString& name, int x, int y, int w, int h) {
        QTest::newRow(qPrintable(name)) << name << QRect(x, y, w, h);
    };
    row("frameEasy", 120, 120, 4035, 4035);
    row("frameHard", 120, 120, 4035, 4035);
    row("Picture2", 4200, 780, 1515, 2835);
    row("cmdNew", 60, 60, 1335, 435);
    row("cmdView", 60, 540, 1335, 435);
    row("cmdOptions", 60, 1020, 1335, 435);
    row("cmdQuit", 60, 1500, 1335, 435);
    row("lblLevel", 60, 1980, 1335, 375);
    // Wider to the right than the English caption needs.
    row("chkMute", 300, 2460, 1095, 255);
    row("Picture1", 0, 4320, 5715, 435);
    row("Image1", 0, 30, 1545, 360);
    row("lblMoves", 1680, 0, 1095, 435);
    row("Image2", 2820, 60, 1515, 315);
    row("Label1", 4380, 0, 1275, 435);
    for (int k = 1; k <= 16; ++k) {
        const int r = (k - 1) / 4, c = (k - 1) % 4;
        row(QStringLiteral("picPicture%1").arg(k), 1020 + 480 * c, 1020 + 480 * r, 480, 480);
    }
    for (int k = 1; k <= 36; ++k) {
        const int r = (k - 1) / 6, c = (k - 1) % 6;
        row(QStringLiteral("picPictureH%1").arg(k), 540 + 480 * c, 540 + 480 * r, 480, 480);
    }
    for (int i = 1; i <= 4; ++i) {
        row(QStringLiteral("btnUp_%1").arg(i), 1020 + 480 * (i - 1), 480, 495, 495);
        row(QStringLiteral("btnDown_%1").arg(i), 1020 + 480 * (i - 1), 3000, 495, 495);
    }
    for (int i : {1, 5, 9, 13}) {
        row(QStringLiteral("btnLeft_%1").arg(i), 480, 1020 + 480 * (i - 1) / 4, 495, 495);
        row(QStringLiteral("btnRight_%1").arg(i), 3000, 1020 + 480 * (i - 1) / 4, 495, 495);
    }
    for (int i = 1; i <= 6; ++i) {
        row(QStringLiteral("btnUp1_%1").arg(i), 540 + 480 * (i - 1), 0, 495, 495);
        row(QStringLiteral("btnDown1_%1").arg(i), 540 + 480 * (i - 1), 3480, 495, 495);
    }
    for (int i : {1, 7, 13, 19, 25, 31}) {
        row(QStringLiteral("btnLeft1_%1").arg(i), 0, 540 + 480 * (i - 1) / 6, 495, 495);
        row(QStringLiteral("btnRight1_%1").arg(i), 3480, 540 + 480 * (i - 1) / 6, 495, 495);
    }
}

void TestFrmMain::everyControlStandsAtItsPlace() {
    QFETCH(QString, name);
    QFETCH(QRect, twips);
    Fixture f;
    const QRect place = placeOf(f, name);
    QVERIFY2(place.isValid(), qPrintable(name));
    const QRect expected(twips.x() / 15, twips.y() / 15, twips.width() / 15, twips.height() / 15);
    QCOMPARE(place, expected);
}

void TestFrmMain::panelAndMenusShowTheirCaptions_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::newRow("cmdNew") << "cmdNew"
                            << "New Game";
    QTest::newRow("cmdView") << "cmdView"
                             << "View Hi-Scores";
    QTest::newRow("cmdOptions") << "cmdOptions"
                                << "Options";
    QTest::newRow("cmdQuit") << "cmdQuit"
                             << "Quit";
    QTest::newRow("chkMute") << "chkMute"
                             << "Mute?";
    QTest::newRow("game_menu") << "game_menu"
                               << "Game";
    QTest::newRow("level_menu") << "level_menu"
                                << "Level";
    QTest::newRow("settings_menu") << "settings_menu"
                                   << "Settings";
}

void TestFrmMain::panelAndMenusShowTheirCaptions() {
    QFETCH(QString, name);
    QFETCH(QString, caption);
    Fixture f;
    if (auto* menu = f.find<QMenu>(name)) {
        QCOMPARE(menu->title(), caption);
        // A title on the menu bar: the submenu is an item of its own menu.
        QVERIFY(menu->menuAction()->isVisible());
        return;
    }
    auto* button = f.find<QAbstractButton>(name);
    QVERIFY2(button, qPrintable(name));
    QCOMPARE(button->text(), caption);
}

void TestFrmMain::menusOfferTheCommandsWithoutAccessKeys() {
    Fixture f;
    const QList<std::tuple<QString, QString, QKeySequence>> items{
        {"easy_menu", "Easy", {}},
        {"hard_menu", "Hard", {}},
        {"new_menu", "New Game", QKeySequence(Qt::CTRL | Qt::Key_N)},
        {"scores_menu", "View Scores", QKeySequence(Qt::CTRL | Qt::Key_S)},
        {"quit1_menu", "Quit", QKeySequence(Qt::CTRL | Qt::Key_Q)},
        {"options_menu", "Options", QKeySequence(Qt::CTRL | Qt::Key_O)},
        {"mute_menu", "Mute?", QKeySequence(Qt::CTRL | Qt::Key_M)},
    };
    for (const auto& [name, text, shortcut] : items) {
        QAction* item = f.action(name);
        QVERIFY2(item, qPrintable(name));
        QCOMPARE(item->text(), text);
        QCOMPARE(item->shortcut(), shortcut);
    }
    QVERIFY(f.action("easy_menu")->isChecked());
    QVERIFY(!f.action("hard_menu")->isChecked());
    QVERIFY(!f.action("mute_menu")->isChecked());
    QVERIFY(f.action("mute_menu")->isEnabled());
}

void TestFrmMain::levelSwitchKeepsEveryMarkInStep_data() {
    QTest::addColumn<QStringList>("chosen");
    QTest::addColumn<Level>("level");
    QTest::newRow("easy from easy") << QStringList{"easy_menu"} << Level::Hard;
    QTest::newRow("hard from easy") << QStringList{"hard_menu"} << Level::Hard;
    QTest::newRow("hard twice") << QStringList{"hard_menu", "hard_menu"} << Level::Easy;
    QTest::newRow("easy then hard") << QStringList{"easy_menu", "hard_menu"} << Level::Easy;
    QTest::newRow("three switches")
        << QStringList{"hard_menu", "easy_menu", "easy_menu"} << Level::Hard;
}

void TestFrmMain::levelSwitchKeepsEveryMarkInStep() {
    QFETCH(QStringList, chosen);
    QFETCH(Level, level);
    Fixture f;
    for (const QString& item : chosen) {
        // A move first, so that the deal after the switch shows.
        f.clickArrow({f.window.game().level(), Direction::Left, 1});
        f.action(item)->trigger();
        QCOMPARE(f.text("lblMoves"), QStringLiteral("0"));
    }
    const bool easy = level == Level::Easy;
    QCOMPARE(f.window.game().level(), level);
    QCOMPARE(f.action("easy_menu")->isChecked(), easy);
    QCOMPARE(f.action("hard_menu")->isChecked(), !easy);
    QCOMPARE(f.text("lblLevel"), easy ? QStringLiteral("Easy") : QStringLiteral("Hard"));
    QCOMPARE(f.window.session().gamelevel(),
             easy ? QStringLiteral("(easy)") : QStringLiteral("(hard)"));
    QCOMPARE(f.find<QFrame>("frameEasy")->isVisible(), easy);
    QCOMPARE(f.find<QFrame>("frameHard")->isVisible(), !easy);
    QCOMPARE(f.text("Label1"), QStringLiteral("1000"));

    const int side = sideOf(level);
    const QMap<int, int> counts = kindCounts(f.window.game().board(level));
    QCOMPARE(counts.size(), side);
    // The cells on screen show the dealt board.
    for (int k = 1; k <= side * side; ++k) {
        QCOMPARE(
            f.window.boardView(level)->picture(k),
            f.window.session().dealtPictures(level).picture(f.window.game().board(level).kind(k)));
    }
}

void TestFrmMain::moveOnTheVisibleBoardIsCheckedOnIt() {
    Fixture f;
    f.action("hard_menu")->trigger();
    // Solved by columns but for row 3, one cell to the left of its place; the Easy board
    // beside it stays as dealt, unsolved.
    f.dealKinds(QStringLiteral("123456123456234561123456123456123456"));
    QVERIFY(!f.window.game().board(Level::Easy).isSolved());
    f.sound.played.clear();
    QTest::mouseClick(f.find<ArrowButton>("btnRight1_13"), Qt::LeftButton);
    QVERIFY(f.window.game().board(Level::Hard).isSolved());
    QCOMPARE(f.text("lblMoves"), QStringLiteral("1"));
    QCOMPARE(f.text("Label1"), QStringLiteral("998"));
    // The win goes on to the name entry, the main window out of sight, after the move cue.
    QCOMPARE(f.sound.played, QStringList({f.folder.filePath("Media/move.wav"),
                                          f.folder.filePath("Media/win.wav")}));
    QVERIFY(f.window.enterDialog().isVisible());
    QVERIFY(!f.window.isVisible());
}

void TestFrmMain::shortcutsActAsTheirMenuItems_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("Ctrl+N new game") << int(Qt::Key_N);
    QTest::newRow("Ctrl+S view scores") << int(Qt::Key_S);
    QTest::newRow("Ctrl+O options") << int(Qt::Key_O);
    QTest::newRow("Ctrl+M mute") << int(Qt::Key_M);
    QTest::newRow("Ctrl+Q quit") << int(Qt::Key_Q);
}

void TestFrmMain::shortcutsActAsTheirMenuItems() {
    QFETCH(int, key);
    Fixture f;
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    f.clickArrow({Level::Easy, Direction::Up, 2});
    QCOMPARE(f.text("lblMoves"), QStringLiteral("1"));
    f.messages.answers = {MessageAnswer::No};
    QTest::keyClick(&f.window, Qt::Key(key), Qt::ControlModifier);

    // Only Ctrl+N gives up the game; only Ctrl+S takes the window off the screen; only
    // Ctrl+Q asks.
    QCOMPARE(f.text("lblMoves"), key == Qt::Key_N ? QStringLiteral("0") : QStringLiteral("1"));
    QCOMPARE(f.window.isVisible(), key != Qt::Key_S);
    QCOMPARE(f.window.viewDialog().isVisible(), key == Qt::Key_S);
    QCOMPARE(f.window.optionsDialog().isVisible(), key == Qt::Key_O);
    QCOMPARE(f.find<QCheckBox>("chkMute")->isChecked(), key == Qt::Key_M);
    QCOMPARE(f.action("mute_menu")->isChecked(), key == Qt::Key_M);
    QCOMPARE(f.messages.asked.size(), key == Qt::Key_Q ? 1 : 0);
    QCOMPARE(f.ended, 0);
    if (key == Qt::Key_M) {
        f.sound.played.clear();
        f.clickArrow({Level::Easy, Direction::Up, 2});
        QVERIFY(f.sound.played.isEmpty());
    }
}

void TestFrmMain::f10OpensTheMenus() {
    Fixture f;
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    QTest::keyClick(&f.window, Qt::Key_F10);
    QMenuBar* bar = f.window.menuBar();
    QVERIFY(bar->activeAction() != nullptr);
    QCOMPARE(bar->activeAction()->text(), QStringLiteral("Game"));
    // Down goes into the menu, and the level is switched from it.
    QMenu* game = bar->activeAction()->menu();
    QTRY_VERIFY(game->isVisible());
    QTest::keyClick(game, Qt::Key_Down);
    QCOMPARE(game->activeAction()->text(), QStringLiteral("Level"));
    QTest::keyClick(game, Qt::Key_Right);
    QMenu* level = game->activeAction()->menu();
    QTRY_VERIFY(level->isVisible());
    QTest::keyClick(level, Qt::Key_Down);
    QCOMPARE(level->activeAction()->text(), QStringLiteral("Hard"));
    QTest::keyClick(level, Qt::Key_Return);
    QTRY_VERIFY(f.action("hard_menu")->isChecked());
    QCOMPARE(f.window.game().level(), Level::Hard);
}

void TestFrmMain::mainWindowOpensCentredOnTheScreen() {
    Fixture f;
    const QRect screen = f.window.screen()->availableGeometry();
    const QPoint offset = f.window.frameGeometry().center() - screen.center();
    QVERIFY2(qAbs(offset.x()) <= 2 && qAbs(offset.y()) <= 2,
             qPrintable(QStringLiteral("%1, %2 from the middle").arg(offset.x()).arg(offset.y())));

    // Only the first show centres it: the window comes back where the player left it.
    const QPoint moved = f.window.pos() + QPoint(40, 30);
    f.window.move(moved);
    f.messages.answers = {MessageAnswer::No};
    f.action("quit1_menu")->trigger();
    QVERIFY(f.window.isVisible());
    QCOMPARE(f.window.pos(), moved);
}

void TestFrmMain::optionsOpenCentredOnTheMainWindow() {
    Fixture f;
    // Away from the middle of the screen, so that centring on the screen shows.
    f.window.move(f.window.pos() - QPoint(150, 100));
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    QTest::mouseClick(f.find<QPushButton>("cmdOptions"), Qt::LeftButton);
    frmOptions& options = f.window.optionsDialog();
    QVERIFY(QTest::qWaitForWindowExposed(&options));
    const QPoint offset = options.frameGeometry().center() - f.window.frameGeometry().center();
    QVERIFY2(qAbs(offset.x()) <= 2 && qAbs(offset.y()) <= 2,
             qPrintable(
                 QStringLiteral("%1, %2 from the owner's middle").arg(offset.x()).arg(offset.y())));
}

void TestFrmMain::escapeOnTheOptionsDoesWhatCancelDoes() {
    Fixture f;
    f.action("options_menu")->trigger();
    frmOptions& options = f.window.optionsDialog();
    QVERIFY(QTest::qWaitForWindowActive(&options));
    QTest::mouseClick(options.findChild<QRadioButton*>("Option2"), Qt::LeftButton);
    QTest::keyClick(&options, Qt::Key_Escape);
    QVERIFY(!options.isVisible());
    QVERIFY(f.window.isVisible());
    // Nothing is stored, and nothing is undone: the shapes stay chosen for the next deal.
    QVERIFY(!f.registry.ValueExists(kSettingsKey, QStringLiteral("pic2")));
    QVERIFY(options.findChild<QRadioButton*>("Option2")->isChecked());
    QCOMPARE(f.window.session().tiles().pictures().picture(1),
             builtInPicture(TileSets::pictureName(2, 1)));
}

void TestFrmMain::escapeOnTheViewDoesWhatItsCloseBoxDoes_data() {
    QTest::addColumn<QString>("opener");
    QTest::addColumn<bool>("deals");
    // Beside the game the view only goes; in its place the game comes back with a new deal.
    QTest::newRow("View Hi-Scores") << "cmdView" << false;
    QTest::newRow("View Scores") << "scores_menu" << true;
}

void TestFrmMain::escapeOnTheViewDoesWhatItsCloseBoxDoes() {
    QFETCH(QString, opener);
    QFETCH(bool, deals);
    Fixture f;
    f.clickArrow({Level::Easy, Direction::Left, 1});
    if (opener == QLatin1String("cmdView")) {
        QTest::mouseClick(f.find<QPushButton>(opener), Qt::LeftButton);
    } else {
        f.action(opener)->trigger();
    }
    QWidget& view = f.window.viewDialog();
    QVERIFY(QTest::qWaitForWindowActive(&view));
    QTest::keyClick(&view, Qt::Key_Escape);
    QVERIFY(!view.isVisible());
    QVERIFY(f.window.isVisible());
    QCOMPARE(f.text("lblMoves"), deals ? QStringLiteral("0") : QStringLiteral("1"));
}

void TestFrmMain::newGameDealsAtTheSameLevel() {
    Fixture f;
    f.action("hard_menu")->trigger();
    f.clickArrow({Level::Hard, Direction::Down, 6});
    const Board before = f.window.game().board(Level::Hard);
    QTest::mouseClick(f.find<QPushButton>("cmdNew"), Qt::LeftButton);
    QCOMPARE(f.window.game().level(), Level::Hard);
    QVERIFY(f.action("hard_menu")->isChecked());
    QCOMPARE(f.text("lblMoves"), QStringLiteral("0"));
    QVERIFY(!(f.window.game().board(Level::Hard) == before));
}

void TestFrmMain::quitAsksWithTheWindowHidden_data() {
    QTest::addColumn<QString>("source");
    QTest::addColumn<MessageAnswer>("answer");
    QTest::newRow("button, no") << "cmdQuit" << MessageAnswer::No;
    QTest::newRow("button, yes") << "cmdQuit" << MessageAnswer::Yes;
    QTest::newRow("menu, no") << "quit1_menu" << MessageAnswer::No;
    QTest::newRow("menu, yes") << "quit1_menu" << MessageAnswer::Yes;
}

void TestFrmMain::quitAsksWithTheWindowHidden() {
    QFETCH(QString, source);
    QFETCH(MessageAnswer, answer);
    Fixture f;
    f.clickArrow({Level::Easy, Direction::Right, 2});
    const Board before = f.window.game().board(Level::Easy);
    f.messages.answers = {answer};
    if (source == QLatin1String("cmdQuit")) {
        QTest::mouseClick(f.find<QPushButton>(source), Qt::LeftButton);
    } else {
        f.action(source)->trigger();
    }
    // What the question asks and what its answers do is the session's; the window hides.
    QCOMPARE(f.messages.asked.size(), 1);
    QCOMPARE(f.messages.windowVisible, QList<bool>{false});

    const bool yes = answer == MessageAnswer::Yes;
    QCOMPARE(f.ended, yes ? 1 : 0);
    QCOMPARE(f.window.isVisible(), !yes);
    QCOMPARE(f.window.game().board(Level::Easy), before);
    QCOMPARE(f.text("lblMoves"), QStringLiteral("1"));
}

void TestFrmMain::closingTheWindowEndsTheProgram() {
    Fixture f;
    f.window.close();
    QCOMPARE(f.ended, 1);
    QVERIFY(f.messages.asked.isEmpty());
}

void TestFrmMain::optionsOpenBesideTheGame_data() {
    QTest::addColumn<bool>("fromMenu");
    QTest::newRow("button") << false;
    QTest::newRow("menu") << true;
}

void TestFrmMain::optionsOpenBesideTheGame() {
    QFETCH(bool, fromMenu);
    Fixture f;
    if (fromMenu) {
        f.action("options_menu")->trigger();
    } else {
        QTest::mouseClick(f.find<QPushButton>("cmdOptions"), Qt::LeftButton);
    }
    QVERIFY(f.window.optionsDialog().isVisible());
    QVERIFY(!f.window.optionsDialog().isModal());
    QVERIFY(f.window.isVisible());
}

void TestFrmMain::storedTileSetIsOnTheFirstBoard() {
    // The shape set was chosen and confirmed in an earlier run; no user tiles were ever set.
    Fixture f([](Fixture& before) {
        before.registry.MakeKey(kSettingsKey);
        for (int n = 1; n <= 5; ++n) {
            before.registry.WriteValue(kSettingsKey, QStringLiteral("pic%1").arg(n),
                                       n == 2 ? QStringLiteral("True") : QStringLiteral("False"));
        }
    });
    const QImage shape1 = builtInPicture(TileSets::pictureName(2, 1));
    QVERIFY(!shape1.isNull());
    QCOMPARE(f.window.session().tiles().pictures().picture(1), shape1);
    const Board& board = f.window.game().board(Level::Easy);
    for (int k = 1; k <= board.cellCount(); ++k) {
        QCOMPARE(f.window.boardView(Level::Easy)->picture(k),
                 builtInPicture(TileSets::pictureName(2, board.kind(k))));
    }
}

void TestFrmMain::aNewTileChoiceShowsFromTheNextDeal() {
    Fixture f;
    const auto shown = [&f](int set) {
        const Board& board = f.window.game().board(Level::Easy);
        for (int k = 1; k <= board.cellCount(); ++k) {
            if (f.window.boardView(Level::Easy)->picture(k) !=
                builtInPicture(TileSets::pictureName(set, board.kind(k)))) {
                return false;
            }
        }
        return true;
    };
    QVERIFY(shown(1));
    f.window.optionsDialog().Option_Click(2);
    QTest::mouseClick(f.find<ArrowButton>("btnLeft_1"), Qt::LeftButton);
    QVERIFY(shown(1));
    QTest::mouseClick(f.find<QPushButton>("cmdNew"), Qt::LeftButton);
    QVERIFY(shown(2));
}

void TestFrmMain::shapeSetDealsAllSixShapesAtHard() {
    Fixture f;
    f.action("options_menu")->trigger();
    QTest::mouseClick(f.window.optionsDialog().findChild<QRadioButton*>("Option2"), Qt::LeftButton);
    f.action("hard_menu")->trigger();
    const Board& board = f.window.game().board(Level::Hard);
    QSet<int> kinds;
    for (int k = 1; k <= board.cellCount(); ++k) {
        kinds.insert(board.kind(k));
        QCOMPARE(f.window.boardView(Level::Hard)->picture(k),
                 builtInPicture(TileSets::pictureName(2, board.kind(k))));
    }
    // The dumbbell and the plus sign, which the Easy board never shows, among them.
    QCOMPARE(kinds, QSet<int>({1, 2, 3, 4, 5, 6}));
}

void TestFrmMain::arrowClickMovesItsOwnLine_data() {
    QTest::addColumn<QString>("arrow");
    QTest::addColumn<Move>("move");
    QTest::newRow("easy up 3") << "btnUp_3" << Move{Level::Easy, Direction::Up, 3};
    QTest::newRow("easy down 1") << "btnDown_1" << Move{Level::Easy, Direction::Down, 1};
    QTest::newRow("easy left 9") << "btnLeft_9" << Move{Level::Easy, Direction::Left, 3};
    QTest::newRow("easy right 13") << "btnRight_13" << Move{Level::Easy, Direction::Right, 4};
    QTest::newRow("hard up 6") << "btnUp1_6" << Move{Level::Hard, Direction::Up, 6};
    QTest::newRow("hard down 2") << "btnDown1_2" << Move{Level::Hard, Direction::Down, 2};
    QTest::newRow("hard left 25") << "btnLeft1_25" << Move{Level::Hard, Direction::Left, 5};
    QTest::newRow("hard right 7") << "btnRight1_7" << Move{Level::Hard, Direction::Right, 2};
}

void TestFrmMain::arrowClickMovesItsOwnLine() {
    QFETCH(QString, arrow);
    QFETCH(Move, move);
    Fixture f;
    if (move.board == Level::Hard) {
        f.action("hard_menu")->trigger();
    }
    Board expected = f.window.game().board(move.board);
    expected.rotate(move.direction, move.line);

    QTest::mouseClick(f.find<ArrowButton>(arrow), Qt::LeftButton);
    QCOMPARE(f.window.game().board(move.board), expected);
    QCOMPARE(f.text("lblMoves"), QStringLiteral("1"));
    for (int k = 1; k <= expected.cellCount(); ++k) {
        QCOMPARE(f.window.boardView(move.board)->picture(k),
                 builtInPicture(TileSets::pictureName(1, expected.kind(k))));
    }
}

void TestFrmMain::anyMouseButtonShowsThePressedLook_data() {
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<bool>("moves");
    QTest::newRow("left") << Qt::LeftButton << true;
    QTest::newRow("right") << Qt::RightButton << false;
    QTest::newRow("middle") << Qt::MiddleButton << false;
}

void TestFrmMain::anyMouseButtonShowsThePressedLook() {
    QFETCH(Qt::MouseButton, button);
    QFETCH(bool, moves);
    Fixture f;
    auto* arrow = f.find<ArrowButton>("btnLeft_5");
    const QImage released = arrow->picture();
    QTest::mousePress(arrow, button);
    QVERIFY(arrow->isPressedLook());
    QVERIFY(arrow->picture() != released);
    // No other arrow changes its look.
    for (ArrowButton* other : f.window.findChildren<ArrowButton*>()) {
        QCOMPARE(other->isPressedLook(), other == arrow);
    }
    QTest::mouseRelease(arrow, button);
    QVERIFY(!arrow->isPressedLook());
    QCOMPARE(arrow->picture(), released);
    QCOMPARE(f.text("lblMoves"), moves ? QStringLiteral("1") : QStringLiteral("0"));
}

void TestFrmMain::releaseOutsideTheArrowRestoresIt() {
    Fixture f;
    auto* arrow = f.find<ArrowButton>("btnDown_2");
    QTest::mousePress(arrow, Qt::LeftButton);
    QVERIFY(arrow->isPressedLook());
    // The pointer has left the arrow: the release still reaches it, but makes no move.
    QTest::mouseRelease(arrow, Qt::LeftButton, {}, QPoint(-20, 50));
    QVERIFY(!arrow->isPressedLook());
    QCOMPARE(f.text("lblMoves"), QStringLiteral("0"));
}

void TestFrmMain::everyArrowShowsItsOwnDirectionsPictures_data() {
    QTest::addColumn<QString>("array");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("picture");
    QTest::newRow("btnUp") << "btnUp_" << 4 << "up";
    QTest::newRow("btnDown") << "btnDown_" << 4 << "down";
    QTest::newRow("btnLeft") << "btnLeft_" << 4 << "left";
    QTest::newRow("btnRight") << "btnRight_" << 4 << "right";
    QTest::newRow("btnUp1") << "btnUp1_" << 6 << "up";
    QTest::newRow("btnDown1") << "btnDown1_" << 6 << "down";
    QTest::newRow("btnLeft1") << "btnLeft1_" << 6 << "left";
    QTest::newRow("btnRight1") << "btnRight1_" << 6 << "right";
}

void TestFrmMain::everyArrowShowsItsOwnDirectionsPictures() {
    QFETCH(QString, array);
    QFETCH(int, count);
    QFETCH(QString, picture);
    Fixture f;
    if (array.endsWith(QLatin1String("1_"))) {
        f.action("hard_menu")->trigger();
    }
    const QString name = QStringLiteral("arrows/") + picture;
    const QImage released = builtInPicture(name + QLatin1Char('1'));
    const QImage pressed = builtInPicture(name + QLatin1Char('2'));
    QVERIFY(!released.isNull() && !pressed.isNull() && released != pressed);
    QList<ArrowButton*> arrows;
    for (ArrowButton* arrow : f.window.findChildren<ArrowButton*>()) {
        if (arrow->objectName().startsWith(array)) {
            arrows.append(arrow);
        }
    }
    QCOMPARE(arrows.size(), count);
    for (ArrowButton* arrow : arrows) {
        QCOMPARE(arrow->picture(), released);
        QTest::mousePress(arrow, Qt::RightButton);
        QCOMPARE(arrow->picture(), pressed);
        QTest::mouseRelease(arrow, Qt::RightButton);
        QCOMPARE(arrow->picture(), released);
    }
}

void TestFrmMain::screenReadersHearWhatEachControlIsAndDoes() {
    Fixture f;
    const auto heard = [](QWidget* widget) {
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(widget);
        return node ? node->text(QAccessible::Name) : QString();
    };
    QCOMPARE(heard(f.find<QWidget>("btnLeft_5")), QStringLiteral("Move row 2 left"));
    QCOMPARE(heard(f.find<QWidget>("btnRight_13")), QStringLiteral("Move row 4 right"));
    QCOMPARE(heard(f.find<QWidget>("btnUp1_3")), QStringLiteral("Move column 3 up"));
    QCOMPARE(heard(f.find<QWidget>("btnDown1_6")), QStringLiteral("Move column 6 down"));
    // The counter beside the word picture says the word; the picture is not heard twice.
    QCOMPARE(heard(f.find<QWidget>("Image1")), QString());
    QCOMPARE(heard(f.find<QWidget>("lblMoves")), QStringLiteral("Moves: 0"));

    const Board& easy = f.window.game().board(Level::Easy);
    // A cell is heard as its tile, and where it stands.
    QAccessibleInterface* table =
        QAccessible::queryAccessibleInterface(f.find<QWidget>("cellsEasy"));
    QVERIFY(table);
    const auto cell7 = [table] { return table->child(6); };
    QCOMPARE(cell7()->text(QAccessible::Name), kColours[easy.kind(7) - 1]);
    QCOMPARE(cell7()->text(QAccessible::Description), QStringLiteral("Row 2, column 3"));
    // A move tells the moved cells' new tiles.
    QTest::mouseClick(f.find<ArrowButton>("btnLeft_5"), Qt::LeftButton);
    QCOMPARE(cell7()->text(QAccessible::Name), kColours[easy.kind(7) - 1]);
    QCOMPARE(cell7()->text(QAccessible::Description), QStringLiteral("Row 2, column 3"));

    // Every arrow, cell and picture of the window has a name, but for the word pictures.
    for (QWidget* widget : f.window.findChildren<QWidget*>()) {
        if (widget->objectName() == "Image1" || widget->objectName() == "Image2") {
            continue;
        }
        if (qobject_cast<PictureBox*>(widget) ||
            (qobject_cast<QLabel*>(widget) && qobject_cast<QLabel*>(widget)->text().isEmpty())) {
            QVERIFY2(!heard(widget).isEmpty(), qPrintable(widget->objectName()));
        }
    }
    for (const char* board : {"cellsEasy", "cellsHard"}) {
        QAccessibleInterface* cells = QAccessible::queryAccessibleInterface(f.find<QWidget>(board));
        for (int i = 0; i < cells->childCount(); ++i) {
            QVERIFY2(!cells->child(i)->text(QAccessible::Name).isEmpty(), board);
        }
    }
}

QTEST_MAIN(TestFrmMain)
#include "tst_frmMain.moc"
