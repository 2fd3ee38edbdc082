// The game as assistive tools meet it through QAccessible: what each control is, says and
// offers, the boards as tables, and moves pressed without the mouse.
#include "mainwindow/ArrowButton.h"
#include "mainwindow/BoardView.h"
#include "mainwindow/frmMain.h"
#include "windows/scores/EndOfGameDialogs.h"
#include "windows/scores/frmEnter.h"
#include "windows/scores/frmView.h"
#include "windows/settings/frmOptions.h"

#include "common/Boards.h"
#include "common/GameFixture.h"

#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

using Fixture = GameFixture;

// What the accessibility layer announced, as the objects and the names they had then.
struct Announcements {
    QList<QPair<QAccessibleInterface*, QString>> names;
    // Where the reader's focus went, and what it read there: name and description.
    QList<QPair<QAccessibleInterface*, QString>> focus;
    // The news the reader was told: where it stood and the text.
    QList<QPair<QAccessibleInterface*, QString>> told;

    static Announcements*& current() {
        static Announcements* instance = nullptr;
        return instance;
    }
    static void record(QAccessibleEvent* event) {
        if (current() && event->type() == QAccessible::NameChanged) {
            if (QAccessibleInterface* node = event->accessibleInterface()) {
                current()->names.append({node, node->text(QAccessible::Name)});
            }
        }
        if (current() && event->type() == QAccessible::ObjectShow) {
            QAccessibleInterface* node = event->accessibleInterface();
            if (node && node->role() == QAccessible::Notification) {
                current()->told.append({node->parent(), node->text(QAccessible::Name)});
                return;
            }
        }
        if (current() && event->type() == QAccessible::Focus) {
            if (QAccessibleInterface* node = event->accessibleInterface()) {
                current()->focus.append({node, node->text(QAccessible::Name) + " / " +
                                                   node->text(QAccessible::Description)});
            }
        }
    }

    // One recorder at a time: a second would take over the events, and its destructor would leave
    // none recording.
    Announcements() { current() = this; }
    // Without this the handler, which outlives every test, would write into a destroyed object at
    // the next event.
    ~Announcements() { current() = nullptr; }

    // The names come back in the order heard, repeats included, so comparing with a list of one
    // also proves that nothing was announced twice. An empty list means that the node stayed
    // silent.
    QStringList of(QAccessibleInterface* node) const {
        QStringList heard;
        for (const auto& [source, name] : names) {
            if (source == node) {
                heard.append(name);
            }
        }
        return heard;
    }
    QStringList of(QObject* object) const {
        return of(QAccessible::queryAccessibleInterface(object));
    }
};

// Qt caches the interface of a living object, so repeated calls give the same pointer. The
// comparisons of nodes by pointer throughout these tests rest on that.
QAccessibleInterface* node(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

// Presses an arrow the way a screen reader or switch access does.
void press(QWidget* arrow) {
    QAccessibleActionInterface* actions = node(arrow)->actionInterface();
    // A failed check returns from this helper alone: the failure is recorded, but the test that
    // called it carries on to its next line.
    QVERIFY(actions);
    actions->doAction(QAccessibleActionInterface::pressAction());
}

// For Up and Down the index is the column; for Left and Right it is the number of the row's first
// cell, counted from 1 across the board. Row 2 of the hard board starts at cell 7, so its left
// arrow is "btnLeft1_7".
QString arrowName(Level level, Direction direction, int index) {
    const QString suffix = level == Level::Easy ? QString() : QStringLiteral("1");
    // Indexed by the enum's value, so this order must match the order of Direction: up, down,
    // left, right.
    const char* names[] = {"btnUp", "btnDown", "btnLeft", "btnRight"};
    return QStringLiteral("%1%2_%3").arg(QLatin1String(names[int(direction)]), suffix).arg(index);
}

// The leaves of a window's accessible tree in reading order, as their names.
void readLeaves(QAccessibleInterface* from, QStringList& read) {
    // Nodes with children give no name of their own, just those of their leaves, so the title of a
    // window or the name of a table does not appear in the list.
    if (from->childCount() == 0) {
        const QString name = from->text(QAccessible::Name);
        // Nameless leaves, such as plain pictures, are passed over, and so are hidden ones.
        // Visibility is asked of the leaf itself, not of the containers above it.
        if (!name.isEmpty() && !from->state().invisible) {
            read.append(name);
        }
        return;
    }
    // The order of the children is kept as the tree gives it, since that order is what the reading
    // tests compare.
    for (int i = 0; i < from->childCount(); ++i) {
        readLeaves(from->child(i), read);
    }
}

}  // namespace

class TestAccessibility : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void everyControlSaysWhatItIsAndOffers_data();
    void everyControlSaysWhatItIsAndOffers();
    void boardReadsAsATableOfItsTiles_data();
    void boardReadsAsATableOfItsTiles();
    void pressMakesTheMoveAClickMakes_data();
    void pressMakesTheMoveAClickMakes();
    void pressLeadsWhereAClickLeads_data();
    void pressLeadsWhereAClickLeads();
    void arrowsOutOfTheMousesReachIgnoreAPress_data();
    void arrowsOutOfTheMousesReachIgnoreAPress();
    void resultWindowsReadInOrder_data();
    void resultWindowsReadInOrder();
    void nameEntryFocusesOkFirstAndNamesItsBoxByThePrompt();
    void containersAreGroupingsNotWindows();
    void arrowsTakeTheFocusOnlyWhileAReaderListens();
    void readerKeysMakeOneMoveEachAndReadItBack_data();
    void readerKeysMakeOneMoveEachAndReadItBack();
    void pressRightAfterAClickOfTheSameArrowIsThatClick_data();
    void pressRightAfterAClickOfTheSameArrowIsThatClick();
    void keypadKeysAreTheReadersOwn_data();
    void keypadKeysAreTheReadersOwn();
    void resultWindowsTellTheirTextBeforeTheFirstButton_data();
    void resultWindowsTellTheirTextBeforeTheFirstButton();
    void tileSetOptionsAreNamedByTheirSets();
    void optionsNoteIsHeardWhole();
};

