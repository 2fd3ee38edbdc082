// Every finished game leads to its window, and every window back to play or out.
#include "windows/scores/EndOfGameDialogs.h"
#include "windows/scores/frmEnter.h"
#include "windows/scores/frmView.h"

#include "common/GameFixture.h"

#include <QCheckBox>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The windows of the game that are on screen, by name.
QStringList windowsShown(GameFixture& f) {
    // The main window is added under a fixed name and skipped in the loop, so it cannot appear
    // twice.
    QStringList shown;
    if (f.window.isVisible()) {
        shown.append(QStringLiteral("frmMain"));
    }
    for (QWidget* top : QApplication::topLevelWidgets()) {
        // Top-level widgets without an object name are left out, so helper windows do not disturb
        // the comparison.
        if (top != &f.window && top->isVisible() && !top->objectName().isEmpty()) {
            shown.append(top->objectName());
        }
    }
    // topLevelWidgets() promises no order. Sorted, the list can be compared with a literal one,
    // such as frmEnter before frmView.
    shown.sort();
    return shown;
}

// Sends a real press and release to the middle of the button, as the player's mouse does, instead
// of calling its click().
void click(QPushButton* button) {
    QTest::mouseClick(button, Qt::LeftButton);
}

}  // namespace

// Each test has its own GameFixture, plays it to an end with playUnsolvedMoves() and
// playWinningMove(), and reads the outcome from windowsShown() and the labels. The numbers follow
// one rule: a game starts at 1000 points and a move costs 2, so a win on move 11 gives 978 and the
// 500th unsolved move leaves 0, which loses. Results that enter the table go through the name
// entry to the view, whose Ok deals the next game.
class TestGameFlow : public QObject {
    Q_OBJECT

private slots:
    void winLeadsToTheRightWindow_data();
    void winLeadsToTheRightWindow();
    void lostGameShowsTheLostWindowAtEitherLevel_data();
    void lostGameShowsTheLostWindowAtEitherLevel();
    void resultButtonsLeadBackToPlay_data();
    void resultButtonsLeadBackToPlay();
    void continuingPlaysOnWithoutPointsToAWinWithoutPoints();
    void noToTheQuitQuestionBringsTheSameWindowBack_data();
    void noToTheQuitQuestionBringsTheSameWindowBack();
    void nameEntryAddsTheRecordAndShowsTheView();
    void nameBoxTakesTenCharactersAndKeepsTheName();
    void nameTypedAtOnceGoesIntoTheBox_data();
    void nameTypedAtOnceGoesIntoTheBox();
    void okKeepsItsOwnKeys_data();
    void okKeepsItsOwnKeys();
    void pastedNameLosesItsLineBreaks_data();
    void pastedNameLosesItsLineBreaks();
    void nameBoxNeverCutsACharacter_data();
    void nameBoxNeverCutsACharacter();
    void viewOfNamesOfMegabytesOpensWithoutAFreeze();
    void viewOkDealsWhicheverWayItWasOpened_data();
    void viewOkDealsWhicheverWayItWasOpened();
    void viewOkBesideTheNameEntryKeepsItAndItsCounters();
    void gameEndingBesideAWaitingNameEntryWaitsItsTurn_data();
    void gameEndingBesideAWaitingNameEntryWaitsItsTurn();
    void nameEntryOkBesideAGameHidesOnlyTheNameEntry_data();
    void nameEntryOkBesideAGameHidesOnlyTheNameEntry();
    void viewCloseBoxNeverLeavesNoWindow_data();
    void viewCloseBoxNeverLeavesNoWindow();
    void firstButtonHasTheFocusAtFirstShow();
    void finishingMoveRequestsTheMoveCueThenItsOwn_data();
    void finishingMoveRequestsTheMoveCueThenItsOwn();
    void mutedGameRequestsNoCueAndGoesOn();
    void menuItemMutesWhileTheBoxIsDisabled();
};

void TestGameFlow::winLeadsToTheRightWindow_data() {
    // Which win leads where is the session's; the window shows the game that ended.
    QTest::addColumn<int>("movesBefore");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("score");
    // Ten moves and the winning one make 11: 1000 - 2 * 11 = 978.
    QTest::newRow("a score that enters the table") << 10 << "frmEnter"
                                                   << "978";
    // 461 moves in all leave 1000 - 2 * 461 = 78 points, too few for the table.
    QTest::newRow("a score that does not") << 460 << "frmWin"
                                           << "78";
}

