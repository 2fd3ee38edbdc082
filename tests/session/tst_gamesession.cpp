// The whole game flow through the session, without any window.
#include "platform/BuiltInPicture.h"

#include "common/SessionFixture.h"

#include <QFile>
#include <QTest>

// Plays whole games through the session and checks what the player would see and hear. Apart from
// the table test, each test builds its own SessionFixture, drives the session with commands or the
// fixture's helpers, and then reads the session's state and what the fixture's frontend, sound,
// messages and registry recorded. The table test needs no session: it feeds events to nextScreen,
// handing the state returned by one step to the next. Many numbers rest on the score, which starts
// at 1000 and loses 2 with each move, so that the 500th move reaches 0 and ends the game.
class TestGameSession : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls a slot with the _data suffix first and then runs the slot of the same name
    // once for each row it added. The names must match, and so must the column names and types
    // that QFETCH reads.
    void screensMoveAsTheTableSays_data();
    void screensMoveAsTheTableSays();
    void startDealsTheEasyBoardWithTheChosenPictures();
    void movesCountAndRequestTheMoveCue();
    void moveOffTheBoardIsIgnored();
    void cuesOfAMoveFollowTheMoveCue_data();
    void cuesOfAMoveFollowTheMoveCue();
    void winLeadsToItsScreen_data();
    void winLeadsToItsScreen();
    void lostGameCanGoOnWithoutPointsToAWinWithoutPoints();
    void resultCommandsLeadBackToANewGame_data();
    void resultCommandsLeadBackToANewGame();
    void nameEntryStoresTheRecordAndOpensTheView();
    void viewOkBesideAResultWindowDealsAndKeepsIt_data();
    void viewOkBesideAResultWindowDealsAndKeepsIt();
    void nameEntryBesideANewGameRecordsTheWonGame();
    void viewCloseBoxBringsTheGameBackOnlyWhenNothingShows_data();
    void viewCloseBoxBringsTheGameBackOnlyWhenNothingShows();
    void quitAnswersEndOrBringTheScreenBack_data();
    void quitAnswersEndOrBringTheScreenBack();
    void levelSwitchDealsTheOtherBoard();
    void tileChoiceShowsFromTheNextDealAndOkStoresIt();
};

// Checks the state right after the fixture is built, with no command given: the Easy board is
// already dealt and on screen.
void TestGameSession::startDealsTheEasyBoardWithTheChosenPictures() {
    SessionFixture f;
    QCOMPARE(f.session.screen(), Screen::Game);
    QCOMPARE(f.session.game().level(), Level::Easy);
    const Board& easy = f.session.game().board(Level::Easy);
    // Cells count from 1 to cellCount() inclusive, and the Easy board uses the kinds 1 to 4.
    for (int k = 1; k <= easy.cellCount(); ++k) {
        QVERIFY(easy.kind(k) >= 1 && easy.kind(k) <= 4);
    }
    // The colour set, as no other was ever stored.
    QCOMPARE(f.session.dealtPictures(Level::Easy), f.session.tiles().pictures());
    // pictureName takes the set first and the picture second, so this is picture 1 of set 1.
    QCOMPARE(f.session.dealtPictures(Level::Easy).picture(1),
             builtInPicture(TileSets::pictureName(1, 1)));
}

void TestGameSession::movesCountAndRequestTheMoveCue() {
    SessionFixture f;
    // A known unsolved board, so that none of the three moves below ends the game and brings a
    // screen or a second cue.
    f.player.dealKinds(unsolvedKinds(4));
    // Empties the record, so that the exact lists compared below hold the three moves and nothing
    // from the deal.
    f.frontend = RecordingFrontend();
    f.session.move({Level::Easy, Direction::Left, 3});
    f.session.move({Level::Easy, Direction::Up, 2});
    f.session.move({Level::Easy, Direction::Right, 1});
    QCOMPARE(f.session.movesText(), QStringLiteral("3"));
    // Three moves cost 2 points each: 1000 - 6 = 994.
    QCOMPARE(f.session.scoreText(), QStringLiteral("994"));
    // Three equal entries, one for each move. The sound record was not cleared before, so this
    // also shows that dealing plays nothing.
    QCOMPARE(f.sound.played, QStringList(3, f.folder.filePath("Media/move.wav")));
    // The frontend hears once of each move, with the cells of its line.
    QCOMPARE(f.frontend.changedCells,
             QList<QList<int>>({{9, 10, 11, 12}, {2, 6, 10, 14}, {1, 2, 3, 4}}));
    QCOMPARE(f.frontend.changedBoards, QList<Level>(3, Level::Easy));
    // A move that does not end the game leaves the screen alone.
    QVERIFY(f.frontend.screens.isEmpty());
}