void TestAccessibility::initTestCase() {
    // The offscreen platform has no accessibility bridge: the test stands in for one, as a
    // screen reader would ask for the events.
    QAccessible::installUpdateHandler(&Announcements::record);
    // The platform integration is reached through Qt's private headers because the public API has
    // no call that switches accessibility on for a test.
    QPlatformAccessibility* platform =
        QGuiApplicationPrivate::platformIntegration()->accessibility();
    QVERIFY(platform);
    // The arrows accept the keyboard focus only in this state, so the rows that expect a focusable
    // arrow depend on it. A failed check in this slot keeps the other tests from running.
    platform->setActive(true);
    QVERIFY(QAccessible::isActive());
}

// Each level gives 52 rows: twelve controls of the window, then 16 arrows of the easy board and 24
// of the hard one. The arrows of the board not in play are listed too, as present but not showing.
void TestAccessibility::everyControlSaysWhatItIsAndOffers_data() {
    QTest::addColumn<Level>("level");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<QString>("name");
    // The action an assistive tool finds on it; empty when it offers none.
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("focusable");
    QTest::addColumn<bool>("showing");

    const QString press = QAccessibleActionInterface::pressAction();
    const QString toggle = QAccessibleActionInterface::toggleAction();
    for (Level level : {Level::Easy, Level::Hard}) {
        const bool easy = level == Level::Easy;
        const char* at = easy ? "easy" : "hard";
        // Captures the level and its tag by reference and is called within the same turn of the
        // loop. The values must be streamed in the order of the columns above, since Qt Test
        // matches them by position and type.
        auto row = [&](const QString& control, QAccessible::Role role, const QString& name,
                       const QString& action, bool focusable, bool showing) {
            QTest::addRow("%s: %s", at, qPrintable(control))
                << level << control << role << name << action << focusable << showing;
        };
        row("cmdNew", QAccessible::Button, "New Game", press, true, true);
        row("cmdView", QAccessible::Button, "View Hi-Scores", press, true, true);
        row("cmdOptions", QAccessible::Button, "Options", press, true, true);
        row("cmdQuit", QAccessible::Button, "Quit", press, true, true);
        row("chkMute", QAccessible::CheckBox, "Mute?", toggle, true, true);
        row("lblLevel", QAccessible::StaticText, easy ? "Level: Easy" : "Level: Hard", "", false,
            true);
        row("Image1", QAccessible::Graphic, "", "", false, true);
        // The accessible name carries the words "Moves:" although the label's own text is the bare
        // number, as the press test reads it. A reader would otherwise hear a number with no
        // meaning.
        row("lblMoves", QAccessible::StaticText, "Moves: 0", "", false, true);
        row("Image2", QAccessible::Graphic, "", "", false, true);
        row("Label1", QAccessible::StaticText, "Score: 1000", "", false, true);
        // Both boards stay in the tree at either level; the level decides which one is visible.
        row("cellsEasy", QAccessible::Table, "Easy board", "", false, easy);
        row("cellsHard", QAccessible::Table, "Hard board", "", false, !easy);

        // Every arrow of both boards: a push button that takes the keyboard focus while a
        // reader listens, as here, showing only on the board of the level.
        for (Level board : {Level::Easy, Level::Hard}) {
            const int side = sideOf(board);
            for (int line = 1; line <= side; ++line) {
                const int first = (line - 1) * side + 1;
                const bool shown = board == level;
                row(arrowName(board, Direction::Up, line), QAccessible::Button,
                    QStringLiteral("Move column %1 up").arg(line), press, true, shown);
                row(arrowName(board, Direction::Down, line), QAccessible::Button,
                    QStringLiteral("Move column %1 down").arg(line), press, true, shown);
                row(arrowName(board, Direction::Left, first), QAccessible::Button,
                    QStringLiteral("Move row %1 left").arg(line), press, true, shown);
                row(arrowName(board, Direction::Right, first), QAccessible::Button,
                    QStringLiteral("Move row %1 right").arg(line), press, true, shown);
            }
        }
    }
}

void TestAccessibility::everyControlSaysWhatItIsAndOffers() {
    QFETCH(Level, level);
    QFETCH(QString, control);
    QFETCH(QAccessible::Role, role);
    QFETCH(QString, name);
    QFETCH(QString, action);
    QFETCH(bool, focusable);
    QFETCH(bool, showing);
    Fixture f;
    // A new fixture starts on the easy board, so just the hard rows need to switch, and they do it
    // through the menu action as a player would.
    if (level == Level::Hard) {
        f.action("hard_menu")->trigger();
    }
    QWidget* widget = f.find<QWidget>(control);
    QVERIFY2(widget, qPrintable(control));
    QAccessibleInterface* face = node(widget);
    QVERIFY(face);
    QCOMPARE(face->role(), role);
    QCOMPARE(face->text(QAccessible::Name), name);
    // A control without an action interface counts as one that offers no actions, which saves the
    // static texts from a null pointer here.
    const QStringList actions =
        face->actionInterface() ? face->actionInterface()->actionNames() : QStringList();
    if (action.isEmpty()) {
        QVERIFY2(actions.isEmpty(), qPrintable(actions.join(", ")));
    } else {
        // The expected action has to be among those offered; others may stand beside it, so the
        // list is not compared as a whole.
        QVERIFY2(actions.contains(action), qPrintable(actions.join(", ")));
    }
    // The state's flags are bit-fields of an integer type, and QCOMPARE wants both sides of one
    // type, hence the cast.
    QCOMPARE(bool(face->state().focusable), focusable);
    QCOMPARE(!face->state().invisible, showing);
    // A reader finds the control where the player sees it, as a child of its parent.
    QAccessibleInterface* parent = face->parent();
    QVERIFY(parent);
    // Down from the parent must lead back to the same node. An index of -1, or another interface
    // for the same control, would break a reader that walks the tree in both directions.
    QCOMPARE(parent->child(parent->indexOfChild(face)), face);
}