void TestGameFlow::winLeadsToTheRightWindow() {
    QFETCH(int, movesBefore);
    QFETCH(QString, expected);
    QFETCH(QString, score);
    GameFixture f;
    f.playUnsolvedMoves(movesBefore);
    f.playWinningMove();
    // The list has one entry, so this also checks that the main window has gone.
    QCOMPARE(windowsShown(f), QStringList{expected});
    if (expected == QLatin1String("frmEnter")) {
        // The winning move counts too, hence the one added.
        QCOMPARE(f.window.enterDialog().lblMoves->text(), QString::number(movesBefore + 1));
        QCOMPARE(f.window.enterDialog().lblScore->text(), score);
    } else {
        QCOMPARE(f.window.winDialog().lblMoves->text(), QString::number(movesBefore + 1));
        QCOMPARE(f.window.winDialog().lblScore->text(), score);
    }
}

void TestGameFlow::lostGameShowsTheLostWindowAtEitherLevel_data() {
    QTest::addColumn<bool>("hard");
    QTest::newRow("easy") << false;
    QTest::newRow("hard") << true;
}

void TestGameFlow::lostGameShowsTheLostWindowAtEitherLevel() {
    QFETCH(bool, hard);
    GameFixture f;
    if (hard) {
        // The level is switched before the first move, so all 500 are played on the hard board.
        f.action("hard_menu")->trigger();
    }
    f.playUnsolvedMoves(500);
    QCOMPARE(windowsShown(f), QStringList{"frmLost"});
    frmLost& lost = f.window.lostDialog();
    QCOMPARE(lost.Label2->text(),
             QStringLiteral("You failed to complete the game in less than 500 moves"));
    QCOMPARE(lost.findChild<QLabel*>("Label3")->text(), QStringLiteral("Your Score:  0 points"));
    QCOMPARE(lost.findChild<QLabel*>("Label1")->text(), QStringLiteral("GAME OVER!"));
}

void TestGameFlow::resultButtonsLeadBackToPlay_data() {
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("shown");
    // Tells a fresh deal from a return to the same game: a deal gives another board, 0 moves and
    // 1000 points, while going on keeps board and count and shows no score.
    QTest::addColumn<bool>("deals");
    QTest::newRow("won: let me at it") << "frmWin"
                                       << "Command1" << QStringList{"frmMain"} << true;
    QTest::newRow("lost: new game") << "frmLost"
                                    << "Command1" << QStringList{"frmMain"} << true;
    QTest::newRow("lost: continue") << "frmLost"
                                    << "Command2" << QStringList{"frmContinue"} << false;
    QTest::newRow("continue: yes") << "frmContinue"
                                   << "Command1" << QStringList{"frmMain"} << false;
    QTest::newRow("continue: start again") << "frmContinue"
                                           << "Command2" << QStringList{"frmMain"} << true;
}

void TestGameFlow::resultButtonsLeadBackToPlay() {
    QFETCH(QString, dialog);
    QFETCH(QString, button);
    QFETCH(QStringList, shown);
    QFETCH(bool, deals);
    GameFixture f;
    QWidget* window = nullptr;
    if (dialog == QLatin1String("frmWin")) {
        // 449 moves and the winning one make 450, which leaves 100 points; that still does not
        // enter the table, so frmWin comes up.
        f.playUnsolvedMoves(449);
        f.playWinningMove();
        window = &f.window.winDialog();
    } else {
        f.playUnsolvedMoves(500);
        window = &f.window.lostDialog();
        if (dialog == QLatin1String("frmContinue")) {
            // The question whether to continue is reached through the lost window's second button.
            click(f.window.lostDialog().Command2);
            window = &f.window.continueDialog();
        }
    }
    QCOMPARE(windowsShown(f), QStringList{dialog});
    // Taken by value before the click, so that a deal cannot change it.
    const Board before = f.window.game().currentBoard();
    const QString movesBefore = f.text("lblMoves");

    click(window->findChild<QPushButton*>(button));
    QCOMPARE(windowsShown(f), shown);
    if (shown == QStringList{"frmMain"}) {
        // The two sides agree when the board has changed exactly if a deal was expected.
        QCOMPARE(f.window.game().currentBoard() == before, !deals);
        QCOMPARE(f.text("lblMoves"), deals ? QStringLiteral("0") : movesBefore);
        // The score label is hidden once the player goes on after losing, and a new deal brings it
        // back.
        QCOMPARE(f.find<QLabel>("Label1")->isVisible(), deals);
        if (deals) {
            QCOMPARE(f.text("Label1"), QStringLiteral("1000"));
        }
    }
    // None of these buttons may put a question to the player on the way.
    QVERIFY(f.messages.asked.isEmpty());
}