void TestGameSession::moveOffTheBoardIsIgnored() {
    SessionFixture f;
    f.session.move({Level::Easy, Direction::Left, 5});
    // This move names the Hard board while Easy is the one being played.
    f.session.move({Level::Hard, Direction::Up, 7});
    // An ignored move leaves no trace at all: no count, no cue and no changed cells.
    QCOMPARE(f.session.movesText(), QStringLiteral("0"));
    QVERIFY(f.sound.played.isEmpty());
    QVERIFY(f.frontend.changedCells.isEmpty());
}

void TestGameSession::cuesOfAMoveFollowTheMoveCue_data() {
    QTest::addColumn<int>("movesBefore");
    QTest::addColumn<bool>("solves");
    QTest::addColumn<QStringList>("cues");
    QTest::addColumn<Screen>("screen");
    // The 11th move wins with 1000 - 22 = 978 points, enough for the score table, hence the name
    // entry.
    QTest::newRow("a win") << 10 << true << QStringList{"move", "win"} << Screen::NameEntry;
    QTest::newRow("the 500th move, unsolved")
        << 499 << false << QStringList{"move", "lost"} << Screen::Lost;
    // One outcome: the win, and no lost cue cuts in.
    QTest::newRow("the 500th move, solving")
        << 499 << true << QStringList{"move", "win"} << Screen::Win;
}

void TestGameSession::cuesOfAMoveFollowTheMoveCue() {
    QFETCH(int, movesBefore);
    QFETCH(bool, solves);
    QFETCH(QStringList, cues);
    QFETCH(Screen, screen);
    SessionFixture f;
    f.playUnsolvedMoves(movesBefore);
    // The moves played so far left their own cues and records; clearing both leaves the last move
    // alone to be judged.
    f.sound.played.clear();
    f.frontend = RecordingFrontend();
    if (solves) {
        f.playWinningMove();
    } else {
        // Must leave the board unsolved. After 499 moves this is the 500th, which loses the game.
        f.session.move({Level::Easy, Direction::Right, 2});
    }
    QStringList expected;
    for (const QString& cue : cues) {
        expected.append(f.folder.filePath(QStringLiteral("Media/%1.wav").arg(cue)));
    }
    // Compares the whole list, so order counts: the move cue first, then the cue of the outcome,
    // and nothing after it.
    QCOMPARE(f.sound.played, expected);
    // The move that ends the game is still reported once, like any other move.
    QCOMPARE(f.frontend.changedCells.size(), 1);
    QCOMPARE(f.frontend.screens, QList<Screen>{screen});
}

void TestGameSession::winLeadsToItsScreen_data() {
    QTest::addColumn<int>("movesBefore");
    QTest::addColumn<Screen>("expected");
    QTest::addColumn<QString>("score");
    // The default table's fifth row holds 100.
    QTest::newRow("score 998 enters the table") << 0 << Screen::NameEntry << "998";
    // 448 moves and the winning one make 449: 1000 - 898 = 102, just above the fifth row.
    QTest::newRow("score 102 enters the table") << 448 << Screen::NameEntry << "102";
    // 450 moves give exactly 100. A tie with the last row does not enter the table, so the plain
    // win window comes.
    QTest::newRow("score 100 equals the fifth row") << 449 << Screen::Win << "100";
    // Solving on the 500th move is a win even though no points are left.
    QTest::newRow("the 500th move solves") << 499 << Screen::Win << "0";
}