void TestAccessibility::boardReadsAsATableOfItsTiles_data() {
    QTest::addColumn<Level>("level");
    QTest::newRow("easy") << Level::Easy;
    QTest::newRow("hard") << Level::Hard;
}

void TestAccessibility::boardReadsAsATableOfItsTiles() {
    QFETCH(Level, level);
    Fixture f;
    if (level == Level::Hard) {
        f.action("hard_menu")->trigger();
    }
    // A reference to the board in play, not a copy: this test makes no move, so it stays as dealt.
    const Board& board = f.window.game().board(level);
    const int side = board.side();
    QAccessibleInterface* grid =
        node(f.find<QWidget>(level == Level::Easy ? "cellsEasy" : "cellsHard"));
    QAccessibleTableInterface* table = grid->tableInterface();
    QVERIFY(table);
    QCOMPARE(table->rowCount(), side);
    QCOMPARE(table->columnCount(), side);
    QCOMPARE(grid->childCount(), side * side);
    // Row and column run from 0 to side - 1. One past the end and one before the start must both
    // give null, not the nearest cell.
    QVERIFY(!table->cellAt(side, 0));
    QVERIFY(!table->cellAt(0, -1));
    for (int r = 0; r < side; ++r) {
        for (int c = 0; c < side; ++c) {
            // The board counts its cells from 1, row by row, while the table counts rows and
            // columns from 0. On the hard board r = 1, c = 0 gives cell 7.
            const int k = r * side + c + 1;
            QAccessibleInterface* cell = table->cellAt(r, c);
            QVERIFY(cell);
            // The cell of the table stands where the player sees that cell.
            const BoardView* view = f.window.boardView(level);
            // cellRect() is in the view's coordinates and an accessible rectangle is in screen
            // coordinates, so the corner is mapped; the size needs no change.
            QCOMPARE(cell->rect(), QRect(view->mapToGlobal(view->cellRect(k).topLeft()),
                                         view->cellRect(k).size()));
            QCOMPARE(cell->role(), QAccessible::Cell);
            // Kinds run from 1 and the list of colours from 0, so kind 1 reads as the first
            // colour.
            QCOMPARE(cell->text(QAccessible::Name), kColours[board.kind(k) - 1]);
            QCOMPARE(cell->text(QAccessible::Description),
                     QStringLiteral("Row %1, column %2").arg(r + 1).arg(c + 1));
            QAccessibleTableCellInterface* place = cell->tableCellInterface();
            QVERIFY(place);
            QCOMPARE(place->rowIndex(), r);
            QCOMPARE(place->columnIndex(), c);
            QCOMPARE(place->rowExtent(), 1);
            QCOMPARE(place->columnExtent(), 1);
            QCOMPARE(place->table(), grid);
            // Children are numbered row by row from 0, one less than the board's own cell number.
            // The press test counts on this when it looks up a cell's announcements.
            QCOMPARE(grid->indexOfChild(cell), r * side + c);
            QVERIFY(!cell->state().focusable);
            QVERIFY(!cell->state().invisible);
        }
    }
    // The other board's cells are never showing.
    QAccessibleInterface* hidden =
        node(f.find<QWidget>(level == Level::Easy ? "cellsHard" : "cellsEasy"));
    for (int i = 0; i < hidden->childCount(); ++i) {
        QVERIFY(hidden->child(i)->state().invisible);
    }
    // The table stands where its cells stand, not over the arrows around them.
    QCOMPARE(grid->rect(),
             table->cellAt(0, 0)->rect().united(table->cellAt(side - 1, side - 1)->rect()));
}

// The index follows the arrows' names: a column number for up and down, the row's first cell for
// left and right. Row 4 of the easy board is 13 and row 6 of the hard one is 31.
void TestAccessibility::pressMakesTheMoveAClickMakes_data() {
    QTest::addColumn<Level>("level");
    QTest::addColumn<Direction>("direction");
    QTest::addColumn<int>("index");
    QTest::newRow("easy: row 1 left") << Level::Easy << Direction::Left << 1;
    QTest::newRow("easy: row 4 right") << Level::Easy << Direction::Right << 13;
    QTest::newRow("easy: column 3 up") << Level::Easy << Direction::Up << 3;
    QTest::newRow("easy: column 1 down") << Level::Easy << Direction::Down << 1;
    QTest::newRow("hard: row 6 left") << Level::Hard << Direction::Left << 31;
    QTest::newRow("hard: row 2 right") << Level::Hard << Direction::Right << 7;
    QTest::newRow("hard: column 6 up") << Level::Hard << Direction::Up << 6;
    QTest::newRow("hard: column 4 down") << Level::Hard << Direction::Down << 4;
}