// Follows one game past its loss: the 500th move loses it, the player continues, and the later win
// leads to the window without points. The next deal must bring the score back.
void TestGameFlow::continuingPlaysOnWithoutPointsToAWinWithoutPoints() {
    GameFixture f;
    f.playUnsolvedMoves(500);
    click(f.window.lostDialog().Command2);
    click(f.window.continueDialog().Command1);
    QCOMPARE(windowsShown(f), QStringList{"frmMain"});
    QCOMPARE(f.text("lblMoves"), QStringLiteral("500"));
    QVERIFY(!f.find<QLabel>("Label1")->isVisible());

    // The score falls below 0 unseen and never loses the game again.
    f.playUnsolvedMoves(120);
    QCOMPARE(windowsShown(f), QStringList{"frmMain"});
    // 620 moves by now: 1000 - 2 * 620 = -240. It is read from the session because the label is
    // hidden.
    QCOMPARE(f.window.session().scoreText(), QStringLiteral("-240"));

    f.playWinningMove();
    QCOMPARE(windowsShown(f), QStringList{"frmWinX"});
    // 500 + 120 moves and the winning one.
    QCOMPARE(f.window.winWithoutPointsDialog().lblMoves->text(), QStringLiteral("621"));

    click(f.window.winWithoutPointsDialog().Command1);
    QCOMPARE(windowsShown(f), QStringList{"frmMain"});
    QVERIFY(f.find<QLabel>("Label1")->isVisible());
    QCOMPARE(f.text("Label1"), QStringLiteral("1000"));
}

void TestGameFlow::noToTheQuitQuestionBringsTheSameWindowBack_data() {
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("button");
    QTest::newRow("won") << "frmWin"
                         << "Command2";
    QTest::newRow("won without points") << "frmWinX"
                                        << "Command2";
    QTest::newRow("lost") << "frmLost"
                          << "Command3";
}

// The first click is answered No and must restore the window as it was; the second is answered Yes
// and must end the game.
void TestGameFlow::noToTheQuitQuestionBringsTheSameWindowBack() {
    QFETCH(QString, dialog);
    QFETCH(QString, button);
    GameFixture f;
    QWidget* window = nullptr;
    if (dialog == QLatin1String("frmWin")) {
        f.playUnsolvedMoves(460);
        f.playWinningMove();
        window = &f.window.winDialog();
    } else {
        f.playUnsolvedMoves(500);
        window = &f.window.lostDialog();
        if (dialog == QLatin1String("frmWinX")) {
            // A win without points needs a lost game that was continued, so this goes through both
            // windows before the winning move.
            click(f.window.lostDialog().Command2);
            click(f.window.continueDialog().Command1);
            f.playWinningMove();
            window = &f.window.winWithoutPointsDialog();
        }
    }
    // Gathers the texts of all the window's labels, so that one comparison shows whether the
    // window came back unchanged.
    const auto labelTexts = [window] {
        QStringList texts;
        for (const QLabel* label : window->findChildren<QLabel*>()) {
            texts.append(label->text());
        }
        return texts;
    };
    const QStringList before = labelTexts();
    // The scripted box notes whether this window is visible at the moment of the question.
    f.messages.watched = window;
    // Used in order, one for each of the two clicks below.
    f.messages.answers = {MessageAnswer::No, MessageAnswer::Yes};

    click(window->findChild<QPushButton*>(button));
    // One question so far, and the window was hidden while it was asked.
    QCOMPARE(f.messages.windowVisible, QList<bool>{false});
    QCOMPARE(f.messages.asked.first().text, QStringLiteral("Are you sure you want to quit?"));
    QCOMPARE(windowsShown(f), QStringList{dialog});
    QCOMPARE(labelTexts(), before);
    QCOMPARE(f.ended, 0);

    click(window->findChild<QPushButton*>(button));
    // Counts the calls to end the game: none after the No, one after the Yes.
    QCOMPARE(f.ended, 1);
}