void TestGameSession::winLeadsToItsScreen() {
    QFETCH(int, movesBefore);
    QFETCH(Screen, expected);
    QFETCH(QString, score);
    SessionFixture f;
    f.playUnsolvedMoves(movesBefore);
    f.playWinningMove();
    // The record also spans the unsolved moves before the win, so exactly one screen must have
    // been requested in all.
    QCOMPARE(f.frontend.screens, QList<Screen>{expected});
    QCOMPARE(f.session.endedGame().scoreText, score);
    QCOMPARE(f.session.endedGame().moveCount, movesBefore + 1);
    QVERIFY(f.sound.played.last().endsWith(QStringLiteral("win.wav")));
}

void TestGameSession::lostGameCanGoOnWithoutPointsToAWinWithoutPoints() {
    SessionFixture f;
    f.loseTheGame();
    QCOMPARE(f.frontend.screens, QList<Screen>{Screen::Lost});
    QVERIFY(f.sound.played.last().endsWith(QStringLiteral("lost.wav")));

    f.session.offerToContinue();
    f.session.continueLostGame();
    QCOMPARE(f.session.screen(), Screen::Game);
    // Going on gives up the points but keeps the board and its count of 500 moves.
    QVERIFY(!f.session.game().scoreCounts());
    QCOMPARE(f.session.movesText(), QStringLiteral("500"));

    // Moves 501 to 510. Having passed the limit once, the game must not be lost again by playing
    // on.
    f.playUnsolvedMoves(10);
    QCOMPARE(f.session.screen(), Screen::Game);
    // The same winning move that would lead to Win or NameEntry leads to its own window once the
    // score no longer counts.
    f.playWinningMove();
    QCOMPARE(f.session.screen(), Screen::WinWithoutPoints);
}

void TestGameSession::resultCommandsLeadBackToANewGame_data() {
    QTest::addColumn<int>("movesBefore");
    QTest::addColumn<bool>("lose");
    QTest::addColumn<bool>("throughContinue");
    // 449 moves and the winning one leave 100 points, which misses the table; a better score would
    // stop at the name entry instead.
    QTest::newRow("win, Ok") << 449 << false << false;
    // The 500 unsolved moves lose the game by themselves, so the test body adds no winning move.
    QTest::newRow("lost, new game") << 500 << true << false;
    QTest::newRow("lost, continue, then new game") << 500 << true << true;
}

void TestGameSession::resultCommandsLeadBackToANewGame() {
    QFETCH(int, movesBefore);
    QFETCH(bool, lose);
    QFETCH(bool, throughContinue);
    SessionFixture f;
    f.playUnsolvedMoves(movesBefore);
    if (!lose) {
        f.playWinningMove();
    }
    if (throughContinue) {
        f.session.offerToContinue();
        QCOMPARE(f.session.screen(), Screen::Continue);
    }
    f.session.newGame();
    QCOMPARE(f.session.screen(), Screen::Game);
    QCOMPARE(f.session.movesText(), QStringLiteral("0"));
    QCOMPARE(f.session.scoreText(), QStringLiteral("1000"));
    // Matters most for the row through the continue question: a new game counts points again.
    QVERIFY(f.session.game().scoreCounts());
}

void TestGameSession::nameEntryStoresTheRecordAndOpensTheView() {
    SessionFixture f;
    f.playUnsolvedMoves(10);
    f.playWinningMove();
    QCOMPARE(f.session.screen(), Screen::NameEntry);

    f.session.enterName(QStringLiteral("Mira"));
    // The level text of the game is appended to the typed name.
    QCOMPARE(f.session.scores().row(1).name, QStringLiteral("Mira (easy)"));
    // 11 moves: 1000 - 22 = 978, which takes the first row.
    QCOMPARE(f.session.scores().row(1).score, QStringLiteral("978"));
    QVERIFY(QFile::exists(f.folder.filePath("scores.dat")));
    QCOMPARE(f.frontend.views, QList<bool>{true});
    // Entering the name closes the entry and leaves the view alone on screen, with no game beside
    // it. The close box below depends on this state.
    QCOMPARE(f.session.screen(), Screen::None);

    // The view's close box: with nothing else on screen, a new game comes.
    f.session.viewClosed();
    QCOMPARE(f.session.screen(), Screen::Game);
    QCOMPARE(f.session.movesText(), QStringLiteral("0"));
}