void TestAccessibility::pressMakesTheMoveAClickMakes() {
    QFETCH(Level, level);
    QFETCH(Direction, direction);
    QFETCH(int, index);
    // Two games of the same deal: one moved by the mouse, one through the interface.
    Fixture clicked;
    Fixture pressed;
    if (level == Level::Hard) {
        clicked.action("hard_menu")->trigger();
        pressed.action("hard_menu")->trigger();
    }
    // The comparison after the moves means something only if both games start alike, so equal
    // deals are checked and not assumed.
    QCOMPARE(pressed.window.game().board(level), clicked.window.game().board(level));
    // A copy, because the press changes the window's board and the cells are compared with their
    // old kinds further down.
    const Board before = pressed.window.game().board(level);
    const QString arrow = arrowName(level, direction, index);
    QTest::mouseClick(clicked.find<ArrowButton>(arrow), Qt::LeftButton);

    // Created after the mouse click, so that the first game's announcements stay out of the list.
    Announcements heard;
    press(pressed.find<ArrowButton>(arrow));

    const Game& game = pressed.window.game();
    QCOMPARE(game.board(level), clicked.window.game().board(level));
    // Two boards that both ignored their arrow would also be equal; this proves that the move took
    // place.
    QVERIFY(game.board(level) != before);
    QCOMPARE(pressed.text("lblMoves"), QStringLiteral("1"));
    // A move costs two points of the starting 1000.
    QCOMPARE(pressed.text("Label1"), QStringLiteral("998"));
    // The move cue, and nothing more, from the game's own folder.
    QCOMPARE(pressed.sound.played, QStringList{pressed.folder.filePath("Media/move.wav")});
    QCOMPARE(clicked.sound.played, QStringList{clicked.folder.filePath("Media/move.wav")});
    // The press through the interface must not leave the arrow drawn as held down, since no mouse
    // release follows to lift it.
    QVERIFY(!pressed.find<ArrowButton>(arrow)->isPressedLook());

    // The counters are announced as what they count.
    QCOMPARE(heard.of(pressed.find<QLabel>("lblMoves")), QStringList{"Moves: 1"});
    QCOMPARE(heard.of(pressed.find<QLabel>("Label1")), QStringList{"Score: 998"});
    // Every cell that now shows another tile is announced with it, and no other.
    QAccessibleInterface* cells = node(pressed.window.boardView(level));
    for (int k = 1; k <= before.cellCount(); ++k) {
        // A move shifts one line, and a cell in it may receive a tile of the kind it had; that
        // cell must stay silent, like those outside the line. A changed cell is heard exactly
        // once, with its new colour.
        const QStringList expected = game.board(level).kind(k) == before.kind(k)
                                         ? QStringList()
                                         : QStringList{kColours[game.board(level).kind(k) - 1]};
        QCOMPARE(heard.of(cells->child(k - 1)), expected);
    }
}

// The count of moves excludes the press itself: with 499 made before, the press is the 500th.
void TestAccessibility::pressLeadsWhereAClickLeads_data() {
    QTest::addColumn<Level>("level");
    QTest::addColumn<int>("movesBefore");
    QTest::addColumn<bool>("solves");
    QTest::addColumn<QString>("window");
    QTest::newRow("easy: solving press enters a name") << Level::Easy << 0 << true << "frmEnter";
    QTest::newRow("hard: solving press enters a name") << Level::Hard << 0 << true << "frmEnter";
    QTest::newRow("easy: 500th press loses") << Level::Easy << 499 << false << "frmLost";
    QTest::newRow("hard: 500th press loses") << Level::Hard << 499 << false << "frmLost";
}

void TestAccessibility::pressLeadsWhereAClickLeads() {
    QFETCH(Level, level);
    QFETCH(int, movesBefore);
    QFETCH(bool, solves);
    QFETCH(QString, window);
    Fixture f;
    if (level == Level::Hard) {
        f.action("hard_menu")->trigger();
    }
    if (solves) {
        f.playUnsolvedMoves(movesBefore);
    } else {
        // No move on row 1 solves this board: the last press leaves it unsolved too.
        f.dealKinds(unsolvedKinds(sideOf(level)));
        // Left and right on row 1 undo each other. The 499 clicks are 250 left and 249 right,
        // which leaves the row one step to the left; the press to the right is the 500th move and
        // restores the unsolved deal.
        for (int i = 0; i < movesBefore; ++i) {
            f.clickArrow({level, i % 2 == 0 ? Direction::Left : Direction::Right, 1});
        }
    }
    // The moves before the press play cues as well, so this list marks where the press's own cues
    // begin.
    const QStringList cuesBefore = f.sound.played;
    press(f.find<ArrowButton>(arrowName(level, Direction::Right, 1)));

    QVERIFY(!f.window.isVisible());
    // The two dialogs have different types, and the conditional needs one common type, hence the
    // casts to QWidget.
    QWidget* shown = window == "frmEnter" ? static_cast<QWidget*>(&f.window.enterDialog())
                                          : static_cast<QWidget*>(&f.window.lostDialog());
    QVERIFY(shown->isVisible());
    QCOMPARE(f.window.game().board(level).isSolved(), solves);
    // The move cue first, then the cue of the outcome.
    const QStringList cues = f.sound.played.mid(cuesBefore.size());
    // Checked before the indexing below, which needs both cues to be there.
    QCOMPARE(cues.size(), 2);
    QVERIFY(cues[0].endsWith("move.wav"));
    QVERIFY(cues[1].endsWith(solves ? "win.wav" : "lost.wav"));
}

// The second column selects the setup. The hidden board needs none: the game starts at the easy
// level, where the arrow named with the extra "1" belongs to the board not shown.
void TestAccessibility::arrowsOutOfTheMousesReachIgnoreAPress_data() {
    QTest::addColumn<QString>("arrow");
    QTest::addColumn<QString>("why");
    QTest::newRow("an arrow of the hidden board") << "btnLeft1_1"
                                                  << "hidden board";
    QTest::newRow("an arrow of a hidden game") << "btnLeft_1"
                                               << "hidden game";
    // As while the options dialog asks for a picture file.
    QTest::newRow("an arrow behind a modal window") << "btnLeft_1"
                                                    << "modal window";
}

void TestAccessibility::arrowsOutOfTheMousesReachIgnoreAPress() {
    QFETCH(QString, arrow);
    QFETCH(QString, why);
    Fixture f;
    QDialog modal;
    if (why == "hidden game") {
        // The name entry is up and reads the counters of the game behind it.
        f.playWinningMove();
        QVERIFY(f.window.enterDialog().isVisible());
    } else if (why == "modal window") {
        modal.setModal(true);
        // show() returns at once, where exec() would wait in its own event loop and the press
        // would not be reached.
        modal.show();
        QCOMPARE(QApplication::activeModalWidget(), &modal);
    }
    const Board easy = f.window.game().board(Level::Easy);
    const Board hard = f.window.game().board(Level::Hard);
    // Compared with itself after the press and not with a fixed number, since in the hidden game
    // the winning move has already been counted.
    const QString moves = f.text("lblMoves");
    press(f.find<ArrowButton>(arrow));
    QCOMPARE(f.window.game().board(Level::Easy), easy);
    QCOMPARE(f.window.game().board(Level::Hard), hard);
    QCOMPARE(f.text("lblMoves"), moves);
}