// Wins on move 100, which gives 1000 - 2 * 100 = 800 points and the first place, then checks the
// record both in the view and in the file.
void TestGameFlow::nameEntryAddsTheRecordAndShowsTheView() {
    GameFixture f;
    f.playUnsolvedMoves(99);
    f.playWinningMove();
    frmEnter& enter = f.window.enterDialog();
    QCOMPARE(windowsShown(f), QStringList{"frmEnter"});
    QTest::keyClicks(enter.Text1, QStringLiteral("Mira"));
    click(enter.Command1);

    QCOMPARE(windowsShown(f), QStringList{"frmView"});
    frmView& view = f.window.viewDialog();
    QCOMPARE(view.findChild<QLabel*>("lblScore1")->text(), QStringLiteral("800"));
    QCOMPARE(view.findChild<QLabel*>("lblMoves1")->text(), QStringLiteral("100"));
    QCOMPARE(view.findChild<QLabel*>("lblName1")->text(), QStringLiteral("Mira (easy)"));
    QCOMPARE(view.findChild<QLabel*>("lblName2")->text(), QStringLiteral("Pelko (easy)"));
    // The former fifth row is gone, from the view and from the file.
    QCOMPARE(view.findChild<QLabel*>("lblName5")->text(), QStringLiteral("Fenro (easy)"));
    QFile file(f.folder.filePath("scores.dat"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The file lists the lowest score first, the reverse of the view. A line is three digits of
    // score, three of moves, the name with its level, and CR LF: 800100Mira (easy) means 800
    // points in 100 moves.
    QCOMPARE(file.readAll(), QByteArray("200160Fenro (easy)\r\n300140Mirel (easy)\r\n"
                                        "400120Zarna (easy)\r\n500100Pelko (easy)\r\n"
                                        "800100Mira (easy)\r\n"));
}

// Plays three wins in one run, each a move longer than the last: 998, 996 and 994 points. The new
// record therefore lands in row 1, then 2, then 3, which is why the label checked changes.
void TestGameFlow::nameBoxTakesTenCharactersAndKeepsTheName() {
    GameFixture f;
    f.playWinningMove();
    frmEnter& enter = f.window.enterDialog();
    // Eleven letters are typed and the last one must be refused.
    QTest::keyClicks(enter.Text1, QStringLiteral("Abcdefghijk"));
    QCOMPARE(enter.Text1->text(), QStringLiteral("Abcdefghij"));
    click(enter.Command1);
    QCOMPARE(f.window.viewDialog().findChild<QLabel*>("lblName1")->text(),
             QStringLiteral("Abcdefghij (easy)"));
    click(f.window.viewDialog().Command1);

    // The second win of the run starts with the name typed last; Ok stores it again.
    f.action("hard_menu")->trigger();
    // One move and the winning one: 996 points, just behind the first win's 998.
    f.playUnsolvedMoves(1);
    f.playWinningMove();
    QCOMPARE(windowsShown(f), QStringList{"frmEnter"});
    QCOMPARE(enter.Text1->text(), QStringLiteral("Abcdefghij"));
    click(enter.Command1);
    QCOMPARE(f.window.viewDialog().findChild<QLabel*>("lblName2")->text(),
             QStringLiteral("Abcdefghij (hard)"));

    // An empty name makes a name field of one space and the level tag.
    click(f.window.viewDialog().Command1);
    // Cleared while the name entry is hidden, because the box keeps the last name and would offer
    // it again.
    enter.Text1->clear();
    f.playUnsolvedMoves(2);
    f.playWinningMove();
    click(enter.Command1);
    QCOMPARE(f.window.viewDialog().findChild<QLabel*>("lblName3")->text(),
             QStringLiteral(" (hard)"));
}

void TestGameFlow::nameTypedAtOnceGoesIntoTheBox_data() {
    QTest::addColumn<QString>("lastName");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("recorded");
    QTest::newRow("first entry") << QString() << "Probe"
                                 << "Probe (easy)";
    // The space matters here: on Ok it would press the button, so it shows that the first letter
    // has already moved the focus into the box. The old name must be replaced, not added to.
    QTest::newRow("in place of the last name") << "Vira"
                                               << "Ann Lee"
                                               << "Ann Lee (easy)";
}

void TestGameFlow::nameTypedAtOnceGoesIntoTheBox() {
    QFETCH(QString, lastName);
    QFETCH(QString, typed);
    QFETCH(QString, recorded);
    GameFixture f;
    f.playWinningMove();
    frmEnter& enter = f.window.enterDialog();
    // Puts a last name in the box directly, which saves playing a whole earlier round.
    enter.Text1->setText(lastName);
    QVERIFY(QTest::qWaitForWindowActive(&enter));
    // The window opens on Ok, and the player types the name and presses Return at once.
    QCOMPARE(QApplication::focusWidget(), enter.Command1);
    // Each key goes where the focus is when it comes, as the keyboard's do.
    for (QChar c : typed) {
        // The focus is looked up anew for each key, since the first letter moves it from Ok to the
        // name box. toLatin1() is enough because the names in the data are plain ASCII.
        QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    }
    QCOMPARE(enter.Text1->text(), typed);
    // The focus is in the name box by now, so this shows that Return there finishes the entry too.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(windowsShown(f), QStringList{"frmView"});
    QCOMPARE(f.window.viewDialog().findChild<QLabel*>("lblName1")->text(), recorded);
}

void TestGameFlow::okKeepsItsOwnKeys_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("Space") << int(Qt::Key_Space);
    QTest::newRow("Return") << int(Qt::Key_Return);
}

void TestGameFlow::okKeepsItsOwnKeys() {
    // Ok's own keys press it, name or no name; Ctrl with a letter types nothing.
    QFETCH(int, key);
    GameFixture f;
    f.playWinningMove();
    frmEnter& enter = f.window.enterDialog();
    enter.Text1->setText(QStringLiteral("Vira"));
    QVERIFY(QTest::qWaitForWindowActive(&enter));
    // The shortcut must neither move the focus nor touch the name, unlike a plain letter, which
    // would start a new name.
    QTest::keyClick(enter.Command1, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(QApplication::focusWidget(), enter.Command1);
    QCOMPARE(enter.Text1->text(), QStringLiteral("Vira"));
    // Pressing Ok by key must record the name that was already in the box.
    QTest::keyClick(enter.Command1, Qt::Key(key));
    QCOMPARE(windowsShown(f), QStringList{"frmView"});
    QCOMPARE(f.window.viewDialog().findChild<QLabel*>("lblName1")->text(),
             QStringLiteral("Vira (easy)"));
}

// A line break inside a name would split its record in two, as the file keeps one record a line.
// The tab row shows that other control characters are dropped as well.
void TestGameFlow::pastedNameLosesItsLineBreaks_data() {
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("name");
    QTest::newRow("LF and CR") << "Ev\nil\r9"
                               << "Evil9";
    QTest::newRow("CR LF at the end") << "Mira\r\n"
                                      << "Mira";
    QTest::newRow("tab") << "Ko\tLi"
                         << "KoLi";
    // Nothing is left of the name, so the record is just a space and the level tag.
    QTest::newRow("only line breaks") << "\n\r\n"
                                      << "";
}

void TestGameFlow::pastedNameLosesItsLineBreaks() {
    QFETCH(QString, pasted);
    QFETCH(QString, name);
    GameFixture f;
    f.playUnsolvedMoves(99);
    f.playWinningMove();
    frmEnter& enter = f.window.enterDialog();
    QApplication::clipboard()->setText(pasted);
    // The paste goes through the clipboard and the keyboard shortcut, the player's way in, where
    // setText() would take another path.
    enter.Text1->setFocus();
    QTest::keyClick(enter.Text1, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(enter.Text1->text(), name);
    click(enter.Command1);

    QCOMPARE(f.window.viewDialog().findChild<QLabel*>("lblName1")->text(),
             name + QStringLiteral(" (easy)"));
    QFile file(f.folder.filePath("scores.dat"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Five records, each ended by CR LF, split into five pieces and an empty one after the last. A
    // line break kept in the name would make it seven.
    QCOMPARE(file.readAll().split('\n').size(), 6);
}

// The limit of ten counts UTF-16 units, and an emoji takes two of them. What does not fit whole is
// left out whole, so a name may end up one unit short of the limit.
void TestGameFlow::nameBoxNeverCutsACharacter_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("name");
    const QString grin = QStringLiteral("\U0001F600");
    // The letter and four emoji take 1 + 4 * 2 = 9 units; a fifth emoji would need 11.
    QTest::newRow("a and ten emoji") << ""
                                     << "a" + grin.repeated(10) << "a" + grin.repeated(4);
    QTest::newRow("an emoji past nine letters") << "Abcdefghi" << grin << "Abcdefghi";
    // The letter and its combining accent are one character to the reader but two units, so nine
    // letters leave room for just half of it. The plain e must not slip in alone.
    QTest::newRow("a letter and its accent past nine")
        << "Abcdefghi" << QStringLiteral("e\u0301") << "Abcdefghi";
    // Eight letters and the emoji's two units fill the ten exactly.
    QTest::newRow("an emoji that fits") << "Abcdefgh" << grin << "Abcdefgh" + grin;
    QTest::newRow("long paste cut after whole letters") << "Ab"
                                                        << "cdefghijklmn"
                                                        << "Abcdefghij";
}

void TestGameFlow::nameBoxNeverCutsACharacter() {
    QFETCH(QString, typed);
    QFETCH(QString, pasted);
    QFETCH(QString, name);
    GameFixture f;
    f.playWinningMove();
    frmEnter& enter = f.window.enterDialog();
    enter.Text1->clear();
    // Typed first, so the paste meets a box that is already partly full.
    QTest::keyClicks(enter.Text1, typed);
    QApplication::clipboard()->setText(pasted);
    enter.Text1->setFocus();
    QTest::keyClick(enter.Text1, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(enter.Text1->text(), name);
    click(enter.Command1);

    // The file holds the name as UTF-8, and a restart reads the same table back.
    QFile file(f.folder.filePath("scores.dat"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // A win on the first move scores 998, written as 998001 with its move count. It is the best
    // record and so the last line of the file.
    QVERIFY(file.readAll().endsWith("998001" + name.toUtf8() + " (easy)\r\n"));
    ScriptedMessageBox messages;
    // A second table on the same file stands for the restart. Row 1 is the best score.
    ScoreTable restarted(f.folder.filePath("scores.dat"), messages);
    restarted.loadAtStartup();
    QCOMPARE(restarted.row(1).name, name + QStringLiteral(" (easy)"));
}

void TestGameFlow::viewOfNamesOfMegabytesOpensWithoutAFreeze() {
    // Five names of a letter under half a million combining accents: a file within the bounds
    // of the table, one megabyte a line.
    const QString accents(524000, QChar(0x0301));
    // The callback writes the file before the game starts, so the game reads these records at
    // startup. An accent takes two bytes in UTF-8, so 524000 of them come to 1048000 bytes a name.
    GameFixture f([&accents](GameFixture& before) {
        QFile file(before.folder.filePath("scores.dat"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        for (int k = 1; k <= 5; ++k) {
            // The scores run from 910 to 950 with one move each, lowest first as the file keeps
            // them. The view must therefore show 950 at the top.
            file.write(QByteArray::number(900 + 10 * k) + "001a" + accents.toUtf8() +
                       " (easy)\r\n");
        }
    });
    QElapsedTimer timer;
    // Started after the fixture is built, so the time to read the file is not counted, just the
    // opening of the view.
    timer.start();
    click(f.find<QPushButton>("cmdView"));
    frmView& view = f.window.viewDialog();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // Handles what is still queued, so that pending layout and painting fall within the measured
    // time.
    QCoreApplication::processEvents();
    const qint64 opened = timer.elapsed();

    // What the row shows begins with the letter and its first accent, and ends in an ellipsis.
    const QString shown = view.findChild<QLabel*>("lblName1")->text();
    QVERIFY(shown.startsWith(QStringLiteral("a\u0301")));
    QVERIFY(shown.endsWith(QChar(0x2026)));
    // The shown text must be a short cut of the half million characters, not the whole name.
    QVERIFY2(shown.size() < 1000, qPrintable(QString::number(shown.size())));
    QCOMPARE(view.findChild<QLabel*>("lblScore1")->text(), QStringLiteral("950"));
    // The fault is a freeze of many seconds; the bound is generous.
    QVERIFY2(opened < 5000, qPrintable(QString::number(opened)));
}

void TestGameFlow::viewOkDealsWhicheverWayItWasOpened_data() {
    QTest::addColumn<bool>("fromMenu");
    QTest::newRow("button beside the game") << false;
    QTest::newRow("menu instead of the game") << true;
}

// The menu puts the view in place of the main window and the button puts it beside it. Ok must
// lead to the same end either way: the view gone and a new game dealt.
void TestGameFlow::viewOkDealsWhicheverWayItWasOpened() {
    QFETCH(bool, fromMenu);
    GameFixture f;
    // Three moves first, so that a new deal shows as the count going back to 0.
    f.playUnsolvedMoves(3);
    if (fromMenu) {
        f.action("scores_menu")->trigger();
        QCOMPARE(windowsShown(f), QStringList{"frmView"});
    } else {
        click(f.find<QPushButton>("cmdView"));
        QCOMPARE(windowsShown(f), (QStringList{"frmMain", "frmView"}));
    }
    click(f.window.viewDialog().Command1);
    QCOMPARE(windowsShown(f), QStringList{"frmMain"});
    QCOMPARE(f.text("lblMoves"), QStringLiteral("0"));
}

void TestGameFlow::viewOkBesideTheNameEntryKeepsItAndItsCounters() {
    GameFixture f;
    // Opened before the win, while the main window and its button are still on screen. The view
    // then stays open beside the name entry.
    click(f.find<QPushButton>("cmdView"));
    f.playUnsolvedMoves(10);
    f.playWinningMove();
    QCOMPARE(windowsShown(f), (QStringList{"frmEnter", "frmView"}));
    // Moved a little from where it came up, so that showing it anew at its first place would be
    // noticed.
    const QPoint placed = f.window.enterDialog().pos() + QPoint(7, 5);
    f.window.enterDialog().move(placed);

    click(f.window.viewDialog().Command1);
    // A new game beside the name entry, which stays where it was and tells of the win.
    QCOMPARE(windowsShown(f), (QStringList{"frmEnter", "frmMain"}));
    QCOMPARE(f.text("lblMoves"), QStringLiteral("0"));
    QCOMPARE(f.window.enterDialog().pos(), placed);
    QCOMPARE(f.window.enterDialog().lblMoves->text(), QStringLiteral("11"));
    QCOMPARE(f.window.enterDialog().lblScore->text(), QStringLiteral("978"));
}

namespace {

// A qualifying win (score 978 after 11 moves) whose name entry waits, with a new game beside
// it that the view's Ok dealt.
void waitInTheNameEntryBesideANewGame(GameFixture& f) {
    // The view has to be open before the game is won, because the win hides the main window and
    // its button.
    click(f.find<QPushButton>("cmdView"));
    f.playUnsolvedMoves(10);
    f.playWinningMove();
    click(f.window.viewDialog().Command1);
    QCOMPARE(windowsShown(f), (QStringList{"frmEnter", "frmMain"}));
}

}  // namespace

void TestGameFlow::gameEndingBesideAWaitingNameEntryWaitsItsTurn_data() {
    QTest::addColumn<bool>("won");
    QTest::newRow("a qualifying win beside it") << true;
    QTest::newRow("a lost game beside it") << false;
}

// A second game ends while the first result still waits for its name. The later result must not
// replace the first; it comes up once the first has been recorded.
void TestGameFlow::gameEndingBesideAWaitingNameEntryWaitsItsTurn() {
    QFETCH(bool, won);
    GameFixture f;
    waitInTheNameEntryBesideANewGame(f);
    frmEnter& enter = f.window.enterDialog();
    if (won) {
        f.playWinningMove();
    } else {
        // The new game starts its count from 0, so it takes the full 500 moves to lose.
        f.playUnsolvedMoves(500);
    }

    // The name entry still waits for the first result, whose counters it still shows.
    QCOMPARE(windowsShown(f), QStringList{"frmEnter"});
    QCOMPARE(enter.lblMoves->text(), QStringLiteral("11"));
    QCOMPARE(enter.lblScore->text(), QStringLiteral("978"));
    enter.Text1->setText(QStringLiteral("First"));
    // Records the first result and at the same time lets the waiting one through.
    click(enter.Command1);
    frmView& view = f.window.viewDialog();
    QCOMPARE(view.findChild<QLabel*>("lblName1")->text(), QStringLiteral("First (easy)"));

    // Then the later result has its turn.
    if (won) {
        // The same dialog is back, now with the counters of the second win: one move, 1000 - 2 =
        // 998 points.
        QCOMPARE(windowsShown(f), (QStringList{"frmEnter", "frmView"}));
        QCOMPARE(enter.lblMoves->text(), QStringLiteral("1"));
        QCOMPARE(enter.lblScore->text(), QStringLiteral("998"));
        enter.Text1->setText(QStringLiteral("Second"));
        click(enter.Command1);
        QCOMPARE(windowsShown(f), QStringList{"frmView"});
        // 998 points beat 978, so the second name goes above the first.
        QCOMPARE(view.findChild<QLabel*>("lblName1")->text(), QStringLiteral("Second (easy)"));
        QCOMPARE(view.findChild<QLabel*>("lblName2")->text(), QStringLiteral("First (easy)"));
    } else {
        // A lost game has no record to name, so its own window takes its turn beside the view.
        QCOMPARE(windowsShown(f), (QStringList{"frmLost", "frmView"}));
    }
    QFile file(f.folder.filePath("scores.dat"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Looks for the line anywhere, since its place differs: after a second win another record
    // follows it, after a loss it is the last.
    QVERIFY(file.readAll().contains("978011First (easy)\r\n"));
}

void TestGameFlow::nameEntryOkBesideAGameHidesOnlyTheNameEntry_data() {
    QTest::addColumn<bool>("newGame");
    QTest::newRow("game dealt by the view's Ok") << false;
    // The main window's New Game deals beside the name entry too, and keeps it.
    QTest::newRow("game dealt by New Game") << true;
}

void TestGameFlow::nameEntryOkBesideAGameHidesOnlyTheNameEntry() {
    QFETCH(bool, newGame);
    GameFixture f;
    waitInTheNameEntryBesideANewGame(f);
    if (newGame) {
        // Deals once more, and the name entry must stay open through it.
        click(f.find<QPushButton>("cmdNew"));
        QCOMPARE(windowsShown(f), (QStringList{"frmEnter", "frmMain"}));
    }
    // Some moves in the new game, so that an unwanted deal would show in the count below.
    f.playUnsolvedMoves(3);

    // Ok with an empty name. The view comes up, but the main window must stay, as a game is going
    // on in it.
    click(f.window.enterDialog().Command1);

    QCOMPARE(windowsShown(f), (QStringList{"frmMain", "frmView"}));
    QCOMPARE(f.text("lblMoves"), QStringLiteral("3"));
    QCOMPARE(f.window.viewDialog().findChild<QLabel*>("lblScore1")->text(), QStringLiteral("978"));
    // Closing the view leaves the game beside it as it was.
    f.window.viewDialog().close();
    QCOMPARE(windowsShown(f), QStringList{"frmMain"});
    QCOMPARE(f.text("lblMoves"), QStringLiteral("3"));
}

// Closing the view deals a new game unless the main window is already beside it; then the running
// game keeps its three moves.
void TestGameFlow::viewCloseBoxNeverLeavesNoWindow_data() {
    QTest::addColumn<QString>("opened");
    QTest::addColumn<bool>("deals");
    QTest::newRow("opened beside the game: only hides") << "cmdView" << false;
    QTest::newRow("opened instead of the game: as Ok") << "scores_menu" << true;
    QTest::newRow("after a name entry: as Ok") << "frmEnter" << true;
}

void TestGameFlow::viewCloseBoxNeverLeavesNoWindow() {
    QFETCH(QString, opened);
    QFETCH(bool, deals);
    GameFixture f;
    f.playUnsolvedMoves(3);
    if (opened == QLatin1String("scores_menu")) {
        f.action("scores_menu")->trigger();
    } else if (opened == QLatin1String("cmdView")) {
        click(f.find<QPushButton>("cmdView"));
    } else {
        // The fourth move wins. Ok then leaves the view as the one window on screen, so closing it
        // has to bring the main window back.
        f.playWinningMove();
        click(f.window.enterDialog().Command1);
        QCOMPARE(windowsShown(f), QStringList{"frmView"});
    }
    f.window.viewDialog().close();
    QCOMPARE(windowsShown(f), QStringList{"frmMain"});
    QCOMPARE(f.text("lblMoves"), deals ? QStringLiteral("0") : QStringLiteral("3"));
}

// Checks the tab order as well: from the first button, Tab must reach the second and then the
// third.
void TestGameFlow::firstButtonHasTheFocusAtFirstShow() {
    GameFixture f;
    f.playUnsolvedMoves(500);
    frmLost& lost = f.window.lostDialog();
    // The focus widget can be relied on once the window is active, hence the wait.
    QVERIFY(QTest::qWaitForWindowActive(&lost));
    QCOMPARE(QApplication::focusWidget(), lost.Command1);
    QTest::keyClick(&lost, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), lost.Command2);
    QTest::keyClick(&lost, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), lost.Command3);
}

void TestGameFlow::finishingMoveRequestsTheMoveCueThenItsOwn_data() {
    QTest::addColumn<bool>("wins");
    QTest::addColumn<QString>("cue");
    QTest::newRow("winning move") << true << "win.wav";
    QTest::newRow("500th move, not solved") << false << "lost.wav";
}

// The move that ends a game asks for two sounds, and their order matters: the move's first, then
// the win's or the loss's.
void TestGameFlow::finishingMoveRequestsTheMoveCueThenItsOwn() {
    QFETCH(bool, wins);
    QFETCH(QString, cue);
    GameFixture f;
    if (wins) {
        f.playWinningMove();
    } else {
        f.playUnsolvedMoves(500);
    }
    const QStringList played = f.sound.played;
    // Makes sure there are two cues to look at before the last two are taken from the list.
    QVERIFY(played.size() >= 2);
    // Just the tail is compared, because the moves before the last have asked for cues of their
    // own.
    QCOMPARE(played.mid(played.size() - 2),
             (QStringList{f.folder.filePath("Media/move.wav"), f.folder.filePath("Media/") + cue}));
    // The ending must not have changed which file the move cue names.
    QCOMPARE(f.window.session().cues().movewav(), f.folder.filePath("Media/move.wav"));
}

// Muting must silence the requests without touching the game or the cue's path: the game is still
// lost on time, and movewav() gives what it gave before.
void TestGameFlow::mutedGameRequestsNoCueAndGoesOn() {
    GameFixture f;
    f.playUnsolvedMoves(1);
    const QString movewav = f.window.session().cues().movewav();
    // Clicks the box and then looks at the menu item, as the two show one state.
    QTest::mouseClick(f.find<QCheckBox>("chkMute"), Qt::LeftButton);
    QVERIFY(f.action("mute_menu")->isChecked());
    f.sound.played.clear();

    // With the move made before muting, this makes 500, the move that loses.
    f.playUnsolvedMoves(499);
    QCOMPARE(windowsShown(f), QStringList{"frmLost"});
    QVERIFY(f.sound.played.isEmpty());
    QCOMPARE(f.window.session().cues().movewav(), movewav);
}

// The menu item is used in both directions: it must mute and unmute, and carry the disabled box's
// check mark along each time.
void TestGameFlow::menuItemMutesWhileTheBoxIsDisabled() {
    // Without the win cue the box is out of reach, but the menu item still mutes all cues.
    GameFixture f(
        [](GameFixture& before) { QFile::remove(before.folder.filePath("Media/win.wav")); });
    auto* box = f.find<QCheckBox>("chkMute");
    QAction* item = f.action("mute_menu");
    QVERIFY(!box->isEnabled());
    QVERIFY(item->isEnabled());

    item->trigger();
    QVERIFY(box->isChecked());
    QVERIFY(item->isChecked());
    f.sound.played.clear();
    // The winning move asks for no sound at all, not even the move cue, whose file is still there.
    f.playWinningMove();
    QVERIFY(f.sound.played.isEmpty());

    // Through the name entry and the view back to a newly dealt game, so that there is a board to
    // move on again.
    click(f.window.enterDialog().Command1);
    click(f.window.viewDialog().Command1);
    item->trigger();
    QVERIFY(!box->isChecked());
    QVERIFY(!item->isChecked());
    f.playUnsolvedMoves(1);
    // One move after unmuting asks for exactly one cue, so nothing held back during the mute is
    // played late.
    QCOMPARE(f.sound.played, QStringList{f.folder.filePath("Media/move.wav")});
}

QTEST_MAIN(TestGameFlow)
#include "tst_gameflow.moc"