void TestGameSession::viewOkBesideAResultWindowDealsAndKeepsIt_data() {
    QTest::addColumn<int>("movesBefore");
    QTest::addColumn<bool>("lose");
    QTest::addColumn<Screen>("result");
    QTest::newRow("win") << 449 << false << Screen::Win;
    QTest::newRow("win with a name to enter") << 10 << false << Screen::NameEntry;
    QTest::newRow("lost") << 500 << true << Screen::Lost;
}

void TestGameSession::viewOkBesideAResultWindowDealsAndKeepsIt() {
    QFETCH(int, movesBefore);
    QFETCH(bool, lose);
    QFETCH(Screen, result);
    SessionFixture f;
    // Opened without hiding the game, so play goes on beside the view until the board ends.
    f.session.openView(false);
    f.playUnsolvedMoves(movesBefore);
    if (!lose) {
        f.playWinningMove();
    }
    QCOMPARE(f.session.screen(), result);
    // The result window takes the board's place; the board returns when the view's Ok deals a new
    // one.
    QVERIFY(!f.session.gameShown());
    // Kept as a value of its own, to compare with what the session reports after the new deal.
    const EndedGame ended = f.session.endedGame();

    f.session.viewOk();
    QVERIFY(!f.session.viewShown());
    // A new deal on the board, and the result window still up beside it.
    QCOMPARE(f.session.game().moveCount(), 0);
    QCOMPARE(f.frontend.screens.last(), result);
    QVERIFY(f.frontend.besides.last());
    QVERIFY(f.session.gameShown());
    // The result window still tells of the game that ended.
    QCOMPARE(f.session.endedGame().moveCount, ended.moveCount);
    // The winning move counts too: 449 + 1 = 450 and 10 + 1 = 11, while the lost game ends at its
    // 500th move.
    QCOMPARE(f.session.endedGame().moveCount, movesBefore + (lose ? 0 : 1));

    // The quit question hides both; No brings both back.
    f.messages.answers = {MessageAnswer::No};
    f.session.quit();
    QCOMPARE(f.frontend.screens.last(), result);
    QVERIFY(f.frontend.besides.last());
    // The menu item that shows the view in place of the game hides the board alone.
    f.session.openView(true);
    QCOMPARE(f.session.screen(), result);
    QVERIFY(!f.session.gameShown());
}

void TestGameSession::nameEntryBesideANewGameRecordsTheWonGame() {
    SessionFixture f;
    // The view has to be open, since its Ok is what deals a new board while the name entry stays
    // up.
    f.session.openView(false);
    f.playUnsolvedMoves(10);
    f.playWinningMove();
    QCOMPARE(f.session.screen(), Screen::NameEntry);
    f.session.viewOk();
    // The player plays on, and on the Hard board, before typing the name.
    f.session.switchLevel();
    f.playUnsolvedMoves(3);
    f.session.enterName(QStringLiteral("Ada"));
    // Level, score and moves are those of the won game. Had they been read from the board in play,
    // the row would say hard and 3 moves.
    QCOMPARE(f.session.scores().row(1).name, QStringLiteral("Ada (easy)"));
    QCOMPARE(f.session.scores().row(1).score, QStringLiteral("978"));
    // The move count is stored as three digits, so 11 becomes 011.
    QCOMPARE(f.session.scores().row(1).moves, QStringLiteral("011"));
}