void TestAccessibility::resultWindowsReadInOrder_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("reads");
    const QString wellDone =
        QStringLiteral("Well done!! You completed the puzzle!!  Think you can beat this score?");
    const QString noPoints = QStringLiteral(
        "Well done, you completed the puzzle, unfortunately you didn't get any points, why not "
        "try again?");
    QTest::newRow("won") << "frmWin"
                         << "Congratulations!"
                         << QStringList{"Congratulations!",
                                        "Moves: 1",
                                        "Score: 998",
                                        wellDone,
                                        "With my eyes shut.. let me at it!!",
                                        "Are you kidding? Lemme outta here!"};
    QTest::newRow("won without points")
        << "frmWinX"
        << "Congratulations!"
        << QStringList{"Congratulations!", "Moves: 501", noPoints, "New Game", "Quit"};
    QTest::newRow("lost") << "frmLost"
                          << "GAME OVER!"
                          << QStringList{"You failed to complete the game in less than 500 moves",
                                         "GAME OVER!",
                                         "Your Score:  0 points",
                                         "New Game",
                                         "Continue",
                                         "Quit"};
    QTest::newRow("continue?")
        << "frmContinue"
        << "Continue"
        << QStringList{"You will not gain any points by continuing, sure you want to carry on?",
                       "Yes, damn the points, let me continue!", "Nah.. I'll start again thanks"};
    QTest::newRow("name entry") << "frmEnter"
                                << "Congratulations!"
                                << QStringList{"Congratulations!", "Moves: 1", "Score: 998",
                                               "You have a high score!",
                                               // The prompt, and the name box it labels.
                                               "Enter Your Name", "Enter Your Name", "Ok"};
    QTest::newRow("high scores") << "frmView"
                                 << "High Scores"
                                 << QStringList{"High Scores", "Name",       "Moves",
                                                "Score",       " (easy)",    "001",
                                                "998",         "Dan (easy)", "300",
                                                "400",         "Dan (easy)", "300",
                                                "400",         "Dan (easy)", "300",
                                                "400",         "Dan (easy)", "300",
                                                "400",         "Ok",         "Vamby-Zirud"};
}

void TestAccessibility::resultWindowsReadInOrder() {
    QFETCH(QString, window);
    QFETCH(QString, title);
    QFETCH(QStringList, reads);
    // A table whose fifth entry the winning move's 998 equals but does not beat, or that it
    // beats.
    const QString entry = window == "frmWin" ? "998001Ann (easy)" : "400300Dan (easy)";
    // The callback works on the fixture passed to it, because f itself is still under construction
    // while it runs.
    Fixture f([&](Fixture& game) {
        QFile scores(game.folder.filePath("scores.dat"));
        QVERIFY(scores.open(QIODevice::WriteOnly));
        for (int i = 0; i < 5; ++i) {
            scores.write((entry + "\n").toLatin1());
        }
    });
    QWidget* shown = nullptr;
    if (window == "frmWin" || window == "frmEnter" || window == "frmView") {
        f.playWinningMove();
        // The same winning move leads to either window; the score file decides. Against five
        // scores of 998 it is a plain win, against five of 400 it is a high score and asks for a
        // name.
        shown = window == "frmWin" ? static_cast<QWidget*>(&f.window.winDialog())
                                   : static_cast<QWidget*>(&f.window.enterDialog());
        if (window == "frmView") {
            // The name box stays empty: Ok enters the result as it is.
            QTest::mouseClick(f.window.enterDialog().Command1, Qt::LeftButton);
            shown = &f.window.viewDialog();
        }
    } else {
        // The 500th unsolved move ends the game as lost, which is the way in to the lost, the
        // continue and the pointless win windows.
        f.playUnsolvedMoves(500);
        shown = &f.window.lostDialog();
        if (window != "frmLost") {
            QTest::mouseClick(f.window.lostDialog().Command2, Qt::LeftButton);
            shown = &f.window.continueDialog();
        }
        if (window == "frmWinX") {
            // The first button agrees to carry on, so the game goes back to play and can still be
            // solved.
            QTest::mouseClick(f.window.continueDialog().Command1, Qt::LeftButton);
            f.playWinningMove();
            shown = &f.window.winWithoutPointsDialog();
        }
    }
    // Makes sure that the branches above led to the window the row names, before its reading is
    // judged.
    QCOMPARE(shown->objectName(), window);
    QVERIFY(shown->isVisible());
    QAccessibleInterface* face = node(shown);
    QCOMPARE(face->role(), QAccessible::Dialog);
    QCOMPARE(face->text(QAccessible::Name), title);
    QStringList read;
    readLeaves(face, read);
    QCOMPARE(read, reads);
}

void TestAccessibility::nameEntryFocusesOkFirstAndNamesItsBoxByThePrompt() {
    // The box is read before Ok, but Ok still takes the focus first.
    Fixture f;
    f.playWinningMove();
    frmEnter& entry = f.window.enterDialog();
    // Qt gives a widget the application's focus only while its window is active, so the focus
    // checks have to wait for that.
    QVERIFY(QTest::qWaitForWindowActive(&entry));
    QCOMPARE(QApplication::focusWidget(), entry.Command1);
    QTest::keyClick(&entry, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), entry.Text1);
    QTest::keyClicks(entry.Text1, "Mira");
    // The typed text must turn up as the value and leave the name alone; a box named by its
    // content would lose its prompt as soon as the player typed.
    QCOMPARE(node(entry.Text1)->text(QAccessible::Name), QStringLiteral("Enter Your Name"));
    QCOMPARE(node(entry.Text1)->text(QAccessible::Value), QStringLiteral("Mira"));
}

namespace {

// Every node under a window with the given role.
void collectRoles(QAccessibleInterface* from, QAccessible::Role role, QStringList& found) {
    // The search starts below the given node, so a window's own role is not counted against it. It
    // goes on inside a match and into hidden nodes too.
    for (int i = 0; i < from->childCount(); ++i) {
        QAccessibleInterface* child = from->child(i);
        if (child->role() == role) {
            // Nodes without a QObject behind them, such as table cells, are reported by their
            // accessible name instead.
            found.append(child->object() ? child->object()->objectName()
                                         : child->text(QAccessible::Name));
        }
        collectRoles(child, role, found);
    }
}

// The controls in the order Tab takes them, once round from `start`.
QStringList tabCycle(QWidget* start) {
    QStringList order{start->objectName()};
    // The focus chain is a ring through all widgets of the window, so the walk ends when it
    // returns to the start.
    for (QWidget* w = start->nextInFocusChain(); w != start; w = w->nextInFocusChain()) {
        // Tab focus is one bit of the policy, so a test for equality would miss widgets that also
        // take focus by click. The visibility check leaves out the arrows of the board not in
        // play.
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisible()) {
            order.append(w->objectName());
        }
    }
    return order;
}

}  // namespace

void TestAccessibility::containersAreGroupingsNotWindows() {
    // A reader takes the nearest frame, the role of a window, for the window: a holder of
    // controls that read as one would hide the rest of the window from its review.
    Fixture f;
    f.playWinningMove();
    // The dialogs are of different classes, so the list's type is spelled out. Those that have not
    // been opened are checked as well, since the search does not skip hidden nodes.
    for (QWidget* window : std::initializer_list<QWidget*>{
             &f.window, &f.window.enterDialog(), &f.window.winDialog(), &f.window.lostDialog(),
             &f.window.continueDialog(), &f.window.viewDialog(), &f.window.optionsDialog()}) {
        QStringList frames;
        // Both roles can stand for a window, so a holder that reports either one is listed.
        collectRoles(node(window), QAccessible::Client, frames);
        collectRoles(node(window), QAccessible::Window, frames);
        QVERIFY2(frames.isEmpty(), qPrintable(window->objectName() + ": " + frames.join(", ")));
    }
    for (const char* holder : {"client", "frameEasy", "Picture1", "Picture2"}) {
        QCOMPARE(node(f.find<QWidget>(holder))->role(), QAccessible::Grouping);
    }
}

void TestAccessibility::arrowsTakeTheFocusOnlyWhileAReaderListens() {
    Fixture f;
    QPlatformAccessibility* platform =
        QGuiApplicationPrivate::platformIntegration()->accessibility();
    // The panel first, as always; then the board as a reader reads it.
    const QStringList panel{"cmdNew", "cmdView", "cmdOptions", "cmdQuit", "chkMute"};
    // The expected order goes through the board from top to bottom: the up arrows, then left and
    // right of each row, then the down arrows. For the rows 4 * r + 1 gives the names 1, 5, 9 and
    // 13.
    QStringList easy = panel;
    for (int c = 1; c <= 4; ++c) {
        easy.append(QStringLiteral("btnUp_%1").arg(c));
    }
    for (int r = 0; r < 4; ++r) {
        easy.append(QStringLiteral("btnLeft_%1").arg(4 * r + 1));
        easy.append(QStringLiteral("btnRight_%1").arg(4 * r + 1));
    }
    for (int c = 1; c <= 4; ++c) {
        easy.append(QStringLiteral("btnDown_%1").arg(c));
    }
    QWidget* start = f.find<QWidget>("cmdNew");
    QCOMPARE(tabCycle(start), easy);
    // The game starts on New Game, with a reader as without one.
    f.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    QVERIFY(QApplication::focusWidget());
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("cmdNew"));

    // Without a reader the arrows are the mouse's alone.
    platform->setActive(false);
    QCOMPARE(f.find<QWidget>("btnLeft_1")->focusPolicy(), Qt::NoFocus);
    QCOMPARE(tabCycle(start), panel);
    // Puts back what initTestCase set up once for the run; the tests that follow need the arrows
    // to take the focus.
    platform->setActive(true);
    QCOMPARE(tabCycle(start), easy);

    f.action("hard_menu")->trigger();
    const QStringList hard = tabCycle(start);
    // Six up, twelve beside the rows and six down make 24, with the easy board's arrows gone from
    // the round.
    QCOMPARE(hard.size(), panel.size() + 24);
    // The three names around the step from the last up arrow to row 1 show that the hard board
    // follows the same order as the easy one.
    QCOMPARE(hard.mid(hard.indexOf("btnUp1_6"), 3),
             (QStringList{"btnUp1_6", "btnLeft1_1", "btnRight1_1"}));
}

void TestAccessibility::readerKeysMakeOneMoveEachAndReadItBack_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("Space") << int(Qt::Key_Space);
    QTest::newRow("Return") << int(Qt::Key_Return);
}

void TestAccessibility::keypadKeysAreTheReadersOwn_data() {
    QTest::addColumn<int>("key");
    // Orca's keys on the desktop layout, as Qt passes them on when Orca answers late.
    QTest::newRow("KP_Enter, where am I") << int(Qt::Key_Enter);
    QTest::newRow("KP_8, the line") << int(Qt::Key_Up);
    QTest::newRow("KP_2, the word") << int(Qt::Key_Down);
}

void TestAccessibility::keypadKeysAreTheReadersOwn() {
    QFETCH(int, key);
    Fixture f;
    auto* arrow = f.find<ArrowButton>("btnLeft_1");
    f.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    arrow->setFocus(Qt::TabFocusReason);
    // The keypad modifier is what sets these keys apart: the same Key_Down without it takes the
    // focus on to the next arrow.
    QTest::keyClick(arrow, Qt::Key(key), Qt::KeypadModifier);
    // The key must do neither of the things an arrow knows: make a move, or pass the focus on.
    QCOMPARE(f.window.session().movesText().toInt(), 0);
    QCOMPARE(QApplication::focusWidget(), arrow);
}