void TestGameSession::viewCloseBoxBringsTheGameBackOnlyWhenNothingShows_data() {
    QTest::addColumn<bool>("hideGame");
    QTest::addColumn<bool>("winWhileOpen");
    QTest::addColumn<Screen>("after");
    QTest::addColumn<int>("movesAfter");
    // The game was never hidden, so closing the view leaves its 3 moves as they are.
    QTest::newRow("beside the game") << false << false << Screen::Game << 3;
    // The view had replaced the game, so closing it leaves nothing on screen and a new game is
    // dealt, with 0 moves.
    QTest::newRow("instead of the game") << true << false << Screen::Game << 0;
    // 449 moves and the winning one. The count stays at 450 because the win window is still up and
    // no board is dealt.
    QTest::newRow("a result window shows") << false << true << Screen::Win << 450;
}

void TestGameSession::viewCloseBoxBringsTheGameBackOnlyWhenNothingShows() {
    QFETCH(bool, hideGame);
    QFETCH(bool, winWhileOpen);
    QFETCH(Screen, after);
    QFETCH(int, movesAfter);
    SessionFixture f;
    f.playUnsolvedMoves(winWhileOpen ? 449 : 3);
    f.session.openView(hideGame);
    QCOMPARE(f.session.screen(), hideGame ? Screen::None : Screen::Game);
    if (winWhileOpen) {
        f.playWinningMove();
    }
    f.session.viewClosed();
    QVERIFY(!f.session.viewShown());
    QCOMPARE(f.session.screen(), after);
    QCOMPARE(f.session.game().moveCount(), movesAfter);
}

void TestGameSession::quitAnswersEndOrBringTheScreenBack_data() {
    QTest::addColumn<Screen>("from");
    QTest::addColumn<MessageAnswer>("answer");
    QTest::addColumn<int>("ended");
    // std::pair deduces const char* from each literal, whatever its length, so the four pairs
    // share one type and can stand in one list. addRow needs that pointer for its %s.
    for (const auto& [name, screen] :
         {std::pair{"game", Screen::Game}, std::pair{"won", Screen::Win},
          std::pair{"won without points", Screen::WinWithoutPoints},
          std::pair{"lost", Screen::Lost}}) {
        QTest::addRow("%s, yes", name) << screen << MessageAnswer::Yes << 1;
        QTest::addRow("%s, no", name) << screen << MessageAnswer::No << 0;
    }
}

void TestGameSession::quitAnswersEndOrBringTheScreenBack() {
    QFETCH(Screen, from);
    QFETCH(MessageAnswer, answer);
    QFETCH(int, ended);
    SessionFixture f;
    if (from == Screen::Win) {
        // 461 moves in all leave 78 points, below the table's last row, so the win does not ask
        // for a name.
        f.playUnsolvedMoves(460);
        f.playWinningMove();
    } else if (from != Screen::Game) {
        f.loseTheGame();
        if (from == Screen::WinWithoutPoints) {
            // Called straight from the lost window, without offerToContinue() before it.
            f.session.continueLostGame();
            f.playWinningMove();
        }
    }
    QCOMPARE(f.session.screen(), from);
    const QString moves = f.session.movesText();
    // Cleared after the starting screen is reached, so that the first screen recorded below comes
    // from quit().
    f.frontend = RecordingFrontend();
    f.messages.answers = {answer};
    f.session.quit();
    // Also guards the first() below: a failed QCOMPARE leaves the test function, so an empty list
    // is not read.
    QCOMPARE(f.messages.asked.size(), 1);
    const MessageRequest& asked = f.messages.asked.first();
    QCOMPARE(asked.text, QStringLiteral("Are you sure you want to quit?"));
    QCOMPARE(asked.title, QStringLiteral("Exit?"));
    QCOMPARE(asked.buttons, MessageButtons::YesNo);
    QCOMPARE(asked.icon, MessageIcon::Warning);
    QCOMPARE(asked.defaultAnswer, MessageAnswer::Yes);
    QCOMPARE(f.ended, ended);
    // Nothing of the game changes, whatever the answer.
    QCOMPARE(f.session.movesText(), moves);
    QVERIFY(f.frontend.changedCells.isEmpty());
    // The question is asked with nothing on screen.
    QCOMPARE(f.frontend.screens.first(), Screen::None);
    // Yes leaves the screen empty, while No restores the one the question replaced.
    QCOMPARE(f.session.screen(), ended ? Screen::None : from);
}