void TestAccessibility::readerKeysMakeOneMoveEachAndReadItBack() {
    QFETCH(int, key);
    Fixture f;
    f.dealKinds(unsolvedKinds(4));
    auto* arrow = f.find<ArrowButton>("btnLeft_1");
    f.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    arrow->setFocus(Qt::TabFocusReason);
    QVERIFY(arrow->hasFocus());
    Announcements heard;

    // Row 1 of 1234 moves left a cell at a time: the new line first, then the counters, and
    // the arrow's name only when the focus came to it.
    const QStringList rows{"yellow, blue, green, pink", "blue, green, pink, yellow",
                           "green, pink, yellow, blue"};
    for (int n = 1; n <= 3; ++n) {
        QTest::keyClick(arrow, Qt::Key(key));
        QCOMPARE(f.window.session().movesText().toInt(), n);
        QCOMPARE(heard.told.size(), n);
        QCOMPARE(
            heard.told.last().second,
            QStringLiteral("%1; Moves: %2, Score: %3").arg(rows[n - 1]).arg(n).arg(1000 - 2 * n));
    }
    QVERIFY(heard.focus.isEmpty());
    // A held key repeats: still one move.
    QKeyEvent repeat(QEvent::KeyPress, key, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(arrow, &repeat);
    QCOMPARE(f.window.session().movesText().toInt(), 3);
    // The arrow keys go on to the next arrow and make no move.
    QTest::keyClick(arrow, Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("btnRight_1"));
    QCOMPARE(f.window.session().movesText().toInt(), 3);
    // A click, as flat review makes one, is told too: the clicked arrow's line.
    QTest::mouseClick(f.find<ArrowButton>("btnLeft_5"), Qt::LeftButton);
    QCOMPARE(f.window.session().movesText().toInt(), 4);
    QCOMPARE(heard.told.size(), 4);
    QCOMPARE(heard.told.last().second,
             QStringLiteral("blue, yellow, pink, green; Moves: 4, Score: 992"));
    // Flat review presses the arrow when it believes its clicks were lost: told the same way.
    press(f.find<ArrowButton>("btnLeft_9"));
    QCOMPARE(f.window.session().movesText().toInt(), 5);
    QCOMPARE(heard.told.size(), 5);
    QCOMPARE(heard.told.last().second,
             QStringLiteral("yellow, blue, green, pink; Moves: 5, Score: 990"));
    // The focused arrow still describes its own line.
    QCOMPARE(node(f.find<ArrowButton>("btnRight_1"))->text(QAccessible::Description),
             QStringLiteral("green, pink, yellow, blue; Moves: 5, Score: 990"));
}

void TestAccessibility::pressRightAfterAClickOfTheSameArrowIsThatClick_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("pressed");
    QTest::addColumn<int>("moves");
    // Orca presses the arrow it has just clicked when it believes its click failed. An empty
    // press is none.
    QTest::newRow("click, then a press of that arrow") << "click btnLeft_1"
                                                       << "btnLeft_1" << 1;
    QTest::newRow("click, then a press of another arrow") << "click btnLeft_1"
                                                          << "btnLeft_5" << 2;
    QTest::newRow("click, another move, then a press") << "click btnLeft_1, key btnLeft_5"
                                                       << "btnLeft_1" << 3;
    QTest::newRow("a key, then a press") << "key btnLeft_1"
                                         << "btnLeft_1" << 2;
    QTest::newRow("two presses") << "press btnLeft_1"
                                 << "btnLeft_1" << 2;
    QTest::newRow("click, a pause, then a press") << "click btnLeft_1, pause"
                                                  << "btnLeft_1" << 2;
    // Orca may also click again first, in the middle of the arrow: a click made by a program,
    // press and release at once. Its next click comes where its first one came.
    QTest::newRow("made click, then a made click beside it") << "made btnLeft_1, beside btnLeft_1"
                                                             << "" << 1;
    QTest::newRow("made click, then one at the same point") << "made btnLeft_1, made btnLeft_1"
                                                            << "" << 2;
    QTest::newRow("made click, beside it, then at the same point")
        << "made btnLeft_1, beside btnLeft_1, made btnLeft_1"
        << "" << 2;
    QTest::newRow("a player's two quick clicks") << "held btnLeft_1, held btnLeft_1"
                                                 << "" << 2;
    // Under load Orca's press may come before its two clicks, queued by the window system.
    QTest::newRow("press, then two made clicks")
        << "press btnLeft_1, made btnLeft_1, beside btnLeft_1"
        << "" << 1;
    QTest::newRow("press, two made clicks, then a made click")
        << "press btnLeft_1, made btnLeft_1, beside btnLeft_1, made btnLeft_1"
        << "" << 2;
    QTest::newRow("press, then a player's click") << "press btnLeft_1, held btnLeft_1"
                                                  << "" << 2;
    // Whatever Orca does for one key comes before its next key: after a key pressed
    // anywhere, a click or a press is a new one, though Orca's clicks for the last were fewer.
    QTest::newRow("press, one made click, a key, then a made click")
        << "press btnLeft_1, made btnLeft_1, keypad, made btnLeft_1"
        << "" << 2;
    QTest::newRow("made click, a key, then a made click beside it")
        << "made btnLeft_1, keypad, beside btnLeft_1"
        << "" << 2;
    QTest::newRow("click, a key, then a press of that arrow") << "click btnLeft_1, keypad"
                                                              << "btnLeft_1" << 2;
}

void TestAccessibility::pressRightAfterAClickOfTheSameArrowIsThatClick() {
    QFETCH(QString, before);
    QFETCH(QString, pressed);
    QFETCH(int, moves);
    Fixture f;
    f.dealKinds(unsolvedKinds(4));
    f.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    for (const QString& step : before.split(QStringLiteral(", "))) {
        const QStringList words = step.split(QLatin1Char(' '));
        if (words[0] == "pause") {
            QTest::qWait(int(ArrowButton::kClickRetry.count()) + 200);
            continue;
        }
        if (words[0] == "keypad") {
            // A key that the window system passes to the screen reader, never to a widget.
            ArrowButton::keyPressedAnywhere();
            continue;
        }
        auto* arrow = f.find<ArrowButton>(words[1]);
        if (words[0] == "click") {
            QTest::mouseClick(arrow, Qt::LeftButton);
        } else if (words[0] == "made" || words[0] == "held" || words[0] == "beside") {
            // The press and the release with the times the window system gives them.
            static quint64 time = 100000;
            time += 1000;
            const QPointF at(
                QPoint(arrow->width() / 2 - (words[0] == "beside" ? 0 : 1), arrow->height() / 2));
            QMouseEvent down(QEvent::MouseButtonPress, at, arrow->mapToGlobal(at), Qt::LeftButton,
                             Qt::LeftButton, Qt::NoModifier);
            down.setTimestamp(time);
            QApplication::sendEvent(arrow, &down);
            QMouseEvent up(QEvent::MouseButtonRelease, at, arrow->mapToGlobal(at), Qt::LeftButton,
                           Qt::NoButton, Qt::NoModifier);
            up.setTimestamp(words[0] == "held" ? time + 80 : time);
            QApplication::sendEvent(arrow, &up);
        } else if (words[0] == "key") {
            arrow->setFocus(Qt::TabFocusReason);
            QTest::keyClick(arrow, Qt::Key_Space);
        } else {
            press(arrow);
        }
    }
    if (!pressed.isEmpty()) {
        press(f.find<ArrowButton>(pressed));
    }
    QCOMPARE(f.window.session().movesText().toInt(), moves);
}

void TestAccessibility::resultWindowsTellTheirTextBeforeTheFirstButton_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("told");
    // A text that a reader reads with the window itself as it comes is not told again.
    QTest::newRow("won") << "frmWin"
                         << "Moves: 1. Score: 998.";
    QTest::newRow("name entry")
        << "frmEnter"
        << "Moves: 1. Score: 998. You have a high score! Enter Your Name: the box after Ok.";
    QTest::newRow("lost") << "frmLost"
                          << "";
    // Opened by View Hi-Scores, beside the game.
    QTest::newRow("high scores")
        << "frmView"
        << "The high scores, beside the game. " +
               QStringList(5, "Dan (easy), Moves 300, Score 400.").join(' ');
}

void TestAccessibility::resultWindowsTellTheirTextBeforeTheFirstButton() {
    QFETCH(QString, window);
    QFETCH(QString, told);
    const QString entry = window == "frmWin" ? "998001Ann (easy)" : "400300Dan (easy)";
    Fixture f([&](Fixture& game) {
        QFile scores(game.folder.filePath("scores.dat"));
        QVERIFY(scores.open(QIODevice::WriteOnly));
        for (int i = 0; i < 5; ++i) {
            scores.write((entry + "\n").toLatin1());
        }
    });
    QPushButton* first = nullptr;
    if (window == "frmLost") {
        f.playUnsolvedMoves(500);
        first = f.window.lostDialog().Command1;
    } else if (window == "frmView") {
        // Opened from the main window and not by way of the name entry, which would put a new
        // result at the head of the table.
        QTest::mouseClick(f.find<QPushButton>("cmdView"), Qt::LeftButton);
        first = f.window.viewDialog().Command1;
    } else {
        f.playWinningMove();
        first =
            window == "frmWin" ? f.window.winDialog().Command1 : f.window.enterDialog().Command1;
    }
    // The description is to be right while the window is up, so the button's visibility is checked
    // before the text is read.
    QVERIFY(first->isVisible());
    QCOMPARE(node(first)->text(QAccessible::Description), told);
}

void TestAccessibility::tileSetOptionsAreNamedByTheirSets() {
    Fixture f;
    frmOptions& options = f.window.optionsDialog();
    const auto heard = [&](int i) {
        return node(options.findChild<QRadioButton*>(QStringLiteral("Option%1").arg(i)))
            ->text(QAccessible::Name);
    };
    QCOMPARE(heard(1), "colours: " + kColours.join(", "));
    QCOMPARE(heard(2), QStringLiteral("shapes: yellow diamond, green rectangle, blue triangle, "
                                      "red circle, dark blue plus, green dumbbell"));
    QVERIFY2(heard(3).startsWith("computers: floppy disks, keyboard, "), qPrintable(heard(3)));
    QVERIFY2(heard(4).startsWith("pyramids: "), qPrintable(heard(4)));
    // The set of the player's own pictures, by the label beside it and its files.
    QCOMPARE(heard(5), QStringLiteral("Extra Zirud: none, none, none, none, none, none"));
}

void TestAccessibility::optionsNoteIsHeardWhole() {
    Fixture f;
    frmOptions& options = f.window.optionsDialog();
    options.show();
    QVERIFY(QTest::qWaitForWindowActive(&options));
    auto* note = options.findChild<QPlainTextEdit*>(QStringLiteral("Text1"));
    // The box breaks the note into lines; a reader that comes to the box hears the line at
    // the caret, then the description: the whole note once, from a caret left anywhere.
    note->moveCursor(QTextCursor::End);
    note->setFocus(Qt::TabFocusReason);
    QAccessibleTextInterface* text = node(note)->textInterface();
    QVERIFY(text);
    int start = 0;
    int end = 0;
    const QString line =
        text->textAtOffset(text->cursorPosition(), QAccessible::LineBoundary, &start, &end);
    const QString rest = node(note)->text(QAccessible::Description);
    QVERIFY2(!rest.isEmpty() && !line.contains(rest), qPrintable(line + " / " + rest));
    QCOMPARE((line.trimmed() + QLatin1Char(' ') + rest),
             QStringLiteral("To view changes, you must start a new game!"));
    QTest::keyClick(note, Qt::Key_Down);
    QVERIFY(note->textCursor().position() > 0);
    QCOMPARE(note->toPlainText(), QStringLiteral("To view changes, you must start a new game!\n"));
}

// Supplies main() with a QApplication, which the widgets need. The moc output is included below it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