void TestGameSession::levelSwitchDealsTheOtherBoard() {
    SessionFixture f;
    // Moves on the Easy board, so that the zero checked below shows a new deal and not an
    // untouched counter.
    f.playUnsolvedMoves(2);
    f.session.switchLevel();
    QCOMPARE(f.session.game().level(), Level::Hard);
    QCOMPARE(f.frontend.levelChanges, 1);
    QCOMPARE(f.session.movesText(), QStringLiteral("0"));
    const Board& hard = f.session.game().board(Level::Hard);
    // The Hard board uses two more kinds than the Easy one, 1 to 6.
    for (int k = 1; k <= hard.cellCount(); ++k) {
        QVERIFY(hard.kind(k) >= 1 && hard.kind(k) <= 6);
    }
    QCOMPARE(f.session.gamelevel(), QStringLiteral("(hard)"));
}

void TestGameSession::tileChoiceShowsFromTheNextDealAndOkStoresIt() {
    SessionFixture f;
    const QImage shape1 = builtInPicture(TileSets::pictureName(2, 1));
    // The choice changes the current pictures at once, but the board keeps those it was dealt with
    // until newGame().
    f.session.clickTileOption(2);
    QCOMPARE(f.session.tiles().pictures().picture(1), shape1);
    QCOMPARE(f.session.dealtPictures(Level::Easy).picture(1),
             builtInPicture(TileSets::pictureName(1, 1)));
    f.session.newGame();
    QCOMPARE(f.session.dealtPictures(Level::Easy).picture(1), shape1);

    const QString key = QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Zolm\\Vamby-Zirud");
    // Neither choosing a set nor dealing with it writes to the registry; storeTileChoice() does.
    QVERIFY(!f.registry.ValueExists(key, QStringLiteral("pic2")));
    f.session.storeTileChoice();
    QCOMPARE(f.registry.ReadValue(key, QStringLiteral("pic2")), QStringLiteral("True"));
    // The sets not chosen are written too, as the text False, so that an earlier choice does not
    // remain beside the new one.
    QCOMPARE(f.registry.ReadValue(key, QStringLiteral("pic1")), QStringLiteral("False"));
}

// Every screen of the end of a game and what each event leads to. A won game's window is the
// route's (the score table's judgement); a lost one's is the lost window.
void TestGameSession::screensMoveAsTheTableSays_data() {
    using E = ScreenEvent;
    using S = Screen;
    QTest::addColumn<Screen>("screen");
    QTest::addColumn<bool>("beside");
    QTest::addColumn<bool>("view");
    // Lost games that wait behind the name entry.
    QTest::addColumn<int>("waiting");
    QTest::addColumn<QList<ScreenEvent>>("events");
    // A GameEnded is a win that the table routes here, or a loss where this is Lost.
    QTest::addColumn<Screen>("ending");
    QTest::addColumn<Screen>("toScreen");
    QTest::addColumn<bool>("toBeside");
    QTest::addColumn<bool>("toView");
    QTest::addColumn<int>("toWaiting");
    QTest::addColumn<int>("deals");

    // Takes the state before, the events, the ending, then the state after and the number of
    // deals. Several neighbouring arguments are plain bool or int, so the compiler will not notice
    // two of them swapped.
    const auto row = [](const char* name, S screen, bool beside, bool view, int waiting,
                        const QList<E>& events, S ending, S to, bool toBeside, bool toView,
                        int toWaiting, int deals) {
        QTest::newRow(name) << screen << beside << view << waiting << events << ending << to
                            << toBeside << toView << toWaiting << deals;
    };
    // The board's end.
    row("lost board", S::Game, false, false, 0, {E::GameEnded}, S::Lost, S::Lost, false, false, 0,
        0);
    row("won board, no record", S::Game, false, false, 0, {E::GameEnded}, S::Win, S::Win, false,
        false, 0, 0);
    row("won board, a record", S::Game, false, false, 0, {E::GameEnded}, S::NameEntry, S::NameEntry,
        false, false, 0, 0);
    row("won board without points", S::Game, false, false, 0, {E::GameEnded}, S::WinWithoutPoints,
        S::WinWithoutPoints, false, false, 0, 0);
    // The name entry is not replaced by the second result. The board goes away, and the ended game
    // joins the waiting list, 0 to 1.
    row("board ends beside the name entry", S::NameEntry, true, false, 0, {E::GameEnded}, S::Lost,
        S::NameEntry, false, false, 1, 0);
    // A won game waits in the same way, and the open view stays.
    row("won board beside the name entry", S::NameEntry, true, true, 0, {E::GameEnded}, S::Win,
        S::NameEntry, false, true, 1, 0);
    // The result windows' commands.
    row("lost window's continue", S::Lost, false, false, 0, {E::OfferToContinue}, S::Lost,
        S::Continue, false, false, 0, 0);
    // Brings back the same board, hence no deal.
    row("going on with the lost board", S::Continue, false, false, 0, {E::ShowGame}, S::Lost,
        S::Game, false, false, 0, 0);
    row("new game from a win", S::Win, false, false, 0, {E::NewGame}, S::Win, S::Game, false, false,
        0, 1);
    // The name is still to be typed, so the entry stays in front and the new board comes up beside
    // it.
    row("new game beside the name entry", S::NameEntry, false, false, 0, {E::NewGame}, S::NameEntry,
        S::NameEntry, true, false, 0, 1);
    row("name entered", S::NameEntry, false, false, 0, {E::NameEntered}, S::Win, S::None, false,
        true, 0, 0);
    // The board that stood beside the entry becomes the screen itself, so the beside flag goes
    // back to false.
    row("name entered beside a game", S::NameEntry, true, false, 0, {E::NameEntered}, S::Win,
        S::Game, false, true, 0, 0);
    // With the entry gone, the waiting game gets its window, and the list goes from 1 to 0.
    row("name entered, a lost game waits", S::NameEntry, false, false, 1, {E::NameEntered}, S::Win,
        S::Lost, false, true, 0, 0);
    // The first end opens the name entry, the new game is dealt beside it, and the second end
    // waits, 0 to 1. Entering the first name takes that game off the list; it is a record as well,
    // so the entry opens again. One deal in all.
    row("a game ends beside the entry, then the name", S::Game, false, false, 0,
        {E::GameEnded, E::NewGame, E::GameEnded, E::NameEntered}, S::NameEntry, S::NameEntry, false,
        true, 0, 1);
    // The view.
    row("view beside the game", S::Game, false, false, 0, {E::OpenView}, S::Win, S::Game, false,
        true, 0, 0);
    row("view in the game's place", S::Game, false, false, 0, {E::OpenViewInstead}, S::Win, S::None,
        false, true, 0, 0);
    // The board beside the win goes, and the win window itself stays.
    row("view in the place of a game beside a win", S::Win, true, false, 0, {E::OpenViewInstead},
        S::Win, S::Win, false, true, 0, 0);
    row("view in the place of nothing beside a loss", S::Lost, false, false, 0,
        {E::OpenViewInstead}, S::Win, S::Lost, false, true, 0, 0);
    row("view's Ok alone", S::None, false, true, 0, {E::ViewOk}, S::Win, S::Game, false, false, 0,
        1);
    // Ok deals a new board even when a game is already on screen, unlike the close box.
    row("view's Ok beside the game", S::Game, false, true, 0, {E::ViewOk}, S::Win, S::Game, false,
        false, 0, 1);
    row("view's Ok beside a win", S::Win, false, true, 0, {E::ViewOk}, S::Win, S::Win, true, false,
        0, 1);
    row("view's Ok beside the name entry", S::NameEntry, false, true, 0, {E::ViewOk}, S::Win,
        S::NameEntry, true, false, 0, 1);
    // With nothing else showing, closing has to deal, or the player would be left with an empty
    // screen.
    row("view closed alone", S::None, false, true, 0, {E::ViewClosed}, S::Win, S::Game, false,
        false, 0, 1);
    row("view closed beside a win", S::Win, false, true, 0, {E::ViewClosed}, S::Win, S::Win, false,
        false, 0, 0);
    // The quit question.
    row("quit asked", S::Win, true, false, 0, {E::QuitAsked}, S::Win, S::None, false, false, 0, 0);
    // The second event sees just the state the first one returned, so that state must keep what
    // the question hid, including the board beside the window.
    row("quit refused", S::Win, true, false, 0, {E::QuitAsked, E::QuitRefused}, S::Win, S::Win,
        true, false, 0, 0);
    // The view and the waiting game must survive the question as well.
    row("quit refused at the name entry", S::NameEntry, false, true, 1,
        {E::QuitAsked, E::QuitRefused}, S::Win, S::NameEntry, false, true, 1, 0);
}

void TestGameSession::screensMoveAsTheTableSays() {
    QFETCH(Screen, screen);
    QFETCH(bool, beside);
    QFETCH(bool, view);
    QFETCH(int, waiting);
    QFETCH(QList<ScreenEvent>, events);
    QFETCH(Screen, ending);
    QFETCH(Screen, toScreen);
    QFETCH(bool, toBeside);
    QFETCH(bool, toView);
    QFETCH(int, toWaiting);
    QFETCH(int, deals);
    SessionScreen shown;
    shown.screen = screen;
    shown.gameBeside = beside;
    shown.viewShown = view;
    // Level, moves and score differ from those of the game below, so the last checks can tell
    // which of the two a window speaks of.
    const GameResult lost{EndedGame{QStringLiteral("(hard)"), 7, QStringLiteral("640")}, false,
                          true};
    // A count and a value: that many copies of the lost game, or an empty list for 0.
    shown.waiting = QList<GameResult>(waiting, lost);
    const GameResult ended{EndedGame{QStringLiteral("(easy)"), 12, QStringLiteral("880")},
                           ending != Screen::Lost, true};
    // Plays the part of the score table: a win goes where the row says, and a loss goes to the
    // lost window even when the row's ending is a win. The waiting lost game depends on this.
    const ResultRoute route = [ending](const GameResult& result) {
        return result.won ? ending : Screen::Lost;
    };
    int dealt = 0;
    for (const ScreenEvent event : events) {
        // Each GameEnded in a row reports the same ended game; the other events are handed it too.
        const ScreenMove move = nextScreen(shown, event, route, ended);
        shown = move.to;
        // Deals are summed over all the events, so a row with several events states a total.
        dealt += move.deals ? 1 : 0;
    }
    QCOMPARE(shown.screen, toScreen);
    QCOMPARE(shown.gameBeside, toBeside);
    QCOMPARE(shown.viewShown, toView);
    // size() returns qsizetype, so the cast gives both sides one type.
    QCOMPARE(shown.waiting.size(), qsizetype(toWaiting));
    QCOMPARE(dealt, deals);
    // A result window speaks of the game that led to it.
    if (shown.screen == Screen::Lost && waiting > 0 && events.contains(ScreenEvent::NameEntered)) {
        // The waiting game's own details must come up, not those of the game whose name was just
        // entered.
        QCOMPARE(shown.ended, lost.game);
    } else if (events.contains(ScreenEvent::GameEnded) && shown.screen != Screen::NameEntry) {
        // Holds for the rows where the board's end leads straight to a result window; rows that
        // finish at the name entry are left out.
        QCOMPARE(shown.ended, ended.game);
    }
}

// Makes a main() with a QCoreApplication, so the tests need no display; QImage works without a GUI
// application. The moc include below is needed because the Q_OBJECT class is defined in this
// source file and not in a header.
QTEST_GUILESS_MAIN(TestGameSession)
#include "tst_gamesession.moc"
